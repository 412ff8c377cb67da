#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text/ansi_code_page.h"

namespace melovia::environment {

// The Windows ini-file rules: lines end at CR or LF, section and key names ignore case,
// blanks around names and values go, one pair of matching quotes around a value goes, the
// first matching section wins, the first matching key in it wins, a ";" is no comment. The file is
// ANSI unless a byte-order mark says UTF-8 or UTF-16.
class IniFile {
public:
    explicit IniFile(std::string_view fileBytes,
                     const text::AnsiCodePage& codePage = text::defaultAnsiCodePage());

    // The value, or nothing when section or key is missing or the key line has no "=".
    std::optional<std::u16string> value(std::u16string_view section, std::u16string_view key) const;
    // As GetPrivateProfileString: the value, else the default without trailing blanks.
    std::u16string readString(std::u16string_view section, std::u16string_view key,
                              std::u16string_view defaultValue) const;

private:
    std::u16string text_;
};

} // namespace melovia::environment
