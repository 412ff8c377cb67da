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
    // The index holds whole words and marks; an expression "w1" "w2"* asks for each word
    // anywhere, the last one as a prefix ("w_" for a short one asks for its mark).
    const std::u16string expression = text::utf8ToUtf16(lyricsMatchExpression(typedWord));
    if (expression.empty()) {
        return false;
    }
    const std::u16string words = u" " + text::utf8ToUtf16(lyricsIndexEntry(text));
    std::size_t start = 0;
    while (start < expression.size()) {
        const std::size_t end = expression.find(u'"', start + 1);
        const bool prefix = end + 1 < expression.size() && expression[end + 1] == u'*';
        const std::u16string word = expression.substr(start + 1, end - start - 1);
        if (words.find(u" " + word + (prefix ? u"" : u" ")) == std::u16string::npos) {
            return false;
        }
        start = end + 2;
    }
    return true;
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
                      MatchCase{"langer trau", "wie ein Fest nach langer Trauer", true},
                      MatchCase{"e", "Herr, erbarme dich", true},
                      MatchCase{"er g", "Herr, erbarme dich, Gott", true},
                      MatchCase{"q", "Stille Nacht", false}));

// Punctuation in a typed word separates words for the lyrics (a column compares it as typed).
TEST(LyricsWordsTest, PunctuationInATypedWordSeparatesWords) {
    EXPECT_TRUE(lyricsIndexFinds(u"o-welt", u"O Welt, ich muss dich lassen"));
    EXPECT_TRUE(lyricsIndexFinds(u"\u201Etrauer\u201C", u"nach langer Trauer"));
    // Without word positions in the index the parts may stand anywhere, but each must be there.
    EXPECT_TRUE(lyricsIndexFinds(u"welt-o", u"O Welt, ich muss dich lassen"));
    EXPECT_FALSE(lyricsIndexFinds(u"o-weltx", u"O Welt, ich muss dich lassen"));
    EXPECT_FALSE(lyricsIndexFinds(u"ow-welt", u"O Welt, ich muss dich lassen"));
}

TEST(LyricsWordsTest, IndexTextHoldsWordsEachFollowedByABlank) {
    EXPECT_EQ(lyricsIndexText(u"herr, erbarme dich!\n\u201Eamen\u201C"),
              u"herr erbarme dich amen ");
    EXPECT_EQ(lyricsIndexText(u" -- "), u"");
}

// The entry folds and splits in one pass; its words are those of the two steps one by one.
TEST(LyricsWordsTest, EntryHoldsTheWordsOfTheFoldedText) {
    for (const std::u16string_view text :
         {u"Gro\u00DFer Gott, wir loben dich", u"\uFB01nde \uFB03zient",
          u"Je\u0301sus, Ha\u0308nde", u"\u039A\u03CD\u03C1\u03B9\u03B5 \u0401\u043B\u043A\u0430",
          u"\uFF37\uFF45\uFF4C\uFF54\u00A0o\u2009ja", u"\u0149 \u0132sel \u013F",
          u"\U0001D11E\U0001D11Ea b", u"\u00BDx\u00B2 \u00B5 \u00AA\u00BA"}) {
        const std::string entry = lyricsIndexEntry(text);
        const std::string words = text::utf16ToUtf8(lyricsIndexText(foldForSearch(text)));
        EXPECT_EQ(entry.substr(0, words.size()), words) << text::utf16ToUtf8(text);
        for (std::size_t at = words.size(); at < entry.size(); at = entry.find(' ', at) + 1) {
            EXPECT_EQ(entry[entry.find(' ', at) - 1], '_') << "only marks follow the words";
        }
    }
}

TEST(LyricsWordsTest, EntryMarksEachShortBeginningOnce) {
    EXPECT_EQ(
        lyricsIndexEntry(u"Herr, heil o\n\u00DCber \u00FCbel! \u039B\u03CC\u03B3\u03BF\u03C2"),
        "herr heil o uber ubel \u03BB\u03BF\u03B3\u03BF\u03C3 h_ he_ o_ u_ ub_ \u03BB_ "
        "\u03BB\u03BF_ ");
    EXPECT_EQ(lyricsIndexEntry(u"\U0001D11Ea"), "\U0001D11Ea \U0001D11E_ \U0001D11Ea_ ");
    EXPECT_EQ(lyricsIndexEntry(u" -- "), "");
}

TEST(LyricsWordsTest, ExpressionHoldsOnlyWordsAndItsOwnQuotes) {
    EXPECT_EQ(lyricsMatchExpression(u"erbarm"), "\"erbarm\"*");
    EXPECT_EQ(lyricsMatchExpression(u"o\"r* near(x)"), "\"o\" \"r\" \"near\" \"x_\"");
    EXPECT_EQ(lyricsMatchExpression(u"er"), "\"er_\"");
    EXPECT_EQ(lyricsMatchExpression(u"\U0001D11E\U0001D11E"), "\"\U0001D11E\U0001D11E_\"");
    EXPECT_EQ(lyricsMatchExpression(u"\U0001D11E\U0001D11Ex"), "\"\U0001D11E\U0001D11Ex\"*");
    EXPECT_EQ(lyricsMatchExpression(u"\"*:^"), "");
}

TEST(SearchWordsTest, SplitsAtBlanksAndFolds) {
    EXPECT_EQ(searchWords(u" Großer\tGott \n"), (std::vector<std::u16string>{u"grosser", u"gott"}));
    EXPECT_TRUE(searchWords(u"   ").empty());
}

} // namespace
} // namespace melovia::search
