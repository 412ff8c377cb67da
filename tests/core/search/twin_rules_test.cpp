// Twin sets on a small tree of songs: one pair by title, one by the first lyrics lines, and
// a near miss whose second line differs.

#include "core/catalogue/song_path.h"
#include "core/search/index_staleness.h"
#include "core/search/indexed_song.h"
#include "core/search/song_file_listing.h"
#include "core/search/twin_rules.h"
#include "core/text/unicode_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace melovia::search {
namespace {

// Written with forward slashes and left that way; the delimiter of the system starts behind this
// folder.
const std::string fixtures = std::string(MELOVIA_TEST_SOURCE_DIR) + "/fixtures/twins";

// Takes the same way as real songs: list the files, read each one, and keep its path with the two
// keys that findTwinSets compares.
std::vector<TwinCandidate> candidatesOf(const std::string& folder) {
    std::vector<TwinCandidate> songs;
    for (const SongFileStamp& file : listSongFiles(folder)) {
        // Going through u8string makes the path read these bytes as UTF-8; from a plain
        // std::string some systems would take them in their own code page.
        const IndexedSong song = readIndexedSong(
            std::filesystem::path(std::u8string(file.path.begin(), file.path.end())));
        songs.push_back({text::utf8ToUtf16(file.path), song.titleKey, song.lyricsKey});
    }
    return songs;
}

TEST(TwinRulesTest, FindsTitleAndLyricsTwinsButNotTheNearMiss) {
    const auto sets = findTwinSets(candidatesOf(fixtures));
    const auto name = [](std::string relative) {
        // The listing joins names with the system's delimiter, as the scan does.
        const auto delimiter =
            static_cast<char>(catalogue::pathDelimiter(catalogue::nativePathStyle()));
        std::replace(relative.begin(), relative.end(), '/', delimiter);
        return text::utf8ToUtf16(fixtures + delimiter + relative);
    };
    // Exactly two sets, so the near miss forms none of its own. The sets, and the paths within
    // them, are expected in path order.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0], (std::vector<std::u16string>{name("Deutsch/Grosser Gott.sng"),
                                                    name("Kopien/grosser gott (Kopie).sng")}));
    EXPECT_EQ(sets[1], (std::vector<std::u16string>{name("Deutsch/Stille Nacht.sng"),
                                                    name("Kopien/Weihnachtslied.sng")}));
}

TEST(TwinRulesTest, KeysIgnorePunctuationBlanksCaseAndAccents) {
    EXPECT_EQ(twinKey(u"Großer Gott, wir loben dich!"), twinKey(u"grosser-gott wir  loben Dich"));
    EXPECT_NE(twinKey(u"Stille Nacht"), twinKey(u"Stille Nacht II"));
    // Blank lines are passed over, and CRLF, a lone CR and a lone LF each end a line, so both
    // texts give the same two lines. A line of mere dots does not count, which leaves one line
    // below and therefore an empty key.
    EXPECT_EQ(lyricsTwinKey(u"\r\nStille Nacht\r\n  \rAlles schläft\n"),
              lyricsTwinKey(u"STILLE NACHT!\nalles schlaft."));
    EXPECT_EQ(lyricsTwinKey(u"only one line\r\n..."), u"");
}

TEST(TwinRulesTest, TwinsOfTwinsAreOneSetAndEmptyKeysNeverMatch) {
    // /c and /b share a title, /a and /b share lyrics; /a and /c have nothing in common but still
    // meet through /b. The two empty keys of /d and /e must not join them.
    const std::vector<TwinCandidate> songs{{u"/c", u"a", u""},
                                           {u"/a", u"b", u"x"},
                                           {u"/b", u"a", u"x"},
                                           {u"/d", u"", u""},
                                           {u"/e", u"", u""}};
    EXPECT_EQ(findTwinSets(songs),
              (std::vector<std::vector<std::u16string>>{{u"/a", u"/b", u"/c"}}));
}

TEST(IndexStalenessTest, ReadsNewAndChangedFilesAndDropsGoneOnes) {
    const std::vector<SongFileStamp> indexed{
        {"/s/same.sng", 10, 1}, {"/s/changed.sng", 10, 1}, {"/s/old name.sng", 5, 1}};
    // The changed file differs in its last number alone, and that is enough to read it again. The
    // renamed one has equal numbers, but the path decides, so it counts as one file gone and one
    // new.
    const std::vector<SongFileStamp> onDisk{
        {"/s/same.sng", 10, 1}, {"/s/changed.sng", 10, 2}, {"/s/new name.sng", 5, 1}};
    const IndexChanges changes = planIndexUpdate(indexed, onDisk);
    EXPECT_EQ(changes.toRead,
              (std::vector<SongFileStamp>{{"/s/changed.sng", 10, 2}, {"/s/new name.sng", 5, 1}}));
    // The changed file is in both lists, as its old entry has to go before the new one comes in.
    EXPECT_EQ(changes.toRemove, (std::vector<std::string>{"/s/changed.sng", "/s/old name.sng"}));
    EXPECT_TRUE(planIndexUpdate(onDisk, onDisk).empty());
}

} // namespace
} // namespace melovia::search
