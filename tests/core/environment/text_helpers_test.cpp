/*
 * Pins down the small text functions: number detection, comparison without letter case, digit
 * folding, character removal and the folder macro. The comparison cases go beyond ASCII, to
 * umlauts, Polish and Cyrillic.
 */
#include "core/environment/text_helpers.h"

#include <gtest/gtest.h>

using namespace melovia::environment;

TEST(IsNumber, AcceptsDecimalAndDollarHex) {
    // A sign may stand only before decimal digits, so +$1 is refused, and a sign or dollar alone
    // is no number. Digits of other scripts are refused here, though foldDigits maps them.
    const std::pair<std::u16string, bool> cases[] = {
        {u"42", true},   {u"+7", true},  {u"-3", true},  {u"$1aF", true}, {u"0", true},
        {u"", false},    {u"-", false},  {u"$", false},  {u"+", false},   {u"4a", false},
        {u"+$1", false}, {u"$g", false}, {u"1 ", false}, {u"a1", false},  {u"\u0661", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(isNumber(text), expected) << std::string(text.begin(), text.end());
    }
}

TEST(TextHelpers, CompareWithoutLetterCase) {
    // The prefix is the first argument and the text the second.
    EXPECT_TRUE(textStartsWith(u"/kv", u"/KVAppData"));
    EXPECT_TRUE(textStartsWith(u"c:\\program files\\", u"C:\\Program Files\\Korvane\\"));
    EXPECT_TRUE(textStartsWith(u"", u"x"));
    EXPECT_FALSE(textStartsWith(u"/KVAppData", u"/KV"));
    EXPECT_TRUE(sameText(u"ÄÖÜ Straße", u"äöü STRAßE"));
    EXPECT_TRUE(sameText(u"ŁÓDŹ", u"łódź"));
    EXPECT_TRUE(sameText(u"ПРИВЕТ Ёж", u"привет ёж"));
    EXPECT_FALSE(sameText(u"a", u"b"));
    const std::vector<std::u16string> list = {u"/R", u"/Help", u"/help"};
    // Both /Help and /help match, and the first of them, at index 1, wins.
    EXPECT_EQ(indexOfText(u"/HELP", list), 1);
    EXPECT_EQ(indexOfText(u"/x", list), -1);
    EXPECT_TRUE(textInList(u"/r", list));
    EXPECT_FALSE(textInList(u"", list));
}

TEST(FoldDigits, MapsDigitsOfEveryScriptAndDropsShapeControls) {
    EXPECT_EQ(foldDigits(u"\u206E\u0661\u0662\u206F3"), u"123");
    // The superscript two is no decimal digit, so it stays as it is.
    EXPECT_EQ(foldDigits(u"\u0967\u09EF \uFF15x\u00B2"), u"19 5x2");
    EXPECT_EQ(foldDigits(u"Psalm 23"), u"Psalm 23");
    EXPECT_EQ(removeChars(u"a-b_c-", u"-_"), u"abc");
}

TEST(ExpandFolderMacros, ReplacesMyDocumentsInAnyCase) {
    EXPECT_EQ(expandFolderMacros(u"%my documents%\\Lieder\\", u"C:\\Users\\anna\\Documents"),
              u"C:\\Users\\anna\\Documents\\Lieder\\");
    EXPECT_EQ(expandFolderMacros(u"%MY DOCUMENTS%/a/%My Documents%", u"D"), u"D/a/D");
    EXPECT_EQ(expandFolderMacros(u"%My Document%\\x", u"D"), u"%My Document%\\x");
}
