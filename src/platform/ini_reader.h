#pragma once

#include <string>
#include <string_view>

namespace melovia::platform {

// GetPrivateProfileStringW on Windows, the same rules on Linux. A missing file, section or
// key gives the default.
std::u16string readIniString(std::u16string_view iniFile, std::u16string_view section,
                             std::u16string_view key, std::u16string_view defaultValue);

} // namespace melovia::platform
