#include "platform/file_replace_system.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "core/catalogue/song_catalogue.h"
#include "core/catalogue/song_file_write_back.h"
#include "core/fileio/file_replace_system.h"

// A full POSIX system: MinGW has unistd.h, but no owners.
#if __has_include(<pwd.h>)
#include <sys/stat.h>
#include <unistd.h>
#define MELOVIA_HAS_OWNERS 1
#endif

namespace fs = std::filesystem;
using namespace melovia;

namespace {

class FileReplaceSystemTest : public testing::Test {
protected:
    void SetUp() override {
        platform::installFileReplaceSystem();
        std::random_device random;
        folder_ = fs::temp_directory_path() / ("melovia-replace-" + std::to_string(random()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return folder_ / name;
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
};

} // namespace

TEST_F(FileReplaceSystemTest, CreatesOnlyUnderAFreeName) {
    const auto& system = fileio::fileReplaceSystem();
    const fs::path taken = write("taken.$$$", "someone else's");

    EXPECT_EQ(system.createFlushedFile(taken, "mine"), std::errc::file_exists);
    EXPECT_EQ(read(taken), "someone else's");
    EXPECT_FALSE(system.createFlushedFile(folder_ / "free.$$$", "mine"));
    EXPECT_EQ(read(folder_ / "free.$$$"), "mine");
}

#ifdef MELOVIA_HAS_OWNERS
// A member of a shared song folder edits a song: the others must keep their access.
TEST_F(FileReplaceSystemTest, WriteBackKeepsOwnerGroupAndBits) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can hand a test file to another user";
    }
    const fs::path file = write("Song.sng", "#Title=T\n---\nx\n");
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(file.c_str(), 0664), 0);
    catalogue::SongCatalogue data;
    catalogue::SongRecord record = data.readSongFile(file.u16string());
    record.setText(catalogue::SongColumn::Title, u"Changed");

    const auto result = catalogue::writeBackSongFile(record, file.u16string(), u"y\r\n");

    ASSERT_EQ(result.outcome, catalogue::WriteBackOutcome::Written) << result.message;
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
}
#endif
