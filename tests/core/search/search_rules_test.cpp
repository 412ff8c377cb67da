// The search rules shared by the grid's title search, the lyrics index and the command line.

#include "core/search/lyrics_words.h"
#include "core/search/search_folding.h"
#include "core/text/unicode_conversion.h"

#include <gtest/gtest.h>

namespace melovia::search {
namespace {

std::u16string u16(std::string_view utf8) {
    return text::utf8ToUtf16(utf8);
}

struct FoldCase {
    const char* text;
    const char* folded;
};

class FoldingTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldingTest, FoldsAsTheSearchCompares) {
    EXPECT_EQ(text::utf16ToUtf8(foldForSearch(u16(GetParam().text))), GetParam().folded);
}

INSTANTIATE_TEST_SUITE_P(Cases, FoldingTest,
                         ::testing::Values(FoldCase{"Großer Gott", "grosser gott"},
                                           FoldCase{"GROẞ", "gross"}, FoldCase{"Jésus", "jesus"},
                                           FoldCase{"ÄÖÜäöü", "aouaou"}, FoldCase{"ﬁnd", "find"},
                                           FoldCase{"ΣΟΦΙΑ", "σοφια"}, FoldCase{"Άγιος", "αγιοσ"},
                                           FoldCase{"Cafe\xCC\x81", "cafe"},
                                           FoldCase{"Łódź Œuvre", "łodz œuvre"},
                                           FoldCase{"ЁЛКА Й", "елка и"}, FoldCase{"ＡＢＣ", "abc"},
                                           FoldCase{"a\xC2\xA0"
                                                    "b",
                                                    "a b"},
                                           FoldCase{"😀 Ok", "😀 ok"}));

// One table for both kinds of search: a column holds the text, the lyrics index holds its
// words, and a typed word must find (or miss) it in both.
struct MatchCase {
    const char* typed;
    const char* text;
    bool found;
};

class MatchingTest : public ::testing::TestWithParam<MatchCase> {};

bool lyricsIndexFinds(std::u16string_view typedWord, std::u16string_view text) {
    // The index holds whole words; an expression "w1 w2"* asks for those words in a row,
    // the last one as a prefix.
    const std::string expression = lyricsMatchExpression(typedWord);
    if (expression.empty()) {
        return false;
    }
    const std::u16string phrase = text::utf8ToUtf16(expression.substr(1, expression.size() - 3));
    const std::u16string words = u" " + lyricsIndexText(foldForSearch(text));
    return words.find(u" " + phrase) != std::u16string::npos;
}

TEST_P(MatchingTest, TitleAndLyricsSearchAgree) {
    const MatchCase& c = GetParam();
    const std::vector<std::u16string> words = searchWords(u16(c.typed));
    EXPECT_EQ(containsEveryWord(foldForSearch(u16(c.text)), words), c.found) << "title";
    bool inLyrics = true;
    for (const std::u16string& word : words) {
        inLyrics = inLyrics && lyricsIndexFinds(word, u16(c.text));
    }
    EXPECT_EQ(inLyrics, c.found) << "lyrics";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchingTest,
    ::testing::Values(MatchCase{"grosser", "Großer Gott, wir loben dich", true},
                      MatchCase{"GROSSER gott", "Großer Gott", true},
                      MatchCase{"jesus", "Jésus, ma joie", true},
                      MatchCase{"erbarm", "Herr, erbarme dich! Erbarmen", true},
                      MatchCase{"welt freude", "Freude, schöner Götterfunken ... Welt", true},
                      MatchCase{"weltx", "Joy to the World", false},
                      MatchCase{"nacht fest", "Stille Nacht", false},
                      MatchCase{"langer trau", "wie ein Fest nach langer Trauer", true}));

// Punctuation in a typed word separates words for the lyrics (a column compares it as typed).
TEST(LyricsWordsTest, PunctuationInATypedWordSeparatesWords) {
    EXPECT_TRUE(lyricsIndexFinds(u"o-welt", u"O Welt, ich muss dich lassen"));
    EXPECT_TRUE(lyricsIndexFinds(u"\u201Etrauer\u201C", u"nach langer Trauer"));
    EXPECT_FALSE(lyricsIndexFinds(u"welt-o", u"O Welt, ich muss dich lassen"));
}

TEST(LyricsWordsTest, IndexTextHoldsWordsEachFollowedByABlank) {
    EXPECT_EQ(lyricsIndexText(u"herr, erbarme dich!\n\u201Eamen\u201C"),
              u"herr erbarme dich amen ");
    EXPECT_EQ(lyricsIndexText(u" -- "), u"");
}

TEST(LyricsWordsTest, ExpressionHoldsOnlyWordsAndItsOwnQuotes) {
    EXPECT_EQ(lyricsMatchExpression(u"erbarm"), "\"erbarm\"*");
    EXPECT_EQ(lyricsMatchExpression(u"o\"r* near(x)"), "\"o r near x\"*");
    EXPECT_EQ(lyricsMatchExpression(u"\"*:^"), "");
}

TEST(SearchWordsTest, SplitsAtBlanksAndFolds) {
    EXPECT_EQ(searchWords(u" Großer\tGott \n"), (std::vector<std::u16string>{u"grosser", u"gott"}));
    EXPECT_TRUE(searchWords(u"   ").empty());
}

} // namespace
} // namespace melovia::search
