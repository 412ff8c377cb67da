#include "core/catalogue/user_edit.h"

#include <gtest/gtest.h>

namespace melovia::catalogue {
namespace {

// The loop covers the whole column range, so a newly added column is expected to be settable until
// it joins the derived list here.
TEST(UserEdit, DerivedColumnsAndTheScheduleIndexAreNotSettable) {
    for (int index = 0; index < songColumnCount; ++index) {
        const SongColumn column = columnAt(index);
        const bool derived = column == SongColumn::AbsoluteFileName ||
                             column == SongColumn::Folder || column == SongColumn::HasChords ||
                             column == SongColumn::AblaufplanIndex;
        EXPECT_EQ(isUserSettable(column), !derived) << columnName(column);
    }
}

TEST(UserEdit, AnEmptiedCellStoresNoCountAnUncheckedCheckOrEmptyText) {
    EXPECT_EQ(emptyValue(SongColumn::LangCount), SongValue{});
    EXPECT_EQ(emptyValue(SongColumn::SongQAText), SongValue{qaNotChecked});
    EXPECT_EQ(emptyValue(SongColumn::Comment), SongValue{std::u16string()});
}

SongRecord checkedSong() {
    SongRecord record;
    record.setText(SongColumn::Title, u"Großer Gott");
    record.setQualityCheck(SongColumn::SongQACopyright, 2);
    return record;
}

TEST(UserEdit, ACopyrightTextChangeUnchecksTheCopyrightUnlessSetToo) {
    struct Case {
        const char* name;
        std::vector<FieldEdit> edits;
        std::vector<FieldEdit> stored;
    };
    // A changed title yields two stored edits, the title first and the reset check after it. An
    // edit equal to the record yields none. A check given by the user stands wherever it is in the
    // list, so no reset is added.
    const std::vector<Case> cases{
        {"title changed",
         {{SongColumn::Title, u"Großer Gott!"}},
         {{SongColumn::Title, u"Großer Gott!"}, {SongColumn::SongQACopyright, qaNotChecked}}},
        {"title as it was", {{SongColumn::Title, u"Großer Gott"}}, {}},
        {"key changed", {{SongColumn::Key, u"F"}}, {{SongColumn::Key, u"F"}}},
        {"check set after the title",
         {{SongColumn::Author, u"Ignaz Franz"}, {SongColumn::SongQACopyright, 1}},
         {{SongColumn::Author, u"Ignaz Franz"}, {SongColumn::SongQACopyright, 1}}},
        {"check set before the title",
         {{SongColumn::SongQACopyright, 1}, {SongColumn::Rights, u"frei"}},
         {{SongColumn::SongQACopyright, 1}, {SongColumn::Rights, u"frei"}}},
    };
    for (const Case& c : cases) {
        const auto stored = storedChanges(checkedSong(), c.edits);
        // Must stop the test on a mismatch, since the loop below indexes c.stored by the size of
        // stored.
        ASSERT_EQ(stored.size(), c.stored.size()) << c.name;
        for (std::size_t i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(stored[i].column, c.stored[i].column) << c.name;
            EXPECT_EQ(stored[i].value, c.stored[i].value) << c.name;
        }
    }
}

} // namespace
} // namespace melovia::catalogue
