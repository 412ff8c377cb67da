// melovia set as administrators run it: a separate process on a real song file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

struct SetCase {
    const char* assignments;
    const char* qualityCheck; // the "#SongQA" line after the command
};

class SetCommandTest : public ::testing::TestWithParam<SetCase> {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() /
            ("melovia-set-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(counter_++));
        fs::create_directories(folder_);
        std::ofstream(folder_ / "Song.sng", std::ios::binary)
            << "#Title=Amen\r\n#Key=D\r\n#SongQA=tc\r\n---\r\nHalleluja\r\n";
    }
    void TearDown() override { fs::remove_all(folder_); }

    int runSet(const std::string& assignments) const {
        const std::string command = std::string("\"") + MELOVIA_CLI + "\" set \"" +
                                    (folder_ / "Song.sng").string() + "\" " + assignments +
                                    " > /dev/null";
        return std::system(command.c_str());
    }

    std::string song() const {
        std::ifstream in(folder_ / "Song.sng", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path folder_;
    static inline int counter_ = 0;
};

TEST_P(SetCommandTest, CopyrightTextsClearTheCopyrightCheck) {
    ASSERT_EQ(runSet(GetParam().assignments), 0);
    EXPECT_NE(song().find(std::string(GetParam().qualityCheck) + "\r\n"), std::string::npos)
        << song();
}

INSTANTIATE_TEST_SUITE_P(Columns, SetCommandTest,
                         ::testing::Values(SetCase{"Title=Amen2", "#SongQA=t"},
                                           SetCase{"Author=Anna", "#SongQA=t"},
                                           SetCase{"Key=E", "#SongQA=tc"},
                                           SetCase{"Title=Amen", "#SongQA=tc"},
                                           SetCase{"Title=Amen2 SongQACopyright=2", "#SongQA=tC"}));

} // namespace
