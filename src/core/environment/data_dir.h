#pragma once

#include <string>

#include "core/environment/drive_kind.h"
#include "core/environment/path_style.h"

namespace melovia::environment {

// The facts the data-folder decision looks at, gathered by the caller.
struct DataDirFacts {
    std::u16string appDataArgument; // "/KVAppData" value, empty when not given
    std::u16string appDataFolder;   // A: application-data folder + "Korvane" + delimiter
    std::u16string hostProgramDir;  // P, with a trailing delimiter
    DriveKind hostDriveKind = DriveKind::Fixed; // of P's drive root
    bool windows6OrLater = true;
    bool iniBesideProgram = false;  // "Korvane.ini" exists in P
    bool iniInAppData = false;      // "Korvane.ini" exists in A
    std::u16string programFilesDir; // with a trailing delimiter
};

// The Korvane data folder by the host's decision order (argument, removable or CD drive,
// Windows version, ini presence, Program Files).
std::u16string decideDataDir(const DataDirFacts& facts);

// True when the decision did not come from the command line and so may be cached.
bool dataDirIsCacheable(const DataDirFacts& facts);

} // namespace melovia::environment
