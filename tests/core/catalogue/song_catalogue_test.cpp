/*
 * Runs SongCatalogue on real folders built for each test and looks at the rows, skipped entries
 * and load counter it leaves. Most tests scan a tree with loadSongs, covering which names count as
 * songs, links between folders, unreadable entries, cancelling and several threads. The others
 * load single files into the song table or the schedule. The two tables share one counter that
 * numbers the rows and goes on across loads.
 */
#include "core/catalogue/song_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <set>

#include "core/catalogue/song_file_error.h"
#include "temp_song_folder.h"

// A full POSIX system: MinGW has unistd.h and sys/stat.h, but no FIFOs.
#if __has_include(<pwd.h>)
#include <sys/stat.h>
#define MELOVIA_HAS_FIFOS 1
#endif
#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
#endif

using namespace melovia::catalogue;
using melovia::catalogue::testing::TempSongFolder;

namespace {

// A multiset leaves the row order out of the comparison, as the order in which a system lists a
// folder is not fixed, but a song listed twice still shows.
std::multiset<std::u16string> column(const SongTable& table, SongColumn c) {
    std::multiset<std::u16string> out;
    for (int row = 0; row < table.rowCount(); ++row) {
        out.emplace(table.row(row).text(c));
    }
    return out;
}

// Widens byte by byte, which is right for ASCII text alone.
std::u16string utf16(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

// A relative path written with "/" in this system's delimiter, as the scan builds paths.
std::u16string native(std::u16string path) {
    std::replace(path.begin(), path.end(), u'/', pathDelimiter(nativePathStyle()));
    return path;
}

// Observes a table during a load, which must be announced as a reset of the whole table. A row
// reported by itself fails the test.
struct ResetCounter : SongTableObserver {
    int resets = 0;
    void songTableReset() override { ++resets; }
    void songRowsInserted(int, int) override { ADD_FAILURE() << "insert during a load"; }
};

} // namespace

TEST(CatalogueScan, LoadsSongFilesOfAnyCaseAndSkipsDotFolders) {
    TempSongFolder songs;
    // "Old.sng" is a folder here and is walked like any other, whereas ".backup" is passed over
    // because of its dot. A dot in front of a file name, as in ".hidden.sng", does not matter. "d"
    // and "sng" have no extension.
    for (const std::string name : {"A.SNG", "b.Sng", ".hidden.sng", "b.sng.bak", "c.sngx", "d",
                                   "sng", "Old.sng/inner.sng", ".backup/x.sng", "sub/deep/e.sng"}) {
        songs.write(name, "#Title=" + name + "\r\n");
    }
    SongCatalogue data;
    const auto result = data.loadSongs(songs.text());
    EXPECT_TRUE(result.skipped.empty());
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(column(data.songs(), SongColumn::FileName),
              (std::multiset<std::u16string>{u"A.SNG", u"b.Sng", u".hidden.sng", u"inner.sng",
                                             u"e.sng"}));
    EXPECT_EQ(column(data.songs(), SongColumn::Title),
              (std::multiset<std::u16string>{u"A.SNG", u"b.Sng", u".hidden.sng",
                                             u"Old.sng/inner.sng", u"sub/deep/e.sng"}));
    const int row = data.songs().findRow(songs.text() + native(u"/sub/deep/e.sng"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(data.songs().row(row).text(SongColumn::Folder), native(u"/sub/deep"));
    EXPECT_EQ(data.baseFolderLength(), static_cast<int>(songs.text().size()));

    // The Folder column is what follows the base text as it was given. With the delimiter already
    // part of the base, "/sub/deep" turns into "sub/deep".
    data.loadSongs(songs.text() + native(u"/"));
    const int again = data.songs().findRow(songs.text() + native(u"/sub/deep/e.sng"));
    ASSERT_GE(again, 0);
    EXPECT_EQ(data.songs().row(again).text(SongColumn::Folder), native(u"sub/deep"));
}

TEST(CatalogueScan, MissingOrEmptyBaseFolderLeavesTheTableEmpty) {
    TempSongFolder songs;
    songs.write("a.sng", "#Title=a");
    SongCatalogue data;
    // Fills the table with one row first, so that the loads below have something to clear. Neither
    // a base that does not exist nor an empty one is reported as skipped.
    data.loadSongs(songs.text());
    for (const std::u16string& base : {songs.text() + native(u"/missing"), std::u16string()}) {
        const auto result = data.loadSongs(base);
        EXPECT_EQ(data.songs().rowCount(), 0);
        EXPECT_TRUE(result.skipped.empty());
    }
}

TEST(CatalogueScan, BadFilesAreSkippedWithTheirMessagesAndTheScanGoesOn) {
    TempSongFolder songs;
    songs.write("good1.sng", "#Title=one\n#LangCount=2");
    songs.write("x/bad-count.sng", "#Title=two\n#LangCount=three");
    songs.write("y/bad-comment.sng", "#Title=three\n#Comments=abcde");
    // A folder with a dot in front is not entered, but this one has the song extension and is
    // therefore reported as a file that cannot be opened.
    std::filesystem::create_directories(songs.path() / "z/.old.sng");
    songs.write("z/good2.sng", "#Title=four");
    SongCatalogue data;
    auto result = data.loadSongs(songs.text());
    EXPECT_EQ(column(data.songs(), SongColumn::Title),
              (std::multiset<std::u16string>{u"one", u"four"}));
    ASSERT_EQ(result.skipped.size(), 3u);
    // Sorted by path so that the indexes below do not depend on the order of the scan.
    std::sort(result.skipped.begin(), result.skipped.end(),
              [](const auto& a, const auto& b) { return a.fileName < b.fileName; });
    EXPECT_EQ(result.skipped[0].fileName, songs.text() + native(u"/x/bad-count.sng"));
    EXPECT_EQ(result.skipped[0].message,
              "'three' is not a valid integer value for field 'LangCount'");
    EXPECT_EQ(result.skipped[1].message, "Error while calculating streamlength");
    EXPECT_EQ(result.skipped[2].fileName, songs.text() + native(u"/z/.old.sng"));
    EXPECT_TRUE(result.skipped[2].message.starts_with("Cannot open file \""));
    // The bad "#LangCount" was counted, the other failures were not.
    EXPECT_EQ(data.loadCounter(), 3);
}

// A second scan builds the table anew but does not restart the counter: rows numbered 1 to 3 come
// back as 4 to 6, each at its old place.
TEST(CatalogueScan, RescanGivesTheSameRowsWithIndexesContinuingUpward) {
    TempSongFolder songs;
    songs.write("a.sng", "#Title=a");
    songs.write("s/b.sng", "#Title=b");
    songs.write("s/t/c.sng", "#Title=c");
    SongCatalogue data;
    ResetCounter observer;
    data.songs().addObserver(&observer);
    data.loadSongs(songs.text());
    std::vector<std::int32_t> first;
    for (int row = 0; row < 3; ++row) {
        first.push_back(data.songs().row(row).scheduleIndex());
    }
    data.loadSongs(songs.text());
    ASSERT_EQ(data.songs().rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(data.songs().row(row).scheduleIndex(), first[static_cast<std::size_t>(row)] + 3);
    }
    EXPECT_EQ((std::set<std::int32_t>(first.begin(), first.end())),
              (std::set<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(observer.resets, 2);
    // Locals are destroyed in reverse order, so the observer goes before the catalogue. It is
    // taken off the list while both still exist.
    data.songs().removeObserver(&observer);
}

TEST(CatalogueScan, EveryRealFolderIsEnteredOnceWhateverLinksLeadToIt) {
    TempSongFolder songs;
    songs.write("a/a.sng", "#Title=a");
    songs.write("b/b.sng", "#Title=b");
    try {
        // "up" leads back to the base and "self" to its own parent, so a walk that followed links
        // blindly would not end. "toB" is a second way to a folder that is also met directly.
        std::filesystem::create_directory_symlink(songs.path(), songs.path() / "a/up");
        std::filesystem::create_directory_symlink(songs.path() / "a", songs.path() / "a/self");
        std::filesystem::create_directory_symlink(songs.path() / "b", songs.path() / "a/toB");
    } catch (const std::filesystem::filesystem_error&) {
        GTEST_SKIP() << "no folder links here";
    }
    SongCatalogue data;
    data.loadSongs(songs.text());
    // "toB" and "b" are one folder: its song is listed once, under the path the walk met first.
    EXPECT_EQ(column(data.songs(), SongColumn::Title), (std::multiset<std::u16string>{u"a", u"b"}));
}

// Each level links twice to the next: without remembering folders the walk doubles per level.
TEST(CatalogueScan, FolderDiamondsAreWalkedOnce) {
    TempSongFolder songs;
    // Following both links at all 24 levels would mean 2^24, or about 16.7 million, ways to the
    // last folder, so a walk that repeats folders shows itself by its running time.
    constexpr int levels = 24;
    try {
        for (int level = 0; level < levels; ++level) {
            const std::string here = "L" + std::to_string(level);
            const auto next = songs.path() / ("L" + std::to_string(level + 1));
            songs.write(here + "/s.sng", "#Title=" + std::to_string(level));
            // The target has to exist before it is linked. The last one, "L24", gets no song,
            // which is why the row count equals the number of levels.
            std::filesystem::create_directories(next);
            std::filesystem::create_directory_symlink(next, songs.path() / here / "left");
            std::filesystem::create_directory_symlink(next, songs.path() / here / "right");
        }
    } catch (const std::filesystem::filesystem_error&) {
        GTEST_SKIP() << "no folder links here";
    }
    SongCatalogue data;
    const auto result = data.loadSongs(songs.text());
    EXPECT_EQ(data.songs().rowCount(), levels);
    EXPECT_TRUE(result.skipped.empty());
}

TEST(CatalogueScan, FolderThatCannotBeOpenedIsListedWithTheReason) {
    TempSongFolder songs;
    songs.write("a.sng", "#Title=a");
    songs.write("locked/b.sng", "#Title=b");
    const auto locked = songs.path() / "locked";
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    std::error_code denied;
    // Tries the folder directly, since some accounts, such as root, can read it in spite of its
    // permissions. The error code is kept for the message expected below.
    std::filesystem::directory_iterator probe(locked, denied);
    if (!denied) {
        // The rights are given back before leaving, so that the folder can be cleared away.
        std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
        GTEST_SKIP() << "permissions do not bind here";
    }
    SongCatalogue data;
    const auto result = data.loadSongs(songs.text());
    // Restored ahead of the checks, because a failed ASSERT leaves the test at once and would keep
    // the folder locked.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);

    EXPECT_EQ(column(data.songs(), SongColumn::Title), (std::multiset<std::u16string>{u"a"}));
    ASSERT_EQ(result.skipped.size(), 1u);
    EXPECT_EQ(result.skipped[0].fileName, songs.text() + native(u"/locked"));
    // The reason is the system's own text for the error the probe met, so the test does not depend
    // on its wording or language.
    EXPECT_EQ(result.skipped[0].message,
              "Cannot open folder \"" + locked.string() + "\". " + denied.message());
}

#ifdef MELOVIA_HAS_FIFOS
TEST(CatalogueScan, PipeNamedLikeASongIsListedWithoutBeingOpened) {
    TempSongFolder songs;
    songs.write("a.sng", "#Title=a");
    // Opening a pipe for reading blocks until something opens it for writing, and nothing does
    // here. A scan that opened it would hang instead of failing.
    ASSERT_EQ(mkfifo((songs.path() / "pipe.sng").c_str(), 0600), 0);
    SongCatalogue data;
    const auto result = data.loadSongs(songs.text());
    EXPECT_EQ(data.songs().rowCount(), 1);
    ASSERT_EQ(result.skipped.size(), 1u);
    EXPECT_NE(result.skipped[0].message.find("not a regular file"), std::string::npos);
}
#endif

TEST(CatalogueScan, ProgressCountsFilesAndCancelKeepsTheRowsRead) {
    TempSongFolder songs;
    for (int i = 0; i < 5; ++i) {
        songs.write("s" + std::to_string(i) + ".sng", "#Title=" + std::to_string(i));
    }
    // A file that fails must still be counted in the progress, which makes six calls for five good
    // songs.
    songs.write("bad.sng", "#LangCount=x");
    SongCatalogue data;
    std::vector<int> counts;
    auto result = data.loadSongs(songs.text(), [&](int handled) {
        counts.push_back(handled);
        return true;
    });
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The third call returns false and stops the scan. Whether "bad.sng" is among the first three
    // depends on the listing order, so rows and skipped files are added up.
    result = data.loadSongs(songs.text(), [](int handled) { return handled < 3; });
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(data.songs().rowCount() + static_cast<int>(result.skipped.size()), 3);
}

// A path longer than any text column is kept whole in both tables: a cut one names no file.
TEST(SongFileLoading, LongPathsAreKeptWhole) {
    if (std::filesystem::path::preferred_separator != '/') {
        GTEST_SKIP()
            << "names past 260 characters need the long-name form, not built for Windows yet";
    }
    TempSongFolder songs;
    // Each name stays below the usual limit of 255 bytes while the relative path comes to 366
    // characters: three times 120, two delimiters and ".sng".
    const std::string part(120, 'f');
    const std::string relative = part + "/" + part + "/" + part + ".sng";
    songs.write(relative, "#Title=T");
    SongCatalogue data;
    data.loadSongs(songs.text());
    const std::u16string file =
        songs.text() + native(u"/" + std::u16string(relative.begin(), relative.end()));
    data.loadSongFileInto(file, data.schedule());
    ASSERT_EQ(data.songs().rowCount(), 1);
    EXPECT_EQ(data.songs().row(0).text(SongColumn::AbsoluteFileName), file);
    EXPECT_EQ(data.schedule().row(0).text(SongColumn::AbsoluteFileName), file);
    // Two folder names of 120 and a delimiter before each make 242 characters, more than the 100
    // to which the schedule cuts a title.
    EXPECT_EQ(data.schedule().row(0).text(SongColumn::Folder).size(), 2 * part.size() + 2);
}

TEST(SongFileLoading, SingleFilesGoToEitherTableWithItsWidths) {
    TempSongFolder songs;
    const std::string title(300, 'T');
    songs.write("p/long.sng", "#Title=" + title);
    SongCatalogue data;
    data.loadSongs(songs.text());
    const std::u16string file = songs.text() + native(u"/p/long.sng");
    // Loading a file that is already listed adds a second row and does not replace the first.
    data.loadSongFile(file);
    data.loadSongFileInto(file, data.schedule());
    EXPECT_EQ(data.songs().rowCount(), 2);
    // The same title of 300 letters is cut to the width of the table it goes into: 255 in the
    // catalogue and 100 in the schedule.
    EXPECT_EQ(data.songs().row(1).text(SongColumn::Title).size(), 255u);
    EXPECT_EQ(data.songs().row(1).text(SongColumn::Folder), native(u"/p"));
    EXPECT_EQ(data.schedule().row(0).text(SongColumn::Title).size(), 100u);
    // The scan took number 1 and the single load number 2, so the schedule row gets 3: both tables
    // draw on one counter.
    EXPECT_EQ(data.schedule().row(0).scheduleIndex(), 3);
    // A file that cannot be opened throws before a row is added or a number used, as the two
    // checks after it show.
    EXPECT_THROW(data.loadSongFile(songs.text() + native(u"/nothing.sng")), SongFileError);
    EXPECT_EQ(data.songs().rowCount(), 2);
    EXPECT_EQ(data.loadCounter(), 3);
}

TEST(CatalogueScan, SeveralThreadsGiveExactlyTheResultOfOne) {
    TempSongFolder songs;
    // The files are spread over twelve folders, and both kinds of failure are mixed in with the
    // good songs. Titles repeat after seven, so the songs cannot be told apart by title alone.
    for (int i = 0; i < 120; ++i) {
        const std::string n = std::to_string(i);
        const std::string body = i % 17 == 0   ? "#LangCount=bad"
                                 : i % 23 == 0 ? "#Comments=abcde"
                                               : "#Title=Song " + std::to_string(i % 7);
        songs.write("f" + std::to_string(i % 4) + "/g" + std::to_string(i % 3) + "/" + n + ".sng",
                    body);
    }
    // Fills rows with the table of the second load and returns its skipped entries, path and
    // message joined, so that two runs can be compared item by item and in order.
    const auto scan = [&](int threads, std::vector<SongRecord>& rows) {
        SongCatalogue data;
        data.setScanThreads(threads);
        data.loadSongs(songs.text());
        // A first load has already moved the counter on, and a bad "#LangCount" uses up a number
        // too. With several threads the numbers must still be given out as one thread would do it.
        const auto result = data.loadSongs(songs.text()); // numbers continue
        for (int row = 0; row < data.songs().rowCount(); ++row) {
            rows.push_back(data.songs().row(row));
        }
        std::vector<std::u16string> skipped;
        for (const auto& s : result.skipped) {
            skipped.push_back(s.fileName + utf16(s.message));
        }
        return skipped;
    };
    std::vector<SongRecord> one;
    std::vector<SongRecord> four;
    EXPECT_EQ(scan(1, one), scan(4, four));
    // Of 0 to 119, eight numbers divide by 17 and six by 23. 0 is in both groups and falls to the
    // first branch, so 8 and 5 files fail and 107 rows are left.
    EXPECT_EQ(one.size(), 120u - 8u - 5u);
    EXPECT_TRUE(one == four);
}

#if __has_include(<sys/resource.h>)
// Each open folder level holds a handle: a tree deeper than the handle limit must say what it
// could not read instead of dropping the songs below.
TEST(CatalogueScan, TreeDeeperThanTheHandleLimitListsWhatWasNotRead) {
    TempSongFolder songs;
    std::string path;
    // 80 nested folders need more handles than the limit of 48 set below, while "top.sng" lies
    // directly in the base and stays within reach.
    for (int level = 0; level < 80; ++level) {
        path += "d/";
    }
    songs.write(path + "deep.sng", "#Title=deep");
    songs.write("top.sng", "#Title=top");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit lowered = saved;
    // Just the soft limit is lowered. The hard one stays, so the process may raise it again
    // without special rights.
    lowered.rlim_cur = 48;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    SongCatalogue data;
    data.setScanThreads(1);
    const auto result = data.loadSongs(songs.text());
    // The limit holds for the whole process, so it is put back before a failing check can leave
    // the test and pass it on to later ones.
    setrlimit(RLIMIT_NOFILE, &saved);

    // The deep song must not be listed, but its absence has to come with a skipped entry that
    // gives the system's reason.
    EXPECT_EQ(column(data.songs(), SongColumn::Title), (std::multiset<std::u16string>{u"top"}));
    ASSERT_FALSE(result.skipped.empty());
    EXPECT_NE(result.skipped[0].message.find(
                  std::make_error_code(std::errc::too_many_files_open).message()),
              std::string::npos)
        << result.skipped[0].message;
}
#endif

// Names that are not UTF-8 (Latin-1 from an old system) must stay apart and open their own
// file again, as the write-back and `melovia set` do.
TEST(CatalogueScan, NamesThatAreNotUtf8OpenTheirOwnFileAgain) {
    if (std::filesystem::path::preferred_separator != '/') {
        GTEST_SKIP() << "Windows names are UTF-16 already";
    }
    TempSongFolder songs;
    // Bare E4 and F6 are ä and ö in Latin-1 but not valid UTF-8. Replacing such bytes with one
    // substitute character would give both files the same name.
    songs.write("\xE4.sng", "#Title=a-umlaut");
    songs.write("\xF6.sng", "#Title=o-umlaut");
    // ED B2 80 is the surrogate U+DC80 written out in the UTF-8 pattern, which UTF-8 forbids. It
    // must neither be refused nor run together with another name.
    songs.write("\xED\xB2\x80.sng", "#Title=encoded-surrogate");
    SongCatalogue data;
    const auto result = data.loadSongs(songs.text());
    ASSERT_TRUE(result.skipped.empty());
    ASSERT_EQ(data.songs().rowCount(), 3);
    std::set<std::u16string> names;
    for (int row = 0; row < 3; ++row) {
        const auto& record = data.songs().row(row);
        const std::u16string name(record.text(SongColumn::AbsoluteFileName));
        names.insert(name);
        // The name from the table is turned back into a path here. Matching titles prove that it
        // leads to the very file the row was read from.
        EXPECT_EQ(data.readSongFile(name).text(SongColumn::Title), record.text(SongColumn::Title));
    }
    EXPECT_EQ(names.size(), 3u);
}
