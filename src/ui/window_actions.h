#pragma once

class QAction;
class QToolBar;

namespace melovia::ui {

// The overview's toolbar as the window builds it. Each feature is handed the buttons it drives,
// so that a renamed button cannot leave a feature silently without one. The object names stay
// on the buttons for accessibility and the tests; Qt parents own every one.
struct WindowActions {
    QAction* print = nullptr;
    QAction* exportToExcel = nullptr;
    QAction* visibleColumns = nullptr;
    QAction* showFolders = nullptr;
    QAction* showText = nullptr;
    QAction* edit = nullptr;
    QAction* addToSchedule = nullptr;
    QAction* loadSchedule = nullptr;
    // The row under the buttons that holds the grid's search field; null without one.
    QToolBar* searchBar = nullptr;
};

} // namespace melovia::ui
