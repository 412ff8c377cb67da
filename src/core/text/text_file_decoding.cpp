/*
 * Turns the raw bytes of a text file into UTF-16 text or lines. Detection comes first: a
 * byte-order mark, then a UTF-8 check of the bytes before the first NUL. The encoding found
 * selects the decoder, and ANSI bytes go through the code page passed in. The loss check runs the
 * same detection, so it judges the bytes by the encoding that automatic decoding would use. Line
 * splitting works on text already decoded.
 */
#include "core/text/text_file_decoding.h"

#include <algorithm>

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

TextEncoding markedEncoding(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return TextEncoding::Utf8WithBom;
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return TextEncoding::Utf16LittleEndian;
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return TextEncoding::Utf16BigEndian;
    }
    return TextEncoding::Ansi;
}

std::optional<TextEncoding> detectEncodingOfStart(std::string_view firstBytes, bool complete) {
    // The longest mark has three bytes: a read that stops after EF BB may still turn out to start
    // with the UTF-8 one.
    if (!complete && firstBytes.size() < 3) {
        return std::nullopt; // the byte-order mark is not known yet
    }
    if (const auto marked = markedEncoding(firstBytes); marked != TextEncoding::Ansi) {
        return marked;
    }
    const auto nul = firstBytes.find('\0');
    const auto text = firstBytes.substr(0, nul);
    // A NUL ends the text, so the decision is final there even when more of the file is still to
    // come.
    const bool textComplete = complete || nul != std::string_view::npos;
    const std::size_t valid = validUtf8Length(text);
    // E2 82 at the end of a partial read asks for more bytes, while the same two bytes at the end
    // of the complete text mean ANSI.
    if (valid < text.size()) {
        // Fewer than four bytes left may still be the start of a sequence cut by the read.
        const bool undecided = !textComplete && text.size() - valid < 4;
        return undecided ? std::nullopt : std::optional(TextEncoding::Ansi);
    }
    // A start that is valid so far can still meet an invalid byte later and become ANSI, so it
    // stays undecided.
    if (!textComplete) {
        return std::nullopt;
    }
    const bool nonAscii = std::any_of(text.begin(), text.end(),
                                      [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return nonAscii ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

TextEncoding detectEncoding(std::string_view bytes) {
    // Each empty result above requires `complete` to be false, so there is a value to dereference
    // here.
    return *detectEncodingOfStart(bytes, true);
}

std::u16string decodeTextFile(std::string_view bytes, const AnsiCodePage& codePage) {
    return decodeTextFile(bytes, detectEncoding(bytes), codePage);
}

std::u16string decodeTextFile(std::string_view bytes, TextEncoding encoding,
                              const AnsiCodePage& codePage) {
    std::u16string text;
    switch (encoding) {
    case TextEncoding::Utf8WithBom:
        // The mark is dropped by count without being looked for; min keeps input shorter than the
        // mark within bounds.
        bytes.remove_prefix(std::min<std::size_t>(3, bytes.size()));
        [[fallthrough]];
    case TextEncoding::Utf8:
        return utf8ToUtf16(bytes.substr(0, bytes.find('\0')));
    case TextEncoding::Utf16LittleEndian:
        text = decodeUtf16(bytes.substr(std::min<std::size_t>(2, bytes.size())), true);
        break;
    case TextEncoding::Utf16BigEndian:
        text = decodeUtf16(bytes.substr(std::min<std::size_t>(2, bytes.size())), false);
        break;
    case TextEncoding::Ansi:
        return codePage.decode(bytes.substr(0, bytes.find('\0')));
    }
    // Only UTF-16 gets here. It is cut after decoding because a zero byte alone is no NUL: "A" is
    // 41 00 in little-endian order.
    cutAtNul(text);
    return text;
}

std::optional<std::string> textDecodingLoss(std::string_view bytes, const AnsiCodePage& codePage) {
    const std::string cutAtNulReason =
        "It holds a NUL character (is it UTF-16 without a byte-order mark?), so only the text "
        "before it can be read.";
    const auto encoding = detectEncoding(bytes);
    switch (encoding) {
    case TextEncoding::Utf8WithBom: {
        const auto body = bytes.substr(3);
        if (body.find('\0') != std::string_view::npos) {
            return cutAtNulReason;
        }
        // An invalid sequence decodes to U+FFFD, which is written back as EF BF BD and so differs
        // from the body. A U+FFFD that really is in the file comes back unchanged.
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
        // One byte order serves both encodings here, since a unit of two zero bytes is NUL either
        // way.
        if (decodeUtf16(bytes.substr(2), true).find(u'\0') != std::u16string::npos) {
            return cutAtNulReason;
        }
        return std::nullopt;
    case TextEncoding::Utf8: // valid UTF-8 by the rule that chose it
    case TextEncoding::Ansi:
        break;
    }
    if (bytes.find('\0') != std::string_view::npos) {
        return cutAtNulReason;
    }
    if (encoding == TextEncoding::Ansi && codePage.encode(codePage.decode(bytes)) != bytes) {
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
    // CR LF is one break: for "a\r\nb", `at` goes from 0 to 3. At the end of the text `at` stays
    // where it is and the line is empty, so a loop has to test `at` itself.
    if (at < text.size()) {
        at += (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') ? 2 : 1;
    }
    return line;
}

std::vector<std::u16string> splitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    std::size_t at = 0;
    // After the break in "a\n", `at` equals the size and the loop ends, while an empty line
    // between two breaks is kept.
    while (at < text.size()) {
        lines.emplace_back(nextLine(text, at));
    }
    return lines;
}

std::vector<std::u16string> decodeTextFileLines(std::string_view bytes,
                                                const AnsiCodePage& codePage) {
    // The lines are copies, so they outlive the decoded text, which is a temporary here.
    return splitLines(decodeTextFile(bytes, codePage));
}

} // namespace melovia::text
