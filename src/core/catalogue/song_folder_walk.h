#pragma once

// The walk every reader of a song folder shares, so that they all see the same files: depth
// first in the order the file system lists it, folders whose names begin with "." skipped,
// every real folder entered once however many links lead to it, and every file whose
// extension is ".sng" in any letter case.

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "core/catalogue/song_path.h"

namespace melovia::catalogue {

// Names the real folder behind a path, so that a walk can tell when two paths reach the
// same folder (device and inode, volume and file index); sets `error` when it cannot.
using FolderIdentity =
    std::function<std::string(const std::filesystem::path& folder, std::error_code& error)>;

// The identity std::filesystem alone can give: the folder's path with every link resolved.
std::string canonicalFolderIdentity(const std::filesystem::path& folder, std::error_code& error);

class SongFolderWalk {
public:
    // A song file: its text (the folder text as given, the delimiter, the path below it) and
    // its entry. Returning false stops the walk.
    using SongFile =
        std::function<bool(std::u16string fileName, const std::filesystem::directory_entry&)>;
    // A folder that cannot be opened or read to its end ("Cannot open folder", "Cannot read
    // folder"); the walk goes on after it unless this returns false.
    using FolderFailure = std::function<bool(std::u16string_view folder, std::string_view what,
                                             const std::error_code& error)>;

    SongFolderWalk(PathStyle pathStyle, FolderIdentity identity, SongFile songFile,
                   FolderFailure folderFailure);

    // Walks the folder (text exactly as given); a missing one holds nothing. False when a
    // callback stopped the walk.
    bool walk(std::u16string_view baseFolder);

private:
    bool folder(std::u16string text, const std::filesystem::path& native);
    bool entry(const std::filesystem::directory_entry& entry, const std::u16string& folderText);

    PathStyle pathStyle_;
    FolderIdentity identity_;
    SongFile songFile_;
    FolderFailure folderFailure_;
    std::set<std::string> enteredFolders_;
};

} // namespace melovia::catalogue
