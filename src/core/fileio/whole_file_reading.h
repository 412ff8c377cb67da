#pragma once

// Reading a file whole, for the formats that need all of it. Only regular files qualify:
// reading a FIFO, socket or device can block for ever or never reach an end. Files are
// opened without blocking and judged by what the open handle is, so nothing swapped in
// between the check and the read gets read.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/fileio/open_folder.h"
#include "core/fileio/opened_file.h"

namespace melovia::fileio {

// Far beyond any real song (a few kilobytes) or settings and schedule file (embedded pictures
// included), and small enough that a mistaken file cannot exhaust memory.
inline constexpr std::uintmax_t songFileSizeLimit = std::uintmax_t{16} << 20;
inline constexpr std::uintmax_t streamFileSizeLimit = std::uintmax_t{256} << 20;

struct RegularFile {
    std::unique_ptr<OpenedFile> file;   // open, regular and small enough; else empty
    std::optional<std::string> failure; // the reason (a sentence) when it is not
};

// Opens `path` (a link is followed) or `name` in `folder` (a link is not) and keeps it open
// only when it is a regular file of at most maximumBytes.
RegularFile openRegularFile(const std::filesystem::path& path, std::uintmax_t maximumBytes);
// The same for a path in the system's own spelling, without parsing it into its parts.
RegularFile openRegularNativeFile(const std::filesystem::path::string_type& path,
                                  std::uintmax_t maximumBytes);
RegularFile openRegularFile(const OpenFolder& folder, const std::filesystem::path& name,
                            std::uintmax_t maximumBytes);

struct WholeFile {
    std::string bytes;
    std::optional<std::int64_t> modified; // as the open file told it (OpenedFile::modified)
    RegularFileFacts facts;               // as the open file told them
    std::optional<std::string> failure;   // the reason (a sentence) when the file was not read
};

// Why `path` must not be read: it is missing (the system's reason), is no regular file, or
// is larger than maximumBytes. Nothing when it may be read.
std::optional<std::string> reasonNotToRead(const std::filesystem::path& path,
                                           std::uintmax_t maximumBytes);

// The whole file, or the reason it was not read; a file that grows past maximumBytes while
// it is read is refused as well.
WholeFile readWholeRegularFile(const std::filesystem::path& path, std::uintmax_t maximumBytes);
WholeFile readWholeRegularFile(const OpenFolder& folder, const std::filesystem::path& name,
                               std::uintmax_t maximumBytes);

} // namespace melovia::fileio
