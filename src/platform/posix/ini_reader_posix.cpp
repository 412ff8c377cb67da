/*
 * Looks up one value of an INI file by loading the whole file and parsing it anew on each call.
 */
#include "platform/ini_reader.h"

#include <fstream>
#include <iterator>

#include "core/environment/ini_file.h"
#include "platform/path_conversion.h"

namespace melovia::platform {

std::u16string readIniString(std::u16string_view iniFile, std::u16string_view section,
                             std::u16string_view key, std::u16string_view defaultValue) {
    // A file that cannot be opened yields no bytes, so it reads like an empty one.
    std::ifstream stream(toPath(iniFile), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)),
                            std::istreambuf_iterator<char>());
    return environment::IniFile(bytes).readString(section, key, defaultValue);
}

} // namespace melovia::platform
