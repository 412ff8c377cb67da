/*
 * Gives a folder an identity string made of its volume serial number and file index, so that
 * different paths to the same folder yield the same text.
 */
#include "platform/folder_identity.h"

#include <windows.h>

namespace melovia::platform {

std::string folderIdentity(const std::filesystem::path& folder, std::error_code& error) {
    // Backup semantics open folders; sharing everything keeps others' work undisturbed.
    const HANDLE handle = CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error.assign(static_cast<int>(GetLastError()), std::system_category());
        return {};
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(handle, &information) != 0;
    // Saved before CloseHandle, which may change the last error.
    const DWORD lastError = GetLastError();
    CloseHandle(handle);
    if (!known) {
        error.assign(static_cast<int>(lastError), std::system_category());
        return {};
    }
    // Clears an error left from an earlier call; a failure above returns an empty string with
    // error set.
    error.clear();
    // The colons keep the numbers apart: 1:2:34 and 12:3:4 would otherwise both read 1234.
    return std::to_string(information.dwVolumeSerialNumber) + ':' +
           std::to_string(information.nFileIndexHigh) + ':' +
           std::to_string(information.nFileIndexLow);
}

} // namespace melovia::platform
