// A song that another program holds open while it is written back: Windows refuses to replace
// it, and the write-back must say so and leave the song, and the folder, as they were.
#include <gtest/gtest.h>

#if defined(MELOVIA_HOLD_FILE_PROGRAM)
#include <process.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "core/fileio/safe_file_replace.h"
#include "platform/file_replace_system.h"

namespace fs = std::filesystem;
using namespace melovia;

namespace {

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool waitFor(const fs::path& file, bool present) {
    for (int waited = 0; waited < 30000; waited += 20) {
        if (fs::exists(file) == present)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace

TEST(HeldFileWriteBack, IsRefusedAndLeavesTheSongAsItWas) {
    platform::installFileReplaceSystem();
    std::random_device random;
    const fs::path folder =
        fs::temp_directory_path() / ("melovia-held-" + std::to_string(random()));
    fs::create_directories(folder);
    const fs::path song = folder / "Song.sng";
    std::ofstream(song, std::ios::binary) << "#Title=Old\r\nold lyrics\r\n";

    const fs::path program = fs::path(MELOVIA_HOLD_FILE_PROGRAM).make_preferred();
    const intptr_t holder =
        _wspawnl(_P_NOWAIT, program.c_str(), program.c_str(), song.c_str(), nullptr);
    ASSERT_NE(holder, -1);
    const fs::path marker = folder / "Song.sng.held";
    ASSERT_TRUE(waitFor(marker, true));

    const auto failure = fileio::replaceFileContents(song, "#Title=New\r\nnew lyrics\r\n");
    ASSERT_TRUE(failure.has_value()) << "the write-back reported success";
    EXPECT_NE(failure->find("Song.sng"), std::string::npos) << *failure;
    EXPECT_EQ(read(song), "#Title=Old\r\nold lyrics\r\n");

    fs::remove(marker);
    int exitCode = -1;
    _cwait(&exitCode, holder, 0);
    EXPECT_EQ(exitCode, 0);
    // No temporary file is left beside the song.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
    fs::remove_all(folder);
}
#endif
