// `melovia set --if-unchanged`: a script's edit never overwrites what another program wrote
// since the script looked at the file.

#include <gtest/gtest.h>

#include <sstream>

#include "apps/melovia/command_runner.h"
#include "core/catalogue/temp_song_folder.h"

namespace melovia::testing {
namespace {

std::string read(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

TEST(SetIfUnchanged, WritesOnlyWhileTheFileIsAsTheScriptSawIt) {
    catalogue::testing::TempSongFolder folder;
    const auto song = folder.write("Lied.sng", "#Title=Alt\r\n---\r\nText\r\n");
    const CommandRun stamp = run(meloviaCommand("stamp " + quoted(song)));
    ASSERT_EQ(stamp.status, 0) << stamp.output;
    const std::string seen = stamp.output.substr(0, stamp.output.find('\n'));

    const CommandRun first =
        run(meloviaCommand("set " + quoted(song) + " --if-unchanged " + seen + " Title=Neu"));
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_NE(read(song).find("#Title=Neu"), std::string::npos);

    // The file now differs from what the script saw: the second edit is refused.
    const CommandRun second =
        run(meloviaCommand("set " + quoted(song) + " --if-unchanged " + seen + " Title=Zweit"));
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.output.find("changed by another program"), std::string::npos) << second.output;
    EXPECT_NE(read(song).find("#Title=Neu"), std::string::npos);
}

TEST(SetIfUnchanged, AMalformedStampIsAUsageError) {
    catalogue::testing::TempSongFolder folder;
    const auto song = folder.write("Lied.sng", "#Title=Alt\r\n---\r\n");
    for (const char* stamp : {"", "12", "x:y"}) {
        const CommandRun result = run(
            meloviaCommand("set " + quoted(song) + " --if-unchanged '" + stamp + "' Title=Neu"));
        EXPECT_EQ(result.status, 2) << stamp << result.output;
    }
    EXPECT_EQ(read(song), "#Title=Alt\r\n---\r\n");
}

} // namespace
} // namespace melovia::testing
