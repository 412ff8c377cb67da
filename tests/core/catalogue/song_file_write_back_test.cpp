/*
 * Checks how an edited song record is stored in its file: which header lines change, which bytes
 * stay, when a write is refused and what a rename does. Most tests go the same way: the fixture
 * creates a song in a folder of its own, reads it into a record, changes fields, writes back, and
 * then looks at the outcome, the bytes on disk and the names left in the folder. The new content
 * goes into a temporary file beside the song, which then replaces it. Failures on that way are
 * produced with permissions or with substitutes installed for the file writer or the replace
 * system, and such a system must be uninstalled again after the call.
 */
#include "core/catalogue/song_file_write_back.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string_view>
#include <system_error>

#include "core/catalogue/file_stamp.h"
#include "core/catalogue/lyrics_body.h"
#include "core/catalogue/song_catalogue.h"
#include "core/fileio/file_replace_system.h"
#include "core/fileio/file_writer_override.h"
#include "core/fileio/portable_folder.h"
#include "core/text/text_file_decoding.h"
#include "core/text/unicode_conversion.h"
#include "melovia_version.h"

using namespace melovia::catalogue;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::u16string>;

std::string readBytes(const fs::path& file) {
    // Binary mode, here and in writeBytes, keeps line breaks untranslated on Windows. The tests
    // compare exact bytes, including CR LF.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::u16string textOf(const fs::path& path) {
    return path.u16string();
}

// Decodes the whole file and keeps only the lines that belong to the lyrics, so that lyrics can be
// compared without regard to the file's encoding.
Lines lyricsOf(const fs::path& file) {
    return lyricsBody(melovia::text::decodeTextFileLines(readBytes(file)));
}

// The tests compare this set with the names they expect, which also shows a temporary file left
// behind.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Whether permission bits stop this process from creating files in a folder (they do not
// for root, nor on file systems without them).
bool permissionsBind(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    // The stream is a temporary object and closed at the end of this statement, before the probe
    // is removed. If the probe could not be created, remove finds nothing and just returns false.
    const bool created = static_cast<bool>(std::ofstream(probe));
    fs::remove(probe);
    return !created;
}

// Gives each test an empty folder and a catalogue to read songs with. Helpers create a song, read
// it into a record and write the record back.
class SongFileWriteBackTest : public testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // The random number keeps test processes that run at the same time out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("melovia_write_back_" + std::to_string(random()));
        fs::create_directories(folder_);
    }

    void TearDown() override {
        std::error_code ignored;
        // A test may have taken the write permission from the folder, and without it the files
        // inside could not be deleted. Errors are ignored here, so a failed cleanup does not fail
        // the test.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }

    // Creates the file, or overwrites one of that name, and returns its full path.
    fs::path song(std::string_view name, std::string_view bytes) {
        const fs::path file = folder_ / name;
        writeBytes(file, bytes);
        return file;
    }

    SongRecord read(const fs::path& file) {
        SongRecord record = data_.readSongFile(textOf(file));
        // Set to the same value on every read, so the index cannot make two records of the same
        // content unequal.
        record.setScheduleIndex(0);
        return record;
    }

    // Stores the record with the file's own lyrics, as a post of an unchanged preview does.
    WriteBackResult writeBack(SongRecord& record) {
        // A copy of the path, because a rename puts the new path into the record while the call
        // still needs the old one.
        const std::u16string file(record.text(SongColumn::AbsoluteFileName));
        return writeBackSongFile(record, file, lyricsPreviewText(lyricsOf(file)));
    }

    fs::path folder_;
    SongCatalogue data_;
};

constexpr std::string_view bom = "\xEF\xBB\xBF";

// A literal with embedded NULs, all of it.
template <std::size_t N> std::string bytesOf(const char (&literal)[N]) {
    // N counts the NUL that ends the literal, so it is left out: bytesOf("a\0b") has N = 4 and
    // gives 3 bytes.
    return {literal, N - 1};
}

// One file content for the round trip. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct RoundTripCase {
    const char* name;
    std::string bytes;
};

// GoogleTest finds this function by its argument and uses it to print the parameter. Without it,
// messages would show the raw bytes of the struct.
void PrintTo(const RoundTripCase& roundTripCase, std::ostream* os) {
    *os << roundTripCase.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added to it.
class RoundTripTest : public SongFileWriteBackTest,
                      public testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTripTest, UnchangedRecordReadsBackTheSameAndIsNormalised) {
    const fs::path file = song("Song.sng", GetParam().bytes);
    // Taken before the write, because afterwards the original lyrics can no longer be read from
    // the file.
    const Lines lyrics = lyricsOf(file);
    SongRecord record = read(file);

    const auto result = writeBack(record);

    ASSERT_EQ(result.outcome, WriteBackOutcome::Written) << result.message;
    // The record is compared with a fresh reading, so a header value lost or altered by the write
    // shows up here, whatever encoding the file had before.
    EXPECT_EQ(read(file), record);
    EXPECT_EQ(lyricsOf(file), lyrics);
    const std::string written = readBytes(file);
    EXPECT_TRUE(written.starts_with(bom));
    EXPECT_TRUE(written.ends_with("\r\n"));
    EXPECT_EQ(written.find_first_of('\n'), written.find("\r\n") + 1) << "every line ends in CR LF";
    // A second write-back changes nothing more.
    writeBack(record);
    EXPECT_EQ(readBytes(file), written);
}

// The files differ in encoding and in line ends (LF, CR LF, CR, and none after the last line), in
// header lines that are no known key, and in lyrics with blanks, empty lines and further
// separators. The separator itself may have blanks around it. In the UTF-16 texts a digit after \0
// starts a new literal, since "\01" would be read as one octal escape.
INSTANTIATE_TEST_SUITE_P(
    Files, RoundTripTest,
    testing::Values(
        RoundTripCase{"ansiWithLf", "#Title=Gr\xFC\xDF"
                                    "e\n#LangCount=2\n---\nVers 1\n\nLine \x80\n"},
        RoundTripCase{"utf8WithBomAndCrLf",
                      "\xEF\xBB\xBF#Title=\xC3\x84\r\n#Author=A\r\n#LangCount=1\r\n---\r\nx\r\n"},
        RoundTripCase{"utf16LittleEndian",
                      bytesOf("\xFF\xFE#\0T\0i\0t\0l\0e\0=\0\xA9\x03\n\0#\0L\0a\0n\0g\0"
                              "C\0o\0u\0n\0t\0=\0"
                              "1\0\n\0-\0-\0-\0\n\0z\0")},
        RoundTripCase{"utf16BigEndian",
                      bytesOf("\xFE\xFF\0#\0T\0i\0t\0l\0e\0=\x03\xA9\0\r\0#\0L\0a\0n\0g\0"
                              "C\0o\0u\0n\0t\0=\0"
                              "4\0\r\0-\0-\0-")},
        RoundTripCase{"everyKeyAndUnknownLines",
                      "#Title=T\r\n#OTitle=O\r\n#Key=E\r\n#Author=A\r\n#Melody=M\r\n"
                      "#Translation=Tr\r\n#(c)=C\r\n#NatCopyright=N\r\n#Rights=R\r\n"
                      "#Songbook=S\r\n#CCLI=123\r\n#QuickFind=Q\r\n#LangCount=2\r\n"
                      "#Editor=Korvane Melovia " MELOVIA_VERSION_TEXT
                      "\r\n#Bible=B\r\n#ChurchSongID=7\r\n"
                      "#Comments=SGFsbG8=\r\n#AddCopyrightInfo=Add\r\n#TitleLang2=T2\r\n"
                      "#TitleLang3=T3\r\n#TitleLang4=T4\r\n#SongQA=tCLiP\r\n#Chords=C\r\n"
                      "no equals sign\r\n\r\n#Custom=x\r\n---\r\n"},
        RoundTripCase{"lyricsKeptExactly",
                      "#Title=T\r\n#LangCount=3\r\n  ---\t\r\n  leading and trailing  \r\n\t\r\n"
                      "--- Refrain\r\n---\r\n--\r\n#2 x\r\n\r\n"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A field the user did not change keeps its exact text, however long, though the table
// holds it cut to its column's width.
TEST_F(SongFileWriteBackTest, UnchangedLongFieldsKeepTheirText) {
    const std::string author(100000, 'a');
    // Besides the author, the key is longer than its usual few letters, so two fields are at risk
    // of being cut.
    const std::string header =
        "#Title=T\r\n#Key=D major / E major (capo 2)\r\n#Author=" + author + "\r\n#LangCount=1\r\n";
    const fs::path file = song("Song.sng", std::string(bom) + header + "---\r\nx\r\n");
    SongRecord record = read(file);
    // From here on the record may hold less than the file. Storing its fields as they stand would
    // shorten the lines in the file.
    record.cutToWidths(SongTableKind::Catalogue);
    // One real change, so the file has to be written with a new line among the long ones that must
    // stay.
    record.setText(SongColumn::Rights, u"ok");

    ASSERT_EQ(writeBack(record).outcome, WriteBackOutcome::Written);

    // Compared whole, but not printed whole.
    EXPECT_TRUE(readBytes(file) == std::string(bom) + header + "#Rights=ok\r\n" +
                                       "#Editor=Korvane Melovia " MELOVIA_VERSION_TEXT
                                       "\r\n---\r\nx\r\n");
}

// Reader and write-back agree on every line: after a write the reader shows what was set,
// and the lines it skips are still there.
TEST_F(SongFileWriteBackTest, WhatWasSetIsWhatIsReadBack) {
    // Holds what the reader passes over: keys in other letter case, a title that a later one
    // overrides, and a title line below the separator, which is lyrics. The editor line already
    // has the current text, so it stays as it is.
    const fs::path file = song(
        "Song.sng", "#TITLE=Upper\n#author=lower\n#Title=first\n"
                    "#Title=second\n#LangCount=1\n#Editor=Korvane Melovia " MELOVIA_VERSION_TEXT
                    "\n\t---\n#Title=lyrics\n");
    SongRecord record = read(file);
    // The last of several lines with the same key wins.
    ASSERT_EQ(record.text(SongColumn::Title), u"second");
    record.setText(SongColumn::Title, u"New");

    ASSERT_EQ(writeBack(record).outcome, WriteBackOutcome::Written);

    EXPECT_EQ(read(file).text(SongColumn::Title), u"New");
    // Both "#Title=" lines get the new value, so it does not matter which one a reader takes. The
    // lines in other letter case and the tab before the separator are unchanged.
    EXPECT_EQ(readBytes(file), std::string(bom) +
                                   "#TITLE=Upper\r\n#author=lower\r\n#Title=New\r\n#Title=New\r\n"
                                   "#LangCount=1\r\n#Editor=Korvane Melovia " MELOVIA_VERSION_TEXT
                                   "\r\n\t---\r\n"
                                   "#Title=lyrics\r\n");
}

// Another program's write that keeps size and modification time (a `touch -r`, or the
// same second of a coarse clock) still counts as a change.
TEST_F(SongFileWriteBackTest, ChangeThatKeepsSizeAndTimeIsNotOverwritten) {
    const fs::path file = song("Song.sng", "#Title=Old\n---\nx\n");
    // The stamp covers the content as well, taken before the other program's write. Size and time
    // alone would match afterwards.
    const auto stamp = readFileStampWithContent(file);
    ASSERT_TRUE(stamp);
    SongRecord record = read(file);
    record.setText(SongColumn::Title, u"Mine");
    const auto time = fs::last_write_time(file);
    // "Its" is as long as "Old", so the size stays the same, and the next line puts the old time
    // back.
    writeBytes(file, "#Title=Its\n---\nx\n");
    fs::last_write_time(file, time);

    const std::u16string name(record.text(SongColumn::AbsoluteFileName));
    // The stamp is passed in, so the file is compared with its state at the time of reading and
    // not with what it holds when the write-back starts.
    const auto result = writeBackSongFile(record, name, u"x", melovia::text::defaultAnsiCodePage(),
                                          nativePathStyle(), stamp);

    EXPECT_EQ(result.outcome, WriteBackOutcome::NotWritten);
    EXPECT_NE(result.message.find("changed by another program"), std::string::npos);
    EXPECT_EQ(readBytes(file), "#Title=Its\n---\nx\n");
}

// A song swapped for a link after it was read: the link's target is not written.
TEST_F(SongFileWriteBackTest, SongSwappedForALinkIsNotWrittenThrough) {
    const fs::path file = song("Song.sng", "#Title=Old\n---\nx\n");
    const fs::path other = song("Other.txt", "#Title=Other\n---\nother's text\n");
    // Describes the regular file, before the link takes its name.
    const auto stamp = readFileStampWithContent(file);
    SongRecord record = read(file);
    record.setText(SongColumn::Title, u"Mine");
    fs::remove(file);
    std::error_code error;
    // Creating links can be forbidden, for example to ordinary users on Windows. The test is then
    // skipped, as it has nothing to check.
    fs::create_symlink(other, file, error);
    if (error) {
        GTEST_SKIP() << "no symbolic links here: " << error.message();
    }

    const std::u16string name(record.text(SongColumn::AbsoluteFileName));
    const auto result = writeBackSongFile(record, name, u"x", melovia::text::defaultAnsiCodePage(),
                                          nativePathStyle(), stamp);

    EXPECT_EQ(result.outcome, WriteBackOutcome::NotWritten);
    // Neither the target nor the link may change: writing through the link would alter a file that
    // was never read as this song.
    EXPECT_EQ(readBytes(other), "#Title=Other\n---\nother's text\n");
    EXPECT_TRUE(fs::is_symlink(file));
}

// Global because the writer function below is given only the temporary file's path and its bytes.
// The test must set it before the function runs.
fs::path racedSong;

// Writes the temporary file, and meanwhile another program rewrites the song.
std::optional<std::string> writeWhileAnotherProgramWrites(const fs::path& path,
                                                          std::string_view bytes) {
    // The temporary file is written properly and no error is returned, so the write-back goes on
    // to the replace. Only the song itself has changed, again with the same size and time.
    writeBytes(path, bytes);
    const auto time = fs::last_write_time(racedSong);
    writeBytes(racedSong, "#Title=Its\n---\nx\n");
    fs::last_write_time(racedSong, time);
    return std::nullopt;
}

// The guard holds at the moment of the replace, not only when the write-back starts.
TEST_F(SongFileWriteBackTest, WriteOfAnotherProgramDuringTheWriteBackIsKept) {
    racedSong = song("Song.sng", "#Title=Old\n---\nx\n");
    SongRecord record = read(racedSong);
    record.setText(SongColumn::Title, u"Mine");
    // Stays alive to the end of the test, so the write-back below runs with the racing writer.
    const melovia::fileio::FileWriterOverride racing(writeWhileAnotherProgramWrites);

    const auto result = writeBack(record);

    EXPECT_EQ(result.outcome, WriteBackOutcome::NotWritten);
    EXPECT_NE(result.message.find("changed by another program"), std::string::npos);
    EXPECT_EQ(readBytes(racedSong), "#Title=Its\n---\nx\n");
    // The temporary file was complete when the change was noticed, and it has to be removed all
    // the same.
    EXPECT_EQ(namesIn(folder_), std::set<std::string>{"Song.sng"});
}

TEST_F(SongFileWriteBackTest, MissingLangCountIsWrittenAsOne) {
    const fs::path file = song("Song.sng", "#Title=T\n---\nx\n");
    SongRecord record = read(file);
    // The record itself tells a missing count from a count of one. Only the written file gets the
    // default.
    ASSERT_FALSE(record.langCount());

    writeBack(record);

    // The editor line is added as well, after the language count, though the record was not
    // edited.
    EXPECT_EQ(readBytes(file),
              std::string(bom) +
                  "#Title=T\r\n#LangCount=1\r\n#Editor=Korvane Melovia " MELOVIA_VERSION_TEXT "\r\n"
                  "---\r\nx\r\n");
}

TEST_F(SongFileWriteBackTest, ChangedFieldsAndLyricsAreStored) {
    const fs::path file =
        song("Song.sng", "#Title=T\r\n#Chords=G\r\n#Author=Old\r\n---\r\nold\r\n");
    SongRecord record = read(file);
    // An emptied field loses its line in the file, instead of leaving "#Author=" without a value.
    record.setText(SongColumn::Author, u"");
    record.setText(SongColumn::Key, u"D");
    // Stored as the capital "C" in the "#SongQA" line.
    record.setQualityCheck(SongColumn::SongQACopyright, qaCheckedHigher);

    const auto result = writeBackSongFile(record, textOf(file), u"new 1\r\nnew 2",
                                          melovia::text::defaultAnsiCodePage());

    ASSERT_EQ(result.outcome, WriteBackOutcome::Written);
    // The new key line goes in before the language count, and "#Chords", which no field was set
    // for, keeps its place. The last lyrics line came without a line break and gets one.
    EXPECT_EQ(readBytes(file), std::string(bom) +
                                   "#Title=T\r\n#Chords=G\r\n#Key=D\r\n#LangCount=1\r\n"
                                   "#Editor=Korvane Melovia " MELOVIA_VERSION_TEXT
                                   "\r\n#SongQA=C\r\n---\r\nnew 1\r\n"
                                   "new 2\r\n");
}

TEST_F(SongFileWriteBackTest, CommentOutsideTheCodePageComesBackWhole) {
    const fs::path file = song("Song.sng", "#Title=T\n#Comments=SGFsbG8=\n---\n");
    SongRecord record = read(file);
    // Letters and signs from several scripts, an emoji that takes two UTF-16 units, and a line
    // break. A header line cannot hold a break as it is, yet this field must bring it back, while
    // a title with a break is refused.
    const std::u16string comment = u"Ω Ärger ✓\r\nzweite Zeile 😀";
    record.setText(SongColumn::Comment, comment);

    ASSERT_EQ(writeBack(record).outcome, WriteBackOutcome::Written);

    EXPECT_EQ(read(file).text(SongColumn::Comment), comment);
}

TEST_F(SongFileWriteBackTest, FileWithoutSeparatorKeepsAllItsLines) {
    // Nothing ends the header here, so "first line" and "last line" are header lines with no known
    // key and not lyrics.
    const fs::path file = song("Song.sng", "#Title=T\nfirst line\n#LangCount=2\nlast line");
    SongRecord record = read(file);

    writeBackSongFile(record, textOf(file), u"lyrics\r\n");

    // The write adds the missing separator with the lyrics below it, and ends the former last line
    // with CR LF so that the editor line does not run into it.
    EXPECT_EQ(readBytes(file), std::string(bom) +
                                   "#Title=T\r\nfirst line\r\n#LangCount=2\r\nlast line\r\n"
                                   "#Editor=Korvane Melovia " MELOVIA_VERSION_TEXT
                                   "\r\n---\r\nlyrics\r\n");
}

// The path passed in must be the record's own path and must not be empty. Otherwise a record could
// be stored in the file of another song.
TEST_F(SongFileWriteBackTest, GuardFailureTouchesNothing) {
    const std::string bytes = "#Title=T\n---\nx\n";
    const fs::path file = song("Song.sng", bytes);
    const fs::path other = song("Other.sng", bytes);
    SongRecord record = read(file);
    record.setText(SongColumn::Title, u"Changed");

    EXPECT_EQ(writeBackSongFile(record, textOf(other), u"y").outcome,
              WriteBackOutcome::GuardFailed);
    // Without its first character the path is no longer equal to the one in the record, although
    // the rest matches.
    EXPECT_EQ(writeBackSongFile(record, textOf(file).substr(1), u"y").outcome,
              WriteBackOutcome::GuardFailed);
    // Here both paths are equal, but empty, so equality alone is not enough.
    record.setText(SongColumn::AbsoluteFileName, u"");
    EXPECT_EQ(writeBackSongFile(record, u"", u"y").outcome, WriteBackOutcome::GuardFailed);

    EXPECT_EQ(readBytes(file), bytes);
    EXPECT_EQ(readBytes(other), bytes);
}

TEST_F(SongFileWriteBackTest, HeaderValueWithALineBreakIsRefused) {
    const std::string bytes = "#Title=T\n---\nx\n";
    const fs::path file = song("Song.sng", bytes);
    SongRecord record = read(file);
    // Written as it is, this title would put a separator into the header, and the header lines
    // after it would turn into lyrics.
    record.setText(SongColumn::Title, u"one\r\n---");

    const auto result = writeBack(record);

    EXPECT_EQ(result.outcome, WriteBackOutcome::NotWritten);
    // The message has to name the field, so that the user knows which value to correct.
    EXPECT_NE(result.message.find("Title"), std::string::npos);
    EXPECT_EQ(readBytes(file), bytes);
}

TEST_F(SongFileWriteBackTest, MissingFileIsNotWrittenWithTheReason) {
    // Filled by hand, because there is no file to read. The two paths agree, so the guard is
    // passed and the failure comes from opening the file.
    SongRecord record;
    const std::u16string file = textOf(folder_ / "Gone.sng");
    record.setText(SongColumn::AbsoluteFileName, file);
    record.setText(SongColumn::FileName, u"Gone.sng");

    const auto result = writeBackSongFile(record, file, u"x");

    EXPECT_EQ(result.outcome, WriteBackOutcome::NotWritten);
    EXPECT_TRUE(result.message.starts_with("Cannot open file \"")) << result.message;
    // A write-back only replaces songs that exist and does not create a missing one.
    EXPECT_FALSE(fs::exists(folder_ / "Gone.sng"));
}

TEST_F(SongFileWriteBackTest, ReadOnlyFileIsNotWritten) {
    const std::string bytes = "#Title=T\n---\nx\n";
    const fs::path file = song("Song.sng", bytes);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Opens for appending, which does not empty the file if the bits turn out not to bind, as they
    // do not for root.
    if (std::ofstream(file, std::ios::app)) {
        GTEST_SKIP() << "permission bits do not stop this process from writing";
    }
    SongRecord record = read(file);
    record.setText(SongColumn::Title, u"Changed");

    const auto result = writeBack(record);

    EXPECT_EQ(result.outcome, WriteBackOutcome::NotWritten);
    EXPECT_TRUE(result.message.starts_with("Cannot write file \"")) << result.message;
    EXPECT_EQ(readBytes(file), bytes);
    // The refusal must leave no temporary file either.
    EXPECT_EQ(namesIn(folder_), std::set<std::string>{"Song.sng"});
}

// A song without any write permission in a writable folder: replacing it through the folder
// would work, also for an administrator whom the bits do not stop, but its owner made it
// read-only.
TEST_F(SongFileWriteBackTest, SongWithoutWritePermissionIsRefusedInAWritableFolder) {
    const std::string bytes = "#Title=T\n---\nx\n";
    const fs::path file = song("Song.sng", bytes);
    // Unlike the test before, this one is not skipped for root: the refusal has to come from the
    // permission bits themselves, not from a failed attempt to write.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    SongRecord record = read(file);
    record.setText(SongColumn::Title, u"Changed");

    const auto result = writeBack(record);

    // Done before the checks, because TearDown gives permissions back to the folder only and not
    // to the files in it.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(result.outcome, WriteBackOutcome::NotWritten);
    // Compared with the system's own text for this error, since its wording differs between
    // platforms.
    EXPECT_NE(result.message.find(std::make_error_code(std::errc::permission_denied).message()),
              std::string::npos)
        << result.message;
    EXPECT_EQ(readBytes(file), bytes);
    EXPECT_EQ(namesIn(folder_), std::set<std::string>{"Song.sng"});
}

// The replacement cannot create its temporary file: the song must stay exactly as it was
// and nothing may be left behind.
TEST_F(SongFileWriteBackTest, FailedReplacementLeavesTheOriginalIntact) {
    std::string name = "Song.sng";
    // The comma first takes the write permission from the folder and then tries whether that has
    // any effect. Only the second result decides the branch.
    if (fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec),
        !permissionsBind(folder_)) {
        // Root, or no permission bits: a name so long that no longer name fits beside it.
        fs::permissions(folder_, fs::perms::owner_all);
        // 251 + 4 = 255 characters, the longest file name that common file systems take. A
        // temporary name made by adding to it does not fit.
        name = std::string(251, 'x') + ".sng";
    }
    const std::string bytes = "#Title=T\n---\nx\n";
    const fs::path file = folder_ / name;
    // The song has to be created first, so the folder is writable for the moment, whichever way
    // was chosen.
    fs::permissions(folder_, fs::perms::owner_all);
    writeBytes(file, bytes);
    const auto permissionsBefore = fs::status(file).permissions();
    if (name == "Song.sng") {
        // Taken away again only for the short name. The long name makes the temporary file fail by
        // itself.
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    }
    SongRecord record = read(file);
    record.setText(SongColumn::Title, u"Changed");

    const auto result = writeBack(record);

    // The checks list the folder and TearDown deletes it, so the permission comes back first.
    fs::permissions(folder_, fs::perms::owner_all);
    EXPECT_EQ(result.outcome, WriteBackOutcome::NotWritten);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(readBytes(file), bytes);
    // A failed attempt must not leave changed permission bits on the song either.
    EXPECT_EQ(fs::status(file).permissions(), permissionsBefore);
    EXPECT_EQ(namesIn(folder_), std::set<std::string>{name});
}

// Writes the first bytes of the temporary file, then fails as a full disk does (and, as
// every implementation must, removes what it created).
class DiskFullHalfWayFolder : public melovia::fileio::PortableFolder {
public:
    // Keeps a reference to the caller's path variable, which therefore has to outlive this folder.
    DiskFullHalfWayFolder(fs::path path, fs::path& halfWritten)
        : PortableFolder(std::move(path)), halfWritten_(halfWritten) {}
    std::error_code createFlushedFile(const fs::path& name, std::string_view bytes) const override {
        // Possible in a const method because the member is a reference: the path it refers to lies
        // outside this object.
        halfWritten_ = this->path() / name;
        // At most 64 bytes. The test's content is several thousand bytes long, so the file really
        // does break off.
        writeBytes(halfWritten_, bytes.substr(0, 64));
        fs::remove(halfWritten_);
        return std::make_error_code(std::errc::no_space_on_device);
    }

private:
    fs::path& halfWritten_;
};

// Opens folders that fail half way and remembers where the last broken file was, so that the test
// can check its place after the call.
class DiskFullHalfWay : public melovia::fileio::FileReplaceSystem {
public:
    std::unique_ptr<melovia::fileio::OpenFolder> openFolder(const fs::path& path,
                                                            std::error_code&) const override {
        return std::make_unique<DiskFullHalfWayFolder>(path, halfWritten);
    }
    // Mutable because openFolder is const and still hands the path out to be written.
    mutable fs::path halfWritten;
};

// The temporary file breaks off after part of the new content is written: the song must
// stay exactly as it was, and the half-written file must go.
TEST_F(SongFileWriteBackTest, ReplacementFailingHalfWayLeavesTheOriginalIntact) {
    const std::string bytes = "#Title=T\n---\nx\n";
    const fs::path file = song("Song.sng", bytes);
    SongRecord record = read(file);
    // With 200 characters here and 4000 of lyrics, the new content is far beyond the 64 bytes that
    // get written.
    record.setText(SongColumn::Title, std::u16string(200, u'x'));
    const DiskFullHalfWay system;
    // The system in use before, kept to be put back right after the call. The one installed below
    // is a local object that ends with this test.
    const auto& before = melovia::fileio::fileReplaceSystem();
    melovia::fileio::installFileReplaceSystem(system);
    const WriteBackResult result =
        writeBackSongFile(record, textOf(file), std::u16string(4000, u'y'));
    melovia::fileio::installFileReplaceSystem(before);

    EXPECT_EQ(result.outcome, WriteBackOutcome::NotWritten);
    EXPECT_NE(result.message.find(std::make_error_code(std::errc::no_space_on_device).message()),
              std::string::npos)
        << result.message;
    // The broken file was in the song's own folder. This also proves that the substitute was used,
    // since its path would otherwise still be empty.
    EXPECT_EQ(system.halfWritten.parent_path(), folder_);
    EXPECT_EQ(readBytes(file), bytes);
    EXPECT_EQ(namesIn(folder_), std::set<std::string>{"Song.sng"});
}

TEST_F(SongFileWriteBackTest, ReplacementKeepsThePermissions) {
    const fs::path file = song("Song.sng", "#Title=T\n---\nx\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Windows keeps only the read-only bit, so compare with what the system reads back.
    const auto permissions = fs::status(file).permissions();
    // Read after the permissions were set, and written back unchanged: the content is normalised,
    // so the song is replaced by a new file that has to take over the bits.
    SongRecord record = read(file);

    ASSERT_EQ(writeBack(record).outcome, WriteBackOutcome::Written);

    EXPECT_EQ(fs::status(file).permissions(), permissions);
    EXPECT_EQ(namesIn(folder_), std::set<std::string>{"Song.sng"});
}

TEST_F(SongFileWriteBackTest, SongReachedThroughALinkIsWrittenWhereItLives) {
    const fs::path real = song("Real.sng", "#Title=T\n---\nx\n");
    const fs::path link = folder_ / "Link.sng";
    std::error_code error;
    fs::create_symlink(real, link, error);
    if (error) {
        GTEST_SKIP() << "no symbolic links here: " << error.message();
    }
    // The record holds the link's path, not the one of the real file. Here the link was there when
    // the song was read, unlike a link that takes a song's place later.
    SongRecord record = read(link);
    record.setText(SongColumn::Title, u"Changed");

    ASSERT_EQ(writeBack(record).outcome, WriteBackOutcome::Written);

    // Replacing the link itself would leave a regular file in its place and the old content in the
    // real song.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read(real).text(SongColumn::Title), u"Changed");
}

// A new file name typed into the record, with the outcome it must give and the name the song must
// have afterwards. That name is the old one wherever the rename is refused.
struct RenameCase {
    const char* name;
    std::string newName;
    WriteBackOutcome outcome;
    std::string nameOnDisk;
};

// Prints the case by its name in GoogleTest's messages, as for the round trips.
void PrintTo(const RenameCase& renameCase, std::ostream* os) {
    *os << renameCase.name;
}

class RenameTest : public SongFileWriteBackTest, public testing::WithParamInterface<RenameCase> {};

// Changes title and file name together, beside a second song that must survive. For "B.sng" the
// name is taken: the outcome is RenameFailed, the new title is in "A.sng", and "B.sng" keeps its
// bytes.
TEST_P(RenameTest, RenamesOnlyToAFreeSongName) {
    const fs::path file = song("A.sng", "#Title=T\n---\nx\n");
    const std::string otherBytes = "#Title=B\n---\nb\n";
    song("B.sng", otherBytes);
    SongRecord record = read(file);
    record.setText(SongColumn::Title, u"Changed");
    record.setText(SongColumn::FileName, melovia::text::utf8ToUtf16(GetParam().newName));

    const auto result = writeBack(record);

    EXPECT_EQ(result.outcome, GetParam().outcome) << result.message;
    const fs::path onDisk = folder_ / GetParam().nameOnDisk;
    EXPECT_EQ(namesIn(folder_), (std::set<std::string>{GetParam().nameOnDisk, "B.sng"}));
    // The record follows the file. After a rename it has the new path, and after a refusal the
    // name typed by the user is replaced by the one on disk.
    EXPECT_EQ(record.text(SongColumn::AbsoluteFileName), textOf(onDisk));
    EXPECT_EQ(record.text(SongColumn::FileName), textOf(onDisk.filename()));
    // Holds for refused names too: a bad name does not cost the user the changes to the song.
    EXPECT_EQ(read(onDisk).text(SongColumn::Title), u"Changed") << "the content is written";
    EXPECT_EQ(readBytes(folder_ / "B.sng"), otherBytes);
    EXPECT_EQ(result.oldPath, textOf(file));
    // The path that was asked for is reported even if the rename failed. For the emptied name it
    // is the folder's path with a separator at the end.
    if (result.outcome != WriteBackOutcome::Written) {
        EXPECT_EQ(result.newPath, textOf(folder_ / GetParam().newName));
    }
}

// A change of letter case must work even where the file system takes both names for the same file,
// which then seems to be in the way. The two long names lie on either side of the usual limit of
// 255 characters: 250 + 4 = 254 fits, and 300 + 4 = 304 does not.
INSTANTIATE_TEST_SUITE_P(
    Names, RenameTest,
    testing::Values(
        RenameCase{"unchanged", "A.sng", WriteBackOutcome::Written, "A.sng"},
        RenameCase{"newName", "C.sng", WriteBackOutcome::Renamed, "C.sng"},
        RenameCase{"capitalExtension", "C.SNG", WriteBackOutcome::Renamed, "C.SNG"},
        RenameCase{"caseOnly", "a.sng", WriteBackOutcome::Renamed, "a.sng"},
        RenameCase{"existingTarget", "B.sng", WriteBackOutcome::RenameFailed, "A.sng"},
        RenameCase{"anotherExtension", "A.txt", WriteBackOutcome::ExtensionInvalid, "A.sng"},
        RenameCase{"noExtension", "A", WriteBackOutcome::ExtensionInvalid, "A.sng"},
        RenameCase{"emptied", "", WriteBackOutcome::ExtensionInvalid, "A.sng"},
        RenameCase{"intoAnotherFolder", "../A.sng", WriteBackOutcome::RenameFailed, "A.sng"},
        RenameCase{"lineBreak", "C\r\nD.sng", WriteBackOutcome::RenameFailed, "A.sng"},
        RenameCase{"tab", "C\tD.sng", WriteBackOutcome::RenameFailed, "A.sng"},
        RenameCase{"leadingBlank", " C.sng", WriteBackOutcome::RenameFailed, "A.sng"},
        RenameCase{"longPathIsKeptWhole", std::string(250, 'x') + ".sng", WriteBackOutcome::Renamed,
                   std::string(250, 'x') + ".sng"},
        RenameCase{"longerThanTheSystemTakes", std::string(300, 'x') + ".sng",
                   WriteBackOutcome::RenameFailed, "A.sng"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SongFileWriteBackTest, ExistingTargetIsNamedInTheMessage) {
    const fs::path file = song("A.sng", "#Title=T\n---\n");
    song("B.sng", "#Title=B\n---\n");
    SongRecord record = read(file);
    record.setText(SongColumn::FileName, u"B.sng");

    const auto result = writeBack(record);

    // The closing quote makes sure that the name stands at the end of the quoted path.
    EXPECT_NE(result.message.find("B.sng\""), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("already exists"), std::string::npos) << result.message;
}

TEST_F(SongFileWriteBackTest, RenameAfterACaseOnlyRenameFindsTheNewName) {
    const fs::path file = song("song.sng", "#Title=T\n---\n");
    SongRecord record = read(file);
    record.setText(SongColumn::FileName, u"Song.sng");
    ASSERT_EQ(writeBack(record).outcome, WriteBackOutcome::Renamed);

    // The second rename starts from the path the first one left in the record. Had that path kept
    // the old letter case, the song would not be found on a file system that tells cases apart.
    record.setText(SongColumn::FileName, u"SONG.sng");
    ASSERT_EQ(writeBack(record).outcome, WriteBackOutcome::Renamed);

    EXPECT_EQ(namesIn(folder_), std::set<std::string>{"SONG.sng"});
}

} // namespace

// File content that cannot be decoded without loss, with the name of its test.
struct LossyFileCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const LossyFileCase& lossyCase, std::ostream* os) {
    *os << lossyCase.name;
}

class LossyFileTest : public SongFileWriteBackTest,
                      public testing::WithParamInterface<LossyFileCase> {};

// Writing back stores the decoded text, so whatever decoding drops or replaces would be gone from
// the file. The write must therefore be refused, although reading the song for display still
// works.
TEST_P(LossyFileTest, FileThatDoesNotReadWholeIsLeftAsItIs) {
    const fs::path file = song("Song.sng", GetParam().bytes);
    SongRecord record = read(file);
    record.setText(SongColumn::Title, u"Changed");

    const auto result = writeBack(record);

    EXPECT_EQ(result.outcome, WriteBackOutcome::NotWritten);
    EXPECT_NE(result.message.find("without losing part of it"), std::string::npos)
        << result.message;
    // Compared with the original bytes, including the ones that could not be decoded.
    EXPECT_EQ(readBytes(file), GetParam().bytes);
    EXPECT_EQ(namesIn(folder_), std::set<std::string>{"Song.sng"});
}

// A NUL in any encoding, UTF-16 that is not marked as such and so shows a NUL in every second
// byte, a last byte without its partner, and invalid UTF-8. The invalid bytes count as a loss only
// because the byte order mark promises UTF-8: the round trip "ansiWithLf" has such bytes without a
// mark and is read as ANSI.
INSTANTIATE_TEST_SUITE_P(
    Files, LossyFileTest,
    testing::Values(LossyFileCase{"ansiWithNul", bytesOf("#Title=T\n---\nfirst\n\0hidden verse\n")},
                    LossyFileCase{"utf16WithoutByteOrderMark",
                                  bytesOf("#\0T\0i\0t\0l\0e\0=\0X\0\n\0-\0-\0-\0\n\0z\0")},
                    LossyFileCase{"utf16WithNul", bytesOf("\xFF\xFE#\0T\0=\0X\0\n\0\0\0y\0")},
                    LossyFileCase{"utf16WithOddLastByte", bytesOf("\xFF\xFE#\0T\0=\0X\0\n\0z")},
                    LossyFileCase{"utf8WithInvalidBytes", "\xEF\xBB\xBF#Title=\xC3\n---\n\xFF\n"},
                    LossyFileCase{"utf8WithNul", bytesOf("\xEF\xBB\xBF#Title=T\n---\n\0rest\n")}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A crash left a temporary file of ours; another writer is busy with its own right now.
TEST_F(SongFileWriteBackTest, StaleTemporaryIsRemovedAndAnotherWritersIsLeftAlone) {
    const fs::path file = song("Song.sng", "#Title=T\n---\nx\n");
    const fs::path stale = song("Song.sng.1.$$$", "left by a crash");
    // One hour old, while the other temporary file has just been written. Age is what tells a
    // leftover from a file still in use.
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const fs::path busy = song("Song.sng.2.$$$", "another writer's");
    SongRecord record = read(file);
    record.setText(SongColumn::Title, u"Changed");

    ASSERT_EQ(writeBack(record).outcome, WriteBackOutcome::Written);

    EXPECT_EQ(read(file).text(SongColumn::Title), u"Changed");
    EXPECT_EQ(readBytes(busy), "another writer's");
    // The write-back's own temporary file is gone as well, since it became the song.
    EXPECT_EQ(namesIn(folder_), (std::set<std::string>{"Song.sng", "Song.sng.2.$$$"}));
}

// Stands in for a system on which the new file cannot get the song's group or bits.
class AccessKeepingFailsFolder : public melovia::fileio::PortableFolder {
public:
    using PortableFolder::PortableFolder;
    // Fails without touching either file, at a point where the new content is already stored under
    // its temporary name.
    std::error_code copyAccess(const fs::path&, const fs::path&) const override {
        return std::make_error_code(std::errc::operation_not_permitted);
    }
};

// Stands in for a folder whose path was made to lead to another folder after the song was
// read: the new content belongs to neither the old song's place nor the new one.
class MovedAwayFolder : public melovia::fileio::PortableFolder {
public:
    using PortableFolder::PortableFolder;
    // The folder stays where it is in the test. Only the answer to this question is changed.
    bool isStillAtItsPath() const override { return false; }
};

// Makes a replace system out of any folder class that can be built from a path, so that a test has
// to override only the one step that should fail. Opening the folder itself reports no error.
template <class Folder> class SystemOfFolders : public melovia::fileio::FileReplaceSystem {
public:
    std::unique_ptr<melovia::fileio::OpenFolder> openFolder(const fs::path& path,
                                                            std::error_code&) const override {
        return std::make_unique<Folder>(path);
    }
};

TEST_F(SongFileWriteBackTest, SongThatCannotBeReplacedSafelyIsLeftAsItIs) {
    const SystemOfFolders<AccessKeepingFailsFolder> accessKeepingFails;
    const SystemOfFolders<MovedAwayFolder> folderMovedAway;
    // Each case refers to one of the systems above, which therefore have to live as long as this
    // table.
    const struct {
        const melovia::fileio::FileReplaceSystem& system;
        std::string_view message;
    } cases[] = {
        {accessKeepingFails, "owner, group and permissions"},
        {folderMovedAway, "folder was moved or replaced"},
    };
    const std::string bytes = "#Title=T\n---\nx\n";
    for (const auto& c : cases) {
        // Written anew for each case, so a failure in one round does not carry over into the next.
        const fs::path file = song("Song.sng", bytes);
        SongRecord record = read(file);
        record.setText(SongColumn::Title, u"Changed");
        const auto& before = melovia::fileio::fileReplaceSystem();
        melovia::fileio::installFileReplaceSystem(c.system);

        const auto result = writeBack(record);

        // Put back before the checks, so that they and the next round run with the normal system.
        melovia::fileio::installFileReplaceSystem(before);
        EXPECT_EQ(result.outcome, WriteBackOutcome::NotWritten);
        // Each cause needs its own message, because the outcome is the same for both.
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
        EXPECT_EQ(readBytes(file), bytes);
        EXPECT_EQ(namesIn(folder_), std::set<std::string>{"Song.sng"});
    }
}
