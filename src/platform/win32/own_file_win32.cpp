/*
 * Judges a path by its attributes alone, without opening it.
 */
#include "platform/own_file.h"

#include <windows.h>

namespace melovia::platform {

EntryStanding entryStanding(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // Just these two codes show that nothing is there; with others, such as denied access, the
        // entry may exist.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                   ? EntryStanding::Absent
                   : EntryStanding::Other;
    }
    // Links are not followed here, so a symbolic link appears as a reparse point and becomes
    // Other.
    constexpr DWORD notPlain =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT;
    return (attributes & notPlain) == 0 ? EntryStanding::OwnRegularFile : EntryStanding::Other;
}

} // namespace melovia::platform
