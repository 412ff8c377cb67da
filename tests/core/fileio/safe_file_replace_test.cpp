#include "core/fileio/safe_file_replace.h"

#include "core/catalogue/temp_song_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using melovia::fileio::replaceFileContents;
using melovia::fileio::temporaryFileName;

namespace {

class SafeFileReplaceTest : public ::testing::Test {
protected:
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    melovia::catalogue::testing::TempSongFolder temp_;
    const fs::path& folder_ = temp_.path();
};

TEST(TemporaryFileName, ReplacesOrAppendsTheExtension) {
    EXPECT_EQ(temporaryFileName("/a/Melovia.cfg"), fs::path("/a/Melovia.$$$"));
    EXPECT_EQ(temporaryFileName("/a/noext"), fs::path("/a/noext.$$$"));
    EXPECT_EQ(temporaryFileName("/a/x.$$$"), fs::path("/a/x.$$$.$$$"));
    EXPECT_EQ(temporaryFileName("/a/song.sng", ".tmp"), fs::path("/a/song.tmp"));
}

TEST_F(SafeFileReplaceTest, ReplacesAnExistingFileAndKeepsItsPermissions) {
    const fs::path target = folder_ / "Melovia.cfg";
    write(target, "old contents");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Windows keeps only the read-only bit, so compare with what the system reads back.
    const auto permissions = fs::status(target).permissions();

    EXPECT_EQ(replaceFileContents(target, "new"), std::nullopt);
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), permissions);
    EXPECT_FALSE(fs::exists(folder_ / "Melovia.$$$"));
}

TEST_F(SafeFileReplaceTest, CreatesAMissingTarget) {
    const fs::path target = folder_ / "new.cfg";
    EXPECT_EQ(replaceFileContents(target, std::string("a\0b", 3)), std::nullopt);
    EXPECT_EQ(read(target), std::string("a\0b", 3));
}

TEST_F(SafeFileReplaceTest, AFailedWriteLeavesTheOriginalAndNamesTheFile) {
    const fs::path target = folder_ / "missing-folder" / "x.cfg";
    const auto error = replaceFileContents(target, "data");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("Cannot create file"), std::string::npos);
    EXPECT_NE(error->find("x.$$$"), std::string::npos);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(SafeFileReplaceTest, AFailedRenameKeepsTheOriginalAndRemovesTheTemporaryFile) {
    const fs::path target = folder_ / "target.cfg";
    fs::create_directories(target / "inside"); // a non-empty folder cannot be renamed over
    const auto error = replaceFileContents(target, "data");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("Cannot rename"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_FALSE(fs::exists(folder_ / "target.$$$"));
}

} // namespace
