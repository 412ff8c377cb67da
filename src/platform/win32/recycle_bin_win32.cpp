#include "platform/recycle_bin.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/process_info.h"
#include "platform/win32/wide_string.h"

namespace melovia::platform {

bool recycleFile(std::uintptr_t ownerWindow, std::u16string_view fileName, bool noConfirmation,
                 bool silent) {
    if (!fileExists(fileName)) {
        return false;
    }
    std::wstring source = toWide(fileName);
    source.append(2, L'\0'); // the list ends in an empty name
    SHFILEOPSTRUCTW operation{};
    operation.hwnd = reinterpret_cast<HWND>(ownerWindow);
    operation.wFunc = FO_DELETE;
    operation.pFrom = source.c_str();
    operation.fFlags = FOF_ALLOWUNDO;
    if (noConfirmation) {
        operation.fFlags |= FOF_NOCONFIRMATION;
    }
    if (silent) {
        operation.fFlags |= FOF_SILENT;
    }
    operation.fAnyOperationsAborted = FALSE;
    return SHFileOperationW(&operation) == 0 && !operation.fAnyOperationsAborted;
}

std::optional<std::string> restoreRecycledFile(std::u16string_view) {
    // The shell's recycle bin offers no call that restores one file by its name.
    return std::string("Restoring from the recycle bin is not available on Windows yet; the "
                       "file is in the recycle bin.");
}

} // namespace melovia::platform
