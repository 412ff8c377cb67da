#pragma once

#include <string>
#include <vector>

namespace melovia::platform {

// The running process's arguments, program path excluded (GetCommandLineW split by the
// host's runtime rules; /proc/self/cmdline).
std::vector<std::u16string> processArguments();

// Folder of the running program, with a trailing delimiter.
std::u16string programDir();

std::u16string currentDirectory();
bool fileExists(std::u16string_view path);

} // namespace melovia::platform
