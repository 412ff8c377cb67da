// melovia stream to-text IN [OUT] | to-binary IN [OUT]: converts a component
// stream file between its binary and text forms; standard output when OUT is
// absent.

#include <ostream>

#include "command_registry.h"
#include "core/fileio/safe_file_replace.h"
#include "core/stream/object_stream.h"
#include "core/stream/stream_error.h"
#include "core/stream/text_conversion.h"
#include "path_argument.h"
#include "printable_text.h"

namespace melovia::cli {
namespace {

int runStream(CommandContext& context) {
    const auto& arguments = context.arguments.positional;
    // Checked before any file is read, because the conversion below treats everything other than
    // to-text as to-binary.
    if (arguments[0] != "to-text" && arguments[0] != "to-binary") {
        return usageError(context,
                          "the direction is to-text or to-binary, not " + quotedName(arguments[0]));
    }
    // The whole result is built in memory before any output starts. A stream error thus leaves OUT
    // untouched, and IN and OUT may name the same file.
    std::string converted;
    try {
        const std::string input = stream::readWholeFile(pathOf(arguments[1]));
        converted = arguments[0] == "to-text" ? stream::convertBinaryToText(input)
                                              : stream::convertTextToBinary(input);
    } catch (const stream::StreamError& error) {
        return fail(context.err, printable(error.what()));
    }
    if (arguments.size() == 2) {
        // Written with an explicit length, since the binary form may contain zero bytes.
        context.out.write(converted.data(), static_cast<std::streamsize>(converted.size()));
        // Without the flush a write error could still sit in the stream's buffer when the state is
        // tested, and the command would report success.
        context.out.flush();
        return context.out ? exitSuccess : fail(context.err, "cannot write standard output");
    }
    // The returned optional holds the error message; an empty one means that the file was
    // replaced.
    if (auto error = fileio::replaceFileContents(pathOf(arguments[2]), converted)) {
        return fail(context.err, printable(*error));
    }
    return exitSuccess;
}

const CommandRegistration registration{
    "stream",
    {"to-text|to-binary IN [OUT]",
     "converts settings and schedule files between their binary and text forms",
     {},
     2,
     3,
     runStream,
     "Without OUT the converted file goes to standard output."}};

} // namespace
} // namespace melovia::cli
