#pragma once

// Reads the header of a song file: the decoded text before the first line that begins with
// "---" (or before a NUL, or the whole text). It reads only as many bytes as that needs and
// gives exactly what decoding the whole file would give for those lines.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/ansi_code_page.h"

namespace melovia::catalogue {

// The header text (lines still joined by their breaks) of the file whose first bytes are
// given (complete: they are the whole file), or nothing while more bytes are needed to find
// where the header ends or which encoding the whole file is read in.
std::optional<std::u16string> headerTextFromStart(std::string_view bytes, bool complete,
                                                  const text::AnsiCodePage& codePage);

// Reads song headers from files, reusing one buffer for a whole scan.
class SongFileReader {
public:
    explicit SongFileReader(const text::AnsiCodePage& codePage) : codePage_(codePage) {}

    // displayName names the file in the error message. Throws SongFileError with
    // Cannot open file "NAME". REASON
    // The file is named in the system's own spelling (a path converts to it).
    std::u16string readHeaderText(const std::filesystem::path::string_type& file,
                                  std::u16string_view displayName);

private:
    const text::AnsiCodePage& codePage_;
    std::string buffer_;
};

} // namespace melovia::catalogue
