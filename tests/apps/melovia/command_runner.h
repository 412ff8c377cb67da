#pragma once

// Running the melovia tool as a user does, and small files for it to read.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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

inline std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

inline std::string meloviaCommand(const std::string& arguments) {
    return std::string("'") + MELOVIA_CLI + "' " + arguments;
}

inline void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// An empty folder under the temporary folder, named after the running test.
inline fs::path freshTestFolder(const std::string& prefix) {
    const auto* test = ::testing::UnitTest::GetInstance();
    const fs::path folder =
        fs::temp_directory_path() /
        (prefix + std::to_string(test->random_seed()) + "-" +
         test->current_test_info()->test_suite_name() + "-" + test->current_test_info()->name());
    fs::remove_all(folder);
    return folder;
}

} // namespace melovia::testing
