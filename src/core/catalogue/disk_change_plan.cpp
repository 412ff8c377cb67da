/*
 * Reduces a batch of disk events to lists of absolute paths to read, scan or remove, without
 * touching the disk or the table. Events are first folded into one history per path, files and
 * folders apart, so many events for one song cost a single read. The histories are then sorted
 * into the plan's lists. The order of events within the batch matters, because the last one
 * decides whether a path is present.
 */
#include "core/catalogue/disk_change_plan.h"

#include <algorithm>
#include <map>

namespace melovia::catalogue {

namespace {

// present follows the latest event, while wasGone stays true once any event took the path away.
struct PathHistory {
    bool wasGone = false;
    bool present = false;
};

std::u16string absolute(std::u16string_view baseFolder, std::u16string_view relative,
                        PathStyle style) {
    std::u16string text(baseFolder);
    // The base folder may come with or without its final delimiter; an empty one gives a path that
    // starts with the delimiter.
    if (text.empty() || text.back() != pathDelimiter(style)) {
        text.push_back(pathDelimiter(style));
    }
    text.append(relative);
    return text;
}

bool appears(DiskEventKind kind) {
    return kind == DiskEventKind::Created || kind == DiskEventKind::Changed ||
           kind == DiskEventKind::MovedIn;
}

} // namespace

bool isHiddenPath(std::u16string_view relativePath, PathStyle style) {
    const char16_t delimiter = pathDelimiter(style);
    std::size_t start = 0;
    while (start < relativePath.size()) {
        // Tests the first character of each path segment: "Advent/.tmp/a.sng" is hidden,
        // "a.b/c.sng" is not.
        if (relativePath[start] == u'.') {
            return true;
        }
        const std::size_t next = relativePath.find(delimiter, start);
        if (next == std::u16string_view::npos) {
            break;
        }
        start = next + 1;
    }
    return false;
}

DiskChangePlan planDiskChanges(const DiskEventBatch& batch, std::u16string_view baseFolder,
                               PathStyle style) {
    DiskChangePlan plan;
    // Ordered maps: the plan lists paths in name order, whatever order the events came in.
    std::map<std::u16string, PathHistory> files;
    std::map<std::u16string, PathHistory> folders;
    for (const DiskEvent& event : batch) {
        if (event.kind == DiskEventKind::Overflow) {
            // The lists are still filled after an overflow, but applyDiskChanges looks at
            // reloadAll first and then ignores them.
            plan.reloadAll = true;
            continue;
        }
        if (event.relativePath.empty() || isHiddenPath(event.relativePath, style)) {
            continue;
        }
        if (!event.isFolder && !hasSongExtension(event.relativePath)) {
            continue;
        }
        if (event.isFolder && event.kind == DiskEventKind::Changed) {
            continue; // a folder's own "content" is its entries, which report themselves
        }
        PathHistory& history = (event.isFolder ? folders : files)[event.relativePath];
        history.present = appears(event.kind);
        // Deleted then created leaves both flags true; created then deleted leaves only wasGone.
        history.wasGone = history.wasGone || !history.present;
    }
    for (const auto& [path, history] : files) {
        // A row for the old content goes in either case; a present file is read anew.
        (history.present ? plan.readFiles : plan.removeFiles)
            .push_back(absolute(baseFolder, path, style));
    }
    for (const auto& [path, history] : folders) {
        // A folder can land in both lists: one deleted and created again loses its old rows and is
        // scanned afresh, while one that was only created is just scanned.
        if (history.wasGone) {
            plan.removeFolders.push_back(absolute(baseFolder, path, style));
        }
        if (history.present) {
            plan.scanFolders.push_back(absolute(baseFolder, path, style));
        }
    }
    return plan;
}

} // namespace melovia::catalogue
