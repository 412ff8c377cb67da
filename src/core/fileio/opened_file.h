#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <system_error>

namespace melovia::fileio {

enum class FileKind { Regular, Directory, Other };

// What the system tells of a file without reading it; the optional parts where it tells them.
struct RegularFileFacts {
    std::uintmax_t size = 0;
    std::int64_t modified = 0;           // nanoseconds of the file clock's epoch
    std::optional<std::int64_t> changed; // last status change, the same way
    std::optional<std::uint64_t> device; // with `inode`, which file this is
    std::optional<std::uint64_t> inode;

    bool operator==(const RegularFileFacts&) const = default;
};

// A file opened for reading without waiting on it: a pipe or device is opened too (it may
// not block the caller), but only a regular file should ever be read.
class OpenedFile {
public:
    virtual ~OpenedFile() = default;

    // What the open file is, and its size in bytes, as the open handle sees them.
    virtual FileKind kind() const = 0;
    virtual std::uintmax_t size() const = 0;
    // Its last write in nanoseconds of the file clock's epoch (as
    // std::filesystem::last_write_time gives it), where the open handle tells it.
    virtual std::optional<std::int64_t> modified() const { return std::nullopt; }
    // Everything the open handle tells of the file; the portable one knows size and time.
    virtual RegularFileFacts facts() const { return {size(), modified().value_or(0), {}, {}, {}}; }

    // Reads up to `count` bytes into `data`; fewer only at the end of the file. On failure
    // `error` is set and what was read before it is counted.
    virtual std::size_t read(char* data, std::size_t count, std::error_code& error) = 0;
};

} // namespace melovia::fileio
