// The lyrics index on real files: it follows the folder, reads only what changed and
// rebuilds itself from a damaged or locked database.

#include "core/search/search_folding.h"
#include "index/lyrics_index.h"
#include "index/sqlite_database.h"
#include "platform/file_replace_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string_view>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace melovia::index {
namespace {

namespace fs = std::filesystem;

// Each object owns one folder: made on construction under a random name, so that tests running
// side by side do not meet, and deleted with all its contents on destruction.
class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        path_ = fs::temp_directory_path() /
                ("melovia-index-test-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(path_);
    }
    // The error_code overload reports a failed removal instead of throwing; an exception leaving a
    // destructor would end the whole test program.
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would hold the same path, and the first of the two to go would delete the folder
    // under the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Songs and cache lie in separate folders, so the index's own files never turn up among the songs.
// Both folders are members, so they outlive each LyricsIndex local to a test body: the database is
// closed before its folder is removed.
class LyricsIndexTest : public ::testing::Test {
protected:
    // Files are read as the programs read them, so a first build's stamps come from the open
    // file and later updates compare them with the listing's.
    void SetUp() override { platform::installFileReplaceSystem(); }

    void writeSong(const std::string& relative, const std::string& title,
                   const std::string& lyrics) {
        const fs::path file = songs_.path() / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF#Title=" << title << "\r\n---\r\n"
                                              << lyrics;
        // A rewrite within the same clock tick must still count as a change.
        fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(++ticks_));
    }
    std::string folder() const { return songs_.path().string(); }
    // As the index spells it: below the folder with the system's delimiter.
    std::string path(const std::string& relative) const {
        // On Windows "sub/b.sng" becomes "sub\b.sng" here; without that the string comparisons
        // with the index's paths would fail.
        return (songs_.path() / fs::path(relative).make_preferred()).string();
    }
    // Folds the word first, since pathsWithWord is asked with folded text, and sorts the result so
    // that the tests can compare whole lists without relying on the order the index gives.
    std::vector<std::string> find(LyricsIndex& index, std::u16string_view word) {
        std::vector<std::string> paths = index.pathsWithWord(search::foldForSearch(word));
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    TempFolder songs_;
    TempFolder cache_;
    // Counts every write of a test and is never set back, so the nth write is stamped n seconds
    // past its real time. A song written first and again as the fourth write moves on by at least
    // three seconds, even if the clock stood still between.
    int ticks_ = 0;
};

TEST_F(LyricsIndexTest, FollowsAddedChangedRemovedAndRenamedSongs) {
    writeSong("a.sng", "A", "Großer Gott, wir loben dich\r\n");
    writeSong("sub/b.sng", "B", "Herr, erbarme dich\r\n");
    writeSong("c.sng", "C", "Freue dich, Welt\r\n");
    LyricsIndex index(folder(), cache_.path());
    EXPECT_EQ(index.update(), 3);
    EXPECT_EQ(find(index, u"GROSSER"), std::vector<std::string>{path("a.sng")});
    EXPECT_EQ(find(index, u"erbarm"), std::vector<std::string>{path("sub/b.sng")});

    writeSong("d.sng", "D", "Jésus, ma joie\r\n");                        // added
    writeSong("a.sng", "A", "Nun danket alle Gott\r\n");                  // changed
    fs::remove(songs_.path() / "c.sng");                                  // removed
    // A rename leaves bytes and write time alone, yet the song counts as read again below, because
    // the index knows it by its path. The removed song adds nothing to that count.
    fs::rename(songs_.path() / "sub/b.sng", songs_.path() / "sub/e.sng"); // renamed
    EXPECT_EQ(index.update(), 3); // d, a and e; nothing else is read
    EXPECT_EQ(find(index, u"jesus"), std::vector<std::string>{path("d.sng")});
    EXPECT_TRUE(find(index, u"grosser").empty());
    EXPECT_EQ(find(index, u"danket"), std::vector<std::string>{path("a.sng")});
    EXPECT_TRUE(find(index, u"welt").empty());
    EXPECT_EQ(find(index, u"erbarme"), std::vector<std::string>{path("sub/e.sng")});
    // At first a, b and c all held "dich": a was rewritten without it, c is gone, and b lives on
    // as e.
    EXPECT_EQ(find(index, u"dich"), std::vector<std::string>{path("sub/e.sng")});
    EXPECT_EQ(index.indexedFiles().size(), 3u);
}

TEST_F(LyricsIndexTest, WordsOfRemovedSongsAreNeverFoundAndAreDroppedInTime) {
    writeSong("a.sng", "A", "Alpha\r\n");
    writeSong("b.sng", "B", "Gamma\r\n");
    LyricsIndex index(folder(), cache_.path());
    index.update();
    // Kept in folded form because songsWithWord is called directly below, without the folding that
    // find does.
    const auto alpha = search::foldForSearch(u"alpha");
    const std::vector<std::int64_t> first = index.songsWithWord(alpha);
    ASSERT_EQ(first.size(), 1u);
    writeSong("a.sng", "A", "Beta\r\n");
    index.update();
    EXPECT_TRUE(find(index, u"alpha").empty());
    EXPECT_EQ(find(index, u"beta"), std::vector<std::string>{path("a.sng")});
    for (const auto& [song, path] : index.songNumbers()) {
        EXPECT_NE(song, first[0]) << path; // a number is never given to another song
    }
    // Each change leaves a dead entry in the word index until they outnumber the songs.
    for (int change = 0; change < 120; ++change) {
        writeSong("a.sng", "A", "Beta " + std::to_string(change) + "\r\n");
        index.update();
    }
    // Asked by song number, not through find, which already gave nothing right after the first
    // rewrite: this shows that the dead entry itself has left the word index. The two checks after
    // it show that the clean-up spared the living songs, b among them, which was never rewritten.
    EXPECT_TRUE(index.songsWithWord(alpha).empty());
    EXPECT_EQ(find(index, u"gamma"), std::vector<std::string>{path("b.sng")});
    EXPECT_EQ(find(index, u"beta"), std::vector<std::string>{path("a.sng")});
}

TEST_F(LyricsIndexTest, AnUpToDateIndexOpensWithoutReadingASong) {
    writeSong("a.sng", "A", "Stille Nacht\r\n");
    // The unnamed index is destroyed at the end of this statement, so the database is closed
    // before the next line opens it again.
    LyricsIndex(folder(), cache_.path()).update();
    LyricsIndex reopened(folder(), cache_.path());
    EXPECT_EQ(reopened.update(), 0);
    EXPECT_EQ(find(reopened, u"still"), std::vector<std::string>{path("a.sng")});
    EXPECT_FALSE(reopened.inMemory());
}

TEST_F(LyricsIndexTest, ADamagedIndexFileIsRebuilt) {
    writeSong("a.sng", "A", "Stille Nacht\r\n");
    const fs::path file = LyricsIndex::databaseFileFor(folder(), cache_.path());
    LyricsIndex(folder(), cache_.path()).update();
    ASSERT_TRUE(fs::exists(file));
    // Opening for output empties the file first, so nothing of the old database is left, not even
    // the header by which SQLite knows its files.
    std::ofstream(file, std::ios::binary) << std::string(8192, 'x');
    LyricsIndex index(folder(), cache_.path());
    EXPECT_EQ(index.update(), 1);
    EXPECT_EQ(find(index, u"nacht"), std::vector<std::string>{path("a.sng")});
    // The song would also be found by an index held in memory; this makes sure that the rebuilt
    // one is in the file again.
    EXPECT_FALSE(index.inMemory());
}

// A second user of the index (another window, the command line) searches while the first
// writes, and its own update waits for the write instead of failing.
TEST_F(LyricsIndexTest, AnIndexAnotherProcessWritesIsSearchedAndUpdatedAfterIt) {
    writeSong("a.sng", "A", "Stille Nacht\r\n");
    const fs::path file = LyricsIndex::databaseFileFor(folder(), cache_.path());
    LyricsIndex(folder(), cache_.path()).update();
    writeSong("b.sng", "B", "Stille Zeit\r\n");
    SqliteDatabase other(file);
    // IMMEDIATE takes SQLite's write lock at once instead of at the first change, so the lock is
    // surely held when the index below is opened.
    other.execute("BEGIN IMMEDIATE");
    // Sets a value to itself: a real write inside the open transaction that leaves the content as
    // it was.
    other.execute("UPDATE meta SET value = value WHERE key = 'folder'");
    LyricsIndex index(folder(), cache_.path());
    EXPECT_FALSE(index.inMemory());
    // Searched before any update, so only the stored state counts: b.sng is on the disk but not
    // yet in the index.
    EXPECT_EQ(find(index, u"stille"), std::vector<std::string>{path("a.sng")});
    // The commit has to come from a second thread, because this one is held inside update until
    // the lock is released.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.execute("COMMIT");
    });
    // EXPECT, not ASSERT: an early return would destroy the thread before its join, which ends the
    // program.
    EXPECT_EQ(index.update(), 1);
    writer.join();
    EXPECT_EQ(find(index, u"stille"), (std::vector<std::string>{path("a.sng"), path("b.sng")}));
}

TEST_F(LyricsIndexTest, TwoUsersUpdatingAtOnceBothSucceed) {
    for (int i = 0; i < 200; ++i) {
        writeSong("s" + std::to_string(i) + ".sng", "T", "Halleluja " + std::to_string(i));
    }
    LyricsIndex first(folder(), cache_.path());
    LyricsIndex second(folder(), cache_.path());
    // Each thread writes only its own element and both are read after the join, so no lock is
    // needed.
    int read[2] = {};
    std::thread other([&] { read[1] = second.update({}, 1); });
    read[0] = first.update({}, 1);
    other.join();
    // Which of the two reads a song is left to chance; only the sum is fixed. More than 200 would
    // mean that a song was read twice.
    EXPECT_EQ(read[0] + read[1], 200);
    EXPECT_EQ(find(first, u"halleluja").size(), 200u);
    EXPECT_EQ(find(second, u"halleluja").size(), 200u);
}

// Flipped bytes anywhere in the file: every later use still finds every song, built again
// from the songs where the file no longer holds them.
TEST_F(LyricsIndexTest, FlippedBytesNeverLoseOrDoubleASong) {
    for (int i = 0; i < 40; ++i) {
        writeSong("s" + std::to_string(i) + ".sng", "T" + std::to_string(i),
                  "Halleluja Amen " + std::to_string(i));
    }
    const fs::path file = LyricsIndex::databaseFileFor(folder(), cache_.path());
    LyricsIndex(folder(), cache_.path()).update();
    std::string pristine;
    {
        std::ifstream in(file, std::ios::binary);
        pristine.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The fixed seed gives the same sequence on every run, so the round number in a failure
    // message helps to repeat it.
    std::mt19937 random(26);
    for (int round = 0; round < 60; ++round) {
        std::string bytes = pristine;
        // Flips exactly one bit: if the second draw leaves 3, the mask is 1 << 3 = 8 and a byte
        // 0x61 becomes 0x69.
        bytes[random() % bytes.size()] ^= static_cast<char>(1 << (random() % 8));
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        // Side files left by the round before belong to other bytes; SQLite could replay such a
        // log over the damage and hide it.
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::remove(file.string() + suffix);
        }
        LyricsIndex index(folder(), cache_.path());
        // The count is not checked, since how much must be read again depends on where the flip
        // fell.
        index.update();
        // Every song holds "Amen", so fewer than 40 paths means a lost song and more a doubled
        // one.
        ASSERT_EQ(find(index, u"amen").size(), 40u) << "round " << round;
        ASSERT_EQ(index.songNumbers().size(), 40u) << "round " << round;
    }
}

// The index is only ever a regular file: a link in its place is replaced, never written
// through.
TEST_F(LyricsIndexTest, ALinkInPlaceOfTheIndexIsNotFollowed) {
    writeSong("a.sng", "A", "Stille Nacht\r\n");
    const fs::path file = LyricsIndex::databaseFileFor(folder(), cache_.path());
    // No index has been opened yet in this test, so the folder that is to hold the link may not
    // exist.
    fs::create_directories(file.parent_path());
    const fs::path outside = songs_.path() / "outside.txt";
    std::ofstream(outside) << "not an index";
    std::error_code linkError;
    fs::create_symlink(outside, file, linkError);
#ifdef _WIN32
    if (linkError) {
        // Links need a privilege or developer mode on Windows, and Wine makes none at all.
        GTEST_SKIP() << "no symbolic link can be made here: " << linkError.message();
    }
#endif
    ASSERT_FALSE(linkError) << linkError.message();
    LyricsIndex index(folder(), cache_.path());
    EXPECT_EQ(index.update(), 1);
    EXPECT_EQ(find(index, u"nacht"), std::vector<std::string>{path("a.sng")});
    // symlink_status looks at the entry itself. Plain status would follow a link left in place and
    // report its target, a regular file, so the check could not fail.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not an index");
}

#ifndef _WIN32
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Something else than an index of ours where the index or one of its side files belongs.
struct OtherEntry {
    // Also the last part of the test's name, so only letters, digits and underscores will do; the
    // test compares it to find the row that needs root.
    const char* name;
    const char* suffix; // of the index's path
    void (*make)(const fs::path& where, const fs::path& outside);
    const char* keptFile; // read in what was set aside, byte for byte; null for a pipe
};

const OtherEntry otherEntries[] = {
    {"LinkToAnotherFile", "",
     [](const fs::path& where, const fs::path& outside) { fs::create_symlink(outside, where); },
     ""},
    {"LinkInPlaceOfTheLog", "-wal",
     [](const fs::path& where, const fs::path& outside) { fs::create_symlink(outside, where); },
     ""},
    {"Folder", "",
     [](const fs::path& where, const fs::path& outside) {
         fs::create_directory(where);
         fs::copy_file(outside, where / "kept.txt");
     },
     "kept.txt"},
    {"Pipe", "", [](const fs::path& where, const fs::path&) { ::mkfifo(where.c_str(), 0600); },
     nullptr},
    {"AnotherUsersFile", "",
     [](const fs::path& where, const fs::path& outside) {
         fs::copy_file(outside, where);
         // A failed ASSERT leaves only this lambda, which must return void for it; the test that
         // called it goes on.
         ASSERT_EQ(::chown(where.c_str(), 65534, 65534), 0);
     },
     ""},
};

void PrintTo(const OtherEntry& entry, std::ostream* out) {
    *out << entry.name;
}

// LyricsIndexTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class OtherEntryTest : public LyricsIndexTest, public ::testing::WithParamInterface<OtherEntry> {};

// Never opened, written through or removed: set aside whole, and the index works beside it.
TEST_P(OtherEntryTest, IsSetAsideUntouched) {
    const OtherEntry& entry = GetParam();
    if (std::string_view(entry.name) == "AnotherUsersFile" && ::geteuid() != 0) {
        GTEST_SKIP() << "only root can hand a test file to another user";
    }
    writeSong("a.sng", "A", "Stille Nacht\r\n");
    // The length is given because the text holds a zero byte: 12 letters and blanks, then \0,
    // \xFF, \r and \n make 16. Without it the string would end after 12.
    const std::string outsideBytes("not an index\0\xFF\r\n", 16);
    const fs::path outside = songs_.path() / "outside.txt";
    std::ofstream(outside, std::ios::binary) << outsideBytes;
    // The += that follows lengthens the file name itself, as in "name-wal"; /= would name an entry
    // inside a folder.
    fs::path where = LyricsIndex::databaseFileFor(folder(), cache_.path());
    where += entry.suffix;
    entry.make(where, outside);
    struct stat before {};
    // lstat describes a link and not its target. Device and inode number stay with an entry when
    // it is renamed within a file system, so they identify it later under whatever name it was
    // given.
    ASSERT_EQ(::lstat(where.c_str(), &before), 0);

    {
        // The block closes the first index, so that the reopened one has to find everything in the
        // file; its update then reads no song.
        LyricsIndex index(folder(), cache_.path());
        EXPECT_EQ(index.update(), 1);
        EXPECT_EQ(find(index, u"nacht"), std::vector<std::string>{path("a.sng")});
        EXPECT_FALSE(index.inMemory());
    }
    LyricsIndex reopened(folder(), cache_.path());
    EXPECT_EQ(reopened.update(), 0);

    EXPECT_EQ(bytesOf(outside), outsideBytes);
    std::optional<fs::path> kept;
    // Looks for the very same entry, not for equal content: a copy would have another inode
    // number, and a changed mode or owner would not count as untouched.
    for (const fs::directory_entry& candidate : fs::directory_iterator(cache_.path())) {
        struct stat now {};
        if (::lstat(candidate.path().c_str(), &now) == 0 && now.st_dev == before.st_dev &&
            now.st_ino == before.st_ino && now.st_mode == before.st_mode &&
            now.st_uid == before.st_uid) {
            kept = candidate.path();
        }
    }
    ASSERT_TRUE(kept) << "gone";
    EXPECT_NE(*kept, where);
    if (entry.keptFile != nullptr) {
        const std::string_view within = entry.keptFile;
        // An empty name stands for the entry itself and must not be appended, as path / "" would
        // add a trailing separator. Reading a kept link follows it to the outside file. The pipe
        // is left out because opening one without a writer blocks.
        EXPECT_EQ(bytesOf(within.empty() ? *kept : *kept / within), outsideBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(InPlaceOfTheIndex, OtherEntryTest, ::testing::ValuesIn(otherEntries),
                         [](const auto& row) { return std::string(row.param.name); });

// A cache folder that is a link to nowhere or to a file gets nothing written through it: the
// index is kept in memory.
TEST_F(LyricsIndexTest, ACacheFolderThatIsNoFolderIsNotWrittenThrough) {
    writeSong("a.sng", "A", "Stille Nacht\r\n");
    const fs::path file = cache_.path() / "file";
    std::ofstream(file) << "kept";
    for (const fs::path& target : {cache_.path() / "nowhere", file}) {
        // The target's name is part of the link's, so the second round does not collide with the
        // link of the first.
        const fs::path link = cache_.path() / ("link to " + target.filename().string());
        fs::create_symlink(target, link);
        LyricsIndex index(folder(), link);
        EXPECT_EQ(index.update(), 1);
        EXPECT_EQ(find(index, u"nacht"), std::vector<std::string>{path("a.sng")});
        EXPECT_TRUE(index.inMemory());
    }
    // Writing through the dangling link would have created its target.
    EXPECT_FALSE(fs::exists(cache_.path() / "nowhere"));
    EXPECT_EQ(bytesOf(file), "kept");
}
#endif

TEST_F(LyricsIndexTest, OneSongFolderHasOneIndexHoweverItIsSpelt) {
    EXPECT_EQ(LyricsIndex::databaseFileFor("/x/songs", cache_.path()),
              LyricsIndex::databaseFileFor("/x/songs/", cache_.path()));
    writeSong("a.sng", "A", "Stille Nacht\r\n");
    // Built under the spelling with a trailing separator, then opened without it: the 0 below
    // shows that both use the same stored index.
    LyricsIndex(folder() + static_cast<char>(fs::path::preferred_separator), cache_.path())
        .update();
    LyricsIndex index(folder(), cache_.path());
    EXPECT_EQ(index.update(), 0);
}

TEST_F(LyricsIndexTest, SearchWordsAreValuesNotQueryText) {
    writeSong("a.sng", "A", "O Welt, ich muss dich lassen\r\n");
    LyricsIndex index(folder(), cache_.path());
    index.update();
    // Quotes, OR, NEAR and * mean something in SQLite's full-text queries, and the apostrophe ends
    // a text in SQL. Passed on as they stand, they could raise a syntax error or change the query.
    for (const std::u16string_view word : {u"\"", u"welt\" OR \"x", u"NEAR(", u"*", u"'; DROP"}) {
        EXPECT_NO_THROW(find(index, word)) << std::string(word.begin(), word.end());
    }
    EXPECT_EQ(find(index, u"o-welt"), std::vector<std::string>{path("a.sng")});
    EXPECT_EQ(index.indexedFiles().size(), 1u);
}

TEST_F(LyricsIndexTest, TwinKeysComeFromTheIndex) {
    // The lyrics of a and b differ, so it is their titles that pair them, alike but for case, the
    // ß and the exclamation mark. The third song shares neither title nor lyrics and must stay out
    // of the set.
    writeSong("a.sng", "Großer Gott", "x\r\n");
    writeSong("b.sng", "grosser gott!", "y\r\n");
    writeSong("c.sng", "Anders", "Zeile eins\r\nZeile zwei\r\n");
    LyricsIndex index(folder(), cache_.path());
    index.update();
    const auto sets = search::findTwinSets(index.twinCandidates());
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].size(), 2u);
}

} // namespace
} // namespace melovia::index
