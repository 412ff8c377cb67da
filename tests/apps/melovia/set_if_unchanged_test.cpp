// `melovia set --if-unchanged`: a script's edit never overwrites what another program wrote
// since the script looked at the file.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "core/catalogue/temp_song_folder.h"

namespace {

struct CliRun {
    int exitCode;
    std::string out;
};

CliRun melovia(const std::string& arguments) {
    const std::string command = std::string(MELOVIA_CLI) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        out.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string read(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

std::string quoted(const std::filesystem::path& file) {
    return "'" + file.string() + "'";
}

TEST(SetIfUnchanged, WritesOnlyWhileTheFileIsAsTheScriptSawIt) {
    melovia::catalogue::testing::TempSongFolder folder;
    const auto song = folder.write("Lied.sng", "#Title=Alt\r\n---\r\nText\r\n");
    const CliRun stamp = melovia("stamp " + quoted(song));
    ASSERT_EQ(stamp.exitCode, 0) << stamp.out;
    const std::string seen = stamp.out.substr(0, stamp.out.find('\n'));

    const CliRun first = melovia("set " + quoted(song) + " --if-unchanged " + seen + " Title=Neu");
    EXPECT_EQ(first.exitCode, 0) << first.out;
    EXPECT_NE(read(song).find("#Title=Neu"), std::string::npos);

    // The file now differs from what the script saw: the second edit is refused.
    const CliRun second =
        melovia("set " + quoted(song) + " --if-unchanged " + seen + " Title=Zweit");
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.out.find("changed by another program"), std::string::npos) << second.out;
    EXPECT_NE(read(song).find("#Title=Neu"), std::string::npos);
}

TEST(SetIfUnchanged, AMalformedStampIsAUsageError) {
    melovia::catalogue::testing::TempSongFolder folder;
    const auto song = folder.write("Lied.sng", "#Title=Alt\r\n---\r\n");
    for (const char* stamp : {"", "12", "x:y"}) {
        const CliRun run =
            melovia("set " + quoted(song) + " --if-unchanged '" + stamp + "' Title=Neu");
        EXPECT_EQ(run.exitCode, 2) << stamp << run.out;
    }
    EXPECT_EQ(read(song), "#Title=Alt\r\n---\r\n");
}

} // namespace
