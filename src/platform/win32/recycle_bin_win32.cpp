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

} // namespace melovia::platform
