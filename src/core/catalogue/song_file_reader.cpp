/*
 * Finds and decodes the header of a song from a growing prefix of the file's bytes. The reading
 * loop hands everything read so far to headerTextFromStart, which first looks for the header's end
 * and then settles the encoding. Either step may answer with nothing, which makes the loop read
 * more and judge the longer prefix from its beginning again. Open and read errors leave as a
 * SongFileError carrying the display name. The buffer belongs to the reader, so one reader must
 * not serve two reads at the same time.
 */
#include "core/catalogue/song_file_reader.h"

#include <algorithm>
#include <system_error>

#include "core/catalogue/song_file_error.h"
#include "core/fileio/whole_file_reading.h"
#include "core/text/text_file_decoding.h"
#include "core/text/unicode_conversion.h"

namespace melovia::catalogue {
namespace {

constexpr std::size_t firstReadSize = 4096;

// Walks code units of one width and byte order line by line, looking for a NUL or a line
// that ends the header by endsSongHeader's rule. Units at or below U+0020 are the same in
// every encoding a song may have, so the rule can be judged on the raw units.
template <std::size_t UnitSize, bool BigEndian>
std::optional<std::size_t> findEndInUnits(std::string_view bytes, std::size_t begin,
                                          bool complete) {
    // Compares whole units, not bytes: in UTF-16 the character U+2D0A contains the byte 0x0A but
    // is no line feed.
    const auto unitAt = [&](std::size_t unit) -> unsigned {
        const std::size_t offset = begin + unit * UnitSize;
        if constexpr (UnitSize == 1) {
            return static_cast<unsigned char>(bytes[offset]);
        } else {
            const auto a = static_cast<unsigned char>(bytes[offset]);
            const auto b = static_cast<unsigned char>(bytes[offset + 1]);
            return BigEndian ? (a << 8) | b : (b << 8) | a;
        }
    };
    // begin must not exceed the size, or the unsigned subtraction wraps. An odd last byte of
    // UTF-16 is left out by the division.
    const std::size_t units = (bytes.size() - begin) / UnitSize;
    const auto offsetOf = [&](std::size_t unit) { return begin + unit * UnitSize; };
    const auto isDashes = [&](std::size_t from, std::size_t to) {
        return to - from == 3 && unitAt(from) == '-' && unitAt(from + 1) == '-' &&
               unitAt(from + 2) == '-';
    };
    // "---abc" and "  ---  " end the header, "  ---abc" does not: after leading blanks the dashes
    // must stand alone on the line.
    const auto endsHeader = [&](std::size_t from, std::size_t to) {
        if (to - from >= 3 && isDashes(from, from + 3)) {
            return true;
        }
        while (from < to && unitAt(from) <= ' ') {
            ++from;
        }
        while (to > from && unitAt(to - 1) <= ' ') {
            --to;
        }
        return isDashes(from, to);
    };
    std::size_t lineStart = 0;
    while (lineStart < units) {
        std::size_t end = lineStart;
        while (end < units && unitAt(end) != 0 && unitAt(end) != '\r' && unitAt(end) != '\n') {
            ++end;
        }
        // "--" at the end of a prefix may be followed by a third dash in the next bytes, so an
        // unfinished line is never judged.
        if (end == units && !complete) {
            return std::nullopt; // the line may still become a separator
        }
        // Tested before the NUL, so for "---" followed by a NUL the header ends before the dashes,
        // not after them.
        if (endsHeader(lineStart, end)) {
            return offsetOf(lineStart);
        }
        if (end < units && unitAt(end) == 0) {
            return offsetOf(end);
        }
        // Steps over one break unit. CR LF therefore yields an extra empty line, which never
        // counts as a separator.
        lineStart = end + 1;
    }
    if (!complete) {
        return std::nullopt;
    }
    return offsetOf(units);
}

[[noreturn]] void failToOpen(std::u16string_view displayName, const std::string& reason) {
    throw SongFileError("Cannot open file \"" + text::utf16ToUtf8(displayName) + "\". " + reason);
}

// A read error (a failing disk) counts as not opening.
std::size_t readSome(fileio::OpenedFile& file, char* data, std::size_t wanted,
                     std::u16string_view displayName) {
    std::error_code error;
    const auto got = file.read(data, wanted, error);
    if (error) {
        failToOpen(displayName, error.message());
    }
    return got;
}

std::optional<std::size_t> findHeaderEnd(std::string_view bytes, bool complete) {
    // The UTF-8 mark is three bytes long; a complete file may be shorter and is judged as it is.
    if (!complete && bytes.size() < 3) {
        return std::nullopt; // the byte-order mark is not known yet
    }
    switch (text::markedEncoding(bytes)) {
    case text::TextEncoding::Utf8WithBom:
        return findEndInUnits<1, false>(bytes, 3, complete);
    case text::TextEncoding::Utf16LittleEndian:
        return findEndInUnits<2, false>(bytes, 2, complete);
    case text::TextEncoding::Utf16BigEndian:
        return findEndInUnits<2, true>(bytes, 2, complete);
    case text::TextEncoding::Utf8:
    case text::TextEncoding::Ansi:
        break;
    }
    return findEndInUnits<1, false>(bytes, 0, complete);
}

// A header of ASCII bytes reads the same in UTF-8 and ANSI, so only a header beyond ASCII
// waits for the bytes that decide between them.
std::optional<text::TextEncoding> headerEncoding(std::string_view bytes, std::string_view header,
                                                 bool complete) {
    const bool ascii = std::all_of(header.begin(), header.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii && text::markedEncoding(bytes) == text::TextEncoding::Ansi) {
        return text::TextEncoding::Ansi;
    }
    return text::detectEncodingOfStart(bytes, complete);
}

} // namespace

std::optional<std::u16string> headerTextFromStart(std::string_view bytes, bool complete,
                                                  const text::AnsiCodePage& codePage) {
    const auto end = findHeaderEnd(bytes, complete);
    if (!end) {
        return std::nullopt;
    }
    // The slice starts at byte 0, so a byte-order mark stays in front of the header handed to the
    // decoder.
    const auto header = bytes.substr(0, *end);
    const auto encoding = headerEncoding(bytes, header, complete);
    if (!encoding) {
        return std::nullopt;
    }
    return text::decodeTextFile(header, *encoding, codePage);
}

std::u16string SongFileReader::readHeaderText(const std::filesystem::path::string_type& file,
                                              std::u16string_view displayName) {
    auto opened = fileio::openRegularNativeFile(file, fileio::songFileSizeLimit);
    if (opened.failure) {
        failToOpen(displayName, *opened.failure);
    }
    std::size_t size = 0;
    std::size_t capacity = firstReadSize;
    for (;;) {
        // The buffer only grows, so it may still hold bytes of an earlier, longer file; the view
        // below stops at size to keep them out.
        if (buffer_.size() < capacity) {
            buffer_.resize(capacity);
        }
        const auto wanted = capacity - size;
        const auto got = readSome(*opened.file, buffer_.data() + size, wanted, displayName);
        size += got;
        // Fewer bytes than wanted is taken as the end of the file. A file of exactly 4096 bytes
        // fills the first read and, if still undecided, is known to be complete only when the
        // second read returns 0.
        const bool complete = got < wanted;
        const std::string_view bytes(buffer_.data(), size);
        if (auto header = headerTextFromStart(bytes, complete, codePage_)) {
            return std::move(*header);
        }
        // Doubling keeps the repeated scans cheap: 4096, 8192 and 16384 bytes together stay below
        // twice the last size.
        capacity *= 2;
    }
}

} // namespace melovia::catalogue
