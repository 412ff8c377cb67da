#pragma once

#include <cstdlib>
#include <filesystem>
#include <list>
#include <random>
#include <string>

// Keeps the tests' sockets and trash out of the user's own folders. Each test process has a
// folder of its own, since ctest runs them side by side.
inline std::filesystem::path platformTestFolder() {
    struct Folder {
        std::filesystem::path path;
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder{[] {
        auto path = std::filesystem::temp_directory_path() /
                    ("melovia-platform-test-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        return path;
    }()};
    return folder.path;
}

inline void setEnvironmentVariable(const std::string& name, const std::string& value) {
    // putenv keeps the string itself, so it must live as long as the process.
    static std::list<std::string> entries;
    entries.push_back(name + "=" + value);
    putenv(entries.back().data());
}

inline void useTestFolders() {
#ifndef _WIN32
    // Windows' recycle bin is not steered by these; under Wine a Windows path in them even
    // breaks the trash, and recycled files are deleted for good.
    static const bool done = [] {
        setEnvironmentVariable("XDG_RUNTIME_DIR", (platformTestFolder() / "runtime").string());
        setEnvironmentVariable("XDG_DATA_HOME", (platformTestFolder() / "data").string());
        std::filesystem::create_directories(platformTestFolder() / "runtime");
        return true;
    }();
    (void)done;
#endif
}
