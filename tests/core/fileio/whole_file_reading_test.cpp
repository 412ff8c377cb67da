#include "core/fileio/whole_file_reading.h"

#include "core/catalogue/temp_song_folder.h"

#include <gtest/gtest.h>

// A full POSIX system: MinGW has unistd.h and sys/stat.h, but no FIFOs.
#if __has_include(<pwd.h>)
#include <sys/stat.h>
#define MELOVIA_HAS_FIFOS 1
#endif

namespace fs = std::filesystem;
using namespace melovia::fileio;
using melovia::catalogue::testing::TempSongFolder;

TEST(WholeFileReading, ReadsARegularFileWhole) {
    TempSongFolder folder;
    const auto file = folder.write("a.sng", std::string("x\0y", 3));
    const auto whole = readWholeRegularFile(file, 3);
    EXPECT_FALSE(whole.failure);
    EXPECT_EQ(whole.bytes, std::string("x\0y", 3));
}

TEST(WholeFileReading, RefusesWhatIsNoSmallRegularFile) {
    TempSongFolder folder;
    const auto large = folder.write("large.sng", "");
    fs::resize_file(large, songFileSizeLimit + 1); // sparse: costs no disk space
    const auto missing = folder.path() / "missing.sng";
    const auto directory = folder.path() / "folder.sng";
    fs::create_directory(directory);

    EXPECT_NE(readWholeRegularFile(large, songFileSizeLimit).failure.value_or("").find("16 MB"),
              std::string::npos);
    EXPECT_FALSE(readWholeRegularFile(large, songFileSizeLimit + 1).failure);
    EXPECT_TRUE(readWholeRegularFile(missing, songFileSizeLimit).failure);
    EXPECT_TRUE(readWholeRegularFile(directory, songFileSizeLimit).failure);
}

#ifdef MELOVIA_HAS_FIFOS
// Opening a FIFO that no one writes to blocks for ever: it must be refused before the open.
TEST(WholeFileReading, RefusesAFifoWithoutOpeningIt) {
    TempSongFolder folder;
    const auto fifo = folder.path() / "pipe.sng";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    const auto whole = readWholeRegularFile(fifo, songFileSizeLimit);

    EXPECT_EQ(whole.failure.value_or(""), "It is not a regular file (a pipe, socket or device).");
}
#endif
