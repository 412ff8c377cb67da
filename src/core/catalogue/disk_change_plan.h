#pragma once

// Turns a batch of watcher events into what the song table must do. Only the last state of
// each path counts, so a file written, renamed and written again is read once, and a burst
// of thousands of events becomes one pass over the table.

#include <string>
#include <vector>

#include "core/catalogue/disk_event.h"
#include "core/catalogue/song_path.h"

namespace melovia::catalogue {

struct DiskChangePlan {
    // Absolute file names (as the scan builds them) whose rows go, whatever happens next.
    std::vector<std::u16string> removeFiles;
    // Folders (absolute, without a final delimiter) whose rows all go: removed or renamed
    // away, with everything in them.
    std::vector<std::u16string> removeFolders;
    // Song files to (re-)read: their rows are replaced by what the file holds now.
    std::vector<std::u16string> readFiles;
    // Folders that appeared (created or renamed into place): every song below is read.
    std::vector<std::u16string> scanFolders;
    // The watcher lost events; a full reload is the only way to be right.
    bool reloadAll = false;

    bool empty() const {
        return removeFiles.empty() && removeFolders.empty() && readFiles.empty() &&
               scanFolders.empty() && !reloadAll;
    }
};

// baseFolder is the song folder's text as the scan was given it. Names the scan would not
// load (other extensions, entries below folders whose names begin with ".") are ignored.
DiskChangePlan planDiskChanges(const DiskEventBatch& batch, std::u16string_view baseFolder,
                               PathStyle style);

// True when the name (or one of its folders) begins with "." and so is never scanned.
bool isHiddenPath(std::u16string_view relativePath, PathStyle style);

} // namespace melovia::catalogue
