/*
 * Checks the stamp that tells whether a song file has changed since it was last read. One test
 * reads stamps from real files, one takes them through their text form, and one adds the content
 * hash for a change that size and time do not show.
 */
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
    // "three" has five bytes against the three of "one", so the stamps differ by size even if both
    // writes get the same time.
    folder.write("A.sng", "three");
    EXPECT_NE(readFileStamp(file), first);
    EXPECT_FALSE(readFileStamp(folder.path()));
    EXPECT_FALSE(readFileStamp(folder.path() / "missing.sng"));
}

TEST(FileStamp, TextFormRoundTripsAndRejectsNonsense) {
    const FileStamp stamp{1234, -1700000000123456789};
    EXPECT_EQ(parseFileStamp(formatFileStamp(stamp)), stamp);
    FileStamp full{1234, 5};
    full.changed = 6;
    full.contentHash = 0xfedcba9876543210u;
    EXPECT_EQ(formatFileStamp(full), "1234:5:6:fedcba9876543210");
    EXPECT_EQ(parseFileStamp(formatFileStamp(full)), full);
    // Just two or four fields are accepted, so "12:5:6" fails as well. A negative size is refused,
    // though a negative time, as in the first stamp, is valid.
    for (const char* bad :
         {"", "12", ":5", "12:", "12:x", "a:5", "12:5:6", "-1:5", "1:2:3:x", "1:2:3:4:5"}) {
        EXPECT_FALSE(parseFileStamp(bad)) << bad;
    }
}

// A write that keeps size and modification time, as `touch -r` leaves it, still shows.
TEST(FileStamp, ContentStampSeesAChangeThatKeepsSizeAndTime) {
    // Both contents are three bytes long and the old time is put back after the second write,
    // which leaves size and modification time equal.
    testing::TempSongFolder folder;
    const auto file = folder.write("A.sng", "one");
    const auto before = readFileStampWithContent(file);
    ASSERT_TRUE(before && before->contentHash);
    const auto time = std::filesystem::last_write_time(file);
    folder.write("A.sng", "two");
    std::filesystem::last_write_time(file, time);
    const auto after = readFileStampWithContent(file);
    ASSERT_TRUE(after);
    EXPECT_FALSE(stampStillHolds(*before, *after));
    // A stamp that knows only size and time accepts what matches those.
    EXPECT_TRUE(stampStillHolds(FileStamp{before->size, before->modified}, *after));
    EXPECT_TRUE(stampStillHolds(*after, *readFileStampWithContent(file)));
}

} // namespace
} // namespace melovia::catalogue
