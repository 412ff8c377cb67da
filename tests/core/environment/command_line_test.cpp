/*
 * Checks two steps of reading the host's command line: splitWindowsCommandLine cuts one line into
 * arguments, and parseHostArguments turns an argument list into settings. Both are driven by
 * tables of inputs and expected results, and the path style decides whether a leading slash always
 * marks an option.
 */
#include "core/environment/command_line.h"

#include <gtest/gtest.h>

using namespace melovia::environment;

namespace {

struct ArgumentCase {
    std::vector<std::u16string> arguments;
    PathStyle style;
    std::u16string startFile;
    std::u16string rArgument;
    std::u16string appDataDir;
    std::u16string autorun;
    bool noSplash;
    bool showHelp;
};

} // namespace

TEST(ParseHostArguments, FollowsTheOptionWalk) {
    const auto W = PathStyle::Windows;
    const auto P = PathStyle::Posix;
    // Option names ignore case and may start with / or -. An option takes the next argument as its
    // value unless that looks like an option too, so /R before /nosplash stays empty. Other plain
    // arguments are start files and the last one wins: /R x /autorun y a.col b.col gives x, y and
    // b.col. A data folder gets a closing delimiter if it has none.
    const ArgumentCase cases[] = {
        {{u"/kvappdata", u"D:\\Data"}, W, u"", u"", u"D:\\Data\\", u"", false, false},
        {{u"-KVAppData", u"D:\\Data"}, W, u"", u"", u"D:\\Data\\", u"", false, false},
        {{u"/KVAPPDATA", u"D:\\Data\\"}, W, u"", u"", u"D:\\Data\\", u"", false, false},
        {{u"/R", u"/nosplash"}, W, u"", u"", u"", u"", true, false},
        {{u"song.sng", u"/KVAppData"}, W, u"song.sng", u"", u"", u"", false, false},
        {{u"/R", u"x", u"/autorun", u"y", u"a.col", u"b.col"},
         W,
         u"b.col",
         u"x",
         u"",
         u"y",
         false,
         false},
        {{u"/unknown", u"value"}, W, u"value", u"", u"", u"", false, false},
        {{u"/KVAppData", u"-x", u"value"}, W, u"value", u"", u"", u"", false, false},
        {{u"/?"}, W, u"", u"", u"", u"", false, true},
        {{u"-HELP"}, W, u"", u"", u"", u"", false, true},
        // Windows takes any "/" argument for an option, so a Linux path cannot be a value.
        {{u"/KVAppData", u"/home/anna/korvane"}, W, u"", u"", u"", u"", false, false},
        {{u"/KVAppData", u"/home/anna/korvane"},
         P,
         u"",
         u"",
         u"/home/anna/korvane/",
         u"",
         false,
         false},
        {{u"--nosplash", u"/home/anna/x.sng"}, P, u"/home/anna/x.sng", u"", u"", u"", false, false},
        {{u"/NoSplash", u"-kvappdata", u"data/"}, P, u"", u"", u"data/", u"", true, false},
    };
    for (const auto& c : cases) {
        const auto settings = parseHostArguments(c.arguments, c.style);
        SCOPED_TRACE(testing::Message() << "first argument of " << c.arguments.size());
        EXPECT_EQ(settings.startFile, c.startFile);
        EXPECT_EQ(settings.rArgument, c.rArgument);
        EXPECT_EQ(settings.appDataDir, c.appDataDir);
        EXPECT_EQ(settings.autorunArgument, c.autorun);
        EXPECT_EQ(settings.noSplash, c.noSplash);
        EXPECT_EQ(settings.showHelp, c.showHelp);
        // None of the cases asks for Bibles, so the flag has to stay off throughout.
        EXPECT_FALSE(settings.loadBibles);
    }
}

TEST(SplitWindowsCommandLine, KeepsBackslashesAndDropsQuotes) {
    // A quote only switches whether blanks separate arguments, and a backslash before it does not
    // escape it, so "D:\My Data\" keeps its last backslash. An empty pair of quotes gives no
    // argument, and an open quote runs to the end of the line.
    const std::pair<std::u16string, std::vector<std::u16string>> cases[] = {
        {u"", {}},
        {u"Korvane.exe", {u"Korvane.exe"}},
        {u"\"C:\\Program Files\\Korvane\\Korvane.exe\" /KVAppData \"D:\\My Data\\\"",
         {u"C:\\Program Files\\Korvane\\Korvane.exe", u"/KVAppData", u"D:\\My Data\\"}},
        {u"  a\t b  ", {u"a", u"b"}},
        {u"x \"\" y", {u"x", u"y"}},
        {u"x a\"b c\"d", {u"x", u"ab cd"}},
        {u"x \"open", {u"x", u"open"}},
    };
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(splitWindowsCommandLine(line), expected);
    }
}
