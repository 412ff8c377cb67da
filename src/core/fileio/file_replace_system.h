#pragma once

// The file calls that standard C++ cannot make safely: opening a file without blocking on a
// pipe and judging what the open handle is, holding a folder open so that a write lands
// where it read, creating a file only when its name is free, flushing it to the disk, and
// keeping a file's owner and group. The platform installs its implementation at start;
// until then the portable one here does what standard C++ can (it judges a file before
// opening it, works by path, its create has a gap between the check and the open, it
// flushes only to the system, and it keeps the permission bits but not owner and group).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "core/fileio/open_folder.h"
#include "core/fileio/opened_file.h"

namespace melovia::fileio {

class FileReplaceSystem {
public:
    virtual ~FileReplaceSystem() = default;

    // Opens `path` for reading without blocking on a pipe or device; a link is followed.
    virtual std::unique_ptr<OpenedFile> openForReading(const std::filesystem::path& path,
                                                       std::error_code& error) const;
    // The same for a path in the system's own spelling: a scan opens thousands of files, and
    // making a std::filesystem::path of each parses it into its parts.
    virtual std::unique_ptr<OpenedFile>
    openNativeForReading(const std::filesystem::path::string_type& path,
                         std::error_code& error) const;

    // Nothing when `path` (a link is followed) is missing or no regular file. Listing a song
    // folder asks this of every file, so it is one call to the system where there is one.
    virtual std::optional<RegularFileFacts>
    regularFileFacts(const std::filesystem::path& path) const;

    // Holds the folder `path` open; nothing and the system's reason when it cannot.
    virtual std::unique_ptr<OpenFolder> openFolder(const std::filesystem::path& path,
                                                   std::error_code& error) const;
};

// The implementation in use.
const FileReplaceSystem& fileReplaceSystem();

// Installs the platform's implementation; it must live as long as the program.
void installFileReplaceSystem(const FileReplaceSystem& system);

} // namespace melovia::fileio
