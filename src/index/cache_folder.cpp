/*
 * Builds a cache path from the environment without creating any folder.
 */
#include "index/cache_folder.h"

#include <cstdlib>

namespace melovia::index {

std::filesystem::path korvaneCacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // An empty or relative value falls through to HOME.
    if (cache != nullptr && *cache == '/') {
        return std::filesystem::path(cache) / "Korvane";
    }
    const char* home = std::getenv("HOME");
    // Throws if HOME is unset or empty and no temporary directory exists.
    const std::filesystem::path base = home != nullptr && *home != '\0'
                                           ? std::filesystem::path(home)
                                           : std::filesystem::temp_directory_path();
    return base / ".cache" / "Korvane";
}

} // namespace melovia::index
