/*
 * Classifies the drive of a path by asking Windows about its root.
 */
#include "platform/drive_kind.h"

#include <windows.h>

#include "core/environment/path_rules.h"
#include "platform/win32/wide_string.h"

namespace melovia::platform {

environment::DriveKind driveKind(std::u16string_view path) {
    const auto root = environment::driveRoot(path, environment::PathStyle::Windows);
    // A null root makes GetDriveTypeW judge the current directory's drive.
    const UINT type = GetDriveTypeW(root.empty() ? nullptr : toWide(root).c_str());
    // The number is cast unchanged, so DriveKind must follow the DRIVE_ constants.
    return type <= DRIVE_RAMDISK ? static_cast<environment::DriveKind>(type)
                                 : environment::DriveKind::Other;
}

} // namespace melovia::platform
