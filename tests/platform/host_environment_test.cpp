/*
 * Checks what the platform reports about its surroundings: the data folder, the process arguments,
 * the program's own folder and the special folders. Most expectations come from the running test
 * process itself, since the real values differ from machine to machine. A rule shared by the
 * folder checks is that a folder name ends with the native delimiter, so callers can append a file
 * name directly.
 */
#include "platform/os_host_system.h"

#include <gtest/gtest.h>

#include "core/environment/path_rules.h"
#include "core/environment/path_style.h"
#include "platform/drive_kind.h"
#include "platform/path_conversion.h"
#include "platform/process_info.h"
#include "platform/special_folders.h"
#include "platform_test_environment.h"

using namespace melovia;

namespace {

// Widens byte by byte, which is right for ASCII text only.
std::u16string utf16(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

char16_t delimiter() {
    return environment::pathDelimiter(environment::nativePathStyle());
}

} // namespace

TEST(OsHostSystem, DataFolderFollowsKVAppData) {
    // The folder is passed without a trailing delimiter, so the checks below show that one is
    // added.
    const auto folder = platform::fromPath(platformTestFolder() / "Korvane Daten");
    const platform::OsHostSystem system({u"-kvappdata", folder, u"/nosplash"});
    environment::HostEnvironment host(system);
    EXPECT_EQ(host.dataDir(), folder + delimiter());
    EXPECT_EQ(host.snapshot().iniFile, folder + delimiter() + u"Korvane.ini");
}

TEST(OsHostSystem, WithoutArgumentsTheDataFolderHasATrailingDelimiter) {
    const platform::OsHostSystem system(std::vector<std::u16string>{});
    environment::HostEnvironment host(system);
    const auto snapshot = host.snapshot();
    // Must stop the test when empty, as back() on an empty string is undefined.
    ASSERT_FALSE(snapshot.dataDir.empty());
    EXPECT_EQ(snapshot.dataDir.back(), delimiter());
    EXPECT_TRUE(snapshot.settingsFile.ends_with(u"Melovia.cfg"));
    EXPECT_TRUE(snapshot.language == u"Deutsch" || snapshot.language == u"English");
}

TEST(ProcessInfo, ArgumentsAreThoseOfThisProcess) {
    // GoogleTest's own copy still holds the flags that it removes from main's argv.
    const auto& argv = testing::internal::GetArgvs();
    std::vector<std::u16string> expected;
    for (std::size_t i = 1; i < argv.size(); ++i) {
        expected.push_back(utf16(argv[i]));
    }
    EXPECT_EQ(platform::processArguments(), expected);
}

TEST(ProcessInfo, ProgramFolderHoldsThisProgram) {
    const auto folder = platform::programDir();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), delimiter());
    const auto& argv = testing::internal::GetArgvs();
    const auto name = std::filesystem::path(argv[0]).filename();
    auto program = platform::toPath(folder) / name;
    // On Windows a program can be started without typing its extension, so argv[0] may lack it.
    if (!std::filesystem::exists(program)) {
        program += ".exe";
    }
    EXPECT_TRUE(platform::fileExists(platform::fromPath(program)));
    EXPECT_FALSE(platform::fileExists(folder));
}

TEST(SpecialFolders, AreNamedWithATrailingDelimiter) {
    for (const auto& folder :
         {platform::appDataDir(), platform::personalDir(), platform::programFilesDir()}) {
        ASSERT_FALSE(folder.empty());
        EXPECT_EQ(folder.back(), delimiter());
    }
    EXPECT_NE(platform::driveKind(platform::appDataDir()), environment::DriveKind::NoRootDirectory);
}
