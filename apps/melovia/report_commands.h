#pragma once

// Export and print draw on the window's report code and so on Qt. They live in a program of
// their own next to melovia, which melovia hands them over to, so that every other command
// starts without loading the Qt libraries (a large part of a short command's time).

namespace melovia::cli {

inline constexpr const char* reportProgramName = MELOVIA_REPORT_PROGRAM_NAME;

inline constexpr const char* exportUsage =
    "export FOLDER OUT.xls|OUT.xlsx [--columns FIELD,...] [--schedule FILE] [--language de|en]";
inline constexpr const char* printUsage =
    "print FOLDER OUT.pdf [--columns FIELD,...] [--language de|en]";

} // namespace melovia::cli
