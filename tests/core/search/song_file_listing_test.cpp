// The index's listing of song files sees exactly the files the scan loads: linked folders
// are followed and each real folder is entered once, hidden folders are skipped.

#include "core/catalogue/song_catalogue.h"
#include "core/catalogue/temp_song_folder.h"
#include "core/search/song_file_listing.h"
#include "core/text/unicode_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace melovia::search {
namespace {

using catalogue::testing::TempSongFolder;
namespace fs = std::filesystem;

// Keeps the order of the listing, which is why callers that compare it with the scan sort first.
std::vector<std::string> listed(const std::string& folder) {
    std::vector<std::string> paths;
    for (const SongFileStamp& file : listSongFiles(folder)) {
        paths.push_back(file.path);
    }
    return paths;
}

// Loads the folder into a fresh catalogue and takes the file names from its rows, as the measure
// for listed().
std::vector<std::string> scanned(const std::string& folder) {
    catalogue::SongCatalogue data;
    data.loadSongs(text::utf8ToUtf16(folder));
    std::vector<std::string> paths;
    for (int row = 0; row < data.songs().rowCount(); ++row) {
        paths.push_back(
            text::utf16ToUtf8(data.songs().row(row).text(catalogue::SongColumn::AbsoluteFileName)));
    }
    return paths;
}

TEST(SongFileListingTest, ListsWhatTheScanLoadsThroughLinkedFolders) {
    TempSongFolder songs;
    TempSongFolder elsewhere;
    songs.write("a.sng", "#Title=a");
    songs.write("Sub/b.SNG", "#Title=b");
    songs.write(".hidden/c.sng", "#Title=c");
    songs.write("notes.txt", "x");
    elsewhere.write("d.sng", "#Title=d");
    try {
        // Sub can now be reached under two names, and Sub/up leads back to the top, so a walk that
        // did not remember the folders it had entered would go round in circles.
        fs::create_directory_symlink(songs.path() / "Sub", songs.path() / "Sub again");
        fs::create_directory_symlink(songs.path(), songs.path() / "Sub/up");
        fs::create_directory_symlink(elsewhere.path(), songs.path() / "Linked");
    } catch (const fs::filesystem_error&) {
        // Creating links can need special rights or may not be supported, which says nothing about
        // the listing.
        GTEST_SKIP() << "no folder links here";
    }
    const std::string folder = text::utf16ToUtf8(songs.text());
    std::vector<std::string> paths = listed(folder);
    std::vector<std::string> scan = scanned(folder);
    std::sort(paths.begin(), paths.end()); // the catalogue keeps its own order
    std::sort(scan.begin(), scan.end());
    // Compares full paths, so both walks must also agree on whether b.SNG is reached through Sub
    // or through Sub again.
    EXPECT_EQ(paths, scan);
    EXPECT_EQ(paths.size(), 3u); // a, b once, and d through the link
    const auto delimiter =
        static_cast<char>(catalogue::pathDelimiter(catalogue::nativePathStyle()));
    // The song is listed under the path through the link, not under its real place in the other
    // folder.
    const std::string linked = folder + delimiter + "Linked" + delimiter + "d.sng";
    EXPECT_NE(std::find(paths.begin(), paths.end(), linked), paths.end());
}

TEST(SongFileListingTest, AMissingFolderListsNothing) {
    TempSongFolder songs;
    EXPECT_TRUE(listed(text::utf16ToUtf8(songs.text()) + "/gone").empty());
    EXPECT_TRUE(listed("").empty());
}

} // namespace
} // namespace melovia::search
