#include "core/catalogue/file_stamp.h"

#include <gtest/gtest.h>

#include "core/catalogue/temp_song_folder.h"

namespace melovia::catalogue {
namespace {

TEST(FileStamp, ChangesWithTheContentAndIsAbsentForFolders) {
    testing::TempSongFolder folder;
    const auto file = folder.write("A.sng", "one");
    const auto first = readFileStamp(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size, 3u);
    folder.write("A.sng", "three");
    EXPECT_NE(readFileStamp(file), first);
    EXPECT_FALSE(readFileStamp(folder.path()));
    EXPECT_FALSE(readFileStamp(folder.path() / "missing.sng"));
}

TEST(FileStamp, TextFormRoundTripsAndRejectsNonsense) {
    const FileStamp stamp{1234, -1700000000123456789};
    EXPECT_EQ(parseFileStamp(formatFileStamp(stamp)), stamp);
    for (const char* bad : {"", "12", ":5", "12:", "12:x", "a:5", "12:5:6", "-1:5"}) {
        EXPECT_FALSE(parseFileStamp(bad)) << bad;
    }
}

} // namespace
} // namespace melovia::catalogue
