/*
 * Checks how a song record is turned back into the lines and bytes of its file. The tests begin
 * with the rule for a single header entry and the encoding of single values, then go on to whole
 * files through writeBackLines, which takes the old lines, the record and the new lyrics. Lines
 * that the record does not contradict must come through untouched. The separator tests close the
 * circle by parsing the written text again.
 */
#include "core/catalogue/header_entries.h"

#include <gtest/gtest.h>

#include "core/catalogue/song_header_parser.h"
#include "core/text/base64.h"
#include "melovia_version.h"

#include <algorithm>

using namespace melovia::catalogue;
using melovia::text::defaultAnsiCodePage;

namespace {

using Lines = std::vector<std::u16string>;

// setHeaderEntry edits the lines in place, so a case gives them before and after the call. An
// empty value asks for removal.
struct EntryCase {
    const char* name;
    Lines before;
    std::u16string key;
    std::u16string value;
    Lines after;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const EntryCase& entryCase, std::ostream* os) {
    *os << entryCase.name;
}

class EntryRuleTest : public testing::TestWithParam<EntryCase> {};

TEST_P(EntryRuleTest, SetsTheEntry) {
    Lines lines = GetParam().before;
    setHeaderEntry(lines, GetParam().key, GetParam().value);
    EXPECT_EQ(lines, GetParam().after);
}

// A line belongs to a key when the text before its first "=" equals the key exactly, letter case
// and blanks included. With Title=A, Title=B and TITLE=C in the file, setting "#Title" to N
// changes the first two and leaves the third. All lines of the key must change because the reader
// takes the last one: a stale later line would hide the new value.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryRuleTest,
    testing::Values(
        EntryCase{"replacesInPlace",
                  {u"#Title=Old", u"#Author=A"},
                  u"#Title",
                  u"New",
                  {u"#Title=New", u"#Author=A"}},
        EntryCase{"keyInOtherLetterCaseIsAnotherLineTheReaderSkips",
                  {u"#title=Old", u"x"},
                  u"#Title",
                  u"New",
                  {u"#title=Old", u"x", u"#Title=New"}},
        EntryCase{"keyInOtherLetterCaseSurvivesAnEmptyValue",
                  {u"#TITLE=Upper", u"#author=lower"},
                  u"#Title",
                  u"",
                  {u"#TITLE=Upper", u"#author=lower"}},
        EntryCase{"missingKeyIsAppendedAfterTheKeptLines",
                  {u"#Title=T", u"", u"#Chords=C"},
                  u"#Author",
                  u"A",
                  {u"#Title=T", u"", u"#Chords=C", u"#Author=A"}},
        EntryCase{"emptyValueRemovesTheLine",
                  {u"#Title=T", u"#Author=A"},
                  u"#Author",
                  u"",
                  {u"#Title=T"}},
        EntryCase{
            "emptyValueWithoutLineChangesNothing", {u"#Title=T"}, u"#Author", u"", {u"#Title=T"}},
        EntryCase{"blanksAroundTheEqualsSignMakeAnotherName",
                  {u"#Title =X"},
                  u"#Title",
                  u"Y",
                  {u"#Title =X", u"#Title=Y"}},
        EntryCase{"everyLineOfTheKeyChangesSoTheLastReadsTheNewValue",
                  {u"#Title=A", u"x", u"#Title=B", u"#TITLE=C"},
                  u"#Title",
                  u"N",
                  {u"#Title=N", u"x", u"#Title=N", u"#TITLE=C"}},
        EntryCase{"everyLineOfTheKeyIsRemoved", {u"#Title=A", u"#Title=B"}, u"#Title", u"", {}},
        EntryCase{"lineWithoutEqualsSignHasNoName",
                  {u"#Title"},
                  u"#Title",
                  u"N",
                  {u"#Title", u"#Title=N"}},
        EntryCase{
            "valueKeepsFurtherEqualsSigns", {u"#Title=a=b"}, u"#Title", u"x=y", {u"#Title=x=y"}},
        EntryCase{"nameIsTheTextBeforeTheFirstEqualsSign",
                  {u"#Author=#Title=x"},
                  u"#Title",
                  u"N",
                  {u"#Author=#Title=x", u"#Title=N"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The order of the values must follow the order of the quality columns, since the test walks both
// with one index.
struct QualityCase {
    std::array<int, 5> values; // text, copyright, layout, song ID, publisher
    std::u16string letters;
};

class QualityLettersTest : public testing::TestWithParam<QualityCase> {};

TEST_P(QualityLettersTest, OneLetterPerCheckedField) {
    SongRecord record;
    for (int i = 0; i < 5; ++i) {
        // Counts on the five quality columns standing next to each other, starting with
        // SongQAText; a column put between them would shift the values.
        record.setQualityCheck(columnAt(columnIndex(SongColumn::SongQAText) + i),
                               GetParam().values[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(qualityCheckLetters(record), GetParam().letters);
}

INSTANTIATE_TEST_SUITE_P(Cases, QualityLettersTest,
                         testing::Values(QualityCase{{1, 2, 0, 0, 0}, u"tC"},
                                         QualityCase{{0, 0, 0, 0, 0}, u""},
                                         QualityCase{{2, 2, 2, 2, 2}, u"TCLIP"},
                                         QualityCase{{1, 1, 1, 1, 1}, u"tclip"},
                                         QualityCase{{0, 0, 1, 0, 2}, u"lP"}));

TEST(EncodeComment, UsesTheAnsiBytesWhenEveryCharacterFits) {
    // The expected literal is broken after \xDF because a hex escape takes in every hex digit that
    // follows, and the "e" would become part of it. The bytes FC, DF and 80 are ü, ß and € in
    // Windows-1252.
    EXPECT_EQ(encodeComment(u"Grüße €", defaultAnsiCodePage()),
              melovia::text::base64Encode("Gr\xFC\xDF"
                                          "e \x80"));
}

// One character outside the code page, here Ω, switches the whole comment to UTF-8. The leading EF
// BB BF is the byte order mark that tells this form from the ANSI one; the line break inside the
// comment is kept.
TEST(EncodeComment, UsesMarkedUtf8WhenACharacterDoesNotFit) {
    EXPECT_EQ(encodeComment(u"Ω ü\r\nzwei", defaultAnsiCodePage()),
              melovia::text::base64Encode("\xEF\xBB\xBF\xCE\xA9 \xC3\xBC\r\nzwei"));
}

// No byte order mark may appear here, or an empty comment would be written as an entry.
TEST(EncodeComment, EmptyCommentGivesNoValue) {
    EXPECT_EQ(encodeComment(u"", defaultAnsiCodePage()), "");
}

// The record has no key, so "#Key=E" goes, while "#title=Old" and "#Unknown=x" stay because they
// match no entry that is written. New entries follow the kept header lines and come before "---".
// "Yw==" is the Base64 form of the comment "c", and a record whose language count was not set
// gives "#LangCount=1".
TEST(WriteBackLines, SetsEveryEntryInOrderAfterTheKeptHeaderLines) {
    SongRecord record;
    record.setText(SongColumn::Title, u"Title");
    record.setText(SongColumn::Author, u"Author");
    record.setText(SongColumn::Comment, u"c");
    record.setText(SongColumn::TitleLang4, u"T4");
    record.setQualityCheck(SongColumn::SongQAPublisher, qaChecked);
    const Lines file{u"#title=Old", u"#Chords=C G", u"",          u"#Key=E",
                     u"#Unknown=x", u"---",         u"old lyrics"};
    const Lines expected{u"#title=Old",
                         u"#Chords=C G",
                         u"",
                         u"#Unknown=x",
                         u"#Title=Title",
                         u"#Author=Author",
                         u"#LangCount=1",
                         u"#Editor=Korvane Melovia " MELOVIA_VERSION_WIDE,
                         u"#Comments=Yw==",
                         u"#TitleLang4=T4",
                         u"#SongQA=p",
                         u"---",
                         u"new",
                         u"",
                         u"lyrics"};
    // The new lyrics mix three kinds of line break. CR LF counts as one break, the LF after it
    // makes the empty line, and the final CR ends "lyrics" without adding another empty line.
    EXPECT_EQ(writeBackLines(file, record, u"new\r\n\nlyrics\r", defaultAnsiCodePage()), expected);
}

// The separator keeps the blanks around it, as it is taken over from the file and not written
// anew. The old lyrics line "x" is dropped because the new text is empty.
TEST(WriteBackLines, ExistingLangCountAndEditorAreReplacedInPlace) {
    SongRecord record;
    record.setLangCount(3);
    const Lines file{u"#Editor=Other", u"#LangCount=2", u" --- ", u"x"};
    const Lines expected{u"#Editor=Korvane Melovia " MELOVIA_VERSION_WIDE, u"#LangCount=3",
                         u" --- "};
    EXPECT_EQ(writeBackLines(file, record, u"", defaultAnsiCodePage()), expected);
}

// Without a separator the whole file counts as header, so even lines that look like lyrics are
// kept. A "---" is then added so that the new lyrics can be told from them.
TEST(WriteBackLines, FileWithoutSeparatorKeepsAllItsLines) {
    SongRecord record;
    record.setText(SongColumn::Title, u"T");
    const Lines file{u"#Title=T", u"a lyrics line", u"-- Refrain"};
    const Lines expected{u"#Title=T",
                         u"a lyrics line",
                         u"-- Refrain",
                         u"#LangCount=1",
                         u"#Editor=Korvane Melovia " MELOVIA_VERSION_WIDE,
                         u"---",
                         u"lyrics"};
    EXPECT_EQ(writeBackLines(file, record, u"lyrics", defaultAnsiCodePage()), expected);
}

// Values are compared by what they mean, not by their spelling: "02" is the count 2, "Ct" holds
// the same checks as "tC", and the spaced Base64 text decodes to "Hallo". The title is compared
// with the last of its lines, so "#Title=A" stays as well.
TEST(WriteBackLines, UnchangedFieldsKeepTheirExactText) {
    const std::u16string longAuthor(300, u'a');
    const std::u16string longKey = u"D major / E major (capo 2)";
    const Lines file{u"#Title=A",
                     u"#Key=" + longKey,
                     u"#Author=" + longAuthor,
                     u"#Title=B",
                     u"#LangCount=02",
                     u"#SongQA=Ct",
                     u"#Comments=  SGFs bG8=",
                     u"#Editor=Korvane Melovia " MELOVIA_VERSION_WIDE,
                     u"---"};
    // What the table holds of that file: long text cut to the column widths.
    SongRecord record;
    record.setText(SongColumn::Title, u"B");
    record.setText(SongColumn::Key, longKey);
    record.setText(SongColumn::Author, longAuthor);
    record.setLangCount(2);
    record.setQualityCheck(SongColumn::SongQAText, qaChecked);
    record.setQualityCheck(SongColumn::SongQACopyright, qaCheckedHigher);
    record.setText(SongColumn::Comment, u"Hallo");
    record.cutToWidths(SongTableKind::Catalogue);
    // Proves that the key really was cut. If the column were wide enough, the comparison with the
    // file's longer text would not be put to the test.
    ASSERT_NE(record.text(SongColumn::Key), longKey);
    // Set after the cutting, as the one true change. It shows that the rest stays put even when
    // something has to be written.
    record.setText(SongColumn::Rights, u"ok");

    Lines expected = file;
    // end() - 1 is the separator, so the new entry is expected as the last line of the header.
    expected.insert(expected.end() - 1, u"#Rights=ok");
    EXPECT_EQ(writeBackLines(file, record, u"", defaultAnsiCodePage()), expected);
}

// The 254 letters are the beginning of the 300 in the file, yet they must count as a new value and
// not as the cut form of the old one. Taking any prefix for a cut value would lose an author the
// user shortened.
TEST(WriteBackLines, ChangedCutFieldIsWrittenAsTheUserSetIt) {
    const Lines file{u"#Author=" + std::u16string(300, u'a'), u"---"};
    SongRecord record;
    record.setText(SongColumn::Author, std::u16string(254, u'a'));
    const Lines written = writeBackLines(file, record, u"", defaultAnsiCodePage());
    EXPECT_EQ(written.front(), u"#Author=" + std::u16string(254, u'a'));
}

// endsHeader says whether the line closes the header; it decides both the record the test builds
// and the result it expects.
struct SeparatorCase {
    const char* name;
    std::u16string line;
    bool endsHeader;
};

void PrintTo(const SeparatorCase& separatorCase, std::ostream* os) {
    *os << separatorCase.name;
}

class SeparatorRuleTest : public testing::TestWithParam<SeparatorCase> {};

// The reader and the write-back split the song at the same line, so a new value lands where
// the reader looks.
TEST_P(SeparatorRuleTest, WrittenValueIsReadBack) {
    const Lines file{u"#Title=Old", GetParam().line, u"#Author=below"};
    SongRecord record;
    record.setText(SongColumn::Title, u"New");
    // When the line does not end the header, "#Author=below" is still a header entry. The record
    // must then hold that author, as a file read into the table would give it; an empty field
    // would ask for the line to be removed.
    if (!GetParam().endsHeader) {
        record.setText(SongColumn::Author, u"below");
    }
    const Lines written = writeBackLines(file, record, u"lyrics", defaultAnsiCodePage());
    std::u16string text;
    for (const auto& line : written) {
        text += line + u"\r\n";
    }
    std::int32_t counter = 0;
    const SongRecord read = parseSongHeader(u"/a.sng", text, {}, counter);
    EXPECT_EQ(read.text(SongColumn::Title), u"New");
    EXPECT_EQ(endsSongHeader(GetParam().line), GetParam().endsHeader);
    // A line that ends the header is reused, with no second one beside it. One that does not, such
    // as "--", stays among the header lines while a separate "---" is added.
    EXPECT_EQ(std::count(written.begin(), written.end(), GetParam().line), 1);
}

// Two rules together decide: a line that begins with three dashes ends the header whatever
// follows, and one with blanks around it does so if just "---" is left without them. That is why
// "----" counts and " ----" does not.
INSTANTIATE_TEST_SUITE_P(Lines, SeparatorRuleTest,
                         testing::Values(SeparatorCase{"plain", u"---", true},
                                         SeparatorCase{"fourDashes", u"----", true},
                                         SeparatorCase{"labelled", u"--- Refrain", true},
                                         SeparatorCase{"leadingBlank", u" ---", true},
                                         SeparatorCase{"leadingTab", u"\t---", true},
                                         SeparatorCase{"blanksAround", u" --- \t", true},
                                         SeparatorCase{"twoDashes", u"--", false},
                                         SeparatorCase{"indentedLonger", u" ----", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(FieldThatBreaksTheHeader, NamesAFieldWithALineBreakOrNul) {
    SongRecord record;
    record.setText(SongColumn::Comment, u"a\r\nb"); // Base64 carries it
    EXPECT_EQ(fieldThatBreaksTheHeader(record), "");
    record.setText(SongColumn::AddCopyrightInfo, u"a\nb");
    EXPECT_EQ(fieldThatBreaksTheHeader(record), "AddCopyrightInfo");
    // Cleared first, as the function names one field and this one would otherwise still break the
    // header.
    record.setText(SongColumn::AddCopyrightInfo, u"");
    // The length is given because a constructor that takes just the pointer would stop at the NUL
    // and store "a".
    record.setText(SongColumn::Title, std::u16string(u"a\0b", 3));
    EXPECT_EQ(fieldThatBreaksTheHeader(record), "Title");
}

// The last line gets its CR LF too, and an empty list still yields the three bytes of the byte
// order mark.
TEST(EncodeSongFile, Utf8WithByteOrderMarkAndCrLfAfterEveryLine) {
    EXPECT_EQ(encodeSongFile({u"#Title=Ä", u"", u"€"}),
              "\xEF\xBB\xBF#Title=\xC3\x84\r\n\r\n\xE2\x82\xAC\r\n");
    EXPECT_EQ(encodeSongFile({}), "\xEF\xBB\xBF");
}

} // namespace
