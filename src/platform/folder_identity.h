#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace melovia::platform {

// The file system's own name for the folder a path reaches, links followed: device and inode
// on POSIX, volume serial number and file index on Windows. Two paths give the same text
// exactly when they reach the same folder. Sets `error` when the folder cannot be asked.
std::string folderIdentity(const std::filesystem::path& folder, std::error_code& error);

} // namespace melovia::platform
