/*
 * Parses the text form of one root object and writes the binary record as it goes, without
 * building a tree. One token of lookahead drives it: token_ holds the current token and position_
 * stands directly behind it. The functions from convertObject on start with the first token of
 * their part loaded and leave the first one after it. Identifier and binary values use position_
 * to read on from the raw text. Syntax errors throw with a line number, and the output gathered so
 * far is dropped.
 */
#include <charconv>
#include <cmath>
#include <string>

#include "core/stream/binary_writer.h"
#include "core/stream/number_text.h"
#include "core/stream/stream_error.h"
#include "core/stream/streamable.h"
#include "core/stream/text_conversion.h"
#include "core/text/unicode_conversion.h"

namespace melovia::stream {
namespace {

constexpr std::size_t lineBufferSize = 4096;

enum class TokenKind { End, Symbol, String, Integer, Float, Char };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;      // symbol or number as written; the character of a Char token
    std::u16string string; // String
    char floatType = 0;    // s, c, d, f or 0
    unsigned line = 1;
};

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool isHexDigit(unsigned char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
int hexValue(unsigned char c) {
    return isDigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : c - 'A' + 10;
}
// ASCII only, whereas std::isalpha follows the locale and could take bytes of an ANSI code page as
// letters.
bool isAsciiLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

class TextToBinary {
public:
    TextToBinary(std::string_view text, const text::AnsiCodePage& codePage)
        : text_(text), codePage_(codePage), out_(codePage) {}

    std::string convert() {
        // The byte order mark is the only sign of UTF-8; without it quoted bytes are decoded by
        // the code page, and bytes from 0x80 up cannot stand in identifiers.
        if (text_.starts_with("\xEF\xBB\xBF")) {
            utf8_ = true;
            position_ = 3;
        } else if (text_.starts_with("\xFF\xFE") || text_.starts_with("\xFE\xFF")) {
            fail("ANSI or UTF8 encoding expected");
        }
        checkLineLengths();
        nextToken();
        out_.writeSignature();
        convertObject(0);
        return out_.take();
    }

private:
    [[noreturn]] void fail(const std::string& message) const { failOnLine(message, token_.line); }
    [[noreturn]] static void failOnLine(const std::string& message, unsigned line) {
        throw TextParseError(message + " on line " + std::to_string(line));
    }

    // The reader works through a 4096-byte buffer; a line that does not fit is refused.
    void checkLineLengths() const {
        unsigned line = 1;
        std::size_t lineStart = position_;
        // Runs one step past the last byte so that a final line without a line feed is checked
        // too. The length leaves out the line feed but includes a CR: 4095 bytes pass, 4096 do
        // not.
        for (std::size_t i = position_; i <= text_.size(); ++i) {
            if (i == text_.size() || text_[i] == '\n') {
                if (i - lineStart >= lineBufferSize) {
                    failOnLine("Line too long", line);
                }
                ++line;
                lineStart = i + 1;
            }
        }
    }

    unsigned char peek(std::size_t offset = 0) const {
        const std::size_t at = position_ + offset;
        // Past the end this gives 0, which the text may also contain, so callers check atEnd where
        // the difference matters.
        return at < text_.size() ? static_cast<unsigned char>(text_[at]) : 0;
    }
    bool atEnd() const { return position_ >= text_.size(); }

    bool isIdentifierStart(unsigned char c) const {
        return isAsciiLetter(c) || c == '_' || (utf8_ && c >= 0x80);
    }
    bool isIdentifierPart(unsigned char c) const { return isIdentifierStart(c) || isDigit(c); }

    void skipBlanks() {
        // Any byte up to 32 counts as blank, but only a line feed advances the line count, so CR
        // LF is one line.
        while (!atEnd() && peek() <= 32) {
            if (peek() == '\n') {
                ++line_;
            }
            ++position_;
        }
    }

    void nextToken() {
        skipBlanks();
        // The fresh token has kind End, which is what remains at the end of the text. The line is
        // set before scanning so that an error inside the token is reported on the line where it
        // starts.
        token_ = Token{};
        token_.line = line_;
        if (atEnd()) {
            return;
        }
        const std::size_t start = position_;
        const unsigned char c = peek();
        if (isIdentifierStart(c)) {
            while (!atEnd() && isIdentifierPart(peek())) {
                ++position_;
            }
            token_.kind = TokenKind::Symbol;
        } else if (c == '\'' || c == '#') {
            readStringToken();
            return;
        } else if (c == '-' || isDigit(c)) {
            readNumberToken();
        } else if (c == '$') {
            ++position_;
            while (!atEnd() && isHexDigit(peek())) {
                ++position_;
            }
            token_.kind = TokenKind::Integer;
        } else {
            ++position_;
            token_.kind = TokenKind::Char;
        }
        token_.text = std::string(text_.substr(start, position_ - start));
    }

    // Takes digits, then whatever can belong to a fraction or exponent, without checking the
    // order: 1.5e-3 and 1-2 both become Float tokens, and parseDecimal decides later. A lone "-"
    // becomes an Integer token that integerValue rejects.
    void readNumberToken() {
        ++position_;
        while (!atEnd() && isDigit(peek())) {
            ++position_;
        }
        token_.kind = TokenKind::Integer;
        for (unsigned char c = peek();
             !atEnd() && (isDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-');
             c = peek()) {
            ++position_;
            token_.kind = TokenKind::Float;
        }
        // A kind letter makes a float of any number: "15000c" is how a currency is written.
        const unsigned char suffix = peek();
        if (!atEnd() && std::string_view("cCdDsSfF").find(static_cast<char>(suffix)) !=
                            std::string_view::npos) {
            token_.kind = TokenKind::Float;
            token_.floatType = static_cast<char>(suffix | 0x20);
            ++position_;
        }
    }

    // Quoted pieces and "#" codes without blanks between them.
    void readStringToken() {
        // Both readings are gathered side by side because a code above 127 may come late and
        // decides for the whole token: with one, the code units are used; without, the bytes are
        // decoded as UTF-8 or by the code page. 'It''s'#33 gives It's!
        std::string quotedBytes;  // quoted bytes, small codes as bytes
        std::u16string byteUnits; // every byte and code as a code unit of its own value
        bool hasWideCode = false;
        for (;;) {
            if (peek() == '\'' && !atEnd()) {
                ++position_;
                for (;;) {
                    if (atEnd() || peek() == '\r' || peek() == '\n') {
                        fail("Invalid string constant");
                    }
                    const unsigned char c = peek();
                    ++position_;
                    if (c == '\'') {
                        // Two quotes in a row stand for one quote character; a single one ends the
                        // piece.
                        if (peek() != '\'' || atEnd()) {
                            break;
                        }
                        ++position_;
                    }
                    quotedBytes += static_cast<char>(c);
                    byteUnits += static_cast<char16_t>(c);
                }
            } else if (peek() == '#' && !atEnd()) {
                ++position_;
                std::uint32_t code = 0;
                while (!atEnd() && isDigit(peek())) {
                    // Stops growing above 0xFFFFFF, so a long run of digits cannot overflow 32
                    // bits: the largest result is 16777215 * 10 + 9 = 167772159.
                    code = code > 0xFFFFFF ? code : code * 10 + (peek() - '0');
                    ++position_;
                }
                hasWideCode = hasWideCode || code > 127;
                quotedBytes += static_cast<char>(code & 0x7F);
                byteUnits += static_cast<char16_t>(code & 0xFFFF);
            } else {
                break;
            }
        }
        token_.kind = TokenKind::String;
        if (hasWideCode) {
            token_.string = std::move(byteUnits);
        } else {
            token_.string = utf8_ ? text::utf8ToUtf16(quotedBytes) : codePage_.decode(quotedBytes);
        }
    }

    bool isChar(char c) const { return token_.kind == TokenKind::Char && token_.text[0] == c; }
    bool isSymbol(std::string_view word) const {
        return token_.kind == TokenKind::Symbol && sameName(token_.text, word);
    }
    bool isObjectKeyword() const {
        return isSymbol("object") || isSymbol("inherited") || isSymbol("inline");
    }
    void expectChar(char c) {
        if (!isChar(c)) {
            fail(std::string("'") + c + "' expected");
        }
        nextToken();
    }
    std::string expectSymbol() {
        if (token_.kind != TokenKind::Symbol) {
            fail("Identifier expected");
        }
        std::string name = token_.text;
        nextToken();
        return name;
    }

    std::int64_t integerValue() const {
        if (token_.kind != TokenKind::Integer) {
            fail("Number expected");
        }
        const std::string& text = token_.text;
        if (text.starts_with('$')) {
            // Parsed as unsigned so that all 64 bits can be written: $FFFFFFFFFFFFFFFF becomes -1.
            // A value over 64 bits, or "$" alone, is rejected.
            std::uint64_t value = 0;
            const auto result =
                std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
            if (text.size() == 1 || result.ec != std::errc() ||
                result.ptr != text.data() + text.size()) {
                fail("Number expected");
            }
            return static_cast<std::int64_t>(value);
        }
        std::int64_t value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
            fail("Number expected");
        }
        return value;
    }

    // Bounds the recursion through objects, lists and collections, so deeply nested input ends in
    // an error instead of exhausting the stack.
    void checkDepth(unsigned depth) const {
        if (depth > maxNesting) {
            fail("Invalid property value");
        }
    }

    void convertObject(unsigned depth) {
        checkDepth(depth);
        if (!isObjectKeyword()) {
            fail("OBJECT expected");
        }
        unsigned flags = isSymbol("inherited") ? objectPrefix::inherited
                         : isSymbol("inline")  ? objectPrefix::inlined
                                               : 0U;
        nextToken();
        std::string objectName;
        // The text puts the object name first, the binary form the class. The first symbol is
        // taken as the class until a ":" shows it was the name: "object Form1: TForm1" gives class
        // TForm1 and name Form1, "object TForm1" gives class TForm1 and an empty name.
        std::string className = expectSymbol();
        if (isChar(':')) {
            nextToken();
            objectName = std::move(className);
            className = expectSymbol();
        }
        std::int64_t childPosition = 0;
        if (isChar('[')) {
            nextToken();
            childPosition = integerValue();
            flags |= objectPrefix::childPosition;
            nextToken();
            expectChar(']');
        }
        // The prefix byte must come before the class name and is left out when no flag is set. The
        // position follows it whenever the text had one, even 0.
        if (flags != 0) {
            out_.writeByte(static_cast<std::uint8_t>(objectPrefix::marker | flags));
            if (flags & objectPrefix::childPosition) {
                out_.writeInteger(childPosition);
            }
        }
        out_.writeShortString(className);
        out_.writeShortString(objectName);
        // Properties come before child objects; after the first child only further children or
        // "end" are accepted. If the text runs out, expectSymbol or convertObject fails, which
        // ends the loops.
        while (!isSymbol("end") && !isObjectKeyword()) {
            convertProperty(depth);
        }
        out_.writeListEnd();
        while (!isSymbol("end")) {
            convertObject(depth + 1);
        }
        out_.writeListEnd();
        nextToken();
    }

    void convertProperty(unsigned depth) {
        std::string name = expectSymbol();
        // The dots are tokens here, so blanks around them are accepted: "Font . Size" is written
        // as "Font.Size".
        while (isChar('.')) {
            nextToken();
            name += "." + expectSymbol();
        }
        expectChar('=');
        out_.writePropertyName(name);
        convertValue(depth + 1);
    }

    void convertValue(unsigned depth) {
        checkDepth(depth);
        switch (token_.kind) {
        case TokenKind::Symbol:
            convertIdentifier();
            return;
        case TokenKind::String:
            convertString();
            return;
        case TokenKind::Integer:
            out_.writeInteger(integerValue());
            nextToken();
            return;
        case TokenKind::Float:
            convertFloat();
            return;
        case TokenKind::Char:
            if (isChar('(')) {
                convertList(depth);
                return;
            }
            if (isChar('[')) {
                convertSet();
                return;
            }
            if (isChar('<')) {
                convertCollection(depth);
                return;
            }
            if (isChar('{')) {
                convertBinary();
                return;
            }
            break;
        case TokenKind::End:
            break;
        }
        fail("Invalid property value");
    }

    // Dots directly inside an identifier value join its parts ("Form1.Button1").
    void convertIdentifier() {
        std::string name = token_.text;
        // token_ is still the first part and position_ lies right behind it, so this reads raw
        // text: a dot joins only without blanks before it and with an identifier start right after
        // it. It must finish before nextToken moves on.
        while (peek() == '.' && !atEnd() && isIdentifierStart(peek(1)) &&
               position_ + 1 < text_.size()) {
            const std::size_t start = ++position_;
            while (!atEnd() && isIdentifierPart(peek())) {
                ++position_;
            }
            name += "." + std::string(text_.substr(start, position_ - start));
        }
        out_.writeIdentifier(name);
        nextToken();
    }

    void convertString() {
        // nextToken replaces token_, hence the copy. Pieces joined by "+" may stand on different
        // lines; 'ab' + 'cd' is written as the one string abcd.
        std::u16string value = token_.string;
        nextToken();
        while (isChar('+')) {
            nextToken();
            if (token_.kind != TokenKind::String) {
                fail("String expected");
            }
            value += token_.string;
            nextToken();
        }
        out_.writeString(value);
    }

    void convertFloat() {
        std::string_view text = token_.text;
        // The kind letter is in the token text but not part of the number. For "f" nothing else
        // changes: it is written as extended, like a float without a letter.
        if (token_.floatType != 0) {
            text.remove_suffix(1);
        }
        const auto value = parseDecimal(text);
        if (!value) {
            fail("Number expected");
        }
        switch (token_.floatType) {
        case 's':
            out_.writeSingle(static_cast<float>(*value));
            break;
        case 'c':
            // The result of llround is unspecified outside its integer range, so the size is
            // checked first. The negated comparison makes a NaN fail too.
            if (!(std::fabs(*value) < 9.2e18)) {
                fail("Number expected");
            }
            out_.writeCurrency(std::llround(*value));
            break;
        case 'd':
            out_.writeDate(*value);
            break;
        default:
            out_.writeExtended(*value);
        }
        nextToken();
    }

    void convertList(unsigned depth) {
        nextToken();
        out_.writeTag(ValueTag::List);
        // Elements follow each other without separators; a missing ")" makes convertValue fail at
        // the first token that cannot start a value.
        while (!isChar(')')) {
            convertValue(depth + 1);
        }
        out_.writeListEnd();
        nextToken();
    }

    void convertSet() {
        nextToken();
        std::vector<std::string> members;
        if (!isChar(']')) {
            for (;;) {
                if (token_.kind == TokenKind::Integer) {
                    members.push_back(token_.text);
                } else if (token_.kind == TokenKind::String && !token_.string.empty()) {
                    // A character element is named by its code: 'A' becomes #65. Only the first
                    // character counts.
                    members.push_back("#" +
                                      std::to_string(static_cast<unsigned>(token_.string[0])));
                } else if (token_.kind == TokenKind::Symbol) {
                    members.push_back(token_.text);
                } else {
                    fail("Identifier expected");
                }
                nextToken();
                if (isChar(']')) {
                    break;
                }
                expectChar(',');
            }
        }
        out_.writeSet(members);
        nextToken();
    }

    void convertCollection(unsigned depth) {
        nextToken();
        out_.writeTag(ValueTag::Collection);
        while (!isChar('>')) {
            if (!isSymbol("item")) {
                fail("item expected");
            }
            nextToken();
            if (isChar('[')) {
                nextToken();
                // The item index is passed through; readCollectionValue reads it and ignores it.
                out_.writeInteger(integerValue());
                nextToken();
                expectChar(']');
            }
            out_.writeTag(ValueTag::List);
            while (!isSymbol("end")) {
                convertProperty(depth + 1);
            }
            out_.writeListEnd();
            nextToken();
        }
        out_.writeListEnd();
        nextToken();
    }

    // Hexadecimal pairs up to "}", read straight from the text.
    void convertBinary() {
        // The current token is "{", so position_ is at the first byte behind it. The tokenizer
        // would take a pair such as 0A apart into a number and a symbol.
        std::string data;
        for (;;) {
            while (!atEnd() && peek() <= 32) {
                line_ += peek() == '\n' ? 1 : 0;
                ++position_;
            }
            if (atEnd()) {
                // token_ still holds the line of the "{", so errors use line_, the line reached.
                failOnLine("Invalid binary value", line_);
            }
            if (peek() == '}') {
                ++position_;
                break;
            }
            // Blanks may separate pairs but not the two digits of one; 4F becomes 4 * 16 + 15 =
            // 79.
            if (!isHexDigit(peek()) || position_ + 1 >= text_.size() || !isHexDigit(peek(1))) {
                failOnLine("Invalid binary value", line_);
            }
            data += static_cast<char>(hexValue(peek()) * 16 + hexValue(peek(1)));
            position_ += 2;
        }
        out_.writeBinary(data);
        nextToken();
    }

    std::string_view text_;
    const text::AnsiCodePage& codePage_;
    BinaryWriter out_;
    std::size_t position_ = 0;
    unsigned line_ = 1;
    bool utf8_ = false;
    Token token_;
};

} // namespace

std::string convertTextToBinary(std::string_view text, const text::AnsiCodePage& codePage) {
    return TextToBinary(text, codePage).convert();
}

} // namespace melovia::stream
