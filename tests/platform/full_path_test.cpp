/*
 * Expands a table of Windows paths with our own rules and with the system's, and expects equal
 * results; on POSIX it is skipped, having no system answer to compare.
 */
#include <gtest/gtest.h>

#include "core/environment/path_rules.h"
#include "core/environment/path_style.h"
#include "platform/process_info.h"

using namespace melovia;

// Our expansion of Windows paths, which the song folder and schedule paths go through, must
// be the system's own.
TEST(ExpandPath, AgreesWithTheSystem) {
    if (environment::nativePathStyle() == environment::PathStyle::Posix) {
        GTEST_SKIP() << "the Windows rules are compared on Windows";
    }
    // The awkward cases matter most: surplus ".." steps stop at the root, so C:\a\..\..\..\x
    // becomes C:\x.
    const std::u16string paths[] = {
        u"C:\\Korvane\\Songs\\",
        u"C:\\Korvane\\..\\Lieder",
        u"c:\\a\\.\\b\\..\\c",
        u"C:\\a\\\\b",
        u"C:/a/b/",
        u"C:\\a\\b.",
        u"C:\\a\\b. ",
        u"C:\\a\\..\\..\\..\\x",
        u"\\\\server\\share\\x\\..\\y",
        u"\\\\server\\share\\..\\..",
        u"\\Lieder",
        u"Lieder\\Deutsch\\",
        u"..\\Lieder",
        u".",
        u"C:\\",
        u"Z:relative",
        u"C:\\Program Files\\Korvane\\..\\Lieder\\",
    };
    // Relative entries need the same starting folder as the system uses, which is this process's
    // current directory.
    const auto current = platform::currentDirectory();
    for (const auto& path : paths) {
        EXPECT_EQ(environment::expandPath(path, current, environment::PathStyle::Windows),
                  platform::systemFullPath(path))
            << std::string(path.begin(), path.end());
    }
}
