/*
 * Runs planBulkEdit on a small in-memory table and checks how it sorts the requested rows into
 * songs to write, rows left unchanged and rows refused with a reason. A planned write carries the
 * row number and the whole edited song, so the tests can compare edited and untouched columns with
 * the table. The paths only identify rows; no file is created here.
 */
#include "core/edit/bulk_edit_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace melovia::catalogue;
using namespace melovia::edit;

namespace {

// The title repeats the file name, so each song with a file has its own title and a write that
// carries another row's song is noticed.
SongRecord song(std::u16string_view file, std::u16string_view author, std::int32_t copyrightCheck) {
    SongRecord record;
    record.setText(SongColumn::AbsoluteFileName, file);
    record.setText(SongColumn::Title, file);
    record.setText(SongColumn::Author, author);
    record.setQualityCheck(SongColumn::SongQACopyright, copyrightCheck);
    return record;
}

// Four songs: two by the misspelt author, one already right, one without a file name.
class BulkEditPlanTest : public ::testing::Test {
protected:
    int rowOf(std::u16string_view file) const { return table.findRow(file); }

    void SetUp() override {
        table.append(song(u"/s/a.sng", u"Paul Gerhard", qaChecked));
        table.append(song(u"/s/b.sng", u"Paul Gerhardt", qaChecked));
        table.append(song(u"/s/c.sng", u"P. Gerhardt", qaCheckedHigher));
        table.append(song(u"", u"Paul Gerhard", qaChecked));
    }
    SongTable table{SongTableKind::Catalogue};
};

TEST_F(BulkEditPlanTest, WritesChangedSongsKeepsEqualOnesAndRefusesRowsWithoutFile) {
    const int a = rowOf(u"/s/a.sng");
    const int b = rowOf(u"/s/b.sng");
    const int c = rowOf(u"/s/c.sng");
    const int none = rowOf(u"");
    // Row c is listed twice and 99 lies beyond the four rows. The plan is expected to hold c once
    // and to leave 99 out of all three lists, so neither a duplicate nor a stale row number leads
    // to an extra write.
    const std::vector<int> rows{a, b, c, none, c, 99};
    const auto plan =
        planBulkEdit(table, rows, SongColumn::Author, SongValue{std::u16string(u"Paul Gerhardt")});
    ASSERT_EQ(plan.writes.size(), 2u);
    EXPECT_EQ(plan.writes[0].row, a);
    EXPECT_EQ(plan.writes[1].row, c);
    for (const auto& write : plan.writes) {
        EXPECT_EQ(write.song.text(SongColumn::Author), u"Paul Gerhardt");
        // A changed author means the copyright has to be checked again.
        EXPECT_EQ(write.song.qualityCheck(SongColumn::SongQACopyright), qaNotChecked);
        EXPECT_EQ(write.song.text(SongColumn::Title), table.row(write.row).text(SongColumn::Title));
    }
    EXPECT_EQ(plan.unchanged, std::vector<int>{b});
    ASSERT_EQ(plan.refused.size(), 1u);
    EXPECT_EQ(plan.refused[0].row, none);
    EXPECT_EQ(plan.refused[0].reason, BulkRefusal::NoFile);
}

TEST_F(BulkEditPlanTest, ColumnsOutsideTheCopyrightRuleKeepTheCheck) {
    // The two songs have different authors but neither has a CCLI value, so setting 42 changes
    // both.
    const std::vector<int> rows{rowOf(u"/s/a.sng"), rowOf(u"/s/b.sng")};
    const auto plan = planBulkEdit(table, rows, SongColumn::CCLI, SongValue{std::u16string(u"42")});
    ASSERT_EQ(plan.writes.size(), 2u);
    EXPECT_EQ(plan.writes[0].song.qualityCheck(SongColumn::SongQACopyright), qaChecked);
    EXPECT_EQ(plan.writes[0].song.text(SongColumn::CCLI), u"42");
}

struct RefusedValue {
    const char* name;
    SongColumn column;
    SongValue value;
    BulkRefusal reason;
};

// Takes over the four-song table from the base fixture and adds the parameter, so each refused
// value is tried on a freshly filled table.
class BulkEditRefusalTest : public BulkEditPlanTest,
                            public ::testing::WithParamInterface<RefusedValue> {};

TEST_P(BulkEditRefusalTest, RefusesEverySongWithTheReason) {
    // All three songs have a file name, so NoFile cannot be the cause and the refusal has to come
    // from the column or the value.
    const std::vector<int> rows{rowOf(u"/s/a.sng"), rowOf(u"/s/b.sng"), rowOf(u"/s/c.sng")};
    const auto plan = planBulkEdit(table, rows, GetParam().column, GetParam().value);
    EXPECT_TRUE(plan.writes.empty());
    EXPECT_TRUE(plan.unchanged.empty());
    ASSERT_EQ(plan.refused.size(), 3u);
    for (const auto& refused : plan.refused) {
        EXPECT_EQ(refused.reason, GetParam().reason);
    }
}

// The name of each case becomes the end of the test's name, so it must be unique and hold only
// letters, digits or underscores. TooLong uses 21 characters, which is over the limit for Key.
// FileName has a reason of its own, apart from the columns that cannot be set at all.
INSTANTIATE_TEST_SUITE_P(
    Values, BulkEditRefusalTest,
    ::testing::Values(RefusedValue{"Folder", SongColumn::Folder, std::u16string(u"x"),
                                   BulkRefusal::ColumnNotSettable},
                      RefusedValue{"Path", SongColumn::AbsoluteFileName, std::u16string(u"/x.sng"),
                                   BulkRefusal::ColumnNotSettable},
                      RefusedValue{"FileName", SongColumn::FileName, std::u16string(u"x.sng"),
                                   BulkRefusal::SameFileName},
                      RefusedValue{"LineBreak", SongColumn::Author, std::u16string(u"a\nb"),
                                   BulkRefusal::LineBreak},
                      RefusedValue{"TooLong", SongColumn::Key, std::u16string(21, u'C'),
                                   BulkRefusal::TooLong},
                      RefusedValue{"QualityCheck", SongColumn::SongQAText, std::int32_t{3},
                                   BulkRefusal::OutOfRange}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The counterpart of the LineBreak case above: the same kind of value is refused for Author but
// planned for Comment.
TEST(BulkEditSettable, CommentMayHoldLineBreaks) {
    SongTable table(SongTableKind::Catalogue);
    table.append(song(u"/s/a.sng", u"A", qaChecked));
    const std::vector<int> rows{0};
    const auto plan =
        planBulkEdit(table, rows, SongColumn::Comment, SongValue{std::u16string(u"one\r\ntwo")});
    EXPECT_EQ(plan.writes.size(), 1u);
}

} // namespace
