/*
 * Answers questions about the running process and its paths through Win32 calls, converting
 * between UTF-16 string types at the edges. Where a result's length is unknown, the buffer is
 * grown or its size asked for first.
 */
#include "platform/process_info.h"

#include <windows.h>

#include <vector>

#include "core/environment/command_line.h"
#include "platform/win32/wide_string.h"

namespace melovia::platform {

std::vector<std::u16string> processArguments() {
    auto arguments = environment::splitWindowsCommandLine(fromWide(GetCommandLineW()));
    // Erasing from an empty list would be undefined.
    if (!arguments.empty()) {
        arguments.erase(arguments.begin()); // the program path
    }
    return arguments;
}

std::u16string programDir() {
    for (DWORD size = MAX_PATH + 1;; size *= 2) {
        std::vector<wchar_t> buffer(size);
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), size);
        if (length == 0) {
            return {};
        }
        // A length equal to size means the path was cut, so the buffer doubles: 261, then 522.
        if (length < size) {
            std::u16string path = fromWide(std::wstring_view(buffer.data(), length));
            // Keeps the delimiter: "C:\App\m.exe" gives "C:\App\". With none found, npos + 1 is 0
            // and the result is empty.
            return path.substr(0, path.find_last_of(u"\\/:") + 1);
        }
    }
}

std::u16string currentDirectory() {
    // This call counts the terminator, the next one does not. If both fail, the result is empty.
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::vector<wchar_t> buffer(size + 1);
    const DWORD length = GetCurrentDirectoryW(size + 1, buffer.data());
    return fromWide(std::wstring_view(buffer.data(), length));
}

// Works on the text alone; the path need not exist.
std::u16string systemFullPath(std::u16string_view path) {
    const auto wide = toWide(path);
    const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    std::vector<wchar_t> buffer(size + 1);
    const DWORD length = GetFullPathNameW(wide.c_str(), size + 1, buffer.data(), nullptr);
    return fromWide(std::wstring_view(buffer.data(), length));
}

bool fileExists(std::u16string_view path) {
    const DWORD attributes = GetFileAttributesW(toWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool isWindows6OrLater() {
    // The lowest byte holds the major version: 6.1 is 0x0106, giving 6.
    return LOBYTE(LOWORD(GetVersion())) >= 6;
}

} // namespace melovia::platform
