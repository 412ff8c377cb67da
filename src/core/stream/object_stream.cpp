/*
 * Saves one object as a root record and loads such a record back into an existing object. Saving
 * builds the binary form first and converts it when text is wanted; loading turns text into
 * binary, so that one reader handles both. The file functions wrap the stream ones: the record is
 * complete in memory before the target is replaced, and a file is read whole before parsing
 * starts.
 */
#include "core/stream/object_stream.h"

#include <system_error>

#include "core/fileio/safe_file_replace.h"
#include "core/fileio/whole_file_reading.h"
#include "core/stream/binary_reader.h"
#include "core/stream/binary_writer.h"
#include "core/stream/stream_error.h"
#include "core/stream/text_conversion.h"

namespace melovia::stream {
namespace {

// Error messages are UTF-8, so the name is taken as UTF-8 bytes; path.string() would give the
// platform's narrow encoding instead.
std::string utf8Name(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

void readCollectionRoot(BinaryReader& in, Collection& collection,
                        const SkippedPropertyHook& onSkipped) {
    while (!in.atListEnd()) {
        const std::size_t start = in.position();
        if (in.readShortString() == "items") {
            in.readTag(); // taken as the collection tag without looking
            // These items are read outside any readProperty call, so an item without its list tag
            // ends the load instead of being skipped.
            readCollectionValue(in, collection, onSkipped);
        } else {
            // readProperty reads the name itself, so the position goes back in front of it.
            in.seek(start);
            readProperty(in, collection, onSkipped);
        }
    }
}

} // namespace

std::string saveObjectToStream(Streamable& object, bool asText,
                               const text::AnsiCodePage& codePage) {
    BinaryWriter out(codePage);
    out.writeSignature();
    out.writeShortString(object.className());
    out.writeShortString(object.streamName());
    writeProperties(out, object);
    if (auto* collection = dynamic_cast<Collection*>(&object)) {
        out.writeShortString("items");
        writeCollectionValue(out, *collection);
    }
    // The first 00 closes the property list, the second the list of child objects, which stays
    // empty.
    out.writeListEnd();
    out.writeListEnd();
    return asText ? convertBinaryToText(out.bytes(), codePage) : out.take();
}

bool loadObjectFromStream(Streamable& object, std::string_view bytes,
                          const SkippedPropertyHook& onSkipped,
                          const text::AnsiCodePage& codePage) {
    if (bytes.size() < 4) {
        throw StreamError(streamReadError);
    }
    const bool binary = bytes.substr(0, 4) == std::string_view(signature, 4);
    // Declared outside the branch because bytes becomes a view into it, which the reader uses
    // until the end.
    std::string converted;
    if (!binary) {
        converted = convertTextToBinary(bytes, codePage);
        bytes = converted;
    }
    BinaryReader in(bytes, codePage);
    in.readSignature();
    in.readShortString(); // the class name is not checked
    object.setStreamName(in.readShortString());
    if (auto* collection = dynamic_cast<Collection*>(&object)) {
        readCollectionRoot(in, *collection, onSkipped);
    } else {
        while (!in.atListEnd()) {
            readProperty(in, object, onSkipped);
        }
    }
    in.readListEnd();
    in.readListEnd();
    return binary;
}

void saveObjectToFile(Streamable& object, const std::filesystem::path& path, bool asText,
                      const text::AnsiCodePage& codePage) {
    const std::string bytes = saveObjectToStream(object, asText, codePage);
    if (auto error = fileio::replaceFileContents(path, bytes)) {
        throw StreamError(*error);
    }
}

std::string readWholeFile(const std::filesystem::path& path) {
    auto whole = fileio::readWholeRegularFile(path, fileio::streamFileSizeLimit);
    if (whole.failure) {
        throw StreamError("Cannot open file \"" + utf8Name(path) + "\". " + *whole.failure);
    }
    return std::move(whole.bytes);
}

bool loadObjectFromFile(Streamable& object, const std::filesystem::path& path,
                        const SkippedPropertyHook& onSkipped, const text::AnsiCodePage& codePage) {
    const std::string bytes = readWholeFile(path);
    try {
        return loadObjectFromStream(object, bytes, onSkipped, codePage);
    } catch (const TextParseError& error) {
        // Thrown again as TextParseError so that callers can still tell it from other stream
        // errors, which pass through unchanged.
        throw TextParseError(std::string(error.what()) + "\r\n" + utf8Name(path.filename()));
    }
}

} // namespace melovia::stream
