#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/ansi_code_page.h"

namespace melovia::catalogue {

// The line that ends the header, by the header reader's own rule (endsSongHeader), so that
// the preview, the write-back and the reader split a song at the same line.
bool isLyricsSeparator(std::u16string_view line);

// Index of the first separator line, if any.
std::optional<std::size_t> findLyricsSeparator(const std::vector<std::u16string>& lines);

// The lines after the first separator; none when the file has no separator.
std::vector<std::u16string> lyricsBody(const std::vector<std::u16string>& lines);

// The bytes of a song file; only a regular file of a song's size is read. Throws
// SongFileError with Cannot open file "NAME". REASON
std::string readSongFileBytes(const std::filesystem::path& file);

// Every line of a song file, decoded as the header reader decodes it. Throws SongFileError
// with Cannot open file "NAME". REASON
std::vector<std::u16string>
readSongFileLines(const std::filesystem::path& file,
                  const text::AnsiCodePage& codePage = text::defaultAnsiCodePage());

// The text the preview holds for these lines: each one followed by CR LF.
std::u16string lyricsPreviewText(const std::vector<std::u16string>& bodyLines);

} // namespace melovia::catalogue
