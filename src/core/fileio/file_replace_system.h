#pragma once

// The steps of a safe replace that standard C++ cannot take for certain: creating a file
// only when its name is free, flushing it to the disk, and keeping a file's owner and group.
// The platform installs its implementation at start; until then the portable one here does
// what standard C++ can (its create has a gap between the check and the open, it flushes
// only to the system, and it keeps the permission bits but not owner and group).

#include <filesystem>
#include <string_view>
#include <system_error>

namespace melovia::fileio {

class FileReplaceSystem {
public:
    virtual ~FileReplaceSystem() = default;

    // Creates `path`, failing with std::errc::file_exists when the name is taken, writes
    // `bytes` and flushes them to the disk. On failure a created file is removed again.
    virtual std::error_code createFlushedFile(const std::filesystem::path& path,
                                              std::string_view bytes) const;

    // Gives `copy` the owner, group and permission bits of `original`. When the owner
    // cannot be kept the copy belongs to the caller; when the group or bits cannot be kept
    // it fails (std::errc::operation_not_permitted) rather than narrow anyone's access.
    virtual std::error_code copyAccess(const std::filesystem::path& original,
                                       const std::filesystem::path& copy) const;
};

// The implementation in use.
const FileReplaceSystem& fileReplaceSystem();

// Installs the platform's implementation; it must live as long as the program.
void installFileReplaceSystem(const FileReplaceSystem& system);

} // namespace melovia::fileio
