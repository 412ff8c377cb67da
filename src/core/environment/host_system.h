#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/environment/drive_kind.h"
#include "core/environment/path_style.h"

namespace melovia::environment {

// The OS facts the host environment needs. The platform layer implements it; tests fake it.
class HostSystem {
public:
    virtual ~HostSystem() = default;

    virtual PathStyle pathStyle() const = 0;
    // The host's arguments, program path excluded.
    virtual std::vector<std::u16string> hostArguments() const = 0;
    // Folder of the running program, with a trailing delimiter.
    virtual std::u16string hostProgramDir() const = 0;
    // Special folders with a trailing delimiter, or empty when the system cannot name them.
    virtual std::u16string appDataDir() const = 0;
    virtual std::u16string personalDir() const = 0;
    virtual std::u16string programFilesDir() const = 0;
    virtual DriveKind driveKind(std::u16string_view path) const = 0;
    virtual bool isWindows6OrLater() const = 0;
    virtual bool fileExists(std::u16string_view path) const = 0;
    virtual std::u16string readIniString(std::u16string_view iniFile, std::u16string_view section,
                                         std::u16string_view key,
                                         std::u16string_view defaultValue) const = 0;
    virtual bool isGermanUserInterface() const = 0;
    virtual std::u16string currentDirectory() const = 0;
};

} // namespace melovia::environment
