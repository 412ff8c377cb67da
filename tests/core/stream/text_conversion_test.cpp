/*
 * Checks the conversion between the binary and the text form of an object stream. The value cases
 * build a stream with record, compare its text with the one from text, and convert it back to
 * identical bytes. The parsing cases start from text and expect either bytes or an error message
 * with a line number. The remaining tests cover flags, nesting, the UTF-8 mark, unknown tags and
 * names that the text form cannot hold.
 */
#include "core/stream/binary_writer.h"
#include "core/stream/stream_error.h"
#include "core/stream/text_conversion.h"

#include <gtest/gtest.h>

#include <functional>

namespace melovia::stream {
namespace {

// A record "object Obj: TObj" with one property written by `value`.
std::string record(const std::function<void(BinaryWriter&)>& value, const std::string& name = "P") {
    BinaryWriter out;
    out.writeSignature();
    // The class name comes before the object name here, the reverse of the text form.
    out.writeShortString("TObj");
    out.writeShortString("Obj");
    out.writePropertyName(name);
    value(out);
    // The first end closes the properties, the second the child objects, a list that needs its end
    // even when it is empty.
    out.writeListEnd();
    out.writeListEnd();
    return out.take();
}

std::string text(const std::string& propertyLines, const std::string& head = "object Obj: TObj") {
    return head + "\r\n" + propertyLines + "end\r\n";
}

// Google Test makes this part of the test name, so the names must be unique within a suite and
// consist of letters, digits and underscores.
template <typename Case> std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

struct ValueCase {
    const char* name;
    std::function<void(BinaryWriter&)> value;
    std::string expected; // the property line(s)
};

class ValueTexts : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueTexts, ConvertToTextAndBackToTheSameBytes) {
    const std::string binary = record(GetParam().value);
    const std::string converted = convertBinaryToText(binary);
    EXPECT_EQ(converted, text(GetParam().expected));
    // Equal bytes mean that the text also keeps the type of a number: the suffixes c, s and d tell
    // Currency, Single and Date from a plain Extended.
    EXPECT_EQ(convertTextToBinary(converted), binary);
}

const std::string chars64(64, 'a');

std::string repeated(const std::string& piece, int count) {
    std::string result;
    for (int i = 0; i < count; ++i) {
        result += piece;
    }
    return result;
}

// Apostrophes and characters outside ASCII become decimal codes: U+1F600 is written as its two
// UTF-16 units, 55357 and 56832. A string of more than 64 units starts on a new line and is broken
// after 64, where a code counts as one: #196 and 63 letters fill the first piece, and the last b
// goes to the next. Binary data of 33 bytes breaks after 32, which leaves 0F alone on the second
// line.
INSTANTIATE_TEST_SUITE_P(
    Examples, ValueTexts,
    ::testing::Values(
        ValueCase{"Plain", [](BinaryWriter& w) { w.writeString(u"Titel #2"); },
                  "  P = 'Titel #2'\r\n"},
        ValueCase{"Apostrophe", [](BinaryWriter& w) { w.writeString(u"It's"); },
                  "  P = 'It'#39's'\r\n"},
        ValueCase{"Umlaut", [](BinaryWriter& w) { w.writeString(u"\u00DCbersetzung"); },
                  "  P = #220'bersetzung'\r\n"},
        ValueCase{"Empty", [](BinaryWriter& w) { w.writeString(u""); }, "  P = ''\r\n"},
        ValueCase{"Surrogates", [](BinaryWriter& w) { w.writeString(u"\U0001F600"); },
                  "  P = #55357#56832\r\n"},
        ValueCase{"Exactly64", [](BinaryWriter& w) { w.writeString(std::u16string(64, u'a')); },
                  "  P = '" + chars64 + "'\r\n"},
        ValueCase{"Exactly65", [](BinaryWriter& w) { w.writeString(std::u16string(65, u'a')); },
                  "  P = \r\n    '" + chars64 + "' +\r\n    'a'\r\n"},
        ValueCase{"EscapesCountAsOne",
                  [](BinaryWriter& w) { w.writeString(u"\u00C4" + std::u16string(64, u'b')); },
                  "  P = \r\n    #196'" + std::string(63, 'b') + "' +\r\n    'b'\r\n"},
        ValueCase{"Integers", [](BinaryWriter& w) { w.writeInteger(-32769); }, "  P = -32769\r\n"},
        ValueCase{"Extended", [](BinaryWriter& w) { w.writeExtended(1.5); },
                  "  P = 1.500000000000000000\r\n"},
        ValueCase{"ExtendedNegativeSmall", [](BinaryWriter& w) { w.writeExtended(-0.125); },
                  "  P = -0.125000000000000000\r\n"},
        ValueCase{"Currency", [](BinaryWriter& w) { w.writeCurrency(15000); }, "  P = 15000c\r\n"},
        ValueCase{"Single", [](BinaryWriter& w) { w.writeSingle(2.5F); }, "  P = 2.5s\r\n"},
        ValueCase{"Date", [](BinaryWriter& w) { w.writeDate(45000.5); }, "  P = 45000.5d\r\n"},
        ValueCase{"Identifier", [](BinaryWriter& w) { w.writeIdentifier("wsMaximized"); },
                  "  P = wsMaximized\r\n"},
        ValueCase{"Named", [](BinaryWriter& w) { w.writeIdentifier("nil"); }, "  P = nil\r\n"},
        ValueCase{"Set",
                  [](BinaryWriter& w) {
                      w.writeSet({"a", "b"});
                  },
                  "  P = [a, b]\r\n"},
        ValueCase{"EmptySet", [](BinaryWriter& w) { w.writeSet({}); }, "  P = []\r\n"},
        ValueCase{"ShortBinary", [](BinaryWriter& w) { w.writeBinary("\x01\xAB"); },
                  "  P = {01AB}\r\n"},
        ValueCase{"Binary32", [](BinaryWriter& w) { w.writeBinary(std::string(33, '\x0F')); },
                  "  P = {\r\n    " + repeated("0F", 32) + "\r\n    0F}\r\n"},
        ValueCase{"EmptyList",
                  [](BinaryWriter& w) {
                      w.writeTag(ValueTag::List);
                      w.writeListEnd();
                  },
                  "  P = ()\r\n"},
        ValueCase{"List",
                  [](BinaryWriter& w) {
                      // No count is stored, so only the end tag tells where the list stops.
                      w.writeTag(ValueTag::List);
                      w.writeString(u"x");
                      w.writeInteger(1);
                      w.writeListEnd();
                  },
                  "  P = (\r\n    'x'\r\n    1)\r\n"},
        ValueCase{"EmptyCollection",
                  [](BinaryWriter& w) {
                      w.writeTag(ValueTag::Collection);
                      w.writeListEnd();
                  },
                  "  P = <>\r\n"},
        ValueCase{"Collection",
                  [](BinaryWriter& w) {
                      w.writeTag(ValueTag::Collection);
                      // An integer before an item's list is its index and prints as [3]; the
                      // second item has none and prints as plain item.
                      w.writeInteger(3);
                      w.writeTag(ValueTag::List);
                      w.writePropertyName("A");
                      w.writeInteger(1);
                      // Ends the properties of this item only; the collection has its own end
                      // after the last item.
                      w.writeListEnd();
                      w.writeTag(ValueTag::List);
                      w.writeListEnd();
                      w.writeListEnd();
                  },
                  "  P = <\r\n    item [3]\r\n      A = 1\r\n    end\r\n    item\r\n    end>\r\n"}),
    caseName<ValueCase>);

TEST(BinaryToText, FlagsPrefixGivesInheritedInlineAndChildPosition) {
    BinaryWriter out;
    out.writeSignature();
    // The position flag means that an integer follows before the class name, here the 2 that
    // prints as [2].
    out.writeByte(0xF3); // inherited, with child position
    out.writeInteger(2);
    out.writeShortString("TButton");
    // With an empty object name the text drops the name and its colon, and parsing gives the empty
    // name back.
    out.writeShortString("");
    out.writeListEnd();
    out.writeListEnd();
    const std::string converted = convertBinaryToText(out.bytes());
    EXPECT_EQ(converted, "inherited TButton [2]\r\nend\r\n");
    EXPECT_EQ(convertTextToBinary(converted), out.bytes());
}

TEST(BinaryToText, NestedObjectsAreIndented) {
    // The source already has the layout the converter writes, two blanks per level and CRLF, so it
    // must come back unchanged.
    const std::string source =
        "object A: TA\r\n  X = 1\r\n  inline B: TB\r\n    Y = 2\r\n  end\r\nend\r\n";
    EXPECT_EQ(convertBinaryToText(convertTextToBinary(source)), source);
}

TEST(BinaryToText, ByteOrderMarkOnlyWhenAnIdentifierNeedsIt) {
    // The umlaut in the value becomes #252, so the text stays ASCII and needs no mark.
    const std::string ascii =
        convertBinaryToText(record([](BinaryWriter& w) { w.writeString(u"\u00FC"); }));
    EXPECT_EQ(ascii.substr(0, 6), "object");
    // A property name is not written as codes, so this one forces UTF-8 and the mark. The literal
    // is split before e, which would otherwise be read as part of the hex escape.
    const std::string named =
        convertBinaryToText(record([](BinaryWriter& w) { w.writeInteger(1); }, "Gr\xC3\xB6\xC3\x9F"
                                                                               "e"));
    EXPECT_EQ(named, "\xEF\xBB\xBF" + text("  Gr\xC3\xB6\xC3\x9F"
                                           "e = 1\r\n"));
    EXPECT_EQ(convertTextToBinary(named),
              record([](BinaryWriter& w) { w.writeInteger(1); }, "Gr\xC3\xB6\xC3\x9F"
                                                                 "e"));
}

// A name outside ASCII makes the whole text UTF-8; a code-page string beyond ASCII written
// byte for byte would then read back as other characters.
TEST(BinaryToText, CodePageTextUnderTheMarkReadsBackAsItWas) {
    const std::string binary =
        record([](BinaryWriter& w) { w.writeAnsiString("Gr\xFC\xDF"); }, "Gr\xC3\xB6\xC3\x9F"
                                                                         "e");
    const std::string converted = convertBinaryToText(binary);
    EXPECT_EQ(converted, "\xEF\xBB\xBF" + text("  Gr\xC3\xB6\xC3\x9F"
                                               "e = 'Gr'#252#223\r\n"));
    // Compared as text, because #252#223 does not tell which string tag held the value, so the
    // bytes may differ.
    EXPECT_EQ(convertBinaryToText(convertTextToBinary(converted)), converted);
}

TEST(BinaryToText, UnknownTagNamesObjectPropertyAndTag) {
    try {
        // 42 is no known value tag; the message gives the place as object and property, then the
        // tag in decimal.
        convertBinaryToText(record([](BinaryWriter& w) { w.writeByte(42); }));
        FAIL();
    } catch (const StreamError& error) {
        EXPECT_STREQ(error.what(), "Error reading Obj.P: 42");
    }
    EXPECT_THROW(convertBinaryToText("TPF1"), StreamError);
    EXPECT_THROW(convertBinaryToText("TPF0\x04TObj"), StreamError);
}

struct ParseCase {
    const char* name;
    std::string text;
    std::string binaryOrError; // expected bytes after "TPF0 TObj Obj", or the error message
};

class TextParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TextParsing, ParsesOrReportsTheLine) {
    // The signature takes 4 bytes, the class name 1 + 4 and the object name 1 + 3, together 13.
    const std::string head = std::string("TPF0\x04TObj\x03Obj", 13);
    // Both outcomes are compared with the same field, so a text that parses where an error is
    // expected fails too, as its bytes differ from the message.
    try {
        const std::string binary = convertTextToBinary(GetParam().text);
        EXPECT_EQ(binary.substr(head.size()), GetParam().binaryOrError);
    } catch (const TextParseError& error) {
        EXPECT_EQ(error.what(), GetParam().binaryOrError);
    }
}

// Cuts off the same 13 bytes of head, so the result starts with the property name P.
std::string parsed(const std::function<void(BinaryWriter&)>& value) {
    return record(value).substr(13);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextParsing,
    ::testing::Values(
        ParseCase{"Concatenation", "object Obj: TObj P = 'ab' + #67'd'#39 end",
                  parsed([](BinaryWriter& w) { w.writeString(u"abCd'"); })},
        ParseCase{"WideCodeTakesBytesAsCodes", "object Obj: TObj P = 'x'#8364 end",
                  parsed([](BinaryWriter& w) { w.writeString(u"x\u20AC"); })},
        ParseCase{"AnsiText", "object Obj: TObj P = '\xFC' end",
                  parsed([](BinaryWriter& w) { w.writeString(u"\u00FC"); })},
        ParseCase{"Utf8Text", "\xEF\xBB\xBFobject Obj: TObj P = '\xC3\xBC' end",
                  parsed([](BinaryWriter& w) { w.writeString(u"\u00FC"); })},
        ParseCase{"Hex", "object Obj: TObj P = $FF end",
                  parsed([](BinaryWriter& w) { w.writeInteger(255); })},
        ParseCase{"CurrencyWithoutPoint", "object Obj: TObj P = 15000c end",
                  parsed([](BinaryWriter& w) { w.writeCurrency(15000); })},
        ParseCase{"PlainFloat", "object Obj: TObj P = 1.5 end",
                  parsed([](BinaryWriter& w) { w.writeExtended(1.5); })},
        ParseCase{"Exponent", "object Obj: TObj P = 1E3f end",
                  parsed([](BinaryWriter& w) { w.writeExtended(1000); })},
        ParseCase{"BinaryWithBlanks", "object Obj: TObj P = { 01 ab\r\n 02 } end",
                  parsed([](BinaryWriter& w) { w.writeBinary("\x01\xAB\x02"); })},
        ParseCase{"SetElements", "object Obj: TObj P = [a, 5, 'Z'] end",
                  parsed([](BinaryWriter& w) {
                      // Set elements are stored as names: the number 5 as its digits and the
                      // string 'Z' as its character code, #90.
                      w.writeSet({"a", "5", "#90"});
                  })},
        ParseCase{"DottedIdentifier", "object Obj: TObj P = Form1.Button1 end",
                  parsed([](BinaryWriter& w) { w.writeIdentifier("Form1.Button1"); })},
        ParseCase{"Utf16", std::string("\xFF\xFEo\0", 4),
                  "ANSI or UTF8 encoding expected on line 1"},
        ParseCase{"NoObject", "\r\n\r\nthing X: Y end", "OBJECT expected on line 3"},
        ParseCase{"NoEquals", "object Obj: TObj\r\n  P 1\r\nend", "'=' expected on line 2"},
        ParseCase{"NoName", "object Obj: TObj\r\n  = 1\r\nend", "Identifier expected on line 2"},
        ParseCase{"BadValue", "object Obj: TObj\r\n  P = ?\r\nend",
                  "Invalid property value on line 2"},
        ParseCase{"OpenString", "object Obj: TObj\r\n  P = 'abc\r\nend",
                  "Invalid string constant on line 2"},
        ParseCase{"NoStringAfterPlus", "object Obj: TObj P = 'a' + 1 end",
                  "String expected on line 1"},
        ParseCase{"BadBinary", "object Obj: TObj P = {0G} end", "Invalid binary value on line 1"},
        ParseCase{"OddBinary", "object Obj: TObj P = {012} end", "Invalid binary value on line 1"},
        ParseCase{"NoItem", "object Obj: TObj P = < thing end> end", "item expected on line 1"},
        ParseCase{"BadNumber", "object Obj: TObj P = 1.2.3 end", "Number expected on line 1"},
        ParseCase{"Truncated", "object Obj: TObj\r\n  P = (1", "Invalid property value on line 2"},
        ParseCase{"LineTooLong",
                  "object Obj: TObj\r\n  P = 'x'" + std::string(5000, ' ') + "\r\nend",
                  "Line too long on line 2"}),
    caseName<ParseCase>);

} // namespace
} // namespace melovia::stream

namespace melovia::stream {

// A text that would not read back must not come out at all.
TEST(BinaryToText, NamesTheTextFormCannotHoldAreRefused) {
    const auto ident = [](const char* name) {
        return [name](BinaryWriter& w) { w.writeIdentifier(name); };
    };
    // Written out unchanged, such names would be parsed as something else: End would close the
    // object early, a blank would split a name in two, and the line break after x = 1 would start
    // another line. An empty name, a leading digit and an empty part between dots are refused as
    // well.
    const std::string refused[] = {
        record([](BinaryWriter& w) { w.writeInteger(1); }, "two words"),
        record([](BinaryWriter& w) { w.writeInteger(1); }, "End"),
        record([](BinaryWriter& w) { w.writeInteger(1); }, ""),
        record([](BinaryWriter& w) { w.writeInteger(1); }, "1st"),
        record([](BinaryWriter& w) { w.writeInteger(1); }, "a..b"),
        record(ident("x = 1\r\nend")),
        record([](BinaryWriter& w) {
            // The good name comes first, so a check of the first element alone would let this set
            // through.
            w.writeSet({"ok", "not ok"});
        }),
    };
    for (const auto& binary : refused) {
        EXPECT_THROW(convertBinaryToText(binary), StreamError);
    }
    // Single dots between valid parts are allowed, both in a property name and in an identifier
    // value.
    const std::string accepted = record(ident("Font.Name"), "Font.Style");
    EXPECT_EQ(convertTextToBinary(convertBinaryToText(accepted)), accepted);
}

} // namespace melovia::stream
