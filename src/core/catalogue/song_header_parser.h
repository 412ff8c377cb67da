#pragma once

// Turns the header text of one song file into a song record.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/song_path.h"
#include "core/catalogue/song_record.h"
#include "core/text/ansi_code_page.h"

namespace melovia::catalogue {

struct SongHeaderContext {
    int baseFolderLength = 0; // cuts "Folder"
    PathStyle pathStyle = nativePathStyle();
    const text::AnsiCodePage& codePage = text::defaultAnsiCodePage();
};

// headerText: the decoded text of the file (lines with their breaks); reading stops at the
// first line that begins with "---". loadCounter is increased by one once the header is
// known to be well-formed up to "#LangCount" (which is converted after counting, so a bad
// "#LangCount" still uses up a number) and becomes the record's "AblaufplanIndex".
// Throws SongFileError for a bad "#Comments" or "#LangCount" value. Values are not cut to
// column widths here; the table does that when it stores the record.
SongRecord parseSongHeader(std::u16string_view absoluteFileName, std::u16string_view headerText,
                           const SongHeaderContext& context, std::int32_t& loadCounter);

// The one rule, shared by the reader, the preview and the write-back, for the line that ends
// the header: it begins with "---", or reads "---" once the characters at or below U+0020
// around it are removed.
bool endsSongHeader(std::u16string_view line);

// The raw value of every header key as the reader takes it (the last line with the key,
// matched exactly, with case), in the order of headerKeyNames(); empty where the key is
// absent. `lines` is the header region only.
inline constexpr std::size_t songHeaderKeyCount = 22;
using HeaderValues = std::array<std::optional<std::u16string>, songHeaderKeyCount>;
HeaderValues headerValuesOf(const std::vector<std::u16string>& headerLines);

// The position of `key` among the header keys; -1 for a key the reader does not know.
int headerKeyIndex(std::u16string_view key);

// Whether the raw header value `raw` of the key at `index` reads as what `record` holds for
// it. The table cuts long text to its column width, so a value cut that way counts as the
// same: an unchanged field is then left as the file has it.
bool headerValueMatches(int index, std::u16string_view raw, const SongRecord& record,
                        const text::AnsiCodePage& codePage);

// "#Comments": Base64 of the ANSI bytes, or of EF BB BF followed by UTF-8.
// Throws SongFileError("Error while calculating streamlength") on a bad length.
std::u16string decodeSongComment(std::u16string_view value, const text::AnsiCodePage& codePage);

// "#LangCount": optional sign and decimal digits in the 32-bit range; empty gives null.
// Throws SongFileError("'VALUE' is not a valid integer value for field 'LangCount'").
std::optional<std::int32_t> parseLangCount(std::u16string_view value);

} // namespace melovia::catalogue
