#include "core/text/unicode_conversion.h"

#include <optional>

namespace melovia::text {
namespace {

constexpr char16_t replacementCharacter = 0xFFFD;

// The converters write through a pointer into room made beforehand: push_back on a string
// is a call into the library for every character, which costs more than the conversion.
char16_t* putCodePoint(char16_t* out, char32_t cp) {
    if (cp < 0x10000) {
        *out++ = static_cast<char16_t>(cp);
        return out;
    }
    cp -= 0x10000;
    *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    return out;
}

std::size_t utf8Length(char32_t cp) {
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

char* putUtf8(char* out, char32_t cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

constexpr char16_t firstEscapedByte = 0xDC80;
constexpr char16_t lastEscapedByte = 0xDCFF;

// What a UTF-8 lead byte announces: the sequence's length, the code point bits it carries and
// the smallest code point that may use that length. Nothing for a byte no sequence starts with.
struct LeadByte {
    int length;
    char32_t bits;
    char32_t minimum;
};

std::optional<LeadByte> leadByteOf(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) {
        return LeadByte{2, static_cast<char32_t>(lead & 0x1F), 0x80};
    }
    if ((lead & 0xF0) == 0xE0) {
        return LeadByte{3, static_cast<char32_t>(lead & 0x0F), 0x800};
    }
    if ((lead & 0xF8) == 0xF0) {
        return LeadByte{4, static_cast<char32_t>(lead & 0x07), 0x10000};
    }
    return std::nullopt;
}

// The length of the valid UTF-8 sequence that starts at `i` (surrogates count as invalid),
// or 0.
std::size_t validSequenceLength(std::string_view bytes, std::size_t i) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    if (first < 0x80) {
        return 1;
    }
    const auto lead = leadByteOf(first);
    const auto length = lead ? static_cast<std::size_t>(lead->length) : 0;
    if (!lead || i + length > bytes.size()) {
        return 0;
    }
    char32_t cp = lead->bits;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[i + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    return cp < lead->minimum || cp > 0x10FFFF || surrogate ? 0 : length;
}

} // namespace

std::u16string fileNameBytesToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Valid runs are converted whole: one call per character costs more than the work.
        std::size_t end = i;
        for (std::size_t length = 0;
             end < bytes.size() && (length = validSequenceLength(bytes, end)) != 0;) {
            end += length;
        }
        if (end == i) {
            out.push_back(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[i])));
            ++i;
        } else {
            out += utf8ToUtf16(bytes.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

std::size_t validUtf8Length(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t length = validSequenceLength(bytes, i);
        if (length == 0) {
            break;
        }
        i += length;
    }
    return i;
}

std::string utf16ToFileNameBytes(std::u16string_view name) {
    std::string out;
    out.reserve(name.size());
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        const bool paired = i > 0 && isHighSurrogate(name[i - 1]);
        if (c >= firstEscapedByte && c <= lastEscapedByte && !paired) {
            out += utf16ToUtf8(name.substr(start, i - start));
            out.push_back(static_cast<char>(c - 0xDC00));
            start = i + 1;
        }
    }
    out += utf16ToUtf8(name.substr(start));
    return out;
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    // Never more code units than bytes.
    std::u16string out(utf8.size(), u'\0');
    char16_t* const begin = out.data();
    char16_t* o = begin;
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    while (i < n) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            *o++ = lead;
            ++i;
            continue;
        }
        const auto announced = leadByteOf(lead);
        if (!announced) {
            *o++ = replacementCharacter;
            ++i;
            continue;
        }
        const int length = announced->length;
        char32_t cp = announced->bits;
        const char32_t minimum = announced->minimum;
        int consumed = 1;
        while (consumed < length && i + consumed < n &&
               (static_cast<unsigned char>(utf8[i + consumed]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + consumed]) & 0x3F);
            ++consumed;
        }
        // Surrogates encoded on their own are kept: they round-trip what utf16ToUtf8 writes.
        if (consumed != length || cp < minimum || cp > 0x10FFFF) {
            *o++ = replacementCharacter;
        } else {
            o = putCodePoint(o, cp);
        }
        i += static_cast<std::size_t>(consumed);
    }
    out.resize(static_cast<std::size_t>(o - begin));
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    appendUtf16AsUtf8(out, utf16);
    return out;
}

namespace {

// Calls f with each code point; a lone surrogate is one of its own.
template <typename F> void forEachCodePoint(std::u16string_view utf16, F&& f) {
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t c = utf16[i];
        if (isHighSurrogate(c) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            f(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
              (static_cast<char32_t>(utf16[i + 1]) - 0xDC00));
            ++i;
        } else {
            f(static_cast<char32_t>(c));
        }
    }
}

} // namespace

void appendUtf16AsUtf8(std::string& out, std::u16string_view utf16) {
    // Measured first, so the string grows once to its exact size.
    std::size_t length = 0;
    forEachCodePoint(utf16, [&length](char32_t cp) { length += utf8Length(cp); });
    const std::size_t start = out.size();
    out.resize(start + length);
    char* o = out.data() + start;
    forEachCodePoint(utf16, [&o](char32_t cp) { o = putUtf8(o, cp); });
}

std::string utf16CodeUnitsToUtf8(std::u16string_view utf16) {
    std::size_t length = 0;
    for (const char16_t c : utf16) {
        length += utf8Length(c);
    }
    std::string out(length, '\0');
    char* o = out.data();
    for (const char16_t c : utf16) {
        o = putUtf8(o, c);
    }
    return out;
}

} // namespace melovia::text
