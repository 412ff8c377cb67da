#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "core/fileio/opened_file.h"

namespace melovia::fileio {

// A folder held open, and the files in it named relative to it. A write that reads, writes
// and replaces through one OpenFolder lands in the folder it read from or nowhere, also
// when the folder's path is moved or made to lead elsewhere meanwhile. Names are plain file
// names without a folder.
class OpenFolder {
public:
    virtual ~OpenFolder() = default;

    // The path the folder was opened by.
    virtual const std::filesystem::path& path() const = 0;

    // Whether that path still leads to this very folder.
    virtual bool isStillAtItsPath() const = 0;

    // Opens `name` for reading without following a link or blocking on a pipe or device.
    virtual std::unique_ptr<OpenedFile> openForReading(const std::filesystem::path& name,
                                                       std::error_code& error) const = 0;

    // Fails with the system's reason when `name` cannot be opened for writing (read-only,
    // locked by another program), without changing it.
    virtual std::error_code checkWritable(const std::filesystem::path& name) const = 0;

    // Creates `name`, failing with std::errc::file_exists when the name is taken, writes
    // `bytes` and flushes them to the disk. On failure a created file is removed again.
    virtual std::error_code createFlushedFile(const std::filesystem::path& name,
                                              std::string_view bytes) const = 0;

    // Gives `copy` the owner, group and permission bits of `original`. When the owner
    // cannot be kept the copy belongs to the caller; when the group or bits cannot be kept
    // it fails (std::errc::operation_not_permitted) rather than narrow anyone's access. A
    // missing original fails with std::errc::no_such_file_or_directory.
    virtual std::error_code copyAccess(const std::filesystem::path& original,
                                       const std::filesystem::path& copy) const = 0;

    // How long ago the regular file `name` was last written; nothing when it is no regular
    // file or is missing.
    virtual std::optional<std::chrono::seconds>
    ageOfRegularFile(const std::filesystem::path& name) const = 0;

    // Moves `from` over `to`, both in this folder.
    virtual std::error_code replace(const std::filesystem::path& from,
                                    const std::filesystem::path& to) const = 0;

    virtual std::error_code remove(const std::filesystem::path& name) const = 0;
};

} // namespace melovia::fileio
