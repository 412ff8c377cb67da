/*
 * Answers the host environment's questions about the running system by handing each one to a free
 * function. The object's only state is an optional argument list that stands in for the process's
 * own, and the snapshot function asks its questions through a default-made object.
 */
#include "platform/os_host_system.h"

#include "core/environment/path_style.h"
#include "platform/drive_kind.h"
#include "platform/ini_reader.h"
#include "platform/process_info.h"
#include "platform/special_folders.h"
#include "platform/ui_language.h"

namespace melovia::platform {

environment::PathStyle OsHostSystem::pathStyle() const {
    return environment::nativePathStyle();
}

std::vector<std::u16string> OsHostSystem::hostArguments() const {
    // Tests whether a list was given, not whether it has entries: a given empty list is returned
    // as empty.
    return arguments_ ? *arguments_ : processArguments();
}

std::u16string OsHostSystem::hostProgramDir() const {
    return programDir();
}
std::u16string OsHostSystem::appDataDir() const {
    // The qualifier is needed: inside the class the bare name finds this method, which would call
    // itself without end.
    return platform::appDataDir();
}
std::u16string OsHostSystem::personalDir() const {
    return platform::personalDir();
}
std::u16string OsHostSystem::programFilesDir() const {
    return platform::programFilesDir();
}

environment::DriveKind OsHostSystem::driveKind(std::u16string_view path) const {
    return platform::driveKind(path);
}

bool OsHostSystem::isWindows6OrLater() const {
    return platform::isWindows6OrLater();
}
bool OsHostSystem::fileExists(std::u16string_view path) const {
    return platform::fileExists(path);
}

std::u16string OsHostSystem::readIniString(std::u16string_view iniFile, std::u16string_view section,
                                           std::u16string_view key,
                                           std::u16string_view defaultValue) const {
    return platform::readIniString(iniFile, section, key, defaultValue);
}

bool OsHostSystem::isGermanUserInterface() const {
    return platform::isGermanUserInterface();
}
std::u16string OsHostSystem::currentDirectory() const {
    return platform::currentDirectory();
}

environment::HostEnvironmentSnapshot hostEnvironmentSnapshot() {
    // Declared before the environment built from it, so it is destroyed after it.
    const OsHostSystem system;
    environment::HostEnvironment environment(system);
    return environment.snapshot();
}

} // namespace melovia::platform
