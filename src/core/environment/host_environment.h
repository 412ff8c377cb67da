#pragma once

#include <optional>
#include <string>

#include "core/environment/command_line.h"
#include "core/environment/host_system.h"

namespace melovia::environment {

// What the host's ini file says; read once.
struct IniData {
    std::u16string folienBaseDir; // song base setting, "Songs" + delimiter by default
    std::u16string language;      // "Deutsch" or "English" by default, never normalised
};

// Everything the plug-in learns from the host, in one value.
struct HostEnvironmentSnapshot {
    std::u16string dataDir;      // with a trailing delimiter
    std::u16string songBaseDir;  // empty when the setting is unusable
    std::u16string language;     // IniData::language
    std::u16string iniFile;      // dataDir + "Korvane.ini"
    std::u16string settingsFile; // application-data folder + "Korvane/Melovia.cfg"
    bool germanUserInterface = false;
};

// The host environment for one library lifetime: the command line is parsed on first use,
// the data folder decided and cached (unless given on the command line), the ini read once.
class HostEnvironment {
public:
    explicit HostEnvironment(const HostSystem& system) : system_(system) {}

    const HostCommandLine& globalSettings();
    std::u16string dataDir();
    std::u16string iniFile();
    const IniData& iniData();
    std::u16string songBaseDir();
    std::u16string settingsFile() const;
    HostEnvironmentSnapshot snapshot();

private:
    const HostSystem& system_;
    std::optional<HostCommandLine> globalSettings_;
    std::u16string cachedDataDir_;
    std::optional<IniData> iniData_;
};

} // namespace melovia::environment
