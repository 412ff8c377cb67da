#include "core/environment/ini_file.h"

#include <vector>

#include "core/environment/text_helpers.h"
#include "core/text/text_file_decoding.h"
#include "core/text/unicode_conversion.h"

namespace melovia::environment {
namespace {

// The blanks the Windows ini reader trims, Ctrl+Z (an old end-of-file mark) included.
bool isIniBlank(char16_t unit) {
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r') || unit == 0x1A || unit == 0x85 ||
           unit == 0xA0 || unit == 0x3000 || (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 ||
           unit == 0x2029;
}

std::u16string_view trim(std::u16string_view text) {
    while (!text.empty() && isIniBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isIniBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::u16string decode(std::string_view bytes, const text::AnsiCodePage& codePage) {
    const auto encoding = text::markedEncoding(bytes);
    if (encoding == text::TextEncoding::Utf8WithBom) {
        // A NUL in UTF-8 does not end the file for the ini reader; it only ends a name.
        return text::utf8ToUtf16(bytes.substr(3));
    }
    // The system's ini reader takes UTF-8 only with a byte-order mark.
    return text::decodeTextFile(bytes, encoding, codePage);
}

// Quotes come off only in matching pairs around at least one other character.
std::u16string_view stripQuotes(std::u16string_view value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

} // namespace

IniFile::IniFile(std::string_view fileBytes, const text::AnsiCodePage& codePage)
    : text_(decode(fileBytes, codePage)) {}

std::optional<std::u16string> IniFile::value(std::u16string_view section,
                                             std::u16string_view key) const {
    const auto wantedSection = trim(section);
    const auto wantedKey = trim(key);
    if (wantedKey.empty()) {
        return std::nullopt;
    }
    // Keys before the first section header belong to the section with the empty name.
    bool inSection = wantedSection.empty();
    std::u16string_view rest = text_;
    while (!rest.empty()) {
        const auto lineEnd = rest.find_first_of(u"\r\n");
        auto line = trim(rest.substr(0, lineEnd));
        rest =
            lineEnd == std::u16string_view::npos ? std::u16string_view{} : rest.substr(lineEnd + 1);
        if (line.empty()) {
            continue;
        }
        if (line.front() == u'[') {
            const auto close = line.rfind(u']');
            if (close != std::u16string_view::npos) {
                // Only the first matching section counts, later ones with the same name not.
                if (inSection) {
                    return std::nullopt;
                }
                inSection = sameText(trim(line.substr(1, close - 1)), wantedSection);
                continue;
            }
        }
        if (!inSection) {
            continue;
        }
        const auto equals = line.find(u'=');
        const auto name = trim(line.substr(0, equals));
        if (!sameText(name, wantedKey)) {
            continue;
        }
        if (equals == std::u16string_view::npos) {
            return std::nullopt;
        }
        return std::u16string(stripQuotes(trim(line.substr(equals + 1))));
    }
    return std::nullopt;
}

std::u16string IniFile::readString(std::u16string_view section, std::u16string_view key,
                                   std::u16string_view defaultValue) const {
    if (auto found = value(section, key)) {
        return std::move(*found);
    }
    while (!defaultValue.empty() && defaultValue.back() == u' ') {
        defaultValue.remove_suffix(1);
    }
    return std::u16string(stripQuotes(defaultValue));
}

} // namespace melovia::environment
