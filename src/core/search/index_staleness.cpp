/*
 * Matches two lists of file stamps by path through hash lookups, so the work grows with the sum of
 * their lengths.
 */
#include "core/search/index_staleness.h"

#include <unordered_map>
#include <unordered_set>

namespace melovia::search {

IndexChanges planIndexUpdate(const std::vector<SongFileStamp>& indexed,
                             const std::vector<SongFileStamp>& onDisk) {
    // Keys view the paths of `indexed` and values point at its elements, so no stamp is copied; a
    // duplicate path keeps its first stamp.
    std::unordered_map<std::string_view, const SongFileStamp*> known;
    known.reserve(indexed.size());
    for (const SongFileStamp& stamp : indexed) {
        known.emplace(stamp.path, &stamp);
    }
    IndexChanges changes;
    std::unordered_set<std::string_view> present;
    present.reserve(onDisk.size());
    for (const SongFileStamp& stamp : onDisk) {
        present.insert(stamp.path);
        const auto it = known.find(stamp.path);
        if (it == known.end()) {
            changes.toRead.push_back(stamp);
        } else if (!(*it->second == stamp)) {
            // A file grown from 10 to 12 bytes lands in both lists: old entry out, new one in.
            changes.toRemove.push_back(stamp.path);
            changes.toRead.push_back(stamp);
        }
    }
    for (const SongFileStamp& stamp : indexed) {
        if (!present.contains(stamp.path)) {
            changes.toRemove.push_back(stamp.path);
        }
    }
    return changes;
}

} // namespace melovia::search
