#pragma once

// Export and print draw on the window's report code and so on Qt. They live in
// a program of their own next to melovia, which melovia hands them over to, so
// that every other command starts without loading the Qt libraries (a large
// part of a short command's time). Both programs declare them from here, so
// that melovia parses and explains them alike.

#include <functional>
#include <utility>

#include "command_registry.h"
#include "language_choice.h"

namespace melovia::cli {

inline constexpr const char* reportProgramName = MELOVIA_REPORT_PROGRAM_NAME;

inline constexpr OptionSpec columnsOption{"--columns", "FIELD,...",
                                          "these columns (field names) instead of the default"};
inline constexpr OptionSpec languageOption{"--language", "de|en",
                                           "captions in this language instead of the window's"};

inline Command exportCommand(std::function<int(CommandContext&)> run) {
    return {"FOLDER OUT.xls|OUT.xlsx",
            "the songs as an Excel workbook, as the window exports them",
            {columnsOption,
             {"--schedule", "FILE", "the songs of this schedule file, in schedule order"},
             languageOption},
            2,
            2,
            std::move(run),
            "The columns are those the window shows with fresh settings, in "
            "title order.\n"
            "Without --language the language is the window's: the host's "
            "setting, else\n" MELOVIA_SYSTEM_LANGUAGE "."};
}

inline Command printCommand(std::function<int(CommandContext&)> run) {
    return {"FOLDER OUT.pdf",
            "the window's printed song list as a PDF file",
            {columnsOption, languageOption},
            2,
            2,
            std::move(run),
            "The columns are Title, Key, Author and Musik, as the window prints "
            "them.\n"
            "Without --language the language is the window's: the host's "
            "setting, else\n" MELOVIA_SYSTEM_LANGUAGE "."};
}

} // namespace melovia::cli
