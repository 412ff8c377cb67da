#pragma once

#include <filesystem>

namespace melovia::index {

// Korvane's folder in the user's cache: $XDG_CACHE_HOME/Korvane, else ~/.cache/Korvane.
std::filesystem::path korvaneCacheFolder();

} // namespace melovia::index
