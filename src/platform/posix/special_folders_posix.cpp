/*
 * Finds the user's settings and documents folders from environment variables and user-dirs.dirs,
 * and returns them as UTF-16 with a trailing slash. Paths stay UTF-8 until asFolder converts them
 * as the last step. The documents lookup builds on configHome, because user-dirs.dirs is read from
 * the settings folder.
 */
#include "platform/special_folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "core/text/unicode_conversion.h"

namespace melovia::platform {
namespace {

// A variable that is set but empty counts as unset, so a caller may use front() on the value.
std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

// An empty path stays empty; adding the slash would turn "not known" into the root folder.
std::u16string asFolder(std::string path) {
    if (path.empty()) {
        return {};
    }
    if (path.back() != '/') {
        path.push_back('/');
    }
    return text::utf8ToUtf16(path);
}

// An XDG base folder must be absolute; a relative one is ignored, as the XDG rules say.
std::optional<std::string> absoluteEnvironmentValue(const char* name) {
    auto value = environmentValue(name);
    if (value && value->front() != '/') {
        return std::nullopt;
    }
    return value;
}

std::string configHome() {
    if (auto config = absoluteEnvironmentValue("XDG_CONFIG_HOME")) {
        return *config;
    }
    const auto home = environmentValue("HOME");
    return home ? *home + "/.config" : std::string();
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" in user-dirs.dirs; only "$HOME/" or absolute values.
std::optional<std::string> xdgDocumentsDir() {
    const auto config = configHome();
    const auto home = environmentValue("HOME");
    if (config.empty()) {
        return std::nullopt;
    }
    std::ifstream file(config + "/user-dirs.dirs");
    std::string line;
    static const std::string key = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(file, line)) {
        if (!line.starts_with(key) || !line.ends_with('"')) {
            continue;
        }
        // Cuts off the key and the closing quote: XDG_DOCUMENTS_DIR="/data" has 25 characters, the
        // key 19, so 5 remain. For a line equal to the key the count wraps to npos and the value
        // is empty.
        auto value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.starts_with("$HOME/") && home) {
            // Drops "$HOME" but keeps its slash: with HOME=/home/a, "$HOME/Docs" becomes
            // "/home/a/Docs".
            value = *home + value.substr(5);
        }
        if (value.starts_with('/')) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

std::u16string appDataDir() {
    const auto folder = configHome();
    if (!folder.empty()) {
        // As the shell's create flag does on Windows: a missing folder is made.
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
    }
    return asFolder(folder);
}

std::u16string personalDir() {
    if (auto documents = xdgDocumentsDir()) {
        return asFolder(*documents);
    }
    const auto home = environmentValue("HOME");
    return home ? asFolder(*home + "/Documents") : std::u16string();
}

std::u16string programFilesDir() {
    return u"/usr/";
}

} // namespace melovia::platform
