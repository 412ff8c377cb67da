/*
 * Carries the overview's window placement and grid layout between the plug-in settings and the
 * widgets. The restore and apply functions push stored values into the window and the grid, while
 * the record functions take them back out when called. followColumnChooser() instead connects the
 * grid's signals, so that hidden columns and the print option reach the settings at the moment
 * they change; the column order gets there through recordColumnOrderFromGrid().
 */
#include "ui/window_settings.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "core/settings/plugin_settings.h"
#include "core/settings/window_placement.h"
#include "ui/grid/grid_columns.h"
#include "ui/grid/song_grid_view.h"
#include "ui/qt_text.h"

namespace melovia::ui {

namespace {

// Width and height are taken, not right and bottom: QRect(10, 20, 300, 200) has right() 309, one
// less than 10 + 300.
settings::Rect toRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

// The monitor that shows the application's main window, else the primary one.
QRect monitorBounds(const QWidget& window) {
    QScreen* screen = nullptr;
    if (QWidget* owner = window.parentWidget())
        screen = owner->window()->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
}

settings::WindowPlacement currentPlacement(const QWidget& window) {
    // Sizes are the client area's, so that a window comes back exactly as large as it was
    // whatever frame the window manager draws around it.
    return {toRect(QRect(window.pos(), window.size())), window.isMaximized()
                                                            ? settings::WindowState::Maximized
                                                            : settings::WindowState::Normal};
}

} // namespace

void restoreWindowPlacement(const settings::PluginSettings& settings, std::u16string_view key,
                            QWidget& window) {
    const settings::WindowPlacement placement =
        settings::restorePosition(settings.formStorage(), std::u16string(key),
                                  currentPlacement(window), toRect(monitorBounds(window)));
    // move() places the frame and resize() sizes the client area, the same pair that pos() and
    // size() read in currentPlacement(); setGeometry() would shift the window by its frame at each
    // restore.
    window.move(placement.bounds.left, placement.bounds.top);
    window.resize(placement.bounds.width, placement.bounds.height);
    // Only the maximized bit is changed; other state flags of the window stay.
    if (placement.state == settings::WindowState::Maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    else
        window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
}

void recordWindowPlacement(settings::PluginSettings& settings, std::u16string_view key,
                           const QWidget& window) {
    settings::savePosition(settings.formStorage(), std::u16string(key), currentPlacement(window));
}

void applyColumnSettingsToGrid(const settings::PluginSettings& settings, SongGridView& grid) {
    QStringList hidden;
    for (const std::u16string& caption : settings.hiddenColumns().strings())
        hidden << fromU16(caption);
    grid.applyHiddenColumns(hidden);
    QStringList order;
    for (const std::u16string& field : settings.columnOrder().strings())
        order << fromU16(field);
    grid.setColumnOrder(order);
    grid.setPrintVisibleColumns(settings.printVisibleColumns());
}

void followColumnChooser(settings::PluginSettings& settings, SongGridView& grid) {
    // The grid is the context object, so the connections end with it. The settings are captured by
    // reference and have to outlive the grid.
    QObject::connect(&grid, &SongGridView::hiddenColumnsChanged, &grid,
                     [&settings](const QStringList& captions) {
                         std::vector<std::u16string> hidden;
                         for (const QString& caption : captions)
                             hidden.push_back(toU16(caption));
                         // The stored list is replaced, not added to: with A and B stored, a
                         // signal naming just B leaves B.
                         settings.hiddenColumns().strings() = std::move(hidden);
                     });
    QObject::connect(&grid, &SongGridView::printVisibleColumnsChanged, &grid,
                     [&settings](bool on) { settings.setPrintVisibleColumns(on); });
}

void recordColumnOrderFromGrid(settings::PluginSettings& settings, const SongGridView& grid) {
    std::vector<std::u16string> fields;
    for (const QString& field : grid.columnOrder())
        fields.push_back(toU16(field));
    settings.columnOrder().strings() = std::move(fields);
}

} // namespace melovia::ui
