/*
 * Checks the column descriptions and the record that stores one value per column. Text, numbers
 * and flags can be set through typed setters or the general setValue, and both routes must agree
 * on which kind a column takes. Storing text does not shorten it: that happens in cutToWidths,
 * which takes its limits from the kind of table the record is meant for.
 */
#include "core/catalogue/song_record.h"

#include <gtest/gtest.h>

using namespace melovia::catalogue;

// A width of 0 means unlimited, not empty. The fixed count and index make an inserted or reordered
// column show up here, and an unknown name gives no column instead of an error.
TEST(SongColumns, ThirtyInTableOrderWithBothWidths) {
    ASSERT_EQ(songColumnCount, 30);
    EXPECT_EQ(columnInfo(SongColumn::AbsoluteFileName).name, "AbsoluteFileName");
    EXPECT_EQ(columnInfo(SongColumn::Musik).name, "Musik");
    EXPECT_EQ(columnInfo(SongColumn::AblaufplanIndex).name, "AblaufplanIndex");
    EXPECT_EQ(columnIndex(SongColumn::HasChords), 17);
    EXPECT_EQ(columnWidth(SongColumn::Folder, SongTableKind::Schedule), 0); // paths are never cut
    EXPECT_EQ(columnWidth(SongColumn::ChurchSongID, SongTableKind::Schedule), 40);
    EXPECT_EQ(columnWidth(SongColumn::Comment, SongTableKind::Catalogue), 0);
    EXPECT_TRUE(columnInfo(SongColumn::Folder).readOnly);
    EXPECT_EQ(columnByName("SongQASongID"), SongColumn::SongQASongID);
    EXPECT_EQ(columnByName("RecId"), std::nullopt);
}

TEST(SongRecord, TextColumnsAreIndependent) {
    SongRecord record;
    record.setText(SongColumn::TitleLang4, u"four");
    record.setText(SongColumn::Title, u"Title");
    record.setText(SongColumn::AbsoluteFileName, u"/a/b.sng");
    // Replaces a longer title after other columns were filled, to show that a change in length
    // leaves their text intact.
    record.setText(SongColumn::Title, u"T");
    EXPECT_EQ(record.text(SongColumn::AbsoluteFileName), u"/a/b.sng");
    EXPECT_EQ(record.text(SongColumn::Title), u"T");
    EXPECT_EQ(record.text(SongColumn::TitleLang4), u"four");
    EXPECT_EQ(record.text(SongColumn::Comment), u"");
    // Reading a number column as text gives an empty string, although writing text to it throws.
    EXPECT_EQ(record.text(SongColumn::LangCount), u"");
}

// The default SongValue stands for null. LangCount is the one checked here that starts with it;
// the flag, the quality check and the title start as false, 0 and empty text.
TEST(SongRecord, StartsEmptyWithNullLangCount) {
    const SongRecord record;
    EXPECT_EQ(record.value(SongColumn::LangCount), SongValue{});
    EXPECT_EQ(record.value(SongColumn::HasChords), SongValue{false});
    EXPECT_EQ(record.value(SongColumn::SongQAText), SongValue{std::int32_t{0}});
    EXPECT_EQ(record.value(SongColumn::Title), SongValue{std::u16string()});
}

// The value's type must match the column exactly, so even the integer 1 is refused for a flag. A
// number that is too high for a quality check is accepted and lowered to qaCheckedHigher instead.
TEST(SongRecord, ValuesOfEveryKind) {
    SongRecord record;
    record.setValue(SongColumn::LangCount, std::int32_t{2});
    record.setValue(SongColumn::HasChords, true);
    record.setValue(SongColumn::SongQALayout, std::int32_t{7}); // clamped
    record.setValue(SongColumn::Comment, std::u16string(u"line 1\r\nline 2"));
    EXPECT_EQ(record.langCount(), 2);
    EXPECT_TRUE(record.hasChords());
    EXPECT_EQ(record.qualityCheck(SongColumn::SongQALayout), qaCheckedHigher);
    EXPECT_EQ(record.text(SongColumn::Comment), u"line 1\r\nline 2");
    // A null value puts LangCount back to its unset state.
    record.setValue(SongColumn::LangCount, SongValue{});
    EXPECT_EQ(record.langCount(), std::nullopt);
    EXPECT_THROW(record.setValue(SongColumn::Title, true), std::invalid_argument);
    EXPECT_THROW(record.setValue(SongColumn::HasChords, std::int32_t{1}), std::invalid_argument);
    EXPECT_THROW(record.setText(SongColumn::LangCount, u"1"), std::invalid_argument);
}

// The length stored at first, then the lengths expected after cutting for each kind of table.
struct WidthCase {
    SongColumn column;
    std::size_t length;
    std::size_t catalogue;
    std::size_t schedule;
};

TEST(SongRecord, CutsLongTextToTheTablesWidths) {
    const WidthCase cases[] = {
        {SongColumn::Title, 300, 255, 100},
        {SongColumn::Key, 25, 20, 20},
        {SongColumn::Folder, 300, 300, 300},
        {SongColumn::CCLI, 15, 15, 15},
        {SongColumn::AbsoluteFileName, 4000, 4000, 4000},
        {SongColumn::FileName, 300, 300, 300},
        {SongColumn::Comment, 5000, 5000, 5000},
        {SongColumn::AddCopyrightInfo, 300, 300, 300},
    };
    for (const auto& c : cases) {
        SongRecord record;
        record.setText(c.column, std::u16string(c.length, u'x'));
        // A second text column shows that shortening one text does not damage another.
        record.setText(SongColumn::TitleLang4, u"tail");
        // Each kind of table cuts its own copy, since cutting for one would otherwise shorten the
        // input of the other.
        SongRecord catalogue = record;
        catalogue.cutToWidths(SongTableKind::Catalogue);
        SongRecord schedule = record;
        schedule.cutToWidths(SongTableKind::Schedule);
        const auto name = columnInfo(c.column).name;
        EXPECT_EQ(catalogue.text(c.column).size(), c.catalogue) << name;
        EXPECT_EQ(schedule.text(c.column).size(), c.schedule) << name;
        EXPECT_EQ(schedule.text(SongColumn::TitleLang4), u"tail") << name;
    }
}

// The emoji takes two UTF-16 units. In Key they are units 20 and 21, so a plain cut at 20 would
// keep half of the pair; the text ends at 19 instead. Title has 254 + 2 = 256 units against a
// limit of 255 and ends at 254 for the same reason.
TEST(SongRecord, CutNeverSplitsACharacterOutsideTheBmp) {
    SongRecord record;
    const std::u16string emoji = u"\U0001F600";
    record.setText(SongColumn::Key, std::u16string(19, u'x') + emoji + u"y"); // Key holds 20
    record.setText(SongColumn::Title, std::u16string(254, u'x') + emoji);     // Title holds 255
    record.cutToWidths(SongTableKind::Catalogue);
    EXPECT_EQ(record.text(SongColumn::Key), std::u16string(19, u'x'));
    EXPECT_EQ(record.text(SongColumn::Title), std::u16string(254, u'x'));
}
