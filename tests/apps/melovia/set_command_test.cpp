// melovia set as administrators run it: a separate process on a real song file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "apps/melovia/command_runner.h"

namespace fs = std::filesystem;

namespace {

// One run of the command: the assignments given to it and the check line that must be in the file
// afterwards.
struct SetCase {
    std::vector<std::string> assignments;
    const char* qualityCheck; // the "#SongQA" line after the command
};

// Names the case by its assignments in test listings.
void PrintTo(const SetCase& c, std::ostream* out) {
    for (std::size_t i = 0; i < c.assignments.size(); ++i) {
        *out << (i == 0 ? "" : " ") << c.assignments[i];
    }
}

class SetCommandTest : public ::testing::TestWithParam<SetCase> {
protected:
    void SetUp() override {
        // Named after the case: ctest runs the cases side by side.
        folder_ = melovia::testing::freshTestFolder("melovia-set-");
        fs::create_directories(folder_);
        std::ofstream(folder_ / "Song.sng", std::ios::binary)
            << "#Title=Amen\r\n#Key=D\r\n#SongQA=tc\r\n---\r\nHalleluja\r\n";
    }
    void TearDown() override { fs::remove_all(folder_); }

    melovia::testing::ToolRun runSet(const std::vector<std::string>& assignments) const {
        // The song's path comes first and the assignments follow as separate arguments, so no
        // shell quoting is involved.
        std::vector<std::string> arguments{"set", (folder_ / "Song.sng").string()};
        arguments.insert(arguments.end(), assignments.begin(), assignments.end());
        return melovia::testing::runMelovia(arguments, folder_);
    }

    std::string song() const { return melovia::testing::contentsOf(folder_ / "Song.sng"); }

    fs::path folder_;
};

TEST_P(SetCommandTest, CopyrightTextsClearTheCopyrightCheck) {
    const melovia::testing::ToolRun result = runSet(GetParam().assignments);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The line break is part of the search; without it "#SongQA=t" would also match an unchanged
    // "#SongQA=tc".
    EXPECT_NE(song().find(std::string(GetParam().qualityCheck) + "\r\n"), std::string::npos)
        << song();
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SetCommandTest,
    ::testing::Values(SetCase{{"Title=Amen2"}, "#SongQA=t"}, SetCase{{"Author=Anna"}, "#SongQA=t"},
                      SetCase{{"Key=E"}, "#SongQA=tc"}, SetCase{{"Title=Amen"}, "#SongQA=tc"},
                      SetCase{{"Title=Amen2", "SongQACopyright=2"}, "#SongQA=tC"}));

} // namespace
