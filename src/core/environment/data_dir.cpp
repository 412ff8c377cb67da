/*
 * Picks the data folder from facts gathered beforehand, without asking the system itself. The
 * tests run in order of precedence and the first that applies decides, so moving one changes the
 * result.
 */
#include "core/environment/data_dir.h"

#include "core/environment/text_helpers.h"

namespace melovia::environment {

std::u16string decideDataDir(const DataDirFacts& facts) {
    if (!facts.appDataArgument.empty()) {
        return facts.appDataArgument;
    }
    if (facts.hostDriveKind == DriveKind::Removable || facts.hostDriveKind == DriveKind::CdRom) {
        return facts.hostProgramDir;
    }
    if (facts.windows6OrLater) {
        return facts.appDataFolder;
    }
    if (facts.iniBesideProgram) {
        return facts.hostProgramDir;
    }
    if (facts.iniInAppData) {
        return facts.appDataFolder;
    }
    // Reached on older Windows with no ini file in either place: a program installed below Program
    // Files uses the application-data folder, another one its own folder.
    return textStartsWith(facts.programFilesDir, facts.hostProgramDir) ? facts.appDataFolder
                                                                       : facts.hostProgramDir;
}

bool dataDirIsCacheable(const DataDirFacts& facts) {
    return facts.appDataArgument.empty();
}

} // namespace melovia::environment
