#pragma once

namespace melovia::environment {

// The values of the host's drive kinds; Windows drive types map onto them one to one.
enum class DriveKind {
    Other = 0,
    NoRootDirectory = 1,
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6,
};

} // namespace melovia::environment
