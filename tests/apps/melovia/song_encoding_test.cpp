// Song files written by other tools in UTF-8 without a byte-order mark: every command reads
// them as UTF-8, and a change through `melovia set` keeps each letter as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "apps/melovia/command_runner.h"

namespace fs = std::filesystem;
using melovia::testing::contentsOf;
using melovia::testing::runMelovia;

namespace {

const std::string bom = "\xEF\xBB\xBF";

struct EncodedSong {
    const char* name;
    std::string bytes;       // the file as another tool wrote it
    std::string storedAfter; // the file after `melovia set Key=G`
    std::string shownTitle;  // `melovia show` title, as UTF-8
};

// The stored file with the "#Editor" value left out: it names the program's version.
std::string storedWithoutEditor(const fs::path& file) {
    std::string bytes = contentsOf(file);
    const auto at = bytes.find("#Editor=");
    if (at != std::string::npos) {
        const auto end = bytes.find("\r\n", at);
        bytes.erase(at + 8, end - at - 8);
    }
    return bytes;
}

void PrintTo(const EncodedSong& song, std::ostream* out) {
    *out << song.name;
}

class SongEncodingTest : public ::testing::TestWithParam<EncodedSong> {
protected:
    void SetUp() override {
        folder_ = melovia::testing::freshTestFolder("melovia-encoding-");
        melovia::testing::writeFile(folder_ / "f.sng", GetParam().bytes);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_P(SongEncodingTest, SetKeepsEveryLetterAndShowReadsIt) {
    const auto shown = runMelovia({"show", (folder_ / "f.sng").string(), "--json"}, folder_);
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("\"" + GetParam().shownTitle + "\""), std::string::npos) << shown.out;

    const auto set = runMelovia({"set", (folder_ / "f.sng").string(), "Key=G"}, folder_);
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(storedWithoutEditor(folder_ / "f.sng"), GetParam().storedAfter);

    // A second write reads what the first stored and changes nothing more.
    const auto again = runMelovia({"set", (folder_ / "f.sng").string(), "Key=G"}, folder_);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(storedWithoutEditor(folder_ / "f.sng"), GetParam().storedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SongEncodingTest,
    ::testing::Values(
        // printf '#Title=Grüß Gott\n---\nÄrger über Öl\n' on a UTF-8 system
        EncodedSong{"utf8WithoutMark",
                    "#Title=Gr\xC3\xBC\xC3\x9F Gott\n---\n\xC3\x84rger \xC3\xBC"
                    "ber \xC3\x96l\n",
                    bom + "#Title=Gr\xC3\xBC\xC3\x9F Gott\r\n#Key=G\r\n#LangCount=1\r\n"
                          "#Editor=\r\n---\r\n\xC3\x84rger \xC3\xBC"
                          "ber \xC3\x96l\r\n",
                    "Gr\xC3\xBC\xC3\x9F Gott"},
        EncodedSong{"windows1252",
                    "#Title=Gr\xFC\xDF Gott\n---\n\xC4rger \xFC"
                    "ber \xD6l\n",
                    bom + "#Title=Gr\xC3\xBC\xC3\x9F Gott\r\n#Key=G\r\n#LangCount=1\r\n"
                          "#Editor=\r\n---\r\n\xC3\x84rger \xC3\xBC"
                          "ber \xC3\x96l\r\n",
                    "Gr\xC3\xBC\xC3\x9F Gott"},
        // Valid UTF-8 in the header, a stray ANSI byte in the lyrics: the file is ANSI.
        EncodedSong{"mixed",
                    "#Title=Gr\xC3\xBC\xC3\x9F\n---\nM\xFC"
                    "de\n",
                    bom + "#Title=Gr\xC3\x83\xC2\xBC\xC3\x83\xC5\xB8\r\n#Key=G\r\n"
                          "#LangCount=1\r\n#Editor=\r\n---\r\nM\xC3\xBC"
                          "de\r\n",
                    "Gr\xC3\x83\xC2\xBC\xC3\x83\xC5\xB8"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The lyrics commands and the lyrics index read the same letters the header reader does.
TEST(SongEncoding, LyricsAndSearchReadUtf8WithoutMark) {
    const fs::path folder = melovia::testing::freshTestFolder("melovia-encoding-");
    melovia::testing::writeFile(folder / "songs" / "f.sng",
                                "#Title=Gr\xC3\xBC\xC3\x9F Gott\n---\n\xC3\x84rger \xC3\xBC"
                                "ber \xC3\x96l\n");
    const auto lyrics = runMelovia({"lyrics", (folder / "songs" / "f.sng").string()}, folder);
    ASSERT_EQ(lyrics.exitCode, 0) << lyrics.err;
    EXPECT_NE(lyrics.out.find("\xC3\x84rger \xC3\xBC"
                              "ber \xC3\x96l"),
              std::string::npos)
        << lyrics.out;
    const auto search =
        runMelovia({"search", (folder / "songs").string(), "\xC3\xA4rger", "--lyrics"}, folder,
                   {"XDG_CACHE_HOME=" + (folder / "cache").string()});
    ASSERT_EQ(search.exitCode, 0) << search.err;
    EXPECT_NE(search.out.find("f.sng"), std::string::npos) << search.out;
    fs::remove_all(folder);
}

} // namespace
