/*
 * Reads song files and splits their lines into header and lyrics. Bytes are read whole, decoded
 * into lines, and cut at the first line the header parser accepts as the end of the header; the
 * lines after it can be joined into preview text.
 */
#include "core/catalogue/lyrics_body.h"

#include "core/catalogue/song_file_error.h"
#include "core/catalogue/song_file_write_back_rename.h"
#include "core/catalogue/song_header_parser.h"
#include "core/fileio/whole_file_reading.h"
#include "core/text/text_file_decoding.h"

#include <algorithm>

namespace melovia::catalogue {
bool isLyricsSeparator(std::u16string_view line) {
    return endsSongHeader(line);
}

std::optional<std::size_t> findLyricsSeparator(const std::vector<std::u16string>& lines) {
    const auto found = std::find_if(lines.begin(), lines.end(), [](const std::u16string& line) {
        return isLyricsSeparator(line);
    });
    if (found == lines.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - lines.begin());
}

std::vector<std::u16string> lyricsBody(const std::vector<std::u16string>& lines) {
    const auto separator = findLyricsSeparator(lines);
    if (!separator) {
        return {};
    }
    // The separator itself is left out; when it is the last line, the range is empty and so is the
    // body.
    return {lines.begin() + static_cast<std::ptrdiff_t>(*separator + 1), lines.end()};
}

std::string readSongFileBytes(const std::filesystem::path& file) {
    auto whole = fileio::readWholeRegularFile(file, fileio::songFileSizeLimit);
    if (whole.failure) {
        throw SongFileError("Cannot open file " + quotedPath(file) + ". " + *whole.failure);
    }
    // The explicit move is needed because a member of a local variable is otherwise copied on
    // return.
    return std::move(whole.bytes);
}

std::vector<std::u16string> readSongFileLines(const std::filesystem::path& file,
                                              const text::AnsiCodePage& codePage) {
    return text::decodeTextFileLines(readSongFileBytes(file), codePage);
}

// No lines give an empty text, while one empty line gives a single CR LF.
std::u16string lyricsPreviewText(const std::vector<std::u16string>& bodyLines) {
    std::u16string text;
    for (const auto& line : bodyLines) {
        text += line;
        text += u"\r\n";
    }
    return text;
}

} // namespace melovia::catalogue
