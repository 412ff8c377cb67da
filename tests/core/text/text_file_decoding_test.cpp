/*
 * Feeds raw file bytes to the text decoder and compares the UTF-16 that comes out, then tests the
 * steps around it one by one. The table at the top covers whole files: byte order marks, unmarked
 * UTF-8, the fallback to ANSI and the cut at a NUL. The tests after it check that an encoding can
 * be settled from the first bytes read, that a look at the mark alone differs from full detection,
 * what counts as lost text, and how decoded text falls into lines.
 */
#include "core/text/text_file_decoding.h"

#include <gtest/gtest.h>

using namespace melovia::text;

namespace {

// One file and its text. The name becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores. The bytes are a std::string because some cases hold a NUL,
// which a plain char pointer would end at.
struct DecodingCase {
    const char* name;
    std::string bytes;
    std::u16string expected;
};

// GoogleTest finds this by the argument's type and prints the name on a failure instead of a dump
// of the struct.
void PrintTo(const DecodingCase& decodingCase, std::ostream* os) {
    *os << decodingCase.name;
}

class DecodingTest : public testing::TestWithParam<DecodingCase> {};

TEST_P(DecodingTest, DecodesToTheSameText) {
    EXPECT_EQ(decodeTextFile(GetParam().bytes), GetParam().expected);
}

// A hex escape swallows every hex digit after it, so a literal is split where a letter such as "e"
// or "b" follows one. Cases with a NUL give their length: "Gr\xC3\xBC\0\xFC" is 6 bytes, and the
// FC behind the NUL does not turn the text into ANSI. Without a NUL, one bad byte decides for the
// whole file: the lone FC in "M\xFCde" makes even the valid pair C3 BC in the header come out as
// two characters.
INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodingTest,
    testing::Values(DecodingCase{"ansi",
                                 std::string("Gr\xF6\xDF"
                                             "e \x80",
                                             7),
                                 u"Größe €"},
                    DecodingCase{"utf8Bom",
                                 "\xEF\xBB\xBFGr\xC3\xB6\xC3\x9F"
                                 "e \xE2\x82\xAC",
                                 u"Größe €"},
                    DecodingCase{"utf8WithoutBom",
                                 "#Title=Gr\xC3\xBC\xC3\x9F Gott\n---\n\xC3\x84rger "
                                 "\xC3\xBC"
                                 "ber \xC3\x96l\n",
                                 u"#Title=Grüß Gott\n---\nÄrger über Öl\n"},
                    DecodingCase{"windows1252Umlauts",
                                 "#Title=Gr\xFC\xDF Gott\n---\n\xC4rger \xFC"
                                 "ber \xD6l \x80\n",
                                 u"#Title=Grüß Gott\n---\nÄrger über Öl €\n"},
                    DecodingCase{"validUtf8HeaderWithStrayAnsiByteIsAnsi",
                                 "#Title=Gr\xC3\xBC\xC3\x9F\n---\nM\xFC"
                                 "de\n",
                                 u"#Title=GrÃ¼ÃŸ\n---\nMüde\n"},
                    DecodingCase{"overlongUtf8IsAnsi", "a\xC0\xAF", u"aÀ¯"},
                    DecodingCase{"encodedSurrogateIsAnsi", "\xED\xA0\x80", u"í\u00A0€"},
                    DecodingCase{"utf8BeforeNul", std::string("Gr\xC3\xBC\0\xFC", 6), u"Grü"},
                    DecodingCase{"fourByteUtf8", "\xF0\x9F\x8E\xB5", u"\U0001F3B5"},
                    DecodingCase{"utf16Le", std::string("\xFF\xFEG\0\xF6\0\xAC\x20", 8), u"Gö€"},
                    DecodingCase{"utf16Be", std::string("\xFE\xFF\0G\0\xF6\x20\xAC", 8), u"Gö€"},
                    DecodingCase{"utf16OddByteIgnored", std::string("\xFF\xFEG\0H", 5), u"G"},
                    DecodingCase{"nulEndsAnsi", std::string("ab\0cd", 5), u"ab"},
                    DecodingCase{"nulEndsUtf16",
                                 std::string("\xFF\xFE"
                                             "a\0\0\0b\0",
                                             8),
                                 u"a"},
                    DecodingCase{"nulEndsUtf8",
                                 std::string("\xEF\xBB\xBF"
                                             "a\0b",
                                             6),
                                 u"a"},
                    DecodingCase{"empty", "", u""}, DecodingCase{"bomOnly", "\xEF\xBB\xBF", u""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The encoding of a file is decided from its start as soon as the bytes read decide it, and
// never differently from the whole file.
TEST(DetectEncoding, StartDecidesOnlyWhatTheWholeFileWould) {
    struct StartCase {
        std::string start;
        // True when the start is already the whole file, so that nothing read later can change the
        // answer.
        bool complete;
        // No value means that more bytes are needed before the encoding is settled.
        std::optional<TextEncoding> expected;
    };
    // E2 82 opens a three-byte sequence: with more to come the answer stays open, but at the end
    // of the file the sequence is malformed and the text is ANSI. A NUL settles an incomplete
    // start too: in the last two cases only the bytes before it count, C3 BC for UTF-8 and "abc"
    // for ANSI.
    const StartCase cases[] = {
        {"", true, TextEncoding::Ansi},
        {"ab", false, std::nullopt},
        {"\xEF\xBB\xBF", false, TextEncoding::Utf8WithBom},
        {"\xFF\xFEx", false, TextEncoding::Utf16LittleEndian},
        {"\xFE\xFFx", false, TextEncoding::Utf16BigEndian},
        {"abc", false, std::nullopt},             // the rest may hold UTF-8 or not
        {"abc", true, TextEncoding::Ansi},        // ASCII only
        {"ab\xFCxyz", false, TextEncoding::Ansi}, // invalid at once
        {"ab\xC3\xBC", false, std::nullopt},      // valid so far
        {"ab\xC3\xBC", true, TextEncoding::Utf8},
        {"abc\xE2\x82", false, std::nullopt}, // a sequence cut by the read
        {"abc\xE2\x82", true, TextEncoding::Ansi},
        {std::string("\xC3\xBC\0\xFC", 4), false, TextEncoding::Utf8}, // a NUL ends the text
        {std::string("abc\0\xC3\xBC", 6), false, TextEncoding::Ansi},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(detectEncodingOfStart(c.start, c.complete), c.expected)
            << testing::PrintToString(c.start) << " complete " << c.complete;
    }
}

TEST(DetectEncoding, MarkedEncodingLooksOnlyAtTheByteOrderMark) {
    // Ansi is also the answer when there is no mark, so it does not prove that the bytes are ANSI;
    // detectEncoding goes on to examine the bytes themselves.
    EXPECT_EQ(markedEncoding("Gr\xC3\xBC\xC3\x9F"), TextEncoding::Ansi);
    EXPECT_EQ(detectEncoding("Gr\xC3\xBC\xC3\x9F"), TextEncoding::Utf8);
    EXPECT_EQ(markedEncoding("\xEF\xBB\xBFx"), TextEncoding::Utf8WithBom);
}

TEST(TextDecodingLoss, Utf8WithoutBomLosesNothingButANulStillCuts) {
    EXPECT_EQ(textDecodingLoss("Gr\xC3\xBC\xC3\x9F"), std::nullopt);
    // The NUL is the last of the 5 bytes, so it is reported as a loss even with nothing behind it.
    EXPECT_NE(textDecodingLoss(std::string("Gr\xC3\xBC\0", 5)), std::nullopt);
    EXPECT_EQ(textDecodingLoss("Gr\xFC\xDF"), std::nullopt);
}

// CR LF is one break, but LF CR is two, which is why "a\n\rb" has an empty line in the middle. A
// break ends a line and does not open another, so "a\n\n" gives "a" and one empty line, not two.
TEST(SplitLines, BreaksAtCrLfCrAndLfWithoutTrailingEmptyLine) {
    using Lines = std::vector<std::u16string>;
    EXPECT_EQ(splitLines(u"a\r\nb\rc\nd"), (Lines{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(splitLines(u"a\r\n"), (Lines{u"a"}));
    EXPECT_EQ(splitLines(u"a\n\n"), (Lines{u"a", u""}));
    EXPECT_EQ(splitLines(u"\r\n\r\n"), (Lines{u"", u""}));
    EXPECT_EQ(splitLines(u"a\n\rb"), (Lines{u"a", u"", u"b"}));
    // Empty text has no lines at all, rather than one empty line.
    EXPECT_EQ(splitLines(u""), Lines{});
}

} // namespace
