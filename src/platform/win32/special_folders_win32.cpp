/*
 * Asks the shell for the application-data, personal and program folders and answers them as UTF-16
 * paths, or empty when it names none.
 */
#include "platform/special_folders.h"

#include <windows.h>

#include <shlobj.h>

#include "platform/win32/wide_string.h"

namespace melovia::platform {
namespace {

std::u16string askShell(int folderId) {
    LPITEMIDLIST items = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, folderId, &items)) || items == nullptr) {
        return {};
    }
    wchar_t buffer[MAX_PATH + 1] = {};
    const bool named = SHGetPathFromIDListW(items, buffer) != FALSE;
    // The shell allocated the item list, and it is the caller's to free, whether or not a path
    // came out.
    CoTaskMemFree(items);
    std::u16string folder = named ? fromWide(buffer) : std::u16string();
    if (!folder.empty() && folder.back() != u'\\') {
        folder.push_back(u'\\');
    }
    return folder;
}

// A missing folder is asked for once more with the create flag, which makes the shell create it.
std::u16string specialFolder(int folderId, bool retry) {
    auto folder = askShell(folderId);
    // A request that already carries either flag is not repeated.
    if (folder.empty() && retry && (folderId & (CSIDL_FLAG_CREATE | CSIDL_FLAG_DONT_VERIFY)) == 0) {
        folder = askShell(folderId | CSIDL_FLAG_CREATE);
    }
    return folder;
}

} // namespace

std::u16string appDataDir() {
    return specialFolder(CSIDL_APPDATA, true);
}
std::u16string personalDir() {
    return specialFolder(CSIDL_PERSONAL, true);
}
std::u16string programFilesDir() {
    return specialFolder(CSIDL_PROGRAM_FILES, true);
}

} // namespace melovia::platform
