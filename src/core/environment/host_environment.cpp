/*
 * Works out where the host keeps its data, ini file and songs, from facts that system_ supplies.
 * Each answer builds on an earlier one: the command line can fix the data folder, the data folder
 * locates the ini file, and the ini file names the song folder. Parsed arguments, a decided data
 * folder and the ini values are kept after first use, so later changes to their sources go
 * unnoticed by the same object.
 */
#include "core/environment/host_environment.h"

#include <algorithm>

#include "core/environment/data_dir.h"
#include "core/environment/path_rules.h"
#include "core/environment/text_helpers.h"

namespace melovia::environment {
namespace {

// A path in the delimiters of the style: a setting written on Windows ("Lieder\Deutsch\")
// names the same folder on Linux, and Windows reads "/" as "\" anyway.
std::u16string withStyle(std::u16string_view path, PathStyle style) {
    std::u16string result(path);
    if (style == PathStyle::Posix) {
        std::replace(result.begin(), result.end(), u'\\', u'/');
    } else {
        std::replace(result.begin(), result.end(), u'/', u'\\');
    }
    return result;
}

} // namespace

const HostCommandLine& HostEnvironment::globalSettings() {
    if (!globalSettings_) {
        globalSettings_ = parseHostArguments(system_.hostArguments(), system_.pathStyle());
    }
    return *globalSettings_;
}

std::u16string HostEnvironment::dataDir() {
    // A folder given on the command line wins on every call and is returned before the cache is
    // touched, so cachedDataDir_ only ever holds a decided folder.
    const auto& argument = globalSettings().appDataDir;
    if (!argument.empty()) {
        return argument;
    }
    // Empty means not decided yet.
    if (!cachedDataDir_.empty()) {
        return cachedDataDir_;
    }
    const auto style = system_.pathStyle();
    // appDataArgument stays empty here, because a non-empty one has already returned above.
    DataDirFacts facts;
    facts.appDataFolder = system_.appDataDir() + withStyle(u"Korvane\\", style);
    facts.hostProgramDir = system_.hostProgramDir();
    facts.hostDriveKind = system_.driveKind(driveRoot(facts.hostProgramDir, style));
    facts.windows6OrLater = system_.isWindows6OrLater();
    // Plain concatenation: it relies on the folder ending in a delimiter.
    facts.iniBesideProgram = system_.fileExists(facts.hostProgramDir + u"Korvane.ini");
    facts.iniInAppData = system_.fileExists(facts.appDataFolder + u"Korvane.ini");
    facts.programFilesDir = system_.programFilesDir();
    cachedDataDir_ = decideDataDir(facts);
    return cachedDataDir_;
}

std::u16string HostEnvironment::iniFile() {
    return dataDir() + u"Korvane.ini";
}

const IniData& HostEnvironment::iniData() {
    if (!iniData_) {
        const auto style = system_.pathStyle();
        const auto file = iniFile();
        IniData data;
        // The last argument is the fallback value, "Songs\" or "Songs/" by style.
        data.folienBaseDir = system_.readIniString(file, u"Directories", u"FolienBaseDir",
                                                   withStyle(u"Songs\\", style));
        data.language =
            system_.readIniString(file, u"General", u"Language",
                                  system_.isGermanUserInterface() ? u"Deutsch" : u"English");
        iniData_ = std::move(data);
    }
    return *iniData_;
}

std::u16string HostEnvironment::songBaseDir() {
    const auto style = system_.pathStyle();
    // Delimiters are converted before macros are expanded, so only the setting's own text is
    // rewritten, not the personal folder put into it.
    const auto setting = withStyle(iniData().folienBaseDir, style);
    const auto personal = excludeTrailingDelimiter(system_.personalDir(), style);
    return resolvePath(system_.hostProgramDir(), expandFolderMacros(setting, personal),
                       system_.currentDirectory(), style);
}

std::u16string HostEnvironment::settingsFile() const {
    // Built on the application-data folder rather than dataDir(), so a data folder given on the
    // command line does not move this file.
    return system_.appDataDir() + withStyle(u"Korvane\\Melovia.cfg", system_.pathStyle());
}

HostEnvironmentSnapshot HostEnvironment::snapshot() {
    HostEnvironmentSnapshot result;
    result.dataDir = dataDir();
    result.iniFile = iniFile();
    result.language = iniData().language;
    result.songBaseDir = songBaseDir();
    result.settingsFile = settingsFile();
    result.germanUserInterface = system_.isGermanUserInterface();
    return result;
}

} // namespace melovia::environment
