#pragma once

// Running the melovia tool as a user does, and small files for it to read.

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

} // namespace melovia::testing
