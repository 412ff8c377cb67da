#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace melovia::text {

// The system's 8-bit ("ANSI") code page. The core never asks the OS which one is active;
// callers hand in the code page, and Windows1252CodePage is the default everywhere.
class AnsiCodePage {
public:
    virtual ~AnsiCodePage() = default;

    virtual char16_t decodeByte(unsigned char byte) const = 0;
    // The byte for a UTF-16 code unit, or nothing when the code page has no such character.
    virtual std::optional<unsigned char> encodeCodeUnit(char16_t unit) const = 0;

    std::u16string decode(std::string_view bytes) const;
    // Characters the code page lacks become '?', as the Windows conversion does by default.
    std::string encode(std::u16string_view text) const;
    bool canEncode(std::u16string_view text) const;
};

class Windows1252CodePage final : public AnsiCodePage {
public:
    char16_t decodeByte(unsigned char byte) const override;
    std::optional<unsigned char> encodeCodeUnit(char16_t unit) const override;
};

// The code page used where nothing else is configured.
const AnsiCodePage& defaultAnsiCodePage();

} // namespace melovia::text
