#pragma once

#include <filesystem>

namespace melovia::platform {

enum class EntryStanding {
    Absent,         // nothing there (yet)
    OwnRegularFile, // a regular file of this user
    Other,          // a link, a folder, a pipe, a device, another user's file, or unknown
};

// What stands at `path`, asked of the entry itself: a link is never followed. On Windows a
// regular file is one that is no folder, device or reparse point; whose it is is not asked.
EntryStanding entryStanding(const std::filesystem::path& path);

} // namespace melovia::platform
