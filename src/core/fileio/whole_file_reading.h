#pragma once

// Reading a file whole, for the formats that need all of it. Only regular files qualify:
// opening a FIFO, socket or device can block for ever or never reach an end.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace melovia::fileio {

// Far beyond any real song (a few kilobytes) or settings and schedule file (embedded pictures
// included), and small enough that a mistaken file cannot exhaust memory.
inline constexpr std::uintmax_t songFileSizeLimit = std::uintmax_t{16} << 20;
inline constexpr std::uintmax_t streamFileSizeLimit = std::uintmax_t{256} << 20;

struct WholeFile {
    std::string bytes;
    std::optional<std::string> failure; // the reason (a sentence) when the file was not read
};

// Why `path` must not be opened for reading: it is missing (the system's reason), is no
// regular file, or is larger than maximumBytes. Nothing when it may be opened.
std::optional<std::string> reasonNotToRead(const std::filesystem::path& path,
                                           std::uintmax_t maximumBytes);

// The whole file, or the reason it was not read; a file that grows past maximumBytes while
// it is read is refused as well.
WholeFile readWholeRegularFile(const std::filesystem::path& path, std::uintmax_t maximumBytes);

} // namespace melovia::fileio
