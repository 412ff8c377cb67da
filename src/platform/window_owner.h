#pragma once

#include <cstdint>

namespace melovia::platform {

// Native window handles as integers (HWND on Windows). On Linux the window is parented
// through Qt instead, and these do nothing.

// The window that is active for this thread, or 0.
std::uintptr_t activeWindow();

// Sets the window's owner (GWLP_HWNDPARENT) and answers the previous owner.
std::uintptr_t setWindowOwner(std::uintptr_t window, std::uintptr_t owner);

// Lets the window take input or not, and answers whether it was disabled before.
bool enableWindow(std::uintptr_t window, bool enable);

} // namespace melovia::platform
