/*
 * Escapes text in one pass over its UTF-16 form: printable() sorts each unit by range,
 * escapedByte() spells out controls and undecodable bytes, and the remaining characters return to
 * UTF-8.
 */
#include "printable_text.h"

#include "core/text/unicode_conversion.h"

namespace melovia::cli {
namespace {

constexpr char hexDigits[] = "0123456789abcdef";

std::string escapedByte(unsigned byte) {
    switch (byte) {
    case '\r':
        return "\\r";
    case '\n':
        return "\\n";
    case '\t':
        return "\\t";
    default:
        return {'\\', 'x', hexDigits[(byte >> 4) & 0xF], hexDigits[byte & 0xF]};
    }
}

} // namespace

std::string printable(std::string_view utf8) {
    // Each byte that is not UTF-8 comes back as its own lone surrogate U+DC80..U+DCFF.
    const std::u16string text = text::fileNameBytesToUtf16(utf8);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool startsAPair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size();
        // Taking both halves at once keeps a pair's second half, which may lie in U+DC80..U+DCFF,
        // from being read as a stray byte.
        if (startsAPair) {
            out += text::utf16ToUtf8(text.substr(i, 2));
            ++i;
        } else if (c >= 0xDC80 && c <= 0xDCFF) {
            out += escapedByte(c - 0xDC00u);
        } else if (c < 0x20 || c == 0x7F) {
            out += escapedByte(c);
        } else if (c >= 0x80 && c <= 0x9F) {
            out += "\\u00";
            out += hexDigits[c >> 4];
            out += hexDigits[c & 0xF];
        } else {
            out += text::utf16ToUtf8(text.substr(i, 1));
        }
    }
    return out;
}

} // namespace melovia::cli
