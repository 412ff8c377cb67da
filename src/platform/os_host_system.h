#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/environment/host_environment.h"
#include "core/environment/host_system.h"

namespace melovia::platform {

// The host environment's facts from this system. The host's arguments are the process's
// own unless given (melovia env).
class OsHostSystem final : public environment::HostSystem {
public:
    OsHostSystem() = default;
    explicit OsHostSystem(std::vector<std::u16string> hostArguments)
        : arguments_(std::move(hostArguments)) {}

    environment::PathStyle pathStyle() const override;
    std::vector<std::u16string> hostArguments() const override;
    std::u16string hostProgramDir() const override;
    std::u16string appDataDir() const override;
    std::u16string personalDir() const override;
    std::u16string programFilesDir() const override;
    environment::DriveKind driveKind(std::u16string_view path) const override;
    bool isWindows6OrLater() const override;
    bool fileExists(std::u16string_view path) const override;
    std::u16string readIniString(std::u16string_view iniFile, std::u16string_view section,
                                 std::u16string_view key,
                                 std::u16string_view defaultValue) const override;
    bool isGermanUserInterface() const override;
    std::u16string currentDirectory() const override;

private:
    std::optional<std::vector<std::u16string>> arguments_;
};

// The environment of this process as the plug-in sees it at load time.
environment::HostEnvironmentSnapshot hostEnvironmentSnapshot();

} // namespace melovia::platform
