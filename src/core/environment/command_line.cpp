/*
 * Splits a raw Windows command line into arguments and sorts a list of arguments into the host's
 * settings. The parser carries one piece of state from argument to argument: which option, if any,
 * is waiting for its value. An argument that is not an option goes to the waiting option, or
 * becomes the start file if none waits.
 */
#include "core/environment/command_line.h"

#include "core/environment/text_helpers.h"

namespace melovia::environment {
namespace {

enum class PendingOption { None, R, AppData, Autorun };

const std::vector<std::u16string>& knownOptions() {
    static const std::vector<std::u16string> options = {
        u"/R", u"/KVAppData", u"/autorun", u"/nosplash", u"/skipbibles", u"/?", u"/help"};
    return options;
}

// With Posix style "/home/a.txt" is a value and "/autorun" an option; with Windows style both are
// options. A leading "-" makes an option in either style.
bool isOption(std::u16string_view argument, PathStyle style) {
    if (textStartsWith(u"-", argument)) {
        return true;
    }
    if (!textStartsWith(u"/", argument)) {
        return false;
    }
    // On Linux an absolute path starts with "/" too; only the known names are options there.
    return style == PathStyle::Windows || textInList(argument, knownOptions());
}

void storeValue(HostCommandLine& settings, PendingOption pending, const std::u16string& value,
                PathStyle style) {
    switch (pending) {
    case PendingOption::None:
        settings.startFile = value;
        break;
    case PendingOption::R:
        settings.rArgument = value;
        break;
    case PendingOption::AppData:
        settings.appDataDir = value;
        // Callers append file names directly to this folder, so "D:\Data" is stored as "D:\Data\".
        if (settings.appDataDir.empty() || settings.appDataDir.back() != pathDelimiter(style)) {
            settings.appDataDir.push_back(pathDelimiter(style));
        }
        break;
    case PendingOption::Autorun:
        settings.autorunArgument = value;
        break;
    }
}

// Applies a switch at once, or returns the option whose value is to follow. The argument must not
// be empty, which isOption has made sure of. An unknown option is swallowed without effect.
PendingOption applyOption(HostCommandLine& settings, std::u16string option) {
    if (option.front() == u'-') {
        option.front() = u'/';
    }
    if (sameText(option, u"/R")) {
        return PendingOption::R;
    }
    if (sameText(option, u"/KVAppData")) {
        return PendingOption::AppData;
    }
    if (sameText(option, u"/autorun")) {
        return PendingOption::Autorun;
    }
    if (sameText(option, u"/nosplash")) {
        settings.noSplash = true;
    } else if (sameText(option, u"/skipbibles")) {
        settings.loadBibles = false;
    } else if (sameText(option, u"/?") || sameText(option, u"/help")) {
        settings.showHelp = true;
    }
    return PendingOption::None;
}

bool separatesArguments(char16_t unit) {
    return unit <= u' ';
}

} // namespace

HostCommandLine parseHostArguments(const std::vector<std::u16string>& arguments, PathStyle style) {
    HostCommandLine settings;
    auto pending = PendingOption::None;
    for (const auto& argument : arguments) {
        if (isOption(argument, style)) {
            // A new option replaces one still waiting: in "/R /nosplash x" the R option gets no
            // value and x becomes the start file.
            pending = applyOption(settings, argument);
        } else {
            storeValue(settings, pending, argument, style);
            // An option takes one value; the next plain argument is the start file again, and a
            // later one overwrites an earlier one.
            pending = PendingOption::None;
        }
    }
    return settings;
}

// Quotes may open and close inside an argument and join its parts: /R"a b"c gives the single
// argument /Ra bc.
std::vector<std::u16string> splitWindowsCommandLine(std::u16string_view commandLine) {
    std::vector<std::u16string> arguments;
    std::size_t i = 0;
    const std::size_t n = commandLine.size();
    while (true) {
        // Blanks and empty quote pairs before an argument are skipped.
        while (true) {
            while (i < n && separatesArguments(commandLine[i])) {
                ++i;
            }
            // Looking one unit ahead needs the bound check. A single quote at the very end is
            // therefore no pair and yields an empty argument.
            if (i + 1 < n && commandLine[i] == u'"' && commandLine[i + 1] == u'"') {
                i += 2;
            } else {
                break;
            }
        }
        if (i >= n) {
            return arguments;
        }
        std::u16string argument;
        while (i < n && !separatesArguments(commandLine[i])) {
            if (commandLine[i] == u'"') {
                ++i;
                // Inside quotes blanks are ordinary text. A missing closing quote lets the
                // argument run to the end of the line.
                while (i < n && commandLine[i] != u'"') {
                    argument.push_back(commandLine[i++]);
                }
                if (i < n) {
                    ++i;
                }
            } else {
                argument.push_back(commandLine[i++]);
            }
        }
        arguments.push_back(std::move(argument));
    }
}

} // namespace melovia::environment
