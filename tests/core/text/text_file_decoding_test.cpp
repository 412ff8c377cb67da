#include "core/text/text_file_decoding.h"

#include <gtest/gtest.h>

using namespace melovia::text;

namespace {

struct DecodingCase {
    const char* name;
    std::string bytes;
    std::u16string expected;
};

void PrintTo(const DecodingCase& decodingCase, std::ostream* os) {
    *os << decodingCase.name;
}

class DecodingTest : public testing::TestWithParam<DecodingCase> {};

TEST_P(DecodingTest, DecodesToTheSameText) {
    EXPECT_EQ(decodeTextFile(GetParam().bytes), GetParam().expected);
}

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
                    DecodingCase{"utf8WithoutBomIsAnsi", "\xC3\xB6", u"Ã¶"},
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

TEST(SplitLines, BreaksAtCrLfCrAndLfWithoutTrailingEmptyLine) {
    using Lines = std::vector<std::u16string>;
    EXPECT_EQ(splitLines(u"a\r\nb\rc\nd"), (Lines{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(splitLines(u"a\r\n"), (Lines{u"a"}));
    EXPECT_EQ(splitLines(u"a\n\n"), (Lines{u"a", u""}));
    EXPECT_EQ(splitLines(u"\r\n\r\n"), (Lines{u"", u""}));
    EXPECT_EQ(splitLines(u"a\n\rb"), (Lines{u"a", u"", u"b"}));
    EXPECT_EQ(splitLines(u""), Lines{});
}

} // namespace
