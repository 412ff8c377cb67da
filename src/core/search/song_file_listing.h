#pragma once

// The song files of a folder tree with their sizes and modification times, found by the
// scan's own walk (so links, hidden folders and letter case are treated alike), without
// opening a single file.

#include <string>
#include <vector>

#include "core/catalogue/song_folder_walk.h"
#include "core/search/index_staleness.h"

namespace melovia::search {

// Paths are the folder text as given, the system's delimiter where it has none at its end,
// then the path below it: the catalogue's "AbsoluteFileName" in UTF-8. A folder that cannot
// be read adds nothing.
enum class ListedStamps {
    Read,
    // Size and time left 0, so that listing asks nothing of the files themselves: for a
    // first build, which learns each file's stamp from the file it opens.
    Skipped,
};

std::vector<SongFileStamp>
listSongFiles(const std::string& folderUtf8,
              const catalogue::FolderIdentity& identity = catalogue::canonicalFolderIdentity,
              ListedStamps stamps = ListedStamps::Read);

} // namespace melovia::search
