#pragma once

// The pure part of the header write-back: how a song record becomes header lines and how
// the new file's lines become bytes. No file is touched here.

#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/song_record.h"
#include "core/text/ansi_code_page.h"
#include "melovia_version.h"

namespace melovia::catalogue {

// The value of "#Editor" after every write-back.
inline constexpr std::u16string_view headerEditorName = u"Korvane Melovia " MELOVIA_VERSION_WIDE;

// Sets one header entry in `lines`: every line whose name (the text before its first "=")
// is `key`, matched exactly as the reader matches it, becomes key=value, or is removed when
// the value is empty; without such a line a non-empty entry is appended at the end. All of
// them, so that the reader, which takes the last, reads what was set.
void setHeaderEntry(std::vector<std::u16string>& lines, std::u16string_view key,
                    std::u16string_view value);

// "#SongQA": one letter per checked field, in the order t c l i p; lower case for 1,
// upper case for 2, nothing otherwise.
std::u16string qualityCheckLetters(const SongRecord& record);

// "#Comments": Base64 of the comment in the ANSI code page, or, when the comment holds a
// character the code page lacks, Base64 of EF BB BF followed by UTF-8, so nothing is
// replaced by "?". Empty for an empty comment.
std::string encodeComment(std::u16string_view comment, const text::AnsiCodePage& codePage);

// The 22 entries of the record, in the order they are set (empty value: entry removed).
std::vector<std::pair<std::u16string_view, std::u16string>>
headerEntries(const SongRecord& record, const text::AnsiCodePage& codePage);

// The name of the first header field whose value holds a CR, LF or NUL, which a header line
// cannot carry (it would split the line, or end the text when read back); empty when none.
std::string_view fieldThatBreaksTheHeader(const SongRecord& record);

// The new content of a song file, as lines: the file's header region (everything before
// the first separator line, or every line when there is none) with the record's entries
// set, then the file's separator line ("---" when it has none), then the lines of the
// preview text. An entry whose lines already read as the record's value is left alone.
std::vector<std::u16string> writeBackLines(std::vector<std::u16string> fileLines,
                                           const SongRecord& record,
                                           std::u16string_view previewText,
                                           const text::AnsiCodePage& codePage);

// The bytes of a song file: the UTF-8 byte-order mark, then every line as UTF-8 followed
// by CR LF.
std::string encodeSongFile(const std::vector<std::u16string>& lines);

} // namespace melovia::catalogue
