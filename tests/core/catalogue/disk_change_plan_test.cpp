/*
 * Feeds small batches of folder-watch events to planDiskChanges and compares the resulting lists
 * of files and folders to remove, read or scan. The events carry paths relative to the base
 * folder, while the plan holds them joined to it. The table of cases settles what a batch comes to
 * when it names one path several times; the separate tests cover lost events, the joining of paths
 * and the empty batch.
 */
#include "core/catalogue/disk_change_plan.h"

#include <gtest/gtest.h>

namespace melovia::catalogue {
namespace {

using Kind = DiskEventKind;
using Paths = std::vector<std::u16string>;

// The false at the end marks the path as a file's. folder() passes true, which sends a new path to
// scanFolders instead of readFiles.
DiskEvent file(Kind kind, std::u16string path) {
    return {kind, std::move(path), false};
}
DiskEvent folder(Kind kind, std::u16string path) {
    return {kind, std::move(path), true};
}

// Each list is compared whole and in order, so one left as {} asserts that the plan has nothing of
// that sort.
struct PlanCase {
    const char* name;
    DiskEventBatch batch;
    Paths removeFiles;
    Paths removeFolders;
    Paths readFiles;
    Paths scanFolders;
};

class DiskChangePlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(DiskChangePlanTest, LastStateOfEachPathDecides) {
    const PlanCase& c = GetParam();
    // The path style is an argument, so the expected strings are the same on whatever system runs
    // the tests.
    const DiskChangePlan plan = planDiskChanges(c.batch, u"/songs", PathStyle::Posix);
    EXPECT_EQ(plan.removeFiles, c.removeFiles);
    EXPECT_EQ(plan.removeFolders, c.removeFolders);
    EXPECT_EQ(plan.readFiles, c.readFiles);
    EXPECT_EQ(plan.scanFolders, c.scanFolders);
    EXPECT_FALSE(plan.reloadAll);
}

// A removal is planned even when the batch itself created the path: Created then Removed for
// "A.sng" gives one removeFiles entry and no read. Removed then Created for folder "X" puts it in
// both folder lists, since what was known below it must go and the new content must be scanned.
INSTANTIATE_TEST_SUITE_P(
    Batches, DiskChangePlanTest,
    ::testing::Values(
        PlanCase{"created", {file(Kind::Created, u"A.sng")}, {}, {}, {u"/songs/A.sng"}, {}},
        PlanCase{"writtenManyTimesReadOnce",
                 {file(Kind::Created, u"A.sng"), file(Kind::Changed, u"A.sng"),
                  file(Kind::Changed, u"A.sng")},
                 {},
                 {},
                 {u"/songs/A.sng"},
                 {}},
        PlanCase{"deleted", {file(Kind::Removed, u"Sub/B.SNG")}, {u"/songs/Sub/B.SNG"}, {}, {}, {}},
        PlanCase{"createdThenDeleted",
                 {file(Kind::Created, u"A.sng"), file(Kind::Removed, u"A.sng")},
                 {u"/songs/A.sng"},
                 {},
                 {},
                 {}},
        PlanCase{"renamedInTheTree",
                 {file(Kind::MovedOut, u"Old.sng"), file(Kind::MovedIn, u"New.sng")},
                 {u"/songs/Old.sng"},
                 {},
                 {u"/songs/New.sng"},
                 {}},
        PlanCase{
            "movedOutOfTheTree", {file(Kind::MovedOut, u"A.sng")}, {u"/songs/A.sng"}, {}, {}, {}},
        PlanCase{"folderRenamedWithSongsInside",
                 {folder(Kind::MovedOut, u"Advent"), folder(Kind::MovedIn, u"Weihnachten")},
                 {},
                 {u"/songs/Advent"},
                 {},
                 {u"/songs/Weihnachten"}},
        PlanCase{"folderMovedInThenOut",
                 {folder(Kind::MovedIn, u"X"), folder(Kind::MovedOut, u"X")},
                 {},
                 {u"/songs/X"},
                 {},
                 {}},
        PlanCase{"folderReplaced",
                 {folder(Kind::Removed, u"X"), folder(Kind::Created, u"X")},
                 {},
                 {u"/songs/X"},
                 {},
                 {u"/songs/X"}},
        PlanCase{"otherFilesAndHiddenFoldersIgnored",
                 {file(Kind::Created, u"notes.txt"), file(Kind::Created, u"Song.sng.1.$$$"),
                  file(Kind::Created, u".git/A.sng"), folder(Kind::Created, u".cache"),
                  folder(Kind::Changed, u"Sub")},
                 {},
                 {},
                 {},
                 {}}),
    [](const ::testing::TestParamInfo<PlanCase>& param) { return std::string(param.param.name); });

// An overflow event has no path and stands for events that were lost, so the usable event beside
// it cannot make the plan complete.
TEST(DiskChangePlan, LostEventsAskForAFullReload) {
    const DiskChangePlan plan = planDiskChanges(
        {file(Kind::Created, u"A.sng"), {Kind::Overflow, u"", false}}, u"/songs", PathStyle::Posix);
    EXPECT_TRUE(plan.reloadAll);
}

// The base already ends in a backslash, so joining must not give "C:\Lieder\\Sub\A.sng".
TEST(DiskChangePlan, BaseFolderWithFinalDelimiterGetsNoSecondOne) {
    const DiskChangePlan plan =
        planDiskChanges({file(Kind::Created, u"Sub\\A.sng")}, u"C:\\Lieder\\", PathStyle::Windows);
    EXPECT_EQ(plan.readFiles, Paths{u"C:\\Lieder\\Sub\\A.sng"});
}

TEST(DiskChangePlan, AnEmptyBatchPlansNothing) {
    EXPECT_TRUE(planDiskChanges({}, u"/songs", PathStyle::Posix).empty());
}

} // namespace
} // namespace melovia::catalogue
