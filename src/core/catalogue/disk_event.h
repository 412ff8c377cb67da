#pragma once

// What a folder watcher saw below the song folder, as plain values, so that what a batch of
// events means for the song table is decided (and tested) without any watcher.

#include <string>
#include <vector>

namespace melovia::catalogue {

enum class DiskEventKind {
    Created,  // a new entry appeared (also a file written in place: Changed follows or not)
    Changed,  // an entry's content was written
    Removed,  // an entry is gone
    MovedOut, // an entry was renamed away (to another name in the tree, or out of it)
    MovedIn,  // an entry was renamed to this name (from the tree, or from outside it)
    Overflow, // the watcher lost events: only a full reload shows the truth
};

struct DiskEvent {
    DiskEventKind kind = DiskEventKind::Changed;
    // Relative to the watched song folder, in the song table's path style ("Advent/Lied.sng").
    std::u16string relativePath;
    bool isFolder = false;
};

using DiskEventBatch = std::vector<DiskEvent>;

} // namespace melovia::catalogue
