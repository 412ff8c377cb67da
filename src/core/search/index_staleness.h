#pragma once

// What an index of song files must do to match the folder: a file counts as unchanged only
// when its path, size and modification time are all as indexed. A renamed file is a removed
// one and a new one.

#include <cstdint>
#include <string>
#include <vector>

namespace melovia::search {

struct SongFileStamp {
    std::string path; // UTF-8, absolute
    std::int64_t size = 0;
    std::int64_t modified = 0; // file-system ticks; only compared for equality
    bool operator==(const SongFileStamp&) const = default;
};

struct IndexChanges {
    std::vector<SongFileStamp> toRead; // new or changed files, in folder order
    std::vector<std::string> toRemove; // indexed paths whose file is gone or changed
    bool empty() const { return toRead.empty() && toRemove.empty(); }
};

IndexChanges planIndexUpdate(const std::vector<SongFileStamp>& indexed,
                             const std::vector<SongFileStamp>& onDisk);

} // namespace melovia::search
