#pragma once

// The lyrics index of a song folder as the window keeps it, brought up to date first.

#include <filesystem>
#include <memory>
#include <string>

#include "index/lyrics_index.h"

namespace melovia::cli {

// The folder as an absolute path (its bytes), so the index and the output name files
// absolutely.
// Empty when it is not an existing folder.
std::string absoluteSongFolder(const std::string& folder);

std::unique_ptr<index::LyricsIndex> updatedLyricsIndex(const std::string& absoluteFolder);

} // namespace melovia::cli
