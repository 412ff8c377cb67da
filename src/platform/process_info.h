#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace melovia::platform {

// The running process's arguments, program path excluded (GetCommandLineW split by the
// host's runtime rules; /proc/self/cmdline).
std::vector<std::u16string> processArguments();

// Folder of the running program, with a trailing delimiter.
std::u16string programDir();

std::u16string currentDirectory();
// The system's own full-path expansion (GetFullPathNameW; on Linux the same rules by hand).
std::u16string systemFullPath(std::u16string_view path);
// An existing file that is not a folder.
bool fileExists(std::u16string_view path);

// Windows 6.0 (Vista) or later; always true on Linux.
bool isWindows6OrLater();

} // namespace melovia::platform
