#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace melovia::platform {

// Moves one file to the recycle bin (Windows: SHFileOperationW with FOF_ALLOWUNDO; Linux:
// the freedesktop.org trash of the user's home). False when the file does not exist, the
// user declined or the operation failed. ownerWindow is an HWND on Windows, unused on Linux.
bool recycleFile(std::uintptr_t ownerWindow, std::u16string_view fileName, bool noConfirmation,
                 bool silent);

// Puts the file that recycleFile moved away last under this name back in its place, never
// over a file that has taken the name since. Nothing on success, otherwise the reason (UTF-8).
std::optional<std::string> restoreRecycledFile(std::u16string_view fileName);

} // namespace melovia::platform
