/*
 * Checks the path from a column list to a finished report: names are parsed into columns, each
 * record field becomes a typed cell, and the cells are gathered into rows under captions. Cells
 * hold text, a flag, a number or nothing, and later comparisons rely on that kind.
 */
#include "core/output/song_report.h"

#include <gtest/gtest.h>

namespace melovia::output {
namespace {

using catalogue::SongColumn;

// One bad name refuses the whole list. An unknown name such as Tonart is handed back, while an
// empty field or an empty list leaves the name empty.
TEST(SongReport, ColumnListsNameFieldsIgnoringCase) {
    struct Case {
        std::string list;
        std::optional<std::vector<SongColumn>> columns;
        std::string unknown;
    };
    const std::vector<Case> cases{
        {"Title", std::vector{SongColumn::Title}, ""},
        {"musik,title,HASCHORDS",
         std::vector{SongColumn::Musik, SongColumn::Title, SongColumn::HasChords}, ""},
        {"Title,Tonart", std::nullopt, "Tonart"},
        {"Title,,Key", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        // Starts with a marker text, so a refusal that forgets to set the name is noticed.
        std::string unknown = "unset";
        EXPECT_EQ(parseColumnList(c.list, unknown), c.columns) << c.list;
        if (!c.columns) {
            EXPECT_EQ(unknown, c.unknown) << c.list;
        }
    }
}

TEST(SongReport, CellsKeepTheKindOfTheirColumn) {
    catalogue::SongRecord record;
    record.setText(SongColumn::Title, u"Stille Nacht");
    record.setHasChords(true);
    record.setQualityCheck(SongColumn::SongQAText, catalogue::qaCheckedHigher);
    record.setScheduleIndex(3);
    EXPECT_EQ(reportCell(record, SongColumn::Title), ReportCell(std::u16string(u"Stille Nacht")));
    EXPECT_EQ(reportCell(record, SongColumn::HasChords), ReportCell(true));
    EXPECT_EQ(reportCell(record, SongColumn::SongQAText), ReportCell(2.0));
    EXPECT_EQ(reportCell(record, SongColumn::AblaufplanIndex), ReportCell(3.0));
    // A language count that was never set gives an empty cell, not 0. Once set to 2 it becomes the
    // number 2.0.
    EXPECT_EQ(reportCell(record, SongColumn::LangCount), ReportCell(std::monostate{}));
    record.setLangCount(2);
    EXPECT_EQ(reportCell(record, SongColumn::LangCount), ReportCell(2.0));
}

TEST(SongReport, RowsFollowTheGivenOrderUnderTheCaptions) {
    catalogue::SongRecord a;
    a.setText(SongColumn::Title, u"B");
    catalogue::SongRecord b;
    b.setText(SongColumn::Title, u"A");
    // The records are passed as B, then A, and must stay so: the report doesn't sort.
    const ReportTable table = buildSongReport({&a, &b}, {{SongColumn::Title, u"Titel"}});
    EXPECT_EQ(table.headers, std::vector<std::u16string>{u"Titel"});
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0][0], ReportCell(std::u16string(u"B")));
    EXPECT_EQ(table.rows[1][0], ReportCell(std::u16string(u"A")));
}

TEST(SongReport, PrintColumnsAreTheWindowsOwn) {
    EXPECT_EQ(fixedPrintColumns(), (std::vector{SongColumn::Title, SongColumn::Key,
                                                SongColumn::Author, SongColumn::Musik}));
}

} // namespace
} // namespace melovia::output
