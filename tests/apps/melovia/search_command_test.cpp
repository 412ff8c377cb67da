// "melovia search" and "melovia duplicates" as a user runs them, on a folder of real files
// with the index in a cache folder of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "apps/melovia/command_runner.h"

namespace {

namespace fs = std::filesystem;

// Holds two folders below one root: "songs" for the files to search and "cache" for what the tool
// stores. The constructor and destructor make and remove them, so no test finds the index of
// another.
class SearchCommandTest : public ::testing::Test {
protected:
    SearchCommandTest() {
        std::random_device random;
        // Two random numbers in the name keep test processes that run at the same time apart.
        root_ = fs::temp_directory_path() /
                ("melovia-search-test-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(root_ / "songs");
        fs::create_directories(root_ / "cache");
    }
    ~SearchCommandTest() override {
        // With an error code a failed removal is ignored; an exception leaving a destructor would
        // end the whole test program.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Writes a song with a byte-order mark, the header, the "---" line and the lyrics. The header
    // comes without a final line break, because the separator brings its own.
    void writeSong(const std::string& relative, const std::string& header,
                   const std::string& lyrics) {
        const fs::path file = songs() / relative;
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before a test starts the tool. Binary mode keeps the "\r\n" as written.
        std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF" << header << "\r\n---\r\n"
                                              << lyrics;
    }

    fs::path songs() const { return root_ / "songs"; }

    // Standard output of the tool; the exit code in `code`.
    std::string run(const std::vector<std::string>& arguments, int* code = nullptr) const {
        // XDG_CACHE_HOME moves the tool's cache below the test's root, away from that of the user
        // who runs the tests.
        const melovia::testing::ToolRun result = melovia::testing::runMelovia(
            arguments, root_, {"XDG_CACHE_HOME=" + (root_ / "cache").string()});
        if (code != nullptr) {
            *code = result.exitCode;
        }
        return result.out;
    }

    fs::path root_;
};

TEST_F(SearchCommandTest, FindsByColumnsAndWithLyricsAlsoByLyricsInTitleOrder) {
    writeSong("b.sng", "#Title=Zu Bethlehem geboren", "Großer Gott im Stall\r\n");
    writeSong("sub/a.sng", "#Title=Großer Gott, wir loben dich", "Herr, wir preisen\r\n");
    writeSong("c.sng", "#Title=Jésus, ma joie", "Erbarme dich\r\n");
    // "grosser" has to match "Großer", so case and ß against ss make no difference. The word is in
    // the title of sub/a.sng but only in the lyrics of b.sng, which must stay out until --lyrics
    // is given.
    const std::string titleOnly = run({"search", songs().string(), "grosser", "--json"});
    EXPECT_NE(titleOnly.find("sub/a.sng"), std::string::npos);
    EXPECT_EQ(titleOnly.find("b.sng\""), std::string::npos);

    const std::string withLyrics =
        run({"search", songs().string(), "grosser", "--lyrics", "--json"});
    const auto first = withLyrics.find("sub/a.sng");
    // The full path is searched for here, so that the position is that of the song directly in the
    // folder.
    const auto second = withLyrics.find(songs().string() + "/b.sng");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second); // "grosser gott" sorts before "zu bethlehem"

    // An accent makes no difference either: "JESUS" finds "Jésus".
    EXPECT_NE(run({"search", songs().string(), "JESUS"}).find("c.sng"), std::string::npos);
    // The beginning of a word is enough: "erbarm" finds "Erbarme", which is in the lyrics only, so
    // the same search without --lyrics must miss it.
    EXPECT_NE(run({"search", songs().string(), "erbarm", "--lyrics"}).find("c.sng"),
              std::string::npos);
    EXPECT_EQ(run({"search", songs().string(), "erbarm"}).find("c.sng"), std::string::npos);
}

TEST_F(SearchCommandTest, ListsTwinSetsByTheirFirstMember) {
    // The first two songs are twins by title, apart from case, ß and the exclamation mark, though
    // their lyrics differ. The next two are twins by lyrics, apart from case, punctuation and an
    // empty line, though their titles differ. Fast.sng comes close in both but has "Nächte" for
    // "Nacht", so it belongs to no set.
    writeSong("x/Grosser Gott.sng", "#Title=Großer Gott", "eins\r\nzwei\r\n");
    writeSong("a/Kopie.sng", "#Title=grosser gott!", "anders\r\nganz\r\n");
    writeSong("b/Stille Nacht.sng", "#Title=Stille Nacht", "Stille Nacht\r\nheilige Nacht\r\n");
    writeSong("c/Weihnacht.sng", "#Title=Weihnacht", "STILLE NACHT!\r\n\r\nHeilige Nacht\r\n");
    writeSong("c/Fast.sng", "#Title=Stille Nacht II", "Stille Nacht\r\nheilige Nächte\r\n");
    // The expected paths are resolved first, since the temporary folder may be reached through a
    // symbolic link.
    const std::string base = fs::weakly_canonical(songs()).string();
    // Paths are in order within a set, and the sets follow their first paths: a/Kopie.sng puts its
    // set before that of b/Stille Nacht.sng. An empty line separates the sets.
    EXPECT_EQ(run({"duplicates", songs().string()}),
              base + "/a/Kopie.sng\n" + base + "/x/Grosser Gott.sng\n\n" + base +
                  "/b/Stille Nacht.sng\n" + base + "/c/Weihnacht.sng\n");
    // Builds one path line of the JSON output; the last path of a set has no comma.
    const auto line = [&](const std::string& relative, bool more) {
        return "    \"" + base + relative + "\"" + (more ? ",\n" : "\n");
    };
    EXPECT_EQ(run({"duplicates", songs().string(), "--json"}),
              "[\n  [\n" + line("/a/Kopie.sng", true) + line("/x/Grosser Gott.sng", false) +
                  "  ],\n  [\n" + line("/b/Stille Nacht.sng", true) +
                  line("/c/Weihnacht.sng", false) + "  ]\n]\n");
    EXPECT_FALSE(fs::is_empty(root_ / "cache" / "Korvane"));
}

// However the folder is spelt, relative or not, it has one index.
TEST_F(SearchCommandTest, OneSongFolderHasOneIndexHoweverItIsSpelt) {
    writeSong("sub/a.sng", "#Title=A", "Stille Nacht\r\n");
    // The current folder belongs to the whole process, so it is put back below before the
    // destructor removes root_. The loop uses checks that do not end the test, so a failed
    // spelling cannot skip that step.
    const fs::path before = fs::current_path();
    fs::current_path(root_); // the tool starts here
    const std::vector<std::string> spellings = {
        "songs",        "songs/",         "./songs",
        "songs/sub/..", songs().string(), (root_ / "." / "songs/").string()};
    for (const std::string& spelling : spellings) {
        EXPECT_NE(run({"search", spelling, "nacht", "--lyrics"}).find("a.sng"), std::string::npos)
            << spelling;
    }
    fs::current_path(before);
    int indexes = 0;
    for (const auto& entry : fs::directory_iterator(root_ / "cache" / "Korvane")) {
        // Counts the databases alone: a side file of SQLite such as "x.sqlite-wal" has the
        // extension ".sqlite-wal".
        indexes += entry.path().extension() == ".sqlite" ? 1 : 0;
    }
    EXPECT_EQ(indexes, 1);
}

// As grep: 0 when something was found, 1 when nothing was, 2 on any error.
TEST_F(SearchCommandTest, ExitCodesSayWhetherAnythingWasFound) {
    // The two titles are twins once case, ß and punctuation are set aside, which gives
    // "duplicates" something to find.
    writeSong("a.sng", "#Title=Großer Gott", "Großer Gott\r\n");
    writeSong("b.sng", "#Title=grosser gott!", "anders\r\n");
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
    };
    const std::string folder = songs().string();
    const std::string missing = (root_ / "missing").string();
    const std::vector<Case> cases{
        {{"search", folder, "gott"}, 0},
        {{"search", folder, "engel"}, 1},
        {{"search", missing, "x"}, 2},
        {{"search", folder, "--lyrics"}, 2},        // no word
        {{"search", folder, "gott", "--lyric"}, 2}, // no such option
        {{"search", folder, "gott", "--language", "fr"}, 2},
        {{"duplicates", folder}, 0},
        {{"duplicates", missing}, 2},
    };
    for (const Case& c : cases) {
        int code = -1;
        run(c.arguments, &code);
        EXPECT_EQ(code, c.exitCode) << c.arguments[0] << " " << c.arguments.back();
    }
    // With its twin gone, a.sng is in no set: the output is empty and the exit code is 1, not an
    // error.
    std::filesystem::remove(songs() / "b.sng");
    int code = -1;
    EXPECT_EQ(run({"duplicates", folder}, &code), "");
    EXPECT_EQ(code, 1);
}

// A search for a folder's name or a word of the additional copyright finds what the window
// finds; a word only in a hidden title language finds nothing in German.
TEST_F(SearchCommandTest, LooksInTheColumnsTheWindowShows) {
    writeSong("Loblieder/a.sng",
              "#Title=Großer Gott\r\n#AddCopyrightInfo=Verlag unbekannt\r\n"
              "#TitleLang3=Holy God",
              "Text\r\n");
    for (const std::string word : {"loblieder", "verlag"}) {
        EXPECT_NE(run({"search", songs().string(), word}).find("a.sng"), std::string::npos) << word;
    }
    int code = -1;
    // The same word is searched for twice, and only --language differs: nothing is found with de,
    // the song is found with en.
    run({"search", songs().string(), "holy", "--language", "de"}, &code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(run({"search", songs().string(), "holy", "--language", "en"}).find("a.sng"),
              std::string::npos);
}

} // namespace
