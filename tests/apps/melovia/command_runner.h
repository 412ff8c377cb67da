#pragma once

// Running the melovia tool as a user does, and small files for it to read.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace melovia::testing {

namespace fs = std::filesystem;

struct CommandRun {
    int status;
    std::string output; // standard output and error together
};

inline CommandRun run(const std::string& command) {
    CommandRun result{-1, {}};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.output += buffer;
    }
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Any text as one word for the shell, quotes within included.
inline std::string shellQuoted(const std::string& text) {
    std::string result = "'";
    for (const char c : text) {
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

inline std::string quoted(const fs::path& path) {
    return shellQuoted(path.string());
}

inline std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What one run of the tool gave.
struct ToolRun {
    int exitCode = -1; // 124 when the time limit ended it
    std::string out;
    std::string err;
};

// Runs the tool as a script does: each argument one word, standard input
// `input` (empty when not given), standard output and error apart, and a time
// limit, so that a hang fails the test instead of the whole run. `environment`
// holds "NAME=value" settings for this run; the streams pass through files in
// `scratch`, an existing folder.
inline ToolRun runMelovia(const std::vector<std::string>& arguments, const fs::path& scratch,
                          const std::vector<std::string>& environment = {},
                          const std::string& input = {}) {
    std::string command;
    for (const auto& setting : environment) {
        command += "export " + shellQuoted(setting) + "; ";
    }
    command += "timeout 60 " + shellQuoted(MELOVIA_CLI);
    for (const auto& argument : arguments) {
        command += " " + shellQuoted(argument);
    }
    const fs::path in = scratch / "melovia-stdin";
    const fs::path out = scratch / "melovia-stdout";
    const fs::path err = scratch / "melovia-stderr";
    std::ofstream(in, std::ios::binary) << input;
    command += " <" + shellQuoted(in.string()) + " >" + shellQuoted(out.string()) + " 2>" +
               shellQuoted(err.string());
    const int status = std::system(command.c_str());
    ToolRun result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = contentsOf(out);
    result.err = contentsOf(err);
    fs::remove(in);
    fs::remove(out);
    fs::remove(err);
    return result;
}

inline std::string meloviaCommand(const std::string& arguments) {
    return std::string("'") + MELOVIA_CLI + "' " + arguments;
}

inline void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// An empty folder under the temporary folder, named after the running test (a
// parameterised case's "/" made "_", so that the folder is one level deep).
inline fs::path freshTestFolder(const std::string& prefix) {
    const auto* test = ::testing::UnitTest::GetInstance();
    std::string name = prefix + std::to_string(test->random_seed()) + "-" +
                       test->current_test_info()->test_suite_name() + "-" +
                       test->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const fs::path folder = fs::temp_directory_path() / name;
    fs::remove_all(folder);
    return folder;
}

} // namespace melovia::testing
