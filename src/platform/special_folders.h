#pragma once

#include <string>

namespace melovia::platform {

// Each folder with a trailing delimiter, or empty when the system cannot name it. Windows
// asks the shell (and once more with the create flag); Linux follows the XDG rules.
std::u16string appDataDir();      // CSIDL_APPDATA; $XDG_CONFIG_HOME or ~/.config
std::u16string personalDir();     // CSIDL_PERSONAL; XDG documents folder or ~/Documents
std::u16string programFilesDir(); // CSIDL_PROGRAM_FILES; /usr/

} // namespace melovia::platform
