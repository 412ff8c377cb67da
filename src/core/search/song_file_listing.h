#pragma once

// The song files of a folder tree with their sizes and modification times, found as the
// scan finds them (".sng" in any letter case, folders beginning with "." skipped), without
// opening a single file.

#include <filesystem>
#include <string>
#include <vector>

#include "core/search/index_staleness.h"

namespace melovia::search {

// Paths are the folder text as given, a "/" where it has none at its end, then the path
// below it: the form the catalogue's "AbsoluteFileName" takes on this system.
std::vector<SongFileStamp> listSongFiles(const std::string& folderUtf8);

} // namespace melovia::search
