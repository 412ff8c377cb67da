#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/environment/path_style.h"

namespace melovia::environment {

// What the host's command line says. The plug-in uses only appDataDir; the rest is kept so
// that the option values are consumed and never taken for the start file.
struct HostCommandLine {
    std::u16string startFile;
    std::u16string rArgument;
    std::u16string appDataDir; // with a trailing delimiter, or empty
    std::u16string autorunArgument;
    bool noSplash = false;
    bool loadBibles = false;
    bool showHelp = false;
};

// Walks the arguments (program path excluded). Windows style: "/" or "-" starts an option.
// Posix style: "-" starts an option, "/" only for a known option name, so that an absolute
// path can be a value.
HostCommandLine parseHostArguments(const std::vector<std::u16string>& arguments, PathStyle style);

// Splits a Windows command line the way the host's runtime does: blanks and control
// characters separate, double quotes group and are dropped, a backslash is always literal
// ("D:\Data\" stays "D:\Data\"). The first entry is the program path.
std::vector<std::u16string> splitWindowsCommandLine(std::u16string_view commandLine);

} // namespace melovia::environment
