/*
 * Pins the columns that fresh settings show and the captions they store as hidden. The first test
 * asks defaultShownColumns for both language settings and checks contents and order against
 * designedColumnOrder. The second reads hiddenColumns from an untouched PluginSettings, where
 * hidden columns are kept as caption texts.
 */
#include "core/settings/shown_columns.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings/plugin_settings.h"

namespace melovia::settings {
namespace {

bool shows(const std::vector<SongColumn>& columns, SongColumn column) {
    return std::find(columns.begin(), columns.end(), column) != columns.end();
}

TEST(ShownColumns, FreshSettingsHideTheGermanCaptionsAndThePublisher) {
    const auto german = defaultShownColumns(true);
    const auto english = defaultShownColumns(false);
    EXPECT_EQ(german.size(), 24u);
    EXPECT_EQ(english.size(), 27u);
    // These three columns account for the difference in size: 27 - 3 = 24.
    for (const SongColumn hidden :
         {SongColumn::TitleLang2, SongColumn::TitleLang3, SongColumn::TitleLang4}) {
        EXPECT_FALSE(shows(german, hidden));
        EXPECT_TRUE(shows(english, hidden)); // its English caption is not in the list
    }
    for (const auto* columns : {&german, &english}) {
        EXPECT_EQ(columns->front(), SongColumn::Title);
        EXPECT_FALSE(shows(*columns, SongColumn::SongQAPublisher));
        EXPECT_TRUE(shows(*columns, SongColumn::AblaufplanIndex));
        EXPECT_TRUE(shows(*columns, SongColumn::Folder));
        EXPECT_TRUE(shows(*columns, SongColumn::AddCopyrightInfo));
        EXPECT_TRUE(std::is_sorted(columns->begin(), columns->end(), [](auto a, auto b) {
            // A column missing from designedColumnOrder gets the position past its last entry, so
            // it breaks the sort if a designed column follows it.
            const auto position = [](SongColumn c) {
                return std::find(designedColumnOrder.begin(), designedColumnOrder.end(), c) -
                       designedColumnOrder.begin();
            };
            return position(a) < position(b);
        }));
    }
}

TEST(ShownColumns, NewSettingsStoreTheCaptionsOfTheInitiallyHiddenColumns) {
    const PluginSettings fresh;
    EXPECT_EQ(fresh.hiddenColumns().strings(),
              (std::vector<std::u16string>{u"Titel #2", u"Titel #3", u"Titel #4"}));
}

} // namespace
} // namespace melovia::settings
