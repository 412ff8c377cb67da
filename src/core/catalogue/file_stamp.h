#pragma once

// Size and modification time of a file: enough to tell that another program wrote it since
// we read it, without reading it again.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace melovia::catalogue {

struct FileStamp {
    std::uintmax_t size = 0;
    std::int64_t modified = 0; // nanoseconds of the file clock's epoch

    bool operator==(const FileStamp&) const = default;
};

// Empty when the file is missing or is no regular file.
std::optional<FileStamp> readFileStamp(const std::filesystem::path& file);

// "SIZE:MTIME", the form scripts pass back to `melovia set --if-unchanged`.
std::string formatFileStamp(const FileStamp& stamp);
std::optional<FileStamp> parseFileStamp(std::string_view text);

} // namespace melovia::catalogue
