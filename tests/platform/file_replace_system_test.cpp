/*
 * Runs the installed file replace system against real files in a temporary folder, both directly
 * through open folders and through the song catalogue's write-back. The fixture installs the
 * platform's system and gives each test its own folder, which is deleted afterwards. Two wrapper
 * classes pass calls on to the real system but run a callback just before a file is created, so a
 * test can disturb the disk in the middle of a write-back. The system is reached through a global
 * accessor, so a test that installs a wrapper has to put the former system back before the wrapper
 * goes out of scope.
 */
#include "platform/file_replace_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>

#include "core/catalogue/song_catalogue.h"
#include "core/catalogue/song_file_write_back.h"
#include "core/fileio/file_replace_system.h"
#include "core/fileio/whole_file_reading.h"

// A full POSIX system: MinGW has unistd.h, but no owners.
#if __has_include(<pwd.h>)
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#define MELOVIA_HAS_OWNERS 1
#endif

namespace fs = std::filesystem;
using namespace melovia;

namespace {

class FileReplaceSystemTest : public testing::Test {
protected:
    // The platform's system has to be installed before a test body asks fileio for it. The random
    // number in the folder name keeps runs that share the temporary directory apart.
    void SetUp() override {
        platform::installFileReplaceSystem();
        std::random_device random;
        folder_ = fs::temp_directory_path() / ("melovia-replace-" + std::to_string(random()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // With an error_code, remove_all reports a failure instead of throwing, so a leftover file
        // does not fail the test.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // The stream is a temporary that closes at the end of its statement, so the bytes can be read
    // by the time the path is returned. Binary mode keeps Windows from turning \n into \r\n, which
    // would upset comparisons of content and size.
    fs::path write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return folder_ / name;
    }
    // A file that cannot be opened reads as an empty string, so a comparison with expected content
    // fails rather than throws.
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
};

} // namespace

TEST_F(FileReplaceSystemTest, CreatesOnlyUnderAFreeName) {
    std::error_code error;
    const auto folder = fileio::fileReplaceSystem().openFolder(folder_, error);
    ASSERT_TRUE(folder) << error.message();
    const fs::path taken = write("taken.$$$", "someone else's");

    EXPECT_EQ(folder->createFlushedFile("taken.$$$", "mine"), std::errc::file_exists);
    EXPECT_EQ(read(taken), "someone else's");
    // An error_code converts to false when it holds no error, so this expects success.
    EXPECT_FALSE(folder->createFlushedFile("free.$$$", "mine"));
    EXPECT_EQ(read(folder_ / "free.$$$"), "mine");
}

// What the write-back sees of its folder, with one step taken by the test first.
class FolderWithHook : public fileio::OpenFolder {
public:
    FolderWithHook(std::unique_ptr<fileio::OpenFolder> held, std::function<void()> beforeCreate)
        : held_(std::move(held)), beforeCreate_(std::move(beforeCreate)) {}

    const fs::path& path() const override { return held_->path(); }
    bool isStillAtItsPath() const override { return held_->isStillAtItsPath(); }
    std::unique_ptr<fileio::OpenedFile> openForReading(const fs::path& name,
                                                       std::error_code& error) const override {
        return held_->openForReading(name, error);
    }
    std::error_code checkWritable(const fs::path& name) const override {
        return held_->checkWritable(name);
    }
    std::error_code createFlushedFile(const fs::path& name, std::string_view bytes) const override {
        // This object exists only once the folder has been opened, so the callback always acts on
        // a folder that is already held, before the new file has been created in it.
        beforeCreate_();
        return held_->createFlushedFile(name, bytes);
    }
    std::error_code copyAccess(const fs::path& original, const fs::path& copy) const override {
        return held_->copyAccess(original, copy);
    }
    std::optional<std::chrono::seconds> ageOfRegularFile(const fs::path& name) const override {
        return held_->ageOfRegularFile(name);
    }
    std::error_code replace(const fs::path& from, const fs::path& to) const override {
        return held_->replace(from, to);
    }
    std::error_code remove(const fs::path& name) const override { return held_->remove(name); }

private:
    std::unique_ptr<fileio::OpenFolder> held_;
    std::function<void()> beforeCreate_;
};

// Hands out hooked folders in place of the real system's. It keeps only a reference to the real
// system, which must outlive it.
class SystemWithHook : public fileio::FileReplaceSystem {
public:
    SystemWithHook(const fileio::FileReplaceSystem& real, std::function<void()> beforeCreate)
        : real_(real), beforeCreate_(std::move(beforeCreate)) {}
    std::unique_ptr<fileio::OpenFolder> openFolder(const fs::path& path,
                                                   std::error_code& error) const override {
        auto held = real_.openFolder(path, error);
        // A failed open passes through with the real system's error. Wrapping the null pointer
        // would crash at the first forwarded call.
        if (!held) {
            return nullptr;
        }
        // The callback is copied, not moved, so that every folder opened later gets it too.
        return std::make_unique<FolderWithHook>(std::move(held), beforeCreate_);
    }

private:
    const fileio::FileReplaceSystem& real_;
    std::function<void()> beforeCreate_;
};

// A set, because directory_iterator promises no order. Temporary files left behind show up here as
// extra names.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Someone moves the song folder away after the song was read and puts another folder with a
// song of the same name in its place: neither song may get the first one's new content.
TEST_F(FileReplaceSystemTest, WriteBackIntoAFolderSwappedMeanwhileIsRefused) {
    const fs::path songs = folder_ / "Songs";
    const fs::path movedAway = folder_ / "Songs moved";
    fs::create_directories(songs);
    const std::string original = "#Title=Original\n---\nx\n";
    const std::string other = "#Title=Other\n---\ny\n";
    std::ofstream(songs / "Song.sng", std::ios::binary) << original;
    catalogue::SongCatalogue data;
    catalogue::SongRecord record = data.readSongFile((songs / "Song.sng").u16string());
    record.setText(catalogue::SongColumn::Title, u"Changed");
    bool swapped = false;
    // Runs inside writeBackSongFile, through createFlushedFile. If the rename is refused, swapped
    // stays false and the disk is left as it was, which selects the Windows branch below.
    const SystemWithHook system(fileio::fileReplaceSystem(), [&] {
        std::error_code error;
        fs::rename(songs, movedAway, error);
        swapped = !error;
        if (swapped) {
            fs::create_directories(songs);
            std::ofstream(songs / "Song.sng", std::ios::binary) << other;
        }
    });
    const auto& before = fileio::fileReplaceSystem();
    fileio::installFileReplaceSystem(system);

    const auto result =
        catalogue::writeBackSongFile(record, (songs / "Song.sng").u16string(), u"x\r\n");

    // Done before any check, because the branch below returns early and the hooked system and the
    // variables its callback captures are locals of this test.
    fileio::installFileReplaceSystem(before);
    if (!swapped) {
        // Windows does not let anyone move a folder we hold open: the write simply lands.
        EXPECT_EQ(result.outcome, catalogue::WriteBackOutcome::Written) << result.message;
        EXPECT_NE(read(songs / "Song.sng").find("Changed"), std::string::npos);
        return;
    }
    EXPECT_EQ(result.outcome, catalogue::WriteBackOutcome::NotWritten);
    EXPECT_NE(result.message.find("folder was moved or replaced"), std::string::npos)
        << result.message;
    EXPECT_EQ(read(songs / "Song.sng"), other);
    EXPECT_EQ(read(movedAway / "Song.sng"), original);
    EXPECT_EQ(namesIn(songs), std::set<std::string>{"Song.sng"});
    // A temporary file created through the held folder lands here, under the new path, so this
    // shows that the refused write-back has cleaned up after itself.
    EXPECT_EQ(namesIn(movedAway), std::set<std::string>{"Song.sng"});
}

// Held open, a folder stays the one it was: what is written through it lands there, even
// after its path has come to name another folder.
TEST_F(FileReplaceSystemTest, AHeldFolderIsTheOneItWasOpenedAs) {
    const fs::path songs = folder_ / "Songs";
    fs::create_directories(songs);
    std::error_code error;
    const auto folder = fileio::fileReplaceSystem().openFolder(songs, error);
    ASSERT_TRUE(folder) << error.message();
    EXPECT_TRUE(folder->isStillAtItsPath());

    fs::rename(songs, folder_ / "Songs moved", error);
    if (error) {
        GTEST_SKIP() << "this system does not let a held folder move: " << error.message();
    }
    fs::create_directories(songs);

    EXPECT_FALSE(folder->isStillAtItsPath());
    // Creation succeeds although the path now names another folder: createFlushedFile does not
    // refuse by itself, so a caller that cares has to ask isStillAtItsPath.
    EXPECT_FALSE(folder->createFlushedFile("new.sng", "data"));
    EXPECT_EQ(read(folder_ / "Songs moved" / "new.sng"), "data");
    EXPECT_TRUE(fs::is_empty(songs));
}

TEST_F(FileReplaceSystemTest, ReadingJudgesTheOpenFileAndNeverWaitsOnIt) {
    fs::create_directories(folder_ / "folder.sng");
    write("song.sng", "abc");
    // The limit is inclusive: three bytes pass with a limit of 3, and the next check refuses them
    // with a limit of 2. The message states the limit in whole megabytes, so 2 bytes appear as 0
    // MB.
    EXPECT_EQ(fileio::readWholeRegularFile(folder_ / "song.sng", 3).bytes, "abc");
    EXPECT_EQ(fileio::reasonNotToRead(folder_ / "song.sng", 2).value_or(""),
              "It is larger than 0 MB, which no file of this kind reaches.");
    EXPECT_TRUE(fileio::reasonNotToRead(folder_ / "folder.sng", 100));
    EXPECT_TRUE(fileio::reasonNotToRead(folder_ / "missing.sng", 100));
#ifdef MELOVIA_HAS_OWNERS
    // Opening a FIFO no one writes to would wait for ever; a device never ends.
    ASSERT_EQ(mkfifo((folder_ / "pipe.sng").c_str(), 0600), 0);
    EXPECT_EQ(fileio::readWholeRegularFile(folder_ / "pipe.sng", 100).failure.value_or(""),
              "It is not a regular file (a pipe, socket or device).");
    EXPECT_EQ(fileio::readWholeRegularFile("/dev/zero", 100).failure.value_or(""),
              "It is not a regular file (a pipe, socket or device).");
    const fs::path socketPath = folder_ / "socket.sng";
    const int socketFile = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying at most one byte less than the array holds leaves the zeroed last byte as
    // terminator. The folder's path has to fit in this small array, or bind would use a shortened
    // name.
    socketPath.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(bind(socketFile, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(fileio::readWholeRegularFile(socketPath, 100).failure.value_or(""),
              "It is not a regular file (a pipe, socket or device).");
    // Closing does not delete the name that bind created in the folder; TearDown removes it.
    close(socketFile);
#endif
}

#ifdef MELOVIA_HAS_OWNERS
// A member of a shared song folder edits a song: the others must keep their access.
TEST_F(FileReplaceSystemTest, WriteBackKeepsOwnerGroupAndBits) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can hand a test file to another user";
    }
    const fs::path file = write("Song.sng", "#Title=T\n---\nx\n");
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    // Set explicitly because the umask applies to new files: with 022, 0666 becomes 0644 and loses
    // the group's write bit, the very bit a shared folder depends on.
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
    // The mask drops the file type bits that st_mode also carries, leaving only the permission
    // bits to compare.
    EXPECT_EQ(after.st_mode & 07777, 0664u);
}
#endif

// The index compares these with what it stored earlier, so they must be the very figures
// std::filesystem gives, also through a link.
TEST_F(FileReplaceSystemTest, FileFactsAreThoseOfTheStandardLibrary) {
    const fs::path song = write("Song.sng", "#Title=A\r\n---\r\nla");
    std::vector<fs::path> names{song};
    std::error_code linkError;
    // Creating a link can be refused, on Windows for lack of a privilege. Then only the direct
    // name is checked.
    fs::create_symlink(song, folder_ / "Link.sng", linkError);
    if (!linkError) {
        names.push_back(folder_ / "Link.sng");
    }
    for (const fs::path& name : names) {
        const auto facts = fileio::fileReplaceSystem().regularFileFacts(name);
        ASSERT_TRUE(facts) << name;
        // Both names must give the size of the song, 17 bytes, and not that of the link itself.
        EXPECT_EQ(facts->size, fs::file_size(song));
#ifdef _WIN32
        // MinGW's std::filesystem knows the last write to the second only, the system to 100 ns.
        using std::chrono::floor;
        using std::chrono::seconds;
        const fs::file_time_type modified{fs::file_time_type::duration(facts->modified)};
        // Both sides are rounded down, so 10.9 s from the system and 10 s from the library both
        // compare as 10.
        EXPECT_EQ(floor<seconds>(modified), floor<seconds>(fs::last_write_time(song)));
#else
        EXPECT_EQ(facts->modified, fs::last_write_time(song).time_since_epoch().count());
#endif
    }
    // A folder exists but is not a regular file, so it yields no facts, just as a missing name
    // does.
    EXPECT_FALSE(fileio::fileReplaceSystem().regularFileFacts(folder_));
    EXPECT_FALSE(fileio::fileReplaceSystem().regularFileFacts(folder_ / "missing.sng"));
}
