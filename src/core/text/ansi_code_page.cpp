#include "core/text/ansi_code_page.h"

#include <algorithm>

#include <array>

namespace melovia::text {
namespace {

// 0x80..0x9F of Windows-1252. The five undefined bytes map to the C1 control of the same
// number, as MultiByteToWideChar does, so every byte survives a round trip.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

std::u16string AnsiCodePage::decode(std::string_view bytes) const {
    std::u16string out(bytes.size(), u'\0');
    std::transform(bytes.begin(), bytes.end(), out.begin(),
                   [this](char byte) { return decodeByte(static_cast<unsigned char>(byte)); });
    return out;
}

std::string AnsiCodePage::encode(std::u16string_view text) const {
    std::string out;
    out.reserve(text.size());
    for (const char16_t unit : text) {
        const auto byte = encodeCodeUnit(unit);
        out.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return out;
}

bool AnsiCodePage::canEncode(std::u16string_view text) const {
    for (const char16_t unit : text) {
        if (!encodeCodeUnit(unit)) {
            return false;
        }
    }
    return true;
}

char16_t Windows1252CodePage::decodeByte(unsigned char byte) const {
    if (byte >= 0x80 && byte <= 0x9F) {
        return windows1252High[byte - 0x80];
    }
    return byte;
}

std::optional<unsigned char> Windows1252CodePage::encodeCodeUnit(char16_t unit) const {
    // Units 0x80..0x9F must go through the table: 0x0081 is found at index 1 and gives 0x81, while
    // 0x0085 is not in it and gives nothing.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return static_cast<unsigned char>(unit);
    }
    for (std::size_t i = 0; i < windows1252High.size(); ++i) {
        if (windows1252High[i] == unit) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

const AnsiCodePage& defaultAnsiCodePage() {
    // Never destroyed: the plug-in saves its settings while the library's statics go, and one
    // first used after that saver was made would be gone before it.
    static const auto* const codePage = new Windows1252CodePage;
    return *codePage;
}

} // namespace melovia::text
