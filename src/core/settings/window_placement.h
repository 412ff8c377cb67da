#pragma once

#include <cstdint>
#include <string_view>

#include "core/settings/saved_placements.h"

namespace melovia::settings {

// Outer window geometry in screen coordinates.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const Rect&) const = default;
};

struct WindowPlacement {
    Rect bounds; // the normal (restored) geometry to apply first
    WindowState state = WindowState::Normal;
    bool operator==(const WindowPlacement&) const = default;
};

// Keeps the size and centres it on the monitor (halves rounded toward zero).
Rect centerOnMonitor(const Rect& window, const Rect& monitor);

// What a window should become, given its current placement and the monitor that shows the
// application's main window (or the primary one). A saved maximized window is maximized
// over a centred normal placement; a saved minimized one restores as normal. Saved values
// are clamped to the monitor; a placement with an empty size or entirely off the monitor
// is centred instead. No saved item: centred, state kept.
WindowPlacement restorePosition(const SavedPlacements& storage, std::u16string_view key,
                                const WindowPlacement& current, const Rect& monitor);

// Records the current placement under the key (the last matching item, else a new one).
// For a maximized window pass the maximized bounds.
void savePosition(SavedPlacements& storage, std::u16string_view key,
                  const WindowPlacement& current);

} // namespace melovia::settings
