/*
 * Exercises undo and redo of song file changes on real files in a temporary folder. A test changes
 * a file, records the change with recordFileChange and passes the record to revertFileChange,
 * which restores the earlier state only while the file is still as recorded. A successful revert
 * returns a reverse record that serves as the redo. The last two tests go the whole way from a
 * loaded catalogue through planBulkEdit and writePlannedSong to the undo.
 */
#include "core/edit/file_change.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/catalogue/song_catalogue.h"
#include "core/catalogue/temp_song_folder.h"
#include "core/edit/bulk_edit_plan.h"
#include "core/edit/bulk_song_write.h"

using namespace melovia::catalogue;
using namespace melovia::edit;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the \r\n pairs as they are, so comparisons are exact to the byte. A file that
// cannot be opened reads as an empty string, so a missing file needs its own fs::exists check.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes at the end of the function, so the bytes are in
// the file before the caller records or reverts anything.
void writeBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Holds the misspelt author and a set SongQA, so an author edit has to change both header lines
// while the lyrics after the --- line stay the same.
constexpr std::string_view earlier = "#Title=Befiehl du deine Wege\r\n#Author=Paul Gerhard\r\n"
                                     "#SongQA=c\r\n---\r\nBefiehl du deine Wege\r\n";

class FileChangeTest : public ::testing::Test {
protected:
    melovia::catalogue::testing::TempSongFolder folder;
};

TEST_F(FileChangeTest, RevertRestoresTheEarlierBytesAndRedoTakesThatBack) {
    const auto file = folder.write("a.sng", earlier);
    writeBytes(file, "#Title=Changed\r\n---\r\nBefiehl du deine Wege\r\n");
    // The record is taken after the write: the earlier bytes come from the caller, while the state
    // to guard is that of the file now on disk. Both paths are the same because nothing was
    // renamed.
    const auto change = recordFileChange(file, std::string(earlier), file);
    ASSERT_TRUE(change);
    const std::string ours = readBytes(file);

    const auto undone = revertFileChange(*change);
    ASSERT_EQ(undone.outcome, RevertOutcome::Reverted) << undone.message;
    EXPECT_EQ(readBytes(file), earlier);
    ASSERT_TRUE(undone.reverse);
    // Reverting the reverse record is the redo, so it has to bring back exactly the bytes read
    // into ours.
    const auto redone = revertFileChange(*undone.reverse);
    ASSERT_EQ(redone.outcome, RevertOutcome::Reverted) << redone.message;
    EXPECT_EQ(readBytes(file), ours);
}

TEST_F(FileChangeTest, AFileChangedSinceIsLeftAlone) {
    const auto file = folder.write("a.sng", "#Title=Ours\r\n---\r\n");
    const auto change = recordFileChange(file, std::string(earlier), file);
    ASSERT_TRUE(change);
    // Same size, another content: only the hash tells.
    writeBytes(file, "#Title=Them\r\n---\r\n");
    // Sets the modification time back to the recorded one. Otherwise a differing time could reveal
    // the change and the content comparison would go untested.
    fs::last_write_time(file,
                        fs::file_time_type(std::chrono::nanoseconds(change->afterStamp.modified)));

    const auto result = revertFileChange(*change);
    EXPECT_EQ(result.outcome, RevertOutcome::ChangedSince);
    EXPECT_NE(result.message.find("a.sng"), std::string::npos);
    EXPECT_EQ(readBytes(file), "#Title=Them\r\n---\r\n");
    EXPECT_FALSE(result.reverse);
}

TEST_F(FileChangeTest, AFileGoneSinceIsLeftAlone) {
    const auto file = folder.write("a.sng", "#Title=Ours\r\n---\r\n");
    const auto change = recordFileChange(file, std::string(earlier), file);
    ASSERT_TRUE(change);
    fs::remove(file);
    // A missing file counts as changed since, and the revert must not create it again from the
    // earlier bytes.
    EXPECT_EQ(revertFileChange(*change).outcome, RevertOutcome::ChangedSince);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(FileChangeTest, ARenameIsUndoneWithItsBytes) {
    const auto before = folder.write("Old.sng", earlier);
    const auto after = folder.path() / "New.sng";
    fs::rename(before, after);
    writeBytes(after, "#Title=New\r\n---\r\nBefiehl du deine Wege\r\n");
    // The change covers a new name and new content at once, so the undo has to move the file back
    // and restore its bytes.
    const auto change = recordFileChange(before, std::string(earlier), after);
    ASSERT_TRUE(change);

    const auto result = revertFileChange(*change);
    ASSERT_EQ(result.outcome, RevertOutcome::Reverted) << result.message;
    EXPECT_FALSE(fs::exists(after));
    EXPECT_EQ(readBytes(before), earlier);
    ASSERT_TRUE(result.reverse);
    // The reverse record has the two paths swapped, since redoing leads from the old name to the
    // new one.
    EXPECT_EQ(result.reverse->before, after);
    EXPECT_EQ(result.reverse->after, before);
}

TEST_F(FileChangeTest, AMoveIsUndoneNeverOverAnotherFile) {
    const auto before = folder.write("a.sng", earlier);
    fs::create_directories(folder.path() / "sub");
    const auto after = folder.path() / "sub" / "a.sng";
    fs::rename(before, after);
    // A pure move passes no earlier bytes, so the undo only has to bring the file back to its old
    // place.
    const auto change = recordFileChange(before, std::nullopt, after);
    ASSERT_TRUE(change);
    // Another song took the old place meanwhile.
    writeBytes(before, "#Title=Another\r\n---\r\n");

    const auto result = revertFileChange(*change);
    EXPECT_EQ(result.outcome, RevertOutcome::Failed);
    EXPECT_EQ(readBytes(before), "#Title=Another\r\n---\r\n");
    EXPECT_EQ(readBytes(after), earlier);

    // The failed attempt left the moved file untouched, so the same record still matches and works
    // once the old place is free.
    fs::remove(before);
    EXPECT_EQ(revertFileChange(*change).outcome, RevertOutcome::Reverted);
    EXPECT_EQ(readBytes(before), earlier);
}

// The plan's write, its guard and its undo on real files.
TEST_F(FileChangeTest, PlannedSongIsWrittenWithItsLyricsAndTakenBack) {
    const auto file = folder.write("a.sng", earlier);
    SongCatalogue data;
    data.loadSongs(folder.text());
    // The folder holds one song, which makes row 0 the only row and ties the plan to this file.
    ASSERT_EQ(data.songs().rowCount(), 1);
    const std::vector<int> rows{0};
    auto plan = planBulkEdit(data.songs(), rows, SongColumn::Author,
                             SongValue{std::u16string(u"Paul Gerhardt")});
    ASSERT_EQ(plan.writes.size(), 1u);

    const auto result = writePlannedSong(data, data.songs().row(0), plan.writes[0].song);
    ASSERT_EQ(result.outcome, SongWriteOutcome::Written) << result.message;
    const std::string written = readBytes(file);
    EXPECT_NE(written.find("#Author=Paul Gerhardt"), std::string::npos);
    // The author changed, so the check written as c in the earlier bytes must be gone from the
    // header.
    EXPECT_EQ(written.find("#SongQA=c"), std::string::npos);
    EXPECT_NE(written.find("---\r\nBefiehl du deine Wege\r\n"), std::string::npos);

    ASSERT_TRUE(result.change);
    EXPECT_EQ(revertFileChange(*result.change).outcome, RevertOutcome::Reverted);
    EXPECT_EQ(readBytes(file), earlier);
}

TEST_F(FileChangeTest, PlannedSongWhoseHeaderChangedSinceIsRefused) {
    const auto file = folder.write("a.sng", earlier);
    SongCatalogue data;
    data.loadSongs(folder.text());
    const std::vector<int> rows{0};
    // The plan is made from the header as loaded. The file is replaced only afterwards, so writing
    // the plan would lose the other author.
    auto plan = planBulkEdit(data.songs(), rows, SongColumn::CCLI, SongValue{std::u16string(u"1")});
    const std::string theirs = "#Title=Befiehl du deine Wege\r\n#Author=Someone\r\n---\r\n";
    writeBytes(file, theirs);

    const auto result = writePlannedSong(data, data.songs().row(0), plan.writes[0].song);
    EXPECT_EQ(result.outcome, SongWriteOutcome::ChangedSince);
    EXPECT_EQ(readBytes(file), theirs);
}

} // namespace
