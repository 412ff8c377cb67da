/*
 * Turns bytes into base64 text and back, three bytes against four characters by way of a 24-bit
 * value. Encoding indexes the alphabet, and decoding uses its inverse, a table computed at compile
 * time from the same string, so the two cannot drift apart. Padding is settled outside the main
 * loops: the encoder adds it after the last full group, the decoder cuts the surplus bytes at the
 * end.
 */
#include "core/text/base64.h"

#include <array>

namespace melovia::text {
namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<unsigned char, 256> makeDecodeTable() {
    std::array<unsigned char, 256> table{};
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<unsigned char>(i);
    }
    return table;
}

constexpr auto decodeTable = makeDecodeTable();

} // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned value = (static_cast<unsigned char>(bytes[i]) << 16) |
                               (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                               static_cast<unsigned char>(bytes[i + 2]);
        out.push_back(alphabet[(value >> 18) & 0x3F]);
        out.push_back(alphabet[(value >> 12) & 0x3F]);
        out.push_back(alphabet[(value >> 6) & 0x3F]);
        out.push_back(alphabet[value & 0x3F]);
    }
    const std::size_t rest = bytes.size() - i;
    // The missing bytes count as zero: "M" (0x4D) becomes 0x4D0000, whose first two digits are 19
    // and 16, giving "TQ==".
    if (rest > 0) {
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) {
            value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        out.push_back(alphabet[(value >> 18) & 0x3F]);
        out.push_back(alphabet[(value >> 12) & 0x3F]);
        out.push_back(rest == 2 ? alphabet[(value >> 6) & 0x3F] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view encoded) {
    if (encoded.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(encoded.size() / 4 * 3);
    for (std::size_t i = 0; i < encoded.size(); i += 4) {
        unsigned value = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            value = (value << 6) | decodeTable[static_cast<unsigned char>(encoded[i + k])];
        }
        out.push_back(static_cast<char>((value >> 16) & 0xFF));
        out.push_back(static_cast<char>((value >> 8) & 0xFF));
        out.push_back(static_cast<char>(value & 0xFF));
    }
    // "=" was decoded as zero bits, so "TQ==" has produced 4D 00 00 and loses two bytes here.
    // Input ending in "=" has yielded at least three bytes, so the subtraction cannot wrap.
    std::size_t padding = 0;
    if (!encoded.empty() && encoded.back() == '=') {
        padding = encoded.size() >= 2 && encoded[encoded.size() - 2] == '=' ? 2 : 1;
    }
    out.resize(out.size() - padding);
    return out;
}

} // namespace melovia::text
