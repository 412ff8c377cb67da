/*
 * Works out where a window opens from its saved placement and the monitor, and records that
 * placement again. Saved values are clamped first and then checked, and what is still unusable
 * gives way to the current size, centred. Edges are added in 64 bits, so that extreme coordinates
 * do not overflow.
 */
#include "core/settings/window_placement.h"

#include <algorithm>

namespace melovia::settings {
namespace {

std::int32_t clamp(std::int64_t value, std::int64_t low, std::int64_t high) {
    // std::clamp is undefined when the upper bound is below the lower, so it is raised first.
    return static_cast<std::int32_t>(std::clamp(value, low, std::max(low, high)));
}

// Centred when the size is empty or the window would not show on the monitor at all.
bool usable(const Rect& window, const Rect& monitor) {
    // Right and lower edges suffice, as clamping has already ruled out positions before the
    // monitor's left and top. A left of 5000 on a monitor from 0 to 1920 becomes 1920, which is
    // not below the edge, so the window is centred.
    return window.width > 0 && window.height > 0 &&
           std::int64_t{window.left} < std::int64_t{monitor.left} + monitor.width &&
           std::int64_t{window.top} < std::int64_t{monitor.top} + monitor.height;
}

} // namespace

// An 800 wide window on a 1920 wide monitor at 0 gets left 560. One that is 2001 wide gets -40,
// half of -81 without its fraction.
Rect centerOnMonitor(const Rect& window, const Rect& monitor) {
    // Integer division truncates toward zero, as the placement rule wants.
    return {
        static_cast<std::int32_t>(monitor.left + (std::int64_t{monitor.width} - window.width) / 2),
        static_cast<std::int32_t>(monitor.top + (std::int64_t{monitor.height} - window.height) / 2),
        window.width, window.height};
}

WindowPlacement restorePosition(const SavedPlacements& storage, std::u16string_view key,
                                const WindowPlacement& current, const Rect& monitor) {
    const SavedPlacement* item = storage.findFirst(key);
    if (!item) {
        return {centerOnMonitor(current.bounds, monitor), current.state};
    }
    // The saved bounds are passed over here, since a maximized window was stored with its
    // maximized bounds.
    if (item->windowState == WindowState::Maximized) {
        return {centerOnMonitor(current.bounds, monitor), WindowState::Maximized};
    }
    const Rect clamped{
        clamp(item->left, monitor.left, std::int64_t{monitor.left} + monitor.width),
        clamp(item->top, monitor.top, std::int64_t{monitor.top} + monitor.height),
        clamp(item->width, 0, monitor.width),
        clamp(item->height, 0, monitor.height),
    };
    if (!usable(clamped, monitor)) {
        return {centerOnMonitor(current.bounds, monitor), WindowState::Normal};
    }
    return {clamped, WindowState::Normal};
}

void savePosition(SavedPlacements& storage, std::u16string_view key,
                  const WindowPlacement& current) {
    SavedPlacement* item = storage.findLast(key);
    if (!item) {
        item = &storage.addItem();
    }
    // Written for a found item too, because the lookup ignores letter case and the stored spelling
    // may differ from the key.
    item->formName = std::u16string(key);
    item->left = current.bounds.left;
    item->top = current.bounds.top;
    item->width = current.bounds.width;
    item->height = current.bounds.height;
    item->windowState = current.state;
}

} // namespace melovia::settings
