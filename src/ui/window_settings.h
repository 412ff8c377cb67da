#pragma once

// What the song overview keeps in the plug-in settings: its placement, the hidden grid
// columns (by caption in the active language), the column order (by field name) and the
// print option.

class QWidget;

namespace melovia::settings {
class IniSFS;
}

namespace melovia::ui {

class SongGridView;

// Placements are keyed by the window's class name without its namespace ("TMeloviaForm").
void restoreWindowPlacement(const settings::IniSFS& settings, QWidget& window);
void recordWindowPlacement(settings::IniSFS& settings, const QWidget& window);

// Every column but the publisher column is shown unless the settings hide it; then the
// saved order and the print option are applied.
void applyColumnSettingsToGrid(const settings::IniSFS& settings, SongGridView& grid);
// Keeps the hidden columns and the print option in the settings as the user toggles them.
void followColumnChooser(settings::IniSFS& settings, SongGridView& grid);
// Replaces the saved order with the field names of all grid columns in their current order.
void recordColumnOrderFromGrid(settings::IniSFS& settings, const SongGridView& grid);

} // namespace melovia::ui
