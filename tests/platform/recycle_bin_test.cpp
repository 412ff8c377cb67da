/*
 * Recycles and restores real files through platform::recycleFile and platform::restoreRecycledFile
 * and checks what is then on disk: contents, names, records and write times. Copies recycled from
 * one path get different contents ("first", "second"), so reading a file back tells which copy it
 * is. The trash is expected below platformTestFolder(), in data/Trash. One case also passes the
 * result to trash-cli, so that the layout is judged by a second program.
 */
#include "platform/recycle_bin.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "core/environment/path_style.h"
#include "platform/path_conversion.h"
#include "platform_test_environment.h"

using namespace melovia;
namespace fs = std::filesystem;

namespace {

// Reads in binary so that line ends arrive as stored. A file that cannot be opened gives an empty
// string, so a missing file shows up as a failed comparison, not as an exception.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Inside single quotes the shell takes each character literally except the quote itself, so that
// one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. The
// folder "Lob & Dank" needs this, or the shell would split at the ampersand.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs a shell command (trash-cli: a freedesktop.org trash client that is not ours) and
// answers its standard output, or nothing when it failed.
std::optional<std::string> shellOutput(const std::string& command) {
    // std::system hands back only a status, so the output goes through this file. Its name is the
    // same for each call, so calls must not overlap.
    const auto output = platformTestFolder() / "shell-output";
    // The redirection is appended to the end of the command, so in a pipeline it catches the
    // output of the last program, whose status is also the one tested here.
    if (std::system((command + " >" + shellQuoted(output.string())).c_str()) != 0) {
        return std::nullopt;
    }
    auto text = readBytes(output);
    fs::remove(output);
    return text;
}

} // namespace

TEST(RecycleFile, MovesTheFileAway) {
    useTestFolders();
    // The literal is split because a hex escape takes in all hex digits that follow: without the
    // break, the "e" of "er" would be read as part of \x9F.
    const auto file = platformTestFolder() / "Gro\xC3\x9F"
                                             "er Gott.sng";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the file is recycled.
    std::ofstream(file) << "#Title=Test\n---\n";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(platform::recycleFile(0, platform::fromPath(file), true, true));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(RecycleFile, AMissingFileIsLeftAlone) {
    const auto file = platformTestFolder() / "missing.sng";
    EXPECT_FALSE(platform::recycleFile(0, platform::fromPath(file), true, true));
}

// A recycled song is where file managers look for it, with the record of where it came
// from, and comes back from there; a second song of the same name does not overwrite it.
TEST(RecycleFile, LandsInTheTrashAndCanBeRestored) {
    if (environment::nativePathStyle() == environment::PathStyle::Windows) {
        GTEST_SKIP() << "the shell keeps its own recycle bin";
    }
    useTestFolders();
    const auto folder = platformTestFolder() / "Lob & Dank";
    const std::string name = "S\xC3\xBC\xC3\x9F & hell.sng";
    const auto file = folder / name;
    const auto trash = platformTestFolder() / "data" / "Trash";
    fs::create_directories(folder);
    std::ofstream(file, std::ios::binary) << "first";
    ASSERT_TRUE(platform::recycleFile(0, platform::fromPath(file), true, true));
    // Recycling took away the file but not its folder, so the same path can be written again and
    // collides in the trash with the first copy.
    std::ofstream(file, std::ios::binary) << "second";
    ASSERT_TRUE(platform::recycleFile(0, platform::fromPath(file), true, true));

    EXPECT_EQ(readBytes(trash / "files" / name), "first");
    EXPECT_EQ(readBytes(trash / "files" / (name + ".2")), "second");
    // The record holds the percent-encoded original path, byte by byte in UTF-8: the u umlaut is
    // C3 BC and becomes %C3%BC, a space %20 and the ampersand %26, while slashes stay.
    const std::regex info("\\[Trash Info\\]\n"
                          "Path=" +
                          platformTestFolder().string() +
                          "/Lob%20%26%20Dank/S%C3%BC%C3%9F%20%26%20hell\\.sng\n"
                          "DeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n");
    EXPECT_TRUE(std::regex_match(readBytes(trash / "info" / (name + ".trashinfo")), info))
        << readBytes(trash / "info" / (name + ".trashinfo"));
    // The ".2" belongs to the name in the trash only. Both records must give the same original
    // path, so one pattern serves for both.
    EXPECT_TRUE(std::regex_match(readBytes(trash / "info" / (name + ".2.trashinfo")), info));

    const auto listed = shellOutput("trash-list");
    ASSERT_TRUE(listed.has_value());
    EXPECT_NE(listed->find(" " + file.string() + "\n"), std::string::npos) << *listed;

    // trash-restore asks which of the two to restore; either brings back a whole song.
    ASSERT_TRUE(shellOutput("echo 0 | trash-restore " + shellQuoted(folder.string())));
    const auto restored = readBytes(file);
    EXPECT_TRUE(restored == "first" || restored == "second") << restored;
    // Exactly one of the two copies may be left. Both present would mean nothing was taken out of
    // the trash, neither that a song was lost; the records below must follow suit.
    EXPECT_NE(fs::exists(trash / "files" / name), fs::exists(trash / "files" / (name + ".2")));
    EXPECT_NE(fs::exists(trash / "info" / (name + ".trashinfo")),
              fs::exists(trash / "info" / (name + ".2.trashinfo")));
}

TEST(RestoreRecycledFile, PutsTheNewestBackAndNeverOverAnotherFile) {
    useTestFolders();
    const auto file = platformTestFolder() / "restored.sng";
    std::ofstream(file, std::ios::binary) << "first\n";
    // A time of its own, whole seconds: put back, the song keeps it.
    const fs::file_time_type firstWritten =
        std::chrono::floor<std::chrono::seconds>(fs::last_write_time(file)) -
        std::chrono::hours(24 * 400);
    // 400 days back, so a restore that stamped the file with the current time could not pass the
    // comparison at the end.
    fs::last_write_time(file, firstWritten);
    ASSERT_TRUE(platform::recycleFile(0, platform::fromPath(file), true, true));
    std::ofstream(file, std::ios::binary) << "second\n";
    ASSERT_TRUE(platform::recycleFile(0, platform::fromPath(file), true, true));

    std::ofstream(file, std::ios::binary) << "someone else's\n";
    // The returned optional holds a value when nothing was put back and is empty on success, the
    // opposite sense of recycleFile's bool.
    EXPECT_TRUE(platform::restoreRecycledFile(platform::fromPath(file)).has_value());
    EXPECT_EQ(readBytes(file), "someone else's\n");

    fs::remove(file);
    // The last one recycled comes back first. The path has to be cleared before each further
    // restore, since an existing file blocks it.
    EXPECT_EQ(platform::restoreRecycledFile(platform::fromPath(file)), std::nullopt);
    EXPECT_EQ(readBytes(file), "second\n");
    fs::remove(file);
    EXPECT_EQ(platform::restoreRecycledFile(platform::fromPath(file)), std::nullopt);
    EXPECT_EQ(readBytes(file), "first\n");
    EXPECT_EQ(fs::last_write_time(file), firstWritten);
    fs::remove(file);
    // Both copies have been used up by now, so even with the path free there is nothing to
    // restore.
    EXPECT_TRUE(platform::restoreRecycledFile(platform::fromPath(file)).has_value());
}
