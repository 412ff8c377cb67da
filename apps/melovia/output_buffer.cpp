/*
 * Encodes text, numbers and JSON string bodies straight into one fixed block and passes it to the
 * stream when the next piece would not fit. The methods share one pattern: room makes space and
 * returns the write position, then the caller writes there and advances used_ by what it wrote.
 * Long input is cut into parts first, because room cannot offer more than the capacity. UTF-16
 * goes through appendText, which joins surrogate pairs and escapes for a line or for JSON; UTF-8
 * is copied byte by byte with the escapes added.
 */
#include "output_buffer.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace melovia::cli {
namespace {

// A pipe takes 64 KiB at once.
constexpr std::size_t capacity = 64 * 1024;
// Text is encoded in slices of this many code units; one unit takes at most six bytes.
constexpr std::size_t sliceUnits = 1024;
constexpr std::size_t maxBytesPerUnit = 6;

constexpr char hexDigits[] = "0123456789abcdef";

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Writes at least two bytes, so ASCII must be handled by the caller. U+00E9 becomes C3 A9. The
// last six bits are written in common after the branches.
char* putUtf8(char* p, char32_t cp) {
    if (cp < 0x800) {
        *p++ = static_cast<char>(0xC0 | (cp >> 6));
    } else if (cp < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (cp >> 12));
        *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    } else {
        *p++ = static_cast<char>(0xF0 | (cp >> 18));
        *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    return p;
}

char* putUnicodeEscape(char* p, char16_t c) {
    *p++ = '\\';
    *p++ = 'u';
    *p++ = hexDigits[c >> 12];
    *p++ = hexDigits[(c >> 8) & 0xF];
    *p++ = hexDigits[(c >> 4) & 0xF];
    *p++ = hexDigits[c & 0xF];
    return p;
}

char* putPair(char* p, char a, char b) {
    *p++ = a;
    *p++ = b;
    return p;
}

// An ASCII character that needs an escape, or nothing.
char escapeLetter(char16_t c) {
    switch (c) {
    case '\t':
        return 't';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    default:
        return 0;
    }
}

} // namespace

OutputBuffer::OutputBuffer(std::ostream& out)
    : out_(out), data_(std::make_unique<char[]>(capacity)) {}

OutputBuffer::~OutputBuffer() {
    flush();
}

void OutputBuffer::flush() {
    if (used_ > 0) {
        out_.write(data_.get(), static_cast<std::streamsize>(used_));
        used_ = 0;
    }
}

// The request must not exceed the capacity, as flushing can free no more than that. used_ stays
// unchanged, so the pointer is good only until the next call that writes or flushes.
char* OutputBuffer::room(std::size_t bytes) {
    if (used_ + bytes > capacity) {
        flush();
    }
    return data_.get() + used_;
}

void OutputBuffer::append(std::string_view text) {
    while (!text.empty()) {
        // 150000 bytes go out as parts of 65536, 65536 and 18928.
        const std::size_t part = std::min(text.size(), capacity);
        std::memcpy(room(part), text.data(), part);
        used_ += part;
        text.remove_prefix(part);
    }
}

void OutputBuffer::append(char c) {
    *room(1) = c;
    ++used_;
}

void OutputBuffer::appendRepeated(char c, std::size_t count) {
    while (count > 0) {
        const std::size_t part = std::min(count, capacity);
        std::memset(room(part), c, part);
        used_ += part;
        count -= part;
    }
}

void OutputBuffer::appendNumber(std::int64_t number) {
    // The longest value, -9223372036854775808, has 19 digits and a sign, so to_chars cannot run
    // out of room.
    constexpr std::size_t digits = 20;
    char* begin = room(digits);
    used_ += static_cast<std::size_t>(std::to_chars(begin, begin + digits, number).ptr - begin);
}

void OutputBuffer::appendLineText(std::u16string_view utf16) {
    appendText(utf16, Escaping::Line);
}

void OutputBuffer::appendJsonText(std::u16string_view utf16) {
    appendText(utf16, Escaping::Json);
}

void OutputBuffer::appendJsonText(std::string_view utf8) {
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of multi-byte characters are 0x80 or above and pass through unchanged; the
        // unsigned cast keeps them from looking like control characters.
        if (byte >= 0x20 && c != '"' && c != '\\') {
            append(c);
        } else if (const char letter = escapeLetter(byte)) {
            char* p = room(2);
            used_ += static_cast<std::size_t>(putPair(p, '\\', letter) - p);
        } else if (byte >= 0x20) {
            char* p = room(2);
            used_ += static_cast<std::size_t>(putPair(p, '\\', c) - p);
        } else {
            char* p = room(maxBytesPerUnit);
            used_ += static_cast<std::size_t>(putUnicodeEscape(p, byte) - p);
        }
    }
}

void OutputBuffer::appendText(std::u16string_view utf16, Escaping escaping) {
    const bool json = escaping == Escaping::Json;
    std::size_t i = 0;
    while (i < utf16.size()) {
        // One more unit than a slice, so that a pair at the slice's end stays whole.
        const std::size_t end = std::min(utf16.size(), i + sliceUnits);
        // At most (1024 + 1) * 6 = 6150 bytes, well below the capacity. Reserving them once lets
        // the loop write without further checks.
        char* const begin = room((end - i + 1) * maxBytesPerUnit);
        char* p = begin;
        for (; i < end; ++i) {
            const char16_t c = utf16[i];
            if (c < 0x80) {
                if (const char letter = escapeLetter(c)) {
                    p = putPair(p, '\\', letter);
                } else if (json && (c == '"' || c == '\\')) {
                    p = putPair(p, '\\', static_cast<char>(c));
                } else if (json && c < 0x20) {
                    p = putUnicodeEscape(p, c);
                } else {
                    *p++ = static_cast<char>(c);
                }
            } else if (isHighSurrogate(c) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                const char32_t cp = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
                                    (static_cast<char32_t>(utf16[i + 1]) - 0xDC00);
                p = putUtf8(p, cp);
                // Skips the low half. At the end of a slice this puts i one past end, and the next
                // slice starts from there.
                ++i;
            } else if (json && (isHighSurrogate(c) || isLowSurrogate(c))) {
                p = putUnicodeEscape(p, c);
            } else {
                p = putUtf8(p, c);
            }
        }
        used_ += static_cast<std::size_t>(p - begin);
    }
}

} // namespace melovia::cli
