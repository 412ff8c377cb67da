/*
 * Touches no window on POSIX: arguments are ignored, handles are 0, enabling returns false.
 */
#include "platform/window_owner.h"

namespace melovia::platform {

std::uintptr_t activeWindow() {
    return 0;
}
std::uintptr_t setWindowOwner(std::uintptr_t, std::uintptr_t) {
    return 0;
}
bool enableWindow(std::uintptr_t, bool) {
    return false;
}

} // namespace melovia::platform
