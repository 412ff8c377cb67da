#pragma once

// Reports what other programs add, change, remove or rename below a folder (Linux: inotify,
// one watch per folder, new folders watched as they appear; Windows: ReadDirectoryChangesW
// over the whole tree). The owner asks for the events when it likes; nothing here waits.

#include <filesystem>
#include <memory>
#include <string>

#include "core/catalogue/disk_event.h"

namespace melovia::platform {

class FolderWatcher {
public:
    virtual ~FolderWatcher() = default;

    // Watches root and every folder below it whose name does not begin with ".". Null when
    // root cannot be watched at all; then problem names the system's reason.
    static std::unique_ptr<FolderWatcher> create(const std::filesystem::path& root,
                                                 std::string& problem);

    // The events seen since the last call, oldest first, paths relative to the root.
    virtual catalogue::DiskEventBatch takeEvents() = 0;

    // Something the user should hear once (the system's limit of watches reached, so some
    // folders follow only on a reload); empty when there is nothing new to say.
    virtual std::string takeProblem() = 0;
};

} // namespace melovia::platform
