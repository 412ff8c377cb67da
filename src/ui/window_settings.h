#pragma once

#include <string_view>

// What the song overview keeps in the plug-in settings: its placement, the hidden grid
// columns (by caption in the active language), the column order (by field name) and the
// print option.

class QWidget;

namespace melovia::settings {
class PluginSettings;
}

namespace melovia::ui {

class SongGridView;

// Placements are keyed by a stored name that must never change with a C++ rename, or users
// would lose their window placement.
void restoreWindowPlacement(const settings::PluginSettings& settings, std::u16string_view key,
                            QWidget& window);
void recordWindowPlacement(settings::PluginSettings& settings, std::u16string_view key,
                           const QWidget& window);

// Every column but the publisher column is shown unless the settings hide it; then the
// saved order and the print option are applied.
void applyColumnSettingsToGrid(const settings::PluginSettings& settings, SongGridView& grid);
// Keeps the hidden columns and the print option in the settings as the user toggles them.
void followColumnChooser(settings::PluginSettings& settings, SongGridView& grid);
// Replaces the saved order with the field names of all grid columns in their current order.
void recordColumnOrderFromGrid(settings::PluginSettings& settings, const SongGridView& grid);

} // namespace melovia::ui
