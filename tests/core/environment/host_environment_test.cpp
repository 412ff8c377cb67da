/*
 * Tests HostEnvironment against a fake host system whose answers each test sets through public
 * fields. The environment combines arguments, folders, drive kind and ini values into the data
 * folder, song folder, language and settings file. The fake also notes some of the calls it
 * receives, so tests can check what was asked as well as the answer. The last tests check the
 * language helpers on their own.
 */
#include "core/environment/host_environment.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "core/environment/ui_language.h"

using namespace melovia::environment;

namespace {

// With the defaults, a fixed drive on Windows 6 or later and no existing files, the data folder is
// decided to be the one in app data. Tests change single fields to leave that path.
class FakeHostSystem : public HostSystem {
public:
    PathStyle style = PathStyle::Windows;
    std::vector<std::u16string> arguments;
    std::u16string programDir = u"C:\\Korvane\\";
    std::u16string appData = u"C:\\Users\\anna\\AppData\\Roaming\\";
    std::u16string personal = u"C:\\Users\\anna\\Documents\\";
    DriveKind drive = DriveKind::Fixed;
    std::map<std::u16string, std::u16string> iniValues; // "section/key" -> value
    bool german = false;
    // The call records are mutable because the overridden methods that fill them are const.
    mutable int appDataCalls = 0;
    mutable std::u16string lastIniFile;
    mutable std::u16string lastDriveRoot;

    PathStyle pathStyle() const override { return style; }
    std::vector<std::u16string> hostArguments() const override { return arguments; }
    std::u16string hostProgramDir() const override { return programDir; }
    std::u16string appDataDir() const override {
        ++appDataCalls;
        return appData;
    }
    std::u16string personalDir() const override { return personal; }
    std::u16string programFilesDir() const override { return u"C:\\Program Files\\"; }
    DriveKind driveKind(std::u16string_view path) const override {
        lastDriveRoot = path;
        return drive;
    }
    bool isWindows6OrLater() const override { return true; }
    bool fileExists(std::u16string_view) const override { return false; }
    std::u16string readIniString(std::u16string_view iniFile, std::u16string_view section,
                                 std::u16string_view key,
                                 std::u16string_view defaultValue) const override {
        lastIniFile = iniFile;
        // Looks up "section/key" with exact case, so a test must spell the names as the
        // environment asks for them. An entry with an empty value counts as found and is returned
        // instead of the default.
        const auto found = iniValues.find(std::u16string(section) + u"/" + std::u16string(key));
        return found == iniValues.end() ? std::u16string(defaultValue) : found->second;
    }
    bool isGermanUserInterface() const override { return german; }
    std::u16string currentDirectory() const override { return u"D:\\"; }
};

} // namespace

TEST(HostEnvironment, DataFolderFromTheCommandLineIsNotCached) {
    FakeHostSystem system;
    system.arguments = {u"/KVAppData", u"D:\\Data"};
    HostEnvironment environment(system);
    EXPECT_EQ(environment.dataDir(), u"D:\\Data\\");
    EXPECT_EQ(environment.iniFile(), u"D:\\Data\\Korvane.ini");
    // The argument settles the folder, so the app data folder must not even be asked for.
    EXPECT_EQ(system.appDataCalls, 0);
}

TEST(HostEnvironment, DecidedDataFolderIsCached) {
    FakeHostSystem system;
    system.drive = DriveKind::Removable;
    HostEnvironment environment(system);
    EXPECT_EQ(environment.dataDir(), u"C:\\Korvane\\");
    // Only the root of the program's drive is passed on, not the whole program folder.
    EXPECT_EQ(system.lastDriveRoot, u"C:\\");
    // Decided anew, a fixed drive would lead to the app data folder, so the same answer as before
    // shows that the first one was kept.
    system.drive = DriveKind::Fixed;
    EXPECT_EQ(environment.dataDir(), u"C:\\Korvane\\");
}

TEST(HostEnvironment, DefaultsFollowTheUserInterfaceLanguage) {
    // No ini value is set, so the language comes from the default, while the folders must be the
    // same in both runs.
    for (const bool german : {true, false}) {
        FakeHostSystem system;
        system.german = german;
        HostEnvironment environment(system);
        const auto snapshot = environment.snapshot();
        EXPECT_EQ(snapshot.language, german ? u"Deutsch" : u"English");
        EXPECT_EQ(snapshot.songBaseDir, u"C:\\Korvane\\Songs\\");
        EXPECT_EQ(snapshot.dataDir, u"C:\\Users\\anna\\AppData\\Roaming\\Korvane\\");
        EXPECT_EQ(system.lastIniFile, u"C:\\Users\\anna\\AppData\\Roaming\\Korvane\\Korvane.ini");
        EXPECT_EQ(snapshot.settingsFile,
                  u"C:\\Users\\anna\\AppData\\Roaming\\Korvane\\Melovia.cfg");
        EXPECT_EQ(snapshot.germanUserInterface, german);
    }
}

TEST(HostEnvironment, ExplicitLanguageWinsOverAGermanWindows) {
    FakeHostSystem system;
    system.german = true;
    system.iniValues[u"General/Language"] = u"English";
    HostEnvironment environment(system);
    EXPECT_EQ(environment.iniData().language, u"English");
}

TEST(HostEnvironment, SongBaseSettings) {
    // %my documents% becomes the personal folder, a single leading backslash gets the program's
    // drive, a network path stays as it is and a relative name goes below the program folder. A
    // single character or an empty value gives an empty result, not the default Songs folder.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"%my documents%\\Lieder\\", u"C:\\Users\\anna\\Documents\\Lieder\\"},
        {u"\\Lieder", u"C:\\Lieder"},
        {u"\\\\server\\share\\Lieder", u"\\\\server\\share\\Lieder"},
        {u"Lieder", u"C:\\Korvane\\Lieder"},
        {u"L", u""},
        {u"", u""},
    };
    for (const auto& [setting, expected] : cases) {
        FakeHostSystem system;
        system.iniValues[u"Directories/FolienBaseDir"] = setting;
        HostEnvironment environment(system);
        EXPECT_EQ(environment.songBaseDir(), expected);
    }
}

TEST(HostEnvironment, PosixTakesWindowsDelimitersInTheSongSetting) {
    FakeHostSystem system;
    system.style = PathStyle::Posix;
    system.programDir = u"/opt/korvane/";
    system.appData = u"/home/anna/.config/";
    system.personal = u"/home/anna/Documents/";
    system.arguments = {u"/KVAppData", u"/home/anna/korvane"};
    HostEnvironment environment(system);
    EXPECT_EQ(environment.dataDir(), u"/home/anna/korvane/");
    EXPECT_EQ(environment.songBaseDir(), u"/opt/korvane/Songs/");
    // The settings file stays in the app data folder although the argument moved the data folder
    // elsewhere.
    EXPECT_EQ(environment.settingsFile(), u"/home/anna/.config/Korvane/Melovia.cfg");

    system.iniValues[u"Directories/FolienBaseDir"] = u"%My Documents%\\Lieder\\Deutsch\\";
    // A new environment is used so that the answer rests on the changed setting and not on
    // anything the first one may have kept.
    HostEnvironment second(system);
    EXPECT_EQ(second.songBaseDir(), u"/home/anna/Documents/Lieder/Deutsch/");
}

TEST(UiLanguage, GermanLanguageIds) {
    // The low ten bits hold the language, 7 for German, and the next six the region: 0x0807 is
    // language 7, region 2. Regions 1 to 5 are accepted, 0 and 6 are not, and the higher bits as
    // in 0x10407 are ignored.
    for (const std::uint32_t id : {0x0407u, 0x0807u, 0x0C07u, 0x1007u, 0x1407u, 0x10407u}) {
        EXPECT_TRUE(isGermanLanguageId(id)) << id;
    }
    for (const std::uint32_t id : {0x0409u, 0x0007u, 0x1807u, 0u}) {
        EXPECT_FALSE(isGermanLanguageId(id)) << id;
    }
}

TEST(UiLanguage, OnlyTheHostsExactGermanNameGivesGerman) {
    EXPECT_TRUE(isGermanLanguageName(u"Deutsch"));
    // The comparison is exact: other case, a trailing blank or the English word for the language
    // does not count.
    for (const std::u16string_view name : {u"deutsch", u"German", u"English", u"", u"Deutsch "}) {
        EXPECT_FALSE(isGermanLanguageName(name));
    }
}

TEST(UiLanguage, FirstSetLocaleVariableDecides) {
    // The first argument that is set decides, even against a later German one, as "C" does in the
    // second check. An empty string counts as not set, so the third check goes on to de_CH.
    EXPECT_TRUE(isGermanLocaleSetting("de:en", "en_US.UTF-8", std::nullopt, std::nullopt));
    EXPECT_FALSE(isGermanLocaleSetting(std::nullopt, "C", std::nullopt, "de_DE.UTF-8"));
    EXPECT_TRUE(isGermanLocaleSetting("", std::nullopt, std::nullopt, "de_CH.UTF-8"));
    EXPECT_FALSE(isGermanLocaleSetting(std::nullopt, std::nullopt, std::nullopt, std::nullopt));
}
