/*
 * Turns a binary object stream into text in one recursive pass: an object converts its properties
 * and then its child objects, a property converts one value, and lists and collections recurse
 * further. The methods share one read cursor and one output string, so each has to consume exactly
 * its own bytes before the next one runs. A name the text cannot hold or an unknown tag ends the
 * pass with an exception. The entry function runs a second pass when non-ASCII names and raw
 * code-page bytes meet in the same text.
 */
#include <algorithm>
#include <string>

#include "core/stream/binary_reader.h"
#include "core/stream/number_text.h"
#include "core/stream/stream_error.h"
#include "core/stream/text_conversion.h"
#include "core/text/unicode_conversion.h"

namespace melovia::stream {
namespace {

// Counts source units, not output columns: the escape #1234 uses one of the 64.
constexpr std::size_t charactersPerLine = 64;
constexpr std::size_t bytesPerLine = 32;

// Where a name stands decides what the text form's reader takes there: a property name and
// an identifier value may join parts with dots, a set member may also be a number.
enum class NameForm { Plain, Dotted, SetMember, Refused };

// Bytes from 0x80 up count as letters, so UTF-8 names pass without being decoded. The parameter is
// unsigned because a plain char may be negative there.
bool isNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

bool isNamePart(unsigned char c) {
    return isNameStart(c) || (c >= '0' && c <= '9');
}

bool isPlainName(std::string_view part) {
    return !part.empty() && isNameStart(static_cast<unsigned char>(part[0])) &&
           std::all_of(part.begin(), part.end(),
                       [](char c) { return isNamePart(static_cast<unsigned char>(c)); });
}

// Words that start or end an object where the reader expects a property.
bool isObjectKeyword(std::string_view name) {
    // Only A to Z are folded, so the locale has no influence and UTF-8 bytes stay as they are.
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return lower == "end" || lower == "object" || lower == "inherited" || lower == "inline";
}

bool readsBackAs(std::string_view name, NameForm form) {
    // "12" passes here as a number, while "1a" falls through to the plain name test and fails. The
    // empty check is needed because all_of is true for an empty range.
    if (form == NameForm::SetMember && !name.empty() &&
        std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return true;
    }
    if (form == NameForm::Refused) {
        return false;
    }
    if (form != NameForm::Dotted) {
        return isPlainName(name);
    }
    // "Font.Name" is tested as "Font" and, from start 5, as "Name". At the last part dot is npos
    // and substr clamps the huge length to the end. "A..B" and "A." fail on their empty part.
    for (std::size_t start = 0;;) {
        const auto dot = name.find('.', start);
        if (!isPlainName(name.substr(start, dot - start))) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        start = dot + 1;
    }
}

// An instance is good for one conversion, as neither the read position nor the output is ever
// reset.
class BinaryToText {
public:
    BinaryToText(std::string_view binary, const text::AnsiCodePage& codePage,
                 bool ansiAsEscapes = false)
        : in_(binary, codePage), ansiAsEscapes_(ansiAsEscapes) {}

    // Code-page bytes beyond ASCII were written as they are into a text that the mark makes
    // UTF-8: they would read back as other characters.
    bool wroteAnsiUnderTheMark() const { return needsByteOrderMark_ && wroteAnsiBeyondAscii_; }

    // The mark is put in front only at the end, because the first name that needs it may come
    // after much text is already written. Bytes after the root object are not looked at.
    std::string convert() {
        in_.readSignature();
        convertObject(0);
        return needsByteOrderMark_ ? "\xEF\xBB\xBF" + out_ : out_;
    }

private:
    void indent(unsigned nesting) { out_.append(2 * std::size_t{nesting}, ' '); }
    void newLine(unsigned nesting) {
        out_ += "\r\n";
        indent(nesting);
    }
    // Names travel as UTF-8; one outside ASCII makes the whole text UTF-8 with a mark. A
    // name the text form cannot hold is refused: the text would not read back.
    void writeIdentifier(std::string_view name, NameForm form) {
        if (!readsBackAs(name, form)) {
            throw StreamError("The name \"" + std::string(name) +
                              "\" cannot be written in the text form.");
        }
        for (char c : name) {
            needsByteOrderMark_ = needsByteOrderMark_ || static_cast<unsigned char>(c) >= 0x80;
        }
        out_ += name;
    }

    // The stream holds an optional prefix, the class name, the object name, the properties up to a
    // zero byte and the children up to another. The text puts the object name before the class
    // name, so both are read before either is written.
    void convertObject(unsigned nesting) {
        // The nesting comes from the input, so this bounds the depth of the recursion. Values go
        // on counting from the level of their object.
        if (nesting > maxNesting) {
            throw StreamError(invalidStreamFormat);
        }
        unsigned flags = 0;
        std::int64_t childPosition = 0;
        // The prefix is optional. Without all the marker bits this byte is the length of the class
        // name, so it is only peeked at.
        if ((in_.peekByte() & objectPrefix::marker) == objectPrefix::marker) {
            flags = in_.readByte() & objectPrefix::flagBits;
            if (flags & objectPrefix::childPosition) {
                childPosition = in_.readInteger();
            }
        }
        const std::string className = in_.readShortString();
        const std::string objectName = in_.readShortString();
        indent(nesting);
        // If both flags are set, "inherited" wins.
        out_ += (flags & objectPrefix::inherited) ? "inherited "
                : (flags & objectPrefix::inlined) ? "inline "
                                                  : "object ";
        if (!objectName.empty()) {
            writeIdentifier(objectName, NameForm::Plain);
            out_ += ": ";
        }
        writeIdentifier(className, NameForm::Plain);
        if (flags & objectPrefix::childPosition) {
            out_ += " [" + std::to_string(childPosition) + "]";
        }
        out_ += "\r\n";
        // A zero byte ends the list and would also be the length of an empty name, so a property
        // name read in this loop is never empty.
        while (!in_.atListEnd()) {
            objectName_ = objectName;
            convertProperty(nesting + 1);
        }
        in_.readListEnd();
        while (!in_.atListEnd()) {
            convertObject(nesting + 1);
        }
        in_.readListEnd();
        indent(nesting);
        out_ += "end\r\n";
    }

    void convertProperty(unsigned nesting) {
        // Properties of collection items pass through here too, so an error message names the
        // property read most recently, not the collection around it.
        propertyName_ = in_.readShortString();
        indent(nesting);
        // The whole name is compared with the keywords: "End" is refused, "EndColor" is not.
        writeIdentifier(propertyName_,
                        isObjectKeyword(propertyName_) ? NameForm::Refused : NameForm::Dotted);
        out_ += " = ";
        convertValue(nesting);
        out_ += "\r\n";
    }

    void convertValue(unsigned nesting) {
        if (nesting > maxNesting) {
            throw StreamError(invalidStreamFormat);
        }
        switch (const ValueTag tag = in_.readTag()) {
        // Each element gets its own line one level deeper, and the bracket follows the last one
        // directly. An empty list gives "()".
        case ValueTag::List:
            out_ += "(";
            while (!in_.atListEnd()) {
                newLine(nesting + 1);
                convertValue(nesting + 1);
            }
            in_.readListEnd();
            out_ += ")";
            return;
        case ValueTag::Int8:
        case ValueTag::Int16:
        case ValueTag::Int32:
        case ValueTag::Int64:
            out_ += std::to_string(in_.readIntegerPayload(tag));
            return;
        case ValueTag::Extended:
        case ValueTag::Double:
            out_ += formatFixed18(in_.readFloatPayload(tag));
            return;
        case ValueTag::Single:
            // Narrowing back to float loses nothing and keeps the digits short: 0.1 stored as a
            // single would print as 0.10000000149011612 if formatted as a double.
            out_ += formatShortest(static_cast<float>(in_.readFloatPayload(tag))) + "s";
            return;
        case ValueTag::Currency:
            // The raw integer is written, so no rounding can occur: an amount of 12.5 is stored as
            // 125000 and becomes "125000c".
            out_ += std::to_string(in_.readSigned(8)) + "c";
            return;
        case ValueTag::Date:
            out_ += formatShortest(in_.readFloatPayload(tag)) + "d";
            return;
        // Both code-page tags are read as raw bytes, because writeAnsiString decides whether they
        // are decoded.
        case ValueTag::String:
            writeAnsiString(in_.readBytes(in_.readByte()), nesting);
            return;
        case ValueTag::LString:
            writeAnsiString(in_.readBytes(in_.readLength()), nesting);
            return;
        case ValueTag::WString:
        case ValueTag::Utf8String:
            writeUnicodeString(in_.readStringPayload(tag), nesting);
            return;
        case ValueTag::Binary:
            writeBinary(in_.readBinaryPayload(), nesting);
            return;
        case ValueTag::Set:
            writeSet(in_.readSetPayload());
            return;
        case ValueTag::Collection:
            convertCollection(nesting);
            return;
        case ValueTag::Ident:
            writeIdentifier(in_.readShortString(), NameForm::Dotted);
            return;
        case ValueTag::False:
        case ValueTag::True:
        case ValueTag::Nil:
        case ValueTag::Null:
            out_ += in_.readIdentifierPayload(tag);
            return;
        default:
            throw StreamError("Error reading " + objectName_ + "." + propertyName_ + ": " +
                              std::to_string(static_cast<int>(tag)));
        }
    }

    // An item is an optional integer followed by a list of properties. "item" and its "end" stand
    // one level below the collection, the properties two.
    void convertCollection(unsigned nesting) {
        out_ += "<";
        while (!in_.atListEnd()) {
            newLine(nesting + 1);
            out_ += "item";
            // The tag is only peeked at, since readInteger needs to read it again and an item
            // without a number starts directly with its list tag.
            if (isIntegerTag(in_.peekTag())) {
                out_ += " [" + std::to_string(in_.readInteger()) + "]";
            }
            out_ += "\r\n";
            if (in_.readTag() != ValueTag::List) {
                throw StreamError(invalidPropertyValue);
            }
            while (!in_.atListEnd()) {
                convertProperty(nesting + 2);
            }
            in_.readListEnd();
            indent(nesting + 1);
            out_ += "end";
        }
        in_.readListEnd();
        out_ += ">";
    }

    // Quoted runs of printable characters and "#code" escapes, 64 characters a line.
    template <typename Unit, typename IsPrintable>
    void writePieces(const std::basic_string<Unit>& units, unsigned nesting,
                     IsPrintable isPrintable) {
        // Without this case an empty string would leave nothing at all in the text.
        if (units.empty()) {
            out_ += "''";
            return;
        }
        const unsigned level = nesting + 1;
        // A string that needs several lines starts on a fresh one, so that its pieces line up.
        if (units.size() > charactersPerLine) {
            newLine(level);
        }
        std::size_t i = 0;
        while (i < units.size()) {
            std::size_t used = 0;
            // Both loops stop at 64 units, so a break can fall inside a quoted run, which is
            // closed first and reopened on the next line. 70 letters give lines of 64 and 6.
            while (i < units.size() && used < charactersPerLine) {
                // The units a'b become 'a'#39'b': the quote character counts as unprintable and is
                // written as an escape between two runs.
                if (isPrintable(units[i])) {
                    out_ += '\'';
                    while (i < units.size() && isPrintable(units[i]) && used < charactersPerLine) {
                        out_ += static_cast<char>(units[i]);
                        ++i;
                        ++used;
                    }
                    out_ += '\'';
                } else {
                    out_ += '#' + std::to_string(static_cast<unsigned>(units[i]));
                    ++i;
                    ++used;
                }
            }
            // The joining plus is written only if units remain, so a string of exactly 64 ends
            // without one.
            if (i < units.size()) {
                out_ += " +";
                newLine(level);
            }
        }
    }

    void writeAnsiString(std::string_view bytes, unsigned nesting) {
        if (ansiAsEscapes_) {
            writeUnicodeString(in_.codePage().decode(bytes), nesting);
            return;
        }
        // The flag is kept across strings, because the name that makes the text UTF-8 may come
        // later.
        wroteAnsiBeyondAscii_ =
            wroteAnsiBeyondAscii_ || std::any_of(bytes.begin(), bytes.end(), [](char c) {
                return static_cast<unsigned char>(c) >= 0x80;
            });
        // Unsigned units keep bytes from 0x80 up above the limit of 32, so they are written raw
        // inside the quotes. As signed chars they would be negative.
        const std::basic_string<unsigned char> units(bytes.begin(), bytes.end());
        writePieces(units, nesting, [](unsigned char c) { return c >= 32 && c != '\''; });
    }

    void writeUnicodeString(const std::u16string& text, unsigned nesting) {
        // Everything beyond 127 becomes an escape, so the output is ASCII whatever encoding the
        // text has; the second pass relies on this. A character outside the basic plane gives two
        // escapes, one for each surrogate: U+1F600 is written #55357#56832.
        writePieces(text, nesting, [](char16_t c) { return c >= 32 && c <= 127 && c != '\''; });
    }

    void writeBinary(const std::string& data, unsigned nesting) {
        static constexpr char hexDigits[] = "0123456789ABCDEF";
        out_ += "{";
        for (std::size_t i = 0; i < data.size(); ++i) {
            // From 32 bytes on, the data starts on a new line and breaks after every 32: 40 bytes
            // give lines of 32 and 8, while 31 stay behind the brace.
            if (data.size() >= bytesPerLine && i % bytesPerLine == 0) {
                newLine(nesting + 1);
            }
            const auto byte = static_cast<unsigned char>(data[i]);
            out_ += hexDigits[byte >> 4];
            out_ += hexDigits[byte & 0x0F];
        }
        out_ += "}";
    }

    void writeSet(const std::vector<std::string>& members) {
        out_ += "[";
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i > 0) {
                out_ += ", ";
            }
            writeIdentifier(members[i], NameForm::SetMember);
        }
        out_ += "]";
    }

    BinaryReader in_;
    std::string out_;
    bool needsByteOrderMark_ = false;
    bool ansiAsEscapes_;
    bool wroteAnsiBeyondAscii_ = false;
    // This and propertyName_ serve only the message for an unknown tag.
    std::string objectName_;
    std::string propertyName_;
};

} // namespace

std::string convertBinaryToText(std::string_view binary, const text::AnsiCodePage& codePage) {
    BinaryToText converter(binary, codePage);
    std::string converted = converter.convert();
    // The second pass needs a new converter, as the first has used up its input. It writes
    // code-page strings through their decoded form and so never sets the flag again.
    if (converter.wroteAnsiUnderTheMark()) {
        // Their characters as escapes read back the same under the mark.
        return BinaryToText(binary, codePage, true).convert();
    }
    return converted;
}

} // namespace melovia::stream
