/*
 * Checks which schedule entries count as songs and how appendScheduleSongs turns them into rows of
 * the catalogue's schedule table. The fixture writes song files to a temporary folder, names them
 * in a ScheduleItems, and then reads titles and folders back from the rows. Entries that are not
 * songs give no row, and a song that cannot be found gives a message instead, so row numbers can
 * differ from item numbers.
 */
#include "core/schedule/schedule_songs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/catalogue/song_catalogue.h"
#include "core/catalogue/song_file_error.h"
#include "core/catalogue/temp_song_folder.h"
#include "core/schedule/schedule_items.h"

namespace melovia::schedule {
namespace {

using catalogue::SongColumn;
using environment::PathStyle;

TEST(ScheduleSongs, SongEntriesAreTheirExtensionInAnyCase) {
    struct Case {
        std::u16string_view name;
        PathStyle style;
        bool song;
    };
    // Just the part behind the last delimiter is looked at, so the dot in Lieder.sng/readme
    // belongs to a folder and does not count. In Windows style both slashes separate, and a drive
    // letter may stand directly before the name.
    const Case cases[] = {
        {u"Lieder/Amazing Grace.sng", PathStyle::Posix, true},
        {u"C:\\Lieder\\GROSS.SNG", PathStyle::Windows, true},
        {u"Notes.txt", PathStyle::Posix, false},
        {u"Lieder.sng/readme", PathStyle::Posix, false},
        {u"Lieder.sng\\readme", PathStyle::Windows, false},
        {u"Lieder.sng/readme", PathStyle::Windows, false},
        {u"D:song.sng", PathStyle::Windows, true},
        {u"", PathStyle::Posix, false},
    };
    for (const Case& c : cases) {
        // The names are plain ASCII, so copying them unit by unit into a narrow string loses
        // nothing in the message.
        EXPECT_EQ(isSongEntry(c.name, c.style), c.song)
            << std::string(c.name.begin(), c.name.end());
    }
}

class ScheduleSongsTest : public ::testing::Test {
protected:
    // Sets the file name alone, as the entry would stand in a schedule: relative to the base
    // folder or absolute.
    void add(const std::u16string& fileName) { items.addItem().fileName = fileName; }
    std::u16string folderOfRow(int row) const {
        return std::u16string(data.schedule().row(row).text(SongColumn::Folder));
    }

    catalogue::testing::TempSongFolder root;
    catalogue::SongCatalogue data{text::defaultAnsiCodePage(), PathStyle::Posix};
    ScheduleItems items;
};

TEST_F(ScheduleSongsTest, SongsComeInScheduleOrderAndOutsideOnesHaveNoFolder) {
    if (std::filesystem::path::preferred_separator != '/') {
        GTEST_SKIP() << "the fixture names its songs as POSIX paths";
    }
    root.write("Songs/Deutsch/a.sng", "#Title=A\n---\n");
    root.write("Songs/b.sng", "#Title=B\n---\n");
    root.write("Other/c.sng", "#Title=C\n---\n");
    // A sibling whose name begins with the base folder's is outside it too.
    root.write("Songs2/d.sng", "#Title=D\n---\n");
    const std::u16string base = root.text() + u"/Songs"; // no final delimiter
    add(u"Deutsch/a.sng");
    add(u"notes.txt");
    add(root.text() + u"/Other/c.sng");
    add(u"b.sng");
    add(root.text() + u"/Songs2/d.sng");

    appendScheduleSongs(data, items, base, u"/", PathStyle::Posix);

    // Five entries give four rows, as notes.txt is no song. Row 2 has an empty folder although it
    // is inside the base: b.sng lies directly in it. An empty folder therefore does not tell an
    // outside song from one at the top level.
    ASSERT_EQ(data.schedule().rowCount(), 4);
    EXPECT_EQ(data.schedule().row(0).text(SongColumn::Title), u"A");
    EXPECT_EQ(folderOfRow(0), u"/Deutsch");
    EXPECT_EQ(data.schedule().row(1).text(SongColumn::Title), u"C");
    EXPECT_EQ(folderOfRow(1), u"");
    EXPECT_EQ(folderOfRow(2), u"");
    EXPECT_EQ(data.schedule().row(2).text(SongColumn::Title), u"B");
    EXPECT_EQ(folderOfRow(3), u"");
    // The order of the index is checked, not its values, because the skipped notes.txt stands
    // between these two entries.
    EXPECT_LT(std::get<std::int32_t>(data.schedule().row(0).value(SongColumn::AblaufplanIndex)),
              std::get<std::int32_t>(data.schedule().row(1).value(SongColumn::AblaufplanIndex)));
}

TEST_F(ScheduleSongsTest, AMissingSongIsNamedAndTheOthersStillCome) {
    if (std::filesystem::path::preferred_separator != '/') {
        GTEST_SKIP() << "the fixture names its songs as POSIX paths";
    }
    root.write("Songs/a.sng", "#Title=A\n---\n");
    root.write("Songs/b.sng", "#Title=B\n---\n");
    add(u"a.sng");
    add(u"gone.sng");
    add(u"b.sng");
    // Here the base ends with a delimiter, unlike in the test above; relative names must be found
    // either way.
    const std::vector<std::string> unread =
        appendScheduleSongs(data, items, root.text() + u"/Songs/", u"/", PathStyle::Posix);
    // The missing song leaves no empty row: b.sng, the third entry, moves up to row 1.
    ASSERT_EQ(data.schedule().rowCount(), 2);
    EXPECT_EQ(data.schedule().row(0).text(SongColumn::Title), u"A");
    EXPECT_EQ(data.schedule().row(1).text(SongColumn::Title), u"B");
    ASSERT_EQ(unread.size(), 1u);
    EXPECT_NE(unread[0].find("gone.sng"), std::string::npos);
}

} // namespace
} // namespace melovia::schedule
