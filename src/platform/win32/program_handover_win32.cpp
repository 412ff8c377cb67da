/*
 * Starts a program on this process's own standard streams, blocks until it ends and answers its
 * exit code. CreateProcessW takes one string that the child splits again, so the path and each
 * argument are quoted before they are joined with blanks. A failed start fills the error and
 * answers -1.
 */
#include "platform/program_handover.h"

#include <windows.h>

#include "core/text/unicode_conversion.h"
#include "platform/win32/wide_string.h"

namespace melovia::platform {
namespace {

// One argument as the runtime's command-line splitter reads it back: quoted when it holds
// blanks or quotes, backslashes doubled only where a quote follows them.
std::wstring quoted(const std::wstring& argument) {
    // An empty argument still needs its quotes, or the child would not see it at all.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring out = L"\"";
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        while (i < argument.size() && argument[i] == L'\\') {
            ++i;
            ++backslashes;
        }
        if (i == argument.size()) {
            // The closing quote comes next, so trailing backslashes are doubled: one at the end of
            // the argument is written as two.
            out.append(backslashes * 2, L'\\');
            break;
        }
        if (argument[i] == L'"') {
            // One backslash before a quote gives 1 * 2 + 1 = 3: two stand for the backslash, the
            // third escapes the quote.
            out.append(backslashes * 2 + 1, L'\\');
        } else {
            out.append(backslashes, L'\\');
        }
        out.push_back(argument[i]);
    }
    out.push_back(L'"');
    return out;
}

} // namespace

int handOverToProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments, std::error_code& error) {
    std::wstring commandLine = quoted(program.wstring());
    for (const auto& argument : arguments) {
        commandLine += L' ';
        commandLine += quoted(toWide(text::utf8ToUtf16(argument)));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    // TRUE lets the child inherit the standard handles; the command line must be a writable buffer
    // for CreateProcessW.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &process)) {
        error = std::error_code(static_cast<int>(GetLastError()), std::system_category());
        return -1;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}

} // namespace melovia::platform
