#include "core/text/text_file_decoding.h"

#include "core/text/unicode_conversion.h"

namespace melovia::text {
namespace {

std::u16string decodeUtf16(std::string_view bytes, bool littleEndian) {
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        out.push_back(littleEndian ? static_cast<char16_t>(first | (second << 8))
                                   : static_cast<char16_t>((first << 8) | second));
    }
    return out;
}

void cutAtNul(std::u16string& text) {
    const auto nul = text.find(u'\0');
    if (nul != std::u16string::npos) {
        text.resize(nul);
    }
}

} // namespace

TextEncoding detectEncoding(std::string_view bytes) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        return TextEncoding::Utf8WithBom;
    }
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") {
        return TextEncoding::Utf16LittleEndian;
    }
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") {
        return TextEncoding::Utf16BigEndian;
    }
    return TextEncoding::Ansi;
}

std::u16string decodeTextFile(std::string_view bytes, const AnsiCodePage& codePage) {
    std::u16string text;
    switch (detectEncoding(bytes)) {
    case TextEncoding::Utf8WithBom: {
        auto body = bytes.substr(3);
        body = body.substr(0, body.find('\0'));
        return utf8ToUtf16(body);
    }
    case TextEncoding::Utf16LittleEndian:
        text = decodeUtf16(bytes.substr(2), true);
        break;
    case TextEncoding::Utf16BigEndian:
        text = decodeUtf16(bytes.substr(2), false);
        break;
    case TextEncoding::Ansi:
        return codePage.decode(bytes.substr(0, bytes.find('\0')));
    }
    cutAtNul(text);
    return text;
}

std::optional<std::string> textDecodingLoss(std::string_view bytes, const AnsiCodePage& codePage) {
    const std::string cutAtNulReason =
        "It holds a NUL character (is it UTF-16 without a byte-order mark?), so only the text "
        "before it can be read.";
    switch (detectEncoding(bytes)) {
    case TextEncoding::Utf8WithBom: {
        const auto body = bytes.substr(3);
        if (body.find('\0') != std::string_view::npos) {
            return cutAtNulReason;
        }
        if (utf16ToUtf8(utf8ToUtf16(body)) != body) {
            return std::string("It holds bytes that are not valid UTF-8.");
        }
        return std::nullopt;
    }
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian:
        if (bytes.size() % 2 != 0) {
            return std::string("Its last byte is half a UTF-16 character.");
        }
        if (decodeUtf16(bytes.substr(2), true).find(u'\0') != std::u16string::npos) {
            return cutAtNulReason;
        }
        return std::nullopt;
    case TextEncoding::Ansi:
        break;
    }
    if (bytes.find('\0') != std::string_view::npos) {
        return cutAtNulReason;
    }
    if (codePage.encode(codePage.decode(bytes)) != bytes) {
        return std::string("It holds bytes the ANSI code page has no character for.");
    }
    return std::nullopt;
}

std::u16string_view nextLine(std::u16string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && text[at] != u'\r' && text[at] != u'\n') {
        ++at;
    }
    const std::u16string_view line = text.substr(start, at - start);
    if (at < text.size()) {
        at += (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') ? 2 : 1;
    }
    return line;
}

std::vector<std::u16string> splitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        lines.emplace_back(nextLine(text, at));
    }
    return lines;
}

std::vector<std::u16string> decodeTextFileLines(std::string_view bytes,
                                                const AnsiCodePage& codePage) {
    return splitLines(decodeTextFile(bytes, codePage));
}

} // namespace melovia::text
