/*
 * Runs tables of base, path and expected result through resolvePath, first with Windows rules and
 * then with POSIX rules, and checks the drive and delimiter helpers. The current folder is passed
 * in as an argument, so the expected values don't depend on where the tests run. Both tables mix
 * ordinary joins with inputs that give an empty result.
 */
#include "core/environment/path_rules.h"

#include <gtest/gtest.h>

using namespace melovia::environment;

namespace {

struct ResolveCase {
    std::u16string base;
    std::u16string path;
    std::u16string expected;
};

} // namespace

TEST(ResolvePath, WindowsStyle) {
    // The current folder lies on D:, so D:Lieder becomes D:\Work\Lieder while E:Lieder starts at
    // E:\. A path with one leading backslash takes the root of a drive-letter base, but under a
    // share base it lands on the current drive, as D:\Lieder.
    const std::u16string current = u"D:\\Work\\";
    const ResolveCase cases[] = {
        {u"C:\\Korvane\\", u"Songs\\", u"C:\\Korvane\\Songs\\"},
        {u"C:\\Korvane\\", u"\\Lieder", u"C:\\Lieder"},
        {u"C:\\Korvane\\", u"\\\\server\\share\\Lieder", u"\\\\server\\share\\Lieder"},
        {u"C:\\Program Files\\Korvane\\", u"..\\Lieder\\", u"C:\\Program Files\\Lieder\\"},
        {u"C:\\Korvane\\", u"E:\\Lieder\\.\\Deutsch\\..\\", u"E:\\Lieder\\"},
        {u"C:\\Korvane\\", u"Lieder", u"C:\\Korvane\\Lieder"},
        {u"C:\\Korvane\\", u"a/b\\\\c", u"C:\\Korvane\\a\\b\\c"},
        {u"C:\\Korvane\\", u"http://x", u"http://x"},
        {u"C:\\Korvane\\", u"x", u""},
        {u"C", u"Songs\\", u""},
        {u"\\\\srv\\k\\Korvane\\", u"\\Lieder", u"D:\\Lieder"},
        {u"\\\\srv\\k\\Korvane\\", u"..\\..\\..\\Lieder", u"\\\\srv\\k\\Lieder"},
        {u"C:\\Korvane\\", u"D:Lieder", u"D:\\Work\\Lieder"},
        {u"C:\\Korvane\\", u"E:Lieder", u"E:\\Lieder"},
        {u"Korvane\\", u"Songs\\", u"D:\\Work\\Korvane\\Songs\\"},
        {u"C:\\Korvane\\", u"Songs.\\x. ", u"C:\\Korvane\\Songs.\\x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolvePath(c.base, c.path, current, PathStyle::Windows), c.expected)
            << std::string(c.path.begin(), c.path.end());
    }
}

TEST(ResolvePath, PosixStyle) {
    const std::u16string current = u"/home/anna";
    const ResolveCase cases[] = {
        {u"/opt/korvane/", u"Songs/", u"/opt/korvane/Songs/"},
        {u"/opt/korvane/", u"/srv/lieder", u"/srv/lieder"},
        {u"/opt/korvane/", u"../lieder/", u"/opt/lieder/"},
        {u"/opt/korvane/", u"../../../x", u"/x"},
        {u"/opt/korvane/", u"a//b/./c", u"/opt/korvane/a/b/c"},
        {u"korvane/", u"Songs/", u"/home/anna/korvane/Songs/"},
        {u"/opt/korvane/", u"S", u""},
        {u"/", u"Songs/", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolvePath(c.base, c.path, current, PathStyle::Posix), c.expected)
            << std::string(c.path.begin(), c.path.end());
    }
}

TEST(DriveRoot, NamesTheDriveOrShare) {
    EXPECT_EQ(driveRoot(u"C:\\Korvane\\", PathStyle::Windows), u"C:\\");
    EXPECT_EQ(driveRoot(u"\\\\server\\share\\Korvane\\", PathStyle::Windows),
              u"\\\\server\\share\\");
    EXPECT_EQ(driveRoot(u"Korvane\\", PathStyle::Windows), u"");
    // With POSIX rules the path comes back unchanged, not cut to a slash.
    EXPECT_EQ(driveRoot(u"/opt/korvane/", PathStyle::Posix), u"/opt/korvane/");
}

TEST(TrailingDelimiter, AddsOrRemovesOne) {
    EXPECT_EQ(includeTrailingDelimiter(u"C:\\a", PathStyle::Windows), u"C:\\a\\");
    EXPECT_EQ(includeTrailingDelimiter(u"/a/", PathStyle::Posix), u"/a/");
    EXPECT_EQ(excludeTrailingDelimiter(u"C:\\a\\", PathStyle::Windows), u"C:\\a");
    EXPECT_EQ(excludeTrailingDelimiter(u"", PathStyle::Posix), u"");
}
