/*
 * Drives replaceFileContents against a real temporary folder and checks the target's bytes, the
 * error text and which files remain. Success is std::nullopt and failure is a message. Failures
 * are provoked in several ways: a missing parent folder, a target that can't be renamed over, a
 * substituted writer and a lowered file size limit. The last test swaps the installed replace
 * system, which is shared by the whole process, and puts the earlier one back.
 */
#include "core/fileio/safe_file_replace.h"

#if __has_include(<sys/resource.h>)
#include <csignal>
#include <sys/resource.h>
#define MELOVIA_HAS_FILE_SIZE_LIMIT 1
#endif

#include "core/catalogue/temp_song_folder.h"
#include "core/fileio/file_replace_system.h"
#include "core/fileio/file_writer_override.h"
#include "core/fileio/portable_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;
using melovia::fileio::replaceFileContents;

namespace {

// Gives each test its own temporary folder, with helpers to read and write whole files and to list
// what is left in the folder.
class SafeFileReplaceTest : public ::testing::Test {
protected:
    static std::string read(const fs::path& path) {
        // Binary mode keeps line ends and NUL bytes as they are. A file that can't be opened reads
        // as an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const fs::path& path, const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before the test goes on.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::set<std::string> names() const {
        std::set<std::string> result;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            result.insert(entry.path().filename().string());
        }
        return result;
    }

    melovia::catalogue::testing::TempSongFolder temp_;
    // A reference into temp_, so temp_ must stay declared before it: members are initialised in
    // the order of declaration.
    const fs::path& folder_ = temp_.path();
};

TEST_F(SafeFileReplaceTest, ReplacesAnExistingFileAndKeepsItsPermissions) {
    const fs::path target = folder_ / "Melovia.cfg";
    write(target, "old contents");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Windows keeps only the read-only bit, so compare with what the system reads back.
    const auto permissions = fs::status(target).permissions();

    EXPECT_EQ(replaceFileContents(target, "new"), std::nullopt);
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), permissions);
    // Only the target may remain, which also proves that no temporary file was left behind.
    EXPECT_EQ(names(), std::set<std::string>{"Melovia.cfg"});
}

TEST_F(SafeFileReplaceTest, CreatesAMissingTarget) {
    const fs::path target = folder_ / "new.cfg";
    // The length is given because a plain literal would end at the NUL byte and test only one
    // character.
    EXPECT_EQ(replaceFileContents(target, std::string("a\0b", 3)), std::nullopt);
    EXPECT_EQ(read(target), std::string("a\0b", 3));
}

TEST_F(SafeFileReplaceTest, AFailedWriteLeavesTheOriginalAndNamesTheFile) {
    // The parent folder doesn't exist, so creating a file there has to fail before any rename.
    const fs::path target = folder_ / "missing-folder" / "x.cfg";
    const auto error = replaceFileContents(target, "data");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("Cannot create file"), std::string::npos);
    EXPECT_NE(error->find("x.cfg"), std::string::npos);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(SafeFileReplaceTest, AFailedRenameKeepsTheOriginalAndRemovesTheTemporaryFile) {
    const fs::path target = folder_ / "target.cfg";
    fs::create_directories(target / "inside"); // a non-empty folder cannot be renamed over
    const auto error = replaceFileContents(target, "data");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("Cannot rename"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(names(), std::set<std::string>{"target.cfg"});
}

// Plays a full disk: it touches no file and returns the message that replaceFileContents is
// expected to pass on unchanged.
std::optional<std::string> writeNothing(const fs::path&, std::string_view) {
    return "Cannot write file. No space left on device";
}

TEST_F(SafeFileReplaceTest, AWriterOverrideHoldsOnlyWhileItLives) {
    const fs::path target = folder_ / "Melovia.cfg";
    write(target, "old");
    {
        // The inner block bounds the override's life. After it the same call must reach the real
        // writer again.
        const melovia::fileio::FileWriterOverride diskFull(writeNothing);
        EXPECT_EQ(replaceFileContents(target, "new"), "Cannot write file. No space left on device");
        EXPECT_EQ(read(target), "old");
    }
    EXPECT_EQ(replaceFileContents(target, "new"), std::nullopt);
    EXPECT_EQ(read(target), "new");
}

#ifdef MELOVIA_HAS_FILE_SIZE_LIMIT
// Lowers the largest file this process may write; bytes beyond it fail with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // SIGXFSZ ends the process by default. It has to be ignored for the write to fail with an
        // error code instead.
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        // Only the soft limit goes down. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // Lifts the limit before the old signal handling returns, so no write can meet the low
        // limit with the default action in force.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    // A copy would restore the limit and the handler a second time, so copying is ruled out.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};
#endif

// The system's own writer notices a write that breaks off half-way (the disk is full, so
// to speak) and says so; the original stays.
TEST_F(SafeFileReplaceTest, AWriteThatBreaksOffIsReported) {
#ifndef MELOVIA_HAS_FILE_SIZE_LIMIT
    GTEST_SKIP() << "no way to limit the file size here";
#else
    const fs::path target = folder_ / "Melovia.cfg";
    write(target, "old");
    std::optional<std::string> error;
    {
        // 4000 bytes against a limit of 64 break off part-way. The block ends before the checks,
        // so that the test's own output isn't held to the limit.
        const FileSizeLimit limit(64);
        error = replaceFileContents(target, std::string(4000, 'y'));
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->starts_with("Cannot write file \"")) << *error;
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(names(), std::set<std::string>{"Melovia.cfg"});
#endif
}

} // namespace

// Two programs saving the same file at once must not pick the same temporary file, and a
// temporary file that a crash left long ago must not pile up.
TEST_F(SafeFileReplaceTest, ATakenTemporaryNameIsLeftToItsWriterAndAStaleOneRemoved) {
    const fs::path target = folder_ / "Melovia.cfg";
    write(target, "old");
    write(folder_ / "Melovia.cfg.1.$$$", "left by a crash");
    // Dated one hour back, this file counts as stale and must be gone afterwards. The second one
    // is fresh and must survive with its bytes unchanged.
    fs::last_write_time(folder_ / "Melovia.cfg.1.$$$",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    write(folder_ / "Melovia.cfg.2.$$$", "another writer's");

    EXPECT_EQ(replaceFileContents(target, "new"), std::nullopt);

    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(read(folder_ / "Melovia.cfg.2.$$$"), "another writer's");
    EXPECT_EQ(names(), (std::set<std::string>{"Melovia.cfg", "Melovia.cfg.2.$$$"}));
}

// Counts the files the installed system creates, to see that every replace goes through its
// exclusive, flushed create.
class CountingFolder : public melovia::fileio::PortableFolder {
public:
    // The counter is held by reference and belongs to the CountingSystem, so the count outlives
    // the folder object that openFolder hands out.
    CountingFolder(fs::path path, int& created)
        : PortableFolder(std::move(path)), created_(created) {}
    std::error_code createFlushedFile(const fs::path& name, std::string_view bytes) const override {
        ++created_;
        return PortableFolder::createFlushedFile(name, bytes);
    }

private:
    int& created_;
};

class CountingSystem : public melovia::fileio::FileReplaceSystem {
public:
    std::unique_ptr<melovia::fileio::OpenFolder> openFolder(const fs::path& path,
                                                            std::error_code&) const override {
        return std::make_unique<CountingFolder>(path, created);
    }
    // Mutable because openFolder is const but has to pass the counter on for changing.
    mutable int created = 0;
};

TEST_F(SafeFileReplaceTest, ReplacesThroughTheInstalledSystem) {
    const CountingSystem system;
    const auto& before = melovia::fileio::fileReplaceSystem();
    melovia::fileio::installFileReplaceSystem(system);
    const auto error = replaceFileContents(folder_ / "Melovia.cfg", "new");
    // Puts the earlier system back before the checks and before the local one goes out of scope,
    // so later tests don't run on a dead object.
    melovia::fileio::installFileReplaceSystem(before);

    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(system.created, 1);
    EXPECT_EQ(read(folder_ / "Melovia.cfg"), "new");
}
