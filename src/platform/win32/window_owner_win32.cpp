/*
 * Casts integers to and from HWND around single Win32 calls, which keeps windows.h out of the
 * header.
 */
#include "platform/window_owner.h"

#include <windows.h>

namespace melovia::platform {

std::uintptr_t activeWindow() {
    return reinterpret_cast<std::uintptr_t>(GetActiveWindow());
}

std::uintptr_t setWindowOwner(std::uintptr_t window, std::uintptr_t owner) {
    // 0 means either no previous owner or a failed call.
    return static_cast<std::uintptr_t>(SetWindowLongPtrW(
        reinterpret_cast<HWND>(window), GWLP_HWNDPARENT, static_cast<LONG_PTR>(owner)));
}

bool enableWindow(std::uintptr_t window, bool enable) {
    // Disabling an enabled window gives false, disabling it again true.
    return EnableWindow(reinterpret_cast<HWND>(window), enable ? TRUE : FALSE) != 0;
}

} // namespace melovia::platform
