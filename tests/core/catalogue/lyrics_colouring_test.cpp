/*
 * Checks which colouring role each lyrics line gets and how a role looks. lyricsLineRoles goes
 * through the lines with a running language position that separators restart and "#" lines can set
 * or hold; lyricsLineStyle then turns a role into colour and weight.
 */
#include "core/catalogue/lyrics_colouring.h"

#include <gtest/gtest.h>

using namespace melovia::catalogue;

namespace {

struct ColouringCase {
    const char* name;
    int languageCount;
    std::vector<std::u16string> lines;
    std::vector<int> roles; // 0 separator, 1 first language, 2 other
};

void PrintTo(const ColouringCase& colouringCase, std::ostream* os) {
    *os << colouringCase.name;
}

class LyricsColouringTest : public testing::TestWithParam<ColouringCase> {};

TEST_P(LyricsColouringTest, GivesEachLineItsRole) {
    std::vector<int> roles;
    for (const auto role : lyricsLineRoles(GetParam().lines, GetParam().languageCount)) {
        // Roles are compared as plain numbers, so the order of the enumerators must stay
        // Separator, FirstLanguage, Other.
        roles.push_back(static_cast<int>(role));
    }
    EXPECT_EQ(roles, GetParam().roles);
}

// With three languages, "#2 Chorus" sets the position to 2 and the next line "x" stays there; "y"
// is then language 3 and "z" wraps round to the first, giving 2, 2, 2, 1. "##" takes its turn and
// holds nothing, so the line after it moves on. An empty line shows the role of the line to come
// without using up a turn. A count of 7 acts like 0, where plain text lines are first language;
// with a count of 1 they are all Other.
INSTANTIATE_TEST_SUITE_P(
    Examples, LyricsColouringTest,
    testing::Values(
        ColouringCase{
            "twoLanguagesAlternate", 2, {u"---", u"a", u"b", u"c", u"d"}, {0, 1, 2, 1, 2}},
        ColouringCase{"separatorsRestartTheCount",
                      2,
                      {u"a", u"b", u"c", u"--", u"d", u"---", u"e"},
                      {1, 2, 1, 0, 1, 0, 1}},
        ColouringCase{
            "emptyLineDoesNotShiftTheAlternation", 2, {u"a", u"", u"b", u"c"}, {1, 2, 2, 1}},
        ColouringCase{"fourLanguagesCycle", 4, {u"a", u"b", u"c", u"d", u"e"}, {1, 2, 2, 2, 1}},
        ColouringCase{"singleLanguageHasNoBlueLines",
                      1,
                      {u"a", u"b", u"---", u"c", u"", u"d"},
                      {2, 2, 0, 2, 2, 2}},
        ColouringCase{"noCountMakesEveryTextLineBlue", 0, {u"a", u"b", u"---", u"c"}, {1, 1, 0, 1}},
        ColouringCase{"countOutOfRangeIsNone", 7, {u"a", u"b"}, {1, 1}},
        ColouringCase{"hashOneHoldsForTheNextLine", 2, {u"b", u"#1", u"x", u"y"}, {1, 1, 1, 2}},
        ColouringCase{"hashTwoHoldsForTheNextLine",
                      3,
                      {u"---", u"#2 Chorus", u"x", u"y", u"z"},
                      {0, 2, 2, 2, 1}},
        ColouringCase{"doubleHashLetsTheNextLineAdvance", 2, {u"a", u"##", u"b"}, {1, 2, 1}},
        ColouringCase{"digitAfterTheFirstBlankIsIgnored", 2, {u"a", u"# 1", u"b"}, {1, 2, 2}},
        ColouringCase{"digitOutsideOneToFourIsIgnored", 2, {u"#5", u"a"}, {1, 1}},
        ColouringCase{"hashOneInASingleLanguageSongIsBlack", 1, {u"#1", u"a"}, {2, 2}},
        ColouringCase{"hashTwoWithoutCountHoldsThenFallsBack", 0, {u"#2", u"a", u"b"}, {2, 2, 1}},
        ColouringCase{"separatorWithBlanksIsText", 2, {u"a", u" ---", u"b"}, {1, 2, 1}},
        ColouringCase{"noLines", 2, {}, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// First language and separator differ from other text in weight as well as colour, so the roles
// can be told apart without seeing the colours.
TEST(LyricsLineStyle, SeparatorRedBoldFirstLanguageBlueBoldOtherBlack) {
    const auto separator = lyricsLineStyle(LyricsLineRole::Separator);
    const auto first = lyricsLineStyle(LyricsLineRole::FirstLanguage);
    const auto other = lyricsLineStyle(LyricsLineRole::Other);
    EXPECT_TRUE(separator.red == 255 && separator.blue == 0 && separator.bold);
    EXPECT_TRUE(first.red == 0 && first.blue == 255 && first.bold);
    EXPECT_TRUE(other.red == 0 && other.blue == 0 && !other.bold);
}

} // namespace
