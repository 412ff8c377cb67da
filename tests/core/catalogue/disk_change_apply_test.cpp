/*
 * Applies hand-written change plans to a loaded catalogue and compares its rows with what the plan
 * should have done. Each test first changes real files in a temporary folder, then names those
 * changes in a DiskChangePlan, and apply brings the catalogue up to date. No folder is watched
 * here, so a change on disk that the plan does not name stays unseen.
 */
#include "core/catalogue/disk_change_apply.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/catalogue/temp_song_folder.h"

namespace melovia::catalogue {
namespace {

namespace fs = std::filesystem;
using testing::TempSongFolder;

std::string song(const std::string& title) {
    return "#Title=" + title + "\r\n---\r\nLine\r\n";
}

class DiskChangeApplyTest : public ::testing::Test {
protected:
    // The songs must be on disk before loadSongs reads the folder. If the three titles are not as
    // expected, the assertion fails and the test body does not run.
    void SetUp() override {
        folder_.write("A.sng", song("Alpha"));
        folder_.write("Advent/B.sng", song("Beta"));
        folder_.write("Advent/C.sng", song("Gamma"));
        catalogue_.loadSongs(folder_.text());
        ASSERT_EQ(titles(), (std::vector<std::u16string>{u"Alpha", u"Beta", u"Gamma"}));
    }

    // Titles in row order, so a comparison checks the sorting along with the content.
    std::vector<std::u16string> titles() const {
        std::vector<std::u16string> result;
        for (int row = 0; row < catalogue_.songs().rowCount(); ++row) {
            result.emplace_back(catalogue_.songs().row(row).text(SongColumn::Title));
        }
        return result;
    }

    // Without a second argument no function is passed that could call a file already current.
    DiskChangeOutcome apply(const DiskChangePlan& plan, const AlreadyCurrent& current = {}) {
        return applyDiskChanges(catalogue_, plan, current);
    }

    // Plans name files by full path. make_preferred turns "/" into the platform's separator, so
    // "Advent/C.sng" has the form of a native path.
    std::u16string absolute(const std::string& relative) const {
        return (folder_.path() / fs::path(relative).make_preferred()).u16string();
    }

    TempSongFolder folder_;
    SongCatalogue catalogue_;
};

TEST_F(DiskChangeApplyTest, AddedChangedAndRemovedSongsShowInOneReset) {
    folder_.write("D.sng", song("Delta"));
    folder_.write("A.sng", song("Aleph"));
    fs::remove(folder_.path() / "Advent/C.sng");
    DiskChangePlan plan;
    plan.readFiles = {absolute("A.sng"), absolute("D.sng")};
    plan.removeFiles = {absolute("Advent/C.sng")};
    const DiskChangeOutcome outcome = apply(plan);
    EXPECT_EQ(titles(), (std::vector<std::u16string>{u"Aleph", u"Beta", u"Delta"}));
    // A changed song counts on both sides: the old row of A.sng and C.sng are removed, the new row
    // of A.sng and D.sng are added, so three rows remain.
    EXPECT_EQ(outcome.rowsRemoved, 2);
    EXPECT_EQ(outcome.rowsAdded, 2);
    EXPECT_TRUE(outcome.skipped.empty());
}

TEST_F(DiskChangeApplyTest, ARenamedFolderTakesItsSongsAlong) {
    fs::rename(folder_.path() / "Advent", folder_.path() / "Weihnachten");
    DiskChangePlan plan;
    // A rename reaches the plan as two steps, the old folder removed and the new one scanned.
    plan.removeFolders = {absolute("Advent")};
    plan.scanFolders = {absolute("Weihnachten")};
    apply(plan);
    ASSERT_EQ(catalogue_.songs().rowCount(), 3);
    const SongRecord& beta = catalogue_.songs().row(1);
    EXPECT_EQ(beta.text(SongColumn::AbsoluteFileName), absolute("Weihnachten/B.sng"));
    // The folder column starts with the delimiter of the catalogue's path style, followed by the
    // path below the song folder.
    EXPECT_EQ(beta.text(SongColumn::Folder),
              std::u16string(1, pathDelimiter(catalogue_.pathStyle())) + u"Weihnachten");
}

TEST_F(DiskChangeApplyTest, AnUnreadableNewSongIsListedAndAVanishedOneIsNot) {
    // "three" is not a number, so the header cannot be read. Passing.sng is never written and
    // stands for a file that was gone before it could be read.
    folder_.write("Bad.sng", "#LangCount=three\r\n---\r\n");
    DiskChangePlan plan;
    plan.readFiles = {absolute("Bad.sng"), absolute("Passing.sng")};
    const DiskChangeOutcome outcome = apply(plan);
    ASSERT_EQ(outcome.skipped.size(), 1u);
    EXPECT_EQ(outcome.skipped[0].fileName, absolute("Bad.sng"));
    EXPECT_EQ(catalogue_.songs().rowCount(), 3);
}

TEST_F(DiskChangeApplyTest, OwnWritesAreNotReadAgain) {
    folder_.write("A.sng", song("Written by someone else"));
    DiskChangePlan plan;
    plan.readFiles = {absolute("A.sng")};
    // The function calls every file current, so A.sng is not read and its row keeps "Alpha"
    // although the disk says otherwise.
    apply(plan, [](std::u16string_view) { return true; });
    EXPECT_EQ(titles(), (std::vector<std::u16string>{u"Alpha", u"Beta", u"Gamma"}));
}

TEST_F(DiskChangeApplyTest, TheRowInEditingKeepsTheUsersValues) {
    SongTable& table = catalogue_.songs();
    // Row 0 is Alpha. The typed title is in the edit buffer only, so titles() goes on showing the
    // stored value.
    table.edit(0);
    table.setEditValue(SongColumn::Title, std::u16string(u"Typed"));
    folder_.write("A.sng", song("Outside"));
    fs::remove(folder_.path() / "Advent/B.sng");
    DiskChangePlan plan;
    plan.readFiles = {absolute("A.sng")};
    plan.removeFiles = {absolute("Advent/B.sng")};
    apply(plan);
    ASSERT_TRUE(table.isEditing());
    EXPECT_EQ(table.editBuffer().text(SongColumn::Title), u"Typed");
    // The row in editing takes neither "Outside" nor "Typed", while the removal of Beta in the
    // same plan still goes through.
    EXPECT_EQ(titles(), (std::vector<std::u16string>{u"Alpha", u"Gamma"}));
}

TEST_F(DiskChangeApplyTest, LostEventsChangeNothingAndAskForAReload) {
    DiskChangePlan plan;
    plan.reloadAll = true;
    // A removal is added to show that reloadAll overrides the rest of the plan: all three rows
    // stay.
    plan.removeFiles = {absolute("A.sng")};
    EXPECT_TRUE(apply(plan).reloadNeeded);
    EXPECT_EQ(catalogue_.songs().rowCount(), 3);
}

} // namespace
} // namespace melovia::catalogue
