// The command-line tool under hostile and unlucky input: it never hangs, never exits 0 with
// output that does not read back, and names what went wrong.

#include <gtest/gtest.h>

#include "core/text/base64.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// The tool runs through a POSIX shell; elsewhere this file holds no tests.
#if __has_include(<sys/wait.h>)
#include <sys/stat.h>

#include "apps/melovia/command_runner.h"

namespace fs = std::filesystem;

namespace {

// Each test works in a folder of its own under the system's temporary folder; the random number
// keeps tests that run at the same time apart.
class HardenedToolTest : public testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        folder_ = fs::temp_directory_path() / ("melovia-cli-hardening-" + std::to_string(random()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload keeps a failed clean-up from throwing.
        fs::remove_all(folder_, ignored);
    }

    melovia::testing::ToolRun run(const std::vector<std::string>& arguments) const {
        return melovia::testing::runMelovia(arguments, folder_);
    }

    // The size comes from the view, so NUL bytes are written too, but a caller who needs them must
    // pass a std::string with an explicit length, since a plain literal ends at its first NUL. The
    // stream is a temporary and closes at the end of its statement, before the path is returned.
    fs::path write(const std::string& name, std::string_view bytes) const {
        const fs::path file = folder_ / name;
        std::ofstream(file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    fs::path folder_;
};

} // namespace

TEST_F(HardenedToolTest, MissingPathsFailWithTheSystemsReason) {
    const std::string missing = (folder_ / "missing").string();
    for (const std::string command : {"scan", "schedule"}) {
        const auto result = run({command, missing});
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_NE(result.err.find("No such file or directory"), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "") << command;
    }
}

TEST_F(HardenedToolTest, PipesAreRefusedWithoutWaitingForAWriter) {
    const fs::path pipe = folder_ / "pipe.sng";
    // Opening a pipe for reading blocks until someone opens it for writing, and no one does here.
    // A command that opened it without looking at its type first would hang rather than fail an
    // expectation.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::vector<std::vector<std::string>> commands = {
        {"show", pipe.string()},           {"lyrics", pipe.string()},
        {"set", pipe.string(), "Title=x"}, {"stream", "to-text", pipe.string()},
        {"schedule", pipe.string()},
    };
    for (const auto& command : commands) {
        const auto result = run(command);
        EXPECT_EQ(result.exitCode, 1) << command[0] << ": " << result.err;
        EXPECT_NE(result.err.find("not a regular file"), std::string::npos) << result.err;
    }
}

TEST_F(HardenedToolTest, FilesBeyondTheSizeOfTheirKindAreRefused) {
    const fs::path song = write("huge.sng", "#Title=x\r\n---\r\n");
    // One byte past 16 MB: 16 shifted left by 20 is 16777216, so the file has 16777217 bytes. The
    // stream file below goes one byte past 256 MB.
    fs::resize_file(song, (std::uintmax_t{16} << 20) + 1); // sparse
    const fs::path stream = write("huge.col", "");
    fs::resize_file(stream, (std::uintmax_t{256} << 20) + 1);
    const std::vector<std::vector<std::string>> commands = {
        {"lyrics", song.string()},
        {"set", song.string(), "Title=y"},
        {"stream", "to-text", stream.string()},
    };
    for (const auto& command : commands) {
        const auto result = run(command);
        EXPECT_EQ(result.exitCode, 1) << command[0];
        EXPECT_NE(result.err.find(" MB"), std::string::npos) << result.err;
    }
}

// Valid UTF-8 with no control characters: what a JSON reader and a terminal can take.
bool isCleanUtf8(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            // Tabs and carriage returns are refused as well, which is why the table output has its
            // tabs replaced before it is checked.
            if (c < 0x20 && c != '\n') {
                return false;
            }
            ++i;
            continue;
        }
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        // The length test comes first so that the second byte is read only when it lies inside the
        // string. U+D800 on its own would be ED A0 80 and is refused, while ED 9F BF, just below
        // the surrogates, passes.
        if (length == 0 || i + length > bytes.size() || (c == 0xED && bytes[i + 1] >= '\xA0')) {
            return false; // a lone byte, or a surrogate encoded on its own
        }
        i += length;
    }
    return true;
}

TEST_F(HardenedToolTest, JsonHoldsLoneSurrogatesAsEscapes) {
    // UTF-16 with a lone high surrogate in the title.
    const fs::path song = write("Lone.sng", std::string("\xFF\xFE#\0T\0i\0t\0l\0e\0=\0a\0\x00\xD8"
                                                        "b\0\r\0\n\0-\0-\0-\0",
                                                        32));
    // E4 followed by a dot is not UTF-8. The JSON shows such a byte as DC00 plus its value, here
    // DCE4.
    write("\xE4.sng", "#Title=latin1 name\r\n");
    const auto shown = run({"show", song.string(), "--json"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find(R"("Title": "a\ud800b")"), std::string::npos) << shown.out;
    EXPECT_TRUE(isCleanUtf8(shown.out));

    const auto scanned = run({"scan", folder_.string(), "--json"});
    EXPECT_EQ(scanned.exitCode, 0) << scanned.err;
    EXPECT_NE(scanned.out.find(R"(\udce4.sng")"), std::string::npos) << scanned.out;
    EXPECT_TRUE(isCleanUtf8(scanned.out));
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Output long enough for several chunks, with characters outside the BMP and umlauts where
// long text is cut into pieces for encoding: every character arrives whole, in both forms.
TEST_F(HardenedToolTest, LongOutputKeepsEveryCharacterWhole) {
    const std::string grin = "\xF0\x9F\x98\x80";
    // Counted in UTF-16 units, the first emoji takes positions 1023 and 1024 and the second 2047
    // and 2048, so each pair straddles a multiple of 1024. Before the second stand 1023 + 2 + 1021
    // + 1 = 2047 units.
    const std::string comment =
        std::string(1023, 'x') + grin + std::string(1021, 'y') + "\xC3\xA4" + grin + "z";
    constexpr int songs = 60;
    for (int i = 0; i < songs; ++i) {
        // The title is in Latin-1 bytes while the Base64 comment holds UTF-8 with its own byte
        // order mark, so one file mixes both. The literal is split before the e, which would
        // otherwise count as a further digit of \xDF.
        write("Lied " + std::to_string(i) + ".sng",
              "#Title=Gr\xFC\xDF"
              "e " +
                  std::to_string(i) + "\r\n#Comments=" +
                  melovia::text::base64Encode("\xEF\xBB\xBF" + comment) + "\r\n---\r\n");
    }
    const auto json = run({"scan", folder_.string(), "--json"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    // The bound is 131072 bytes. The comments alone make 60 times 2055, or 123300; the other
    // fields supply the rest.
    EXPECT_GT(json.out.size(), std::size_t{2} << 16);
    EXPECT_TRUE(isCleanUtf8(json.out));
    EXPECT_EQ(occurrences(json.out, "\"Comment\": \"" + comment + "\""), std::size_t{songs});
    EXPECT_EQ(occurrences(json.out, "\"Title\": \"Gr\xC3\xBC\xC3\x9F"
                                    "e "),
              std::size_t{songs});

    const auto table = run({"scan", folder_.string()});
    EXPECT_EQ(table.exitCode, 0) << table.err;
    std::string withoutTabs = table.out;
    std::replace(withoutTabs.begin(), withoutTabs.end(), '\t', ' ');
    EXPECT_TRUE(isCleanUtf8(withoutTabs));
    EXPECT_EQ(occurrences(table.out, "\t" + comment + "\t"), std::size_t{songs});
    EXPECT_EQ(occurrences(table.out, "\n"), std::size_t{songs + 1});
}

TEST_F(HardenedToolTest, ErrorMessagesShowControlCharactersEscaped) {
    // The expected message closes its quote right after 2J, so the value has to end at the bare
    // carriage return.
    const fs::path song = write("Bad.sng", "#LangCount=\x1b[2J\r\x9b\x07\r\n---\r\n");
    const auto result = run({"show", song.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(R"('\x1b[2J')"), std::string::npos) << result.err;
    EXPECT_TRUE(isCleanUtf8(result.err)) << result.err;
}

TEST_F(HardenedToolTest, StreamNamesTheTextFormCannotHoldAreRefused) {
    // "TPF0", then object "TObj" named "Obj" with the property "two words" = 1.
    const std::string binary = std::string("TPF0\x04TObj\x03Obj\x09two words\x02\x01\x00\x00", 25);
    const fs::path file = write("names.dat", binary);
    const auto result = run({"stream", "to-text", file.string()});
    EXPECT_EQ(result.exitCode, 1);
    // Nothing may be printed before the refusal, since a script could take a partial text for the
    // whole.
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("two words"), std::string::npos) << result.err;
}

#endif
