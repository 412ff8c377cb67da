/*
 * Checks decideDataDir, which picks the data folder from a set of plain facts, and
 * dataDirIsCacheable, which tells whether that answer may be kept. The facts are filled in by
 * hand, so the decision is tested for any drive or Windows without asking the system.
 */
#include "core/environment/data_dir.h"

#include <gtest/gtest.h>

using namespace melovia::environment;

namespace {

struct DataDirCase {
    const char* what;
    std::u16string argument;
    std::u16string program;
    DriveKind drive;
    bool windows6;
    bool iniBeside;
    bool iniInAppData;
    std::u16string expected;
};

constexpr auto A = u"C:\\Users\\anna\\AppData\\Roaming\\Korvane\\";

} // namespace

TEST(DecideDataDir, FollowsTheDecisionOrder) {
    const std::u16string programFiles = u"C:\\Program Files\\";
    // Written in capitals, unlike programFiles, so the test for a folder below it has to ignore
    // case.
    const std::u16string underProgramFiles = u"C:\\PROGRAM FILES\\Korvane\\";
    const std::u16string elsewhere = u"C:\\Korvane\\";
    // Several cases set facts that point to different folders, which fixes the order: the
    // argument, then a removable or CD-ROM drive, then Windows 6, then an ini beside the program,
    // then one in app data, and last whether the program lies under Program Files.
    const DataDirCase cases[] = {
        {"argument wins", u"D:\\Data\\", u"E:\\Korvane\\", DriveKind::Removable, false, true, true,
         u"D:\\Data\\"},
        {"removable drive", u"", u"E:\\Korvane\\", DriveKind::Removable, true, false, true,
         u"E:\\Korvane\\"},
        {"CD-ROM", u"", u"F:\\", DriveKind::CdRom, true, false, false, u"F:\\"},
        {"Windows 6", u"", elsewhere, DriveKind::Fixed, true, true, false, A},
        {"network share, Windows 6", u"", u"\\\\srv\\k\\", DriveKind::Remote, true, true, false, A},
        {"old Windows, ini beside program", u"", underProgramFiles, DriveKind::Fixed, false, true,
         true, underProgramFiles},
        {"old Windows, ini in app data", u"", elsewhere, DriveKind::Fixed, false, false, true, A},
        {"old Windows, under Program Files", u"", underProgramFiles, DriveKind::Fixed, false, false,
         false, A},
        {"old Windows, elsewhere", u"", elsewhere, DriveKind::Fixed, false, false, false,
         elsewhere},
        {"RAM disk counts as fixed", u"", elsewhere, DriveKind::RamDisk, false, false, false,
         elsewhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataDirFacts facts;
        facts.appDataArgument = c.argument;
        facts.appDataFolder = A;
        facts.hostProgramDir = c.program;
        facts.hostDriveKind = c.drive;
        facts.windows6OrLater = c.windows6;
        facts.iniBesideProgram = c.iniBeside;
        facts.iniInAppData = c.iniInAppData;
        facts.programFilesDir = programFiles;
        EXPECT_EQ(decideDataDir(facts), c.expected);
        // A folder given as an argument must not be cached; the other answers may be.
        EXPECT_EQ(dataDirIsCacheable(facts), c.argument.empty());
    }
}
