/*
 * Feeds small header strings to the song header parser and compares the record or the error text
 * that comes back. The tests reach the parser through parse, and errorOf wraps parse to turn a
 * SongFileError into its message, so success and failure can both be checked with a plain
 * comparison. Apart from an optional schedule counter that a test passes in, no state is carried
 * between calls. The path test at the end skips the parser and calls fileNameOf and folderOf
 * directly.
 */
#include "core/catalogue/song_header_parser.h"

#include <gtest/gtest.h>

#include "core/catalogue/song_file_error.h"
#include "core/text/base64.h"

using namespace melovia::catalogue;

namespace {

// Without a counter the call counts on a fresh zero, so separate calls do not influence each
// other. The 7 is the length of "/songs/", the base folder part of the fixed path.
SongRecord parse(std::u16string_view header, std::int32_t* counter = nullptr) {
    std::int32_t local = 0;
    return parseSongHeader(u"/songs/a.sng", header, SongHeaderContext{7, PathStyle::Posix},
                           counter ? *counter : local);
}

// Only SongFileError is caught; another exception type escapes and fails the test. The fallback
// text makes a missing error show up as a readable mismatch.
std::string errorOf(std::u16string_view header, std::int32_t* counter = nullptr) {
    try {
        parse(header, counter);
    } catch (const SongFileError& e) {
        return e.what();
    }
    return "(no error)";
}

struct TitleCase {
    const char* name;
    std::u16string header;
    std::u16string title;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages,
// so it has to stay in the same namespace as TitleCase.
void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.name;
}

class HeaderTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(HeaderTitleTest, ReadsTheTitleAsTheRulesSay) {
    EXPECT_EQ(parse(GetParam().header).text(SongColumn::Title), GetParam().title);
}

// The name becomes part of the test name, so it must be unique and free of blanks and punctuation.
// The cases fix two separator rules: a line starting with three dashes ends the header whatever
// follows them, while an indented line does so only if nothing but "---" and blanks is on it. So
// "--- Refrain" hides the later title, but " ----" does not.
INSTANTIATE_TEST_SUITE_P(
    Lines, HeaderTitleTest,
    testing::Values(TitleCase{"plain", u"#Title=Amazing Grace", u"Amazing Grace"},
                    TitleCase{"furtherEqualsKept", u"#Title=a=b", u"a=b"},
                    TitleCase{"emptyValue", u"#Title=", u""},
                    TitleCase{"blanksKept", u"#Title= x \r\n", u" x "},
                    TitleCase{"keyCaseMatters", u"#title=X", u""},
                    TitleCase{"blankBeforeEqualsIsAnotherKey", u"#Title =X", u""},
                    TitleCase{"lastWins", u"#Title=one\n#Title=two", u"two"},
                    TitleCase{"afterSeparatorIgnored", u"#Title=one\r---\r#Title=two", u"one"},
                    TitleCase{"longerSeparator", u"#Title=one\n--- Refrain\n#Title=two", u"one"},
                    TitleCase{"blankBeforeSeparator", u"#Title=one\n ---\n#Title=two", u"one"},
                    TitleCase{"tabBeforeSeparator", u"#Title=one\n\t--- \n#Title=two", u"one"},
                    TitleCase{"blankBeforeLongerDashes", u" ----\n#Title=two", u"two"},
                    TitleCase{"twoDashesAreNoSeparator", u"--\n#Title=two", u"two"},
                    TitleCase{"dashesInsideALine", u"x---\n#Title=two", u"two"},
                    TitleCase{"noSeparatorAllHeader", u"x\n\n#Title=late", u"late"},
                    TitleCase{"lineWithoutEquals", u"#Title\n", u""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct QualityCase {
    std::u16string letters;
    std::array<std::int32_t, 5> checks; // text, copyright, layout, song ID, publisher
};

// A lower-case letter sets its check to 1 and a capital to 2, and a later letter for the same
// check replaces the earlier one: "tT" gives 2, "Tt" gives 1. Letters without a check are skipped,
// and checks that are not named stay 0.
TEST(HeaderParser, QualityCheckLetters) {
    const QualityCase cases[] = {
        {u"TcL", {2, 1, 2, 0, 0}}, {u"tT", {2, 0, 0, 0, 0}},   {u"Tt", {1, 0, 0, 0, 0}},
        {u"xyz", {0, 0, 0, 0, 0}}, {u"iPpC", {0, 2, 0, 1, 1}}, {u"", {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto record = parse(u"#SongQA=X\n#SongQA=" + c.letters);
        for (int i = 0; i < 5; ++i) {
            // Relies on the five check columns lying next to each other, in the order of the
            // checks array.
            const auto column = columnAt(columnIndex(SongColumn::SongQAText) + i);
            EXPECT_EQ(record.qualityCheck(column), c.checks[static_cast<std::size_t>(i)])
                << std::string(c.letters.begin(), c.letters.end()) << " check " << i;
        }
    }
}

// The last line decides, so an empty value after a filled one turns the flag off again.
TEST(HeaderParser, ChordsOnlyWhenNotEmpty) {
    EXPECT_FALSE(parse(u"").hasChords());
    EXPECT_FALSE(parse(u"#Chords=").hasChords());
    EXPECT_TRUE(parse(u"#Chords=x").hasChords());
    EXPECT_FALSE(parse(u"#Chords=x\n#Chords=").hasChords());
}

// An absent or empty value is null, not 0. A sign is accepted and the whole 32-bit range is
// usable, but blanks around the number are refused, and 2147483648 is one too many.
TEST(HeaderParser, LangCountValues) {
    EXPECT_EQ(parse(u"").langCount(), std::nullopt);
    EXPECT_EQ(parse(u"#LangCount=").langCount(), std::nullopt);
    EXPECT_EQ(parse(u"#LangCount=3").langCount(), 3);
    EXPECT_EQ(parse(u"#LangCount=+2").langCount(), 2);
    EXPECT_EQ(parse(u"#LangCount=-2147483648").langCount(), -2147483647 - 1);
    for (const std::u16string bad : {u"three", u" 3", u"3 ", u"-", u"2147483648", u"0x1"}) {
        EXPECT_EQ(errorOf(u"#LangCount=" + bad),
                  "'" + std::string(bad.begin(), bad.end()) +
                      "' is not a valid integer value for field 'LangCount'");
    }
}

// The bad LangCount moves the counter from 4 to 5, the bad comment leaves it at 5, and the good
// header then gets index 6. Comments must therefore be decoded before the counter is raised, and
// LangCount converted after it.
TEST(HeaderParser, BadLangCountStillCountsTheFile) {
    std::int32_t counter = 4;
    errorOf(u"#LangCount=x", &counter);
    EXPECT_EQ(counter, 5);
    errorOf(u"#Comments=abcde", &counter);
    EXPECT_EQ(counter, 5);
    EXPECT_EQ(parse(u"", &counter).scheduleIndex(), 6);
}

TEST(HeaderParser, CommentsAreDecodedFromBase64) {
    using melovia::text::base64Encode;
    const auto comment = [](const std::string& encoded) -> std::u16string {
        return std::u16string(parse(u"#Comments=" + std::u16string(encoded.begin(), encoded.end()))
                                  .text(SongColumn::Comment));
    };
    // The UTF-8 byte order mark selects UTF-8. Without it each byte becomes one ANSI character,
    // which is why the same UTF-8 letters come out as pairs in the next check.
    EXPECT_EQ(comment(base64Encode("\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F Gott")), u"Grüß Gott");
    EXPECT_EQ(comment(base64Encode("Gr\xC3\xBC\xC3\x9F")), u"GrÃ¼Ã\u0178"); // read as ANSI
    EXPECT_EQ(comment(base64Encode("Gr\xFC\xDF")), u"Grüß");
    // Blanks and tabs inside the value are skipped, but the line break ends it, so only R2l0 is
    // decoded and the rest is a separate line without a key.
    EXPECT_EQ(comment(" R2\tl0\r\naw== "), u"Git");
    EXPECT_EQ(comment(""), u"");
    // Dropping the blank leaves three characters, which is no complete Base64 group of four.
    EXPECT_EQ(errorOf(u"#Comments=abc \r\nde"), "Error while calculating streamlength");
    // Every occurrence is decoded, also one that a later line replaces.
    EXPECT_EQ(errorOf(u"#Comments=abcde\n#Comments=R2l0aw=="),
              "Error while calculating streamlength");
}

TEST(HeaderParser, EveryKeyFillsItsColumn) {
    const auto record = parse(u"#Title=1\n#OTitle=2\n#Key=3\n#Author=4\n#Melody=5\n"
                              u"#Translation=6\n#(c)=7\n#NatCopyright=8\n#Rights=9\n"
                              u"#Songbook=10\n#QuickFind=11\n#CCLI=12\n#Bible=13\n"
                              u"#ChurchSongID=14\n#AddCopyrightInfo=15\n#TitleLang2=16\n"
                              u"#TitleLang3=17\n#TitleLang4=18\n#Editor=ignored\n");
    // Must keep the order of the header lines above, because the expected value is simply counted
    // up from 1.
    const SongColumn columns[] = {
        SongColumn::Title,      SongColumn::OTitle,       SongColumn::Key,
        SongColumn::Author,     SongColumn::Musik,        SongColumn::Translation,
        SongColumn::Copyright,  SongColumn::NatCopyright, SongColumn::Rights,
        SongColumn::SongBook,   SongColumn::QuickFind,    SongColumn::CCLI,
        SongColumn::Bible,      SongColumn::ChurchSongID, SongColumn::AddCopyrightInfo,
        SongColumn::TitleLang2, SongColumn::TitleLang3,   SongColumn::TitleLang4,
    };
    int expected = 1;
    for (const auto column : columns) {
        const auto text = std::to_string(expected++);
        EXPECT_EQ(record.text(column), std::u16string(text.begin(), text.end()))
            << columnInfo(column).name;
    }
}

struct PathCase {
    std::u16string file;
    int baseFolderLength;
    PathStyle style;
    std::u16string fileName;
    std::u16string folder;
};

// The folder is the path before the last delimiter, minus its first baseFolderLength characters.
// With "C:\Songs\Praise\Easter", 9 gives "Praise\Easter", while 8 leaves the backslash in front. A
// length beyond the folder's end gives an empty result. A colon also delimits in Windows style,
// and a backslash is an ordinary character in Posix style.
TEST(SongPath, FileNameAndFolder) {
    const PathCase cases[] = {
        {u"C:\\Songs\\Praise\\Easter\\A.sng", 9, PathStyle::Windows, u"A.sng", u"Praise\\Easter"},
        {u"C:\\Songs\\Praise\\Easter\\A.sng", 8, PathStyle::Windows, u"A.sng", u"\\Praise\\Easter"},
        {u"C:\\Songs\\A.sng", 9, PathStyle::Windows, u"A.sng", u""},
        {u"C:\\Songs\\A.sng", 8, PathStyle::Windows, u"A.sng", u""},
        {u"C:A.sng", 0, PathStyle::Windows, u"A.sng", u"C"},
        {u"/home/s/x/B.sng", 7, PathStyle::Posix, u"B.sng", u"/x"},
        {u"/home/s/x/B.sng", 8, PathStyle::Posix, u"B.sng", u"x"},
        {u"/home/s/x/a\\b.sng", 8, PathStyle::Posix, u"a\\b.sng", u"x"},
        {u"B.sng", 0, PathStyle::Posix, u"B.sng", u""},
        {u"/elsewhere/B.sng", 40, PathStyle::Posix, u"B.sng", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileNameOf(c.file, c.style), c.fileName);
        EXPECT_EQ(folderOf(c.file, c.baseFolderLength, c.style), c.folder);
    }
}

} // namespace
