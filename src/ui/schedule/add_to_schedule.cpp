/*
 * Enables the button and, on each click, passes the focused song's file name to the platform's
 * message call, dropping the result.
 */
#include "ui/schedule/add_to_schedule.h"

#include <QAction>

#include "platform/mailslot.h"
#include "ui/grid/song_grid_view.h"
#include "ui/qt_text.h"
#include "ui/song_overview.h"

namespace melovia::ui {

AddToSchedule::AddToSchedule(SongOverview& window, QAction& button)
    : QObject(&window.overviewWidget()), m_window(window) {
    button.setEnabled(true);
    connect(&button, &QAction::triggered, this, [this] { sendFocusedSong(); });
}

bool AddToSchedule::sendFocusedSong() {
    // A negative source row means that no song has the focus.
    if (m_window.grid()->currentSourceRow() < 0)
        return false;
    return platform::sendAddSongMessage(toU16(m_window.focusedFileName()));
}

} // namespace melovia::ui
