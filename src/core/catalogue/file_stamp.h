#pragma once

// What a file was when it was read: enough to tell that another program wrote it since,
// without keeping its text.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace melovia::catalogue {

struct FileStamp {
    FileStamp() = default;
    FileStamp(std::uintmax_t bytes, std::int64_t lastWrite) : size(bytes), modified(lastWrite) {}

    std::uintmax_t size = 0;
    std::int64_t modified = 0; // nanoseconds of the file clock's epoch
    // Where they are known: the status change time (a `touch -r` or a write in the same
    // second of a coarse clock changes it), which file it is, and a hash of its bytes.
    std::optional<std::int64_t> changed;
    std::optional<std::uint64_t> device;
    std::optional<std::uint64_t> inode;
    std::optional<std::uint64_t> contentHash;

    bool operator==(const FileStamp&) const = default;
};

// Empty when the file is missing or is no regular file. A link is followed. Without the
// content hash: listing a folder asks this of every song.
std::optional<FileStamp> readFileStamp(const std::filesystem::path& file);

// The same with the hash of the file's bytes, for a guard against writes that leave size
// and times as they were.
std::optional<FileStamp> readFileStampWithContent(const std::filesystem::path& file);

// The hash a stamp holds of a file's bytes (64-bit FNV-1a: it tells contents apart, it is
// no proof against someone who wants two files to look alike).
std::uint64_t contentHashOf(std::string_view bytes);

// Whether a file now stamped `now` may still be the file stamped `expected`: every fact both
// stamps know is the same.
bool stampStillHolds(const FileStamp& expected, const FileStamp& now);

// "SIZE:MTIME:CTIME:HASH" (HASH in hexadecimal), the form scripts pass back to
// `melovia set --if-unchanged`; "SIZE:MTIME" is read too and checks only those two.
std::string formatFileStamp(const FileStamp& stamp);
std::optional<FileStamp> parseFileStamp(std::string_view text);

} // namespace melovia::catalogue
