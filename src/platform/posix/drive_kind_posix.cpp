/*
 * Finds a drive's kind through sysfs. The path's device number leads to the block device's folder,
 * which is tested for a CD drive, then a removable flag, then a USB bus; whatever matches none
 * counts as fixed.
 */
#include "platform/drive_kind.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/path_conversion.h"

namespace melovia::platform {
namespace {

namespace fs = std::filesystem;

std::string readFirstLine(const fs::path& file) {
    // A file that cannot be opened gives an empty line, so a missing flag reads as not removable.
    std::ifstream stream(file);
    std::string line;
    std::getline(stream, line);
    return line;
}

// The block device's sysfs folder; a partition's removable flag sits on its parent disk.
environment::DriveKind kindOfBlockDevice(unsigned major, unsigned minor) {
    std::error_code error;
    // The entry is a link; resolved, 8:1 may end in sda/sda1, which gives the name and parent used
    // below.
    const auto device = fs::canonical(
        "/sys/dev/block/" + std::to_string(major) + ":" + std::to_string(minor), error);
    // File systems without a block device, such as tmpfs, have no entry here.
    if (error) {
        return environment::DriveKind::Fixed;
    }
    const auto name = device.filename().string();
    if (major == 11 || name.starts_with("sr")) {
        return environment::DriveKind::CdRom;
    }
    for (const auto& folder : {device, device.parent_path()}) {
        if (readFirstLine(folder / "removable") == "1") {
            return environment::DriveKind::Removable;
        }
    }
    // USB sticks often report 0 but hang below a USB bus.
    if (device.string().find("/usb") != std::string::npos) {
        return environment::DriveKind::Removable;
    }
    return environment::DriveKind::Fixed;
}

} // namespace

environment::DriveKind driveKind(std::u16string_view path) {
    struct stat info {};
    if (path.empty() || ::stat(toPath(path).c_str(), &info) != 0) {
        return environment::DriveKind::NoRootDirectory;
    }
    return kindOfBlockDevice(major(info.st_dev), minor(info.st_dev));
}

} // namespace melovia::platform
