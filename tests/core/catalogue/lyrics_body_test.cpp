/*
 * Checks how the lyrics are cut out of a song file for the preview. lyricsBody takes what follows
 * the line that ends the header, lyricsPreviewText joins such lines for display, and
 * readSongFileLines gets the lines from disk or throws SongFileError.
 */
#include "core/catalogue/lyrics_body.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/catalogue/song_file_error.h"

using namespace melovia::catalogue;

namespace {

using Lines = std::vector<std::u16string>;

// The body is expected line by line, so empty lines and later separators count too.
struct BodyCase {
    const char* name;
    Lines file;
    Lines body;
};

void PrintTo(const BodyCase& bodyCase, std::ostream* os) {
    *os << bodyCase.name;
}

class LyricsBodyTest : public testing::TestWithParam<BodyCase> {};

TEST_P(LyricsBodyTest, TakesTheLinesAfterTheLineThatEndsTheHeader) {
    EXPECT_EQ(lyricsBody(GetParam().file), GetParam().body);
}

// The first line that ends the header is dropped and all after it is body, further "---" lines
// included. In the indented case " ----" does not qualify, so "--- Refrain" becomes the separator
// and just "one" is left. A file with no separator has no body at all.
INSTANTIATE_TEST_SUITE_P(
    Files, LyricsBodyTest,
    testing::Values(BodyCase{"plain", {u"#Title=A", u"---", u"one", u"two"}, {u"one", u"two"}},
                    BodyCase{"laterSeparatorsStayInTheBody",
                             {u"#Title=A", u"---", u"one", u"---", u"--", u"two"},
                             {u"one", u"---", u"--", u"two"}},
                    BodyCase{"blanksAndControlsAroundSeparator",
                             {u"#Title=A", u" \t---\x01 ", u"one"},
                             {u"one"}},
                    BodyCase{"anyLineBeginningWithThreeDashesEndsTheHeader",
                             {u"#Title=A", u"----", u"--- Refrain", u"---", u"one"},
                             {u"--- Refrain", u"---", u"one"}},
                    BodyCase{"indentedLongerDashesAreNoSeparator",
                             {u"#Title=A", u" ----", u"--- Refrain", u"one"},
                             {u"one"}},
                    BodyCase{"emptyLinesKept", {u"---", u"", u"one", u""}, {u"", u"one", u""}},
                    BodyCase{"separatorLast", {u"#Title=A", u"---"}, {}},
                    BodyCase{"noSeparator", {u"#Title=A", u"one", u"--"}, {}},
                    BodyCase{"emptyFile", {}, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The last line gets a line break as well, while no lines give an empty text and not a lone break.
TEST(LyricsPreviewText, EndsEveryLineWithCrLf) {
    EXPECT_EQ(lyricsPreviewText({u"one", u"", u"two"}), u"one\r\n\r\ntwo\r\n");
    EXPECT_EQ(lyricsPreviewText({}), u"");
}

TEST(ReadSongFileLines, MissingFileFailsWithTheFileNameAndReason) {
    const auto missing = std::filesystem::temp_directory_path() / "melovia_no_such_song.sng";
    try {
        readSongFileLines(missing);
        FAIL() << "no error";
    } catch (const SongFileError& error) {
        // rfind with start position 0 can match at the very beginning alone, so this checks the
        // prefix. The reason after the name comes from the system and is not compared.
        EXPECT_EQ(std::string(error.what()).rfind("Cannot open file \"", 0), 0u) << error.what();
        EXPECT_NE(std::string(error.what()).find("melovia_no_such_song.sng\". "),
                  std::string::npos);
    }
}

} // namespace
