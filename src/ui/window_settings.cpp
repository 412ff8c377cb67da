#include "ui/window_settings.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "core/settings/ini_sfs.h"
#include "core/settings/window_placement.h"
#include "ui/grid/grid_columns.h"
#include "ui/grid/song_grid_view.h"
#include "ui/qt_text.h"

namespace melovia::ui {

namespace {

std::u16string placementKey(const QWidget& window) {
    const QString className = QString::fromLatin1(window.metaObject()->className());
    return toU16(className.section(QStringLiteral("::"), -1));
}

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

void restoreWindowPlacement(const settings::IniSFS& settings, QWidget& window) {
    const settings::WindowPlacement placement =
        settings::restorePosition(settings.formStorage(), placementKey(window),
                                  currentPlacement(window), toRect(monitorBounds(window)));
    window.move(placement.bounds.left, placement.bounds.top);
    window.resize(placement.bounds.width, placement.bounds.height);
    if (placement.state == settings::WindowState::Maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    else
        window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
}

void recordWindowPlacement(settings::IniSFS& settings, const QWidget& window) {
    settings::savePosition(settings.formStorage(), placementKey(window), currentPlacement(window));
}

void applyColumnSettingsToGrid(const settings::IniSFS& settings, SongGridView& grid) {
    const auto& columns = gridColumns();
    for (int i = 0; i < gridColumnCount; ++i) {
        if (i == publisherGridColumn)
            continue;
        const bool hidden = settings.hiddenColumns().indexOf(toU16(gridColumnCaption(i))) >= 0;
        grid.setColumnHidden(QLatin1String(columns[static_cast<std::size_t>(i)].component), hidden);
    }
    QStringList order;
    for (const std::u16string& field : settings.columnOrder().strings()) {
        const int column = gridColumnByField(fromU16(field));
        if (column >= 0)
            order << QLatin1String(columns[static_cast<std::size_t>(column)].component);
    }
    if (!order.isEmpty())
        grid.setColumnOrder(order);
}

void recordColumnOrderFromGrid(settings::IniSFS& settings, const SongGridView& grid) {
    std::vector<std::u16string> fields;
    const auto& columns = gridColumns();
    for (const QString& component : grid.columnOrder()) {
        const int column = gridColumnByComponent(component);
        if (column >= 0)
            fields.push_back(toU16(QLatin1String(columns[static_cast<std::size_t>(column)].field)));
    }
    settings.columnOrder().strings() = std::move(fields);
}

bool printVisibleColumns(const settings::IniSFS& settings) {
    return settings.printVisibleColumns();
}

} // namespace melovia::ui
