#include "ui/schedule/add_to_schedule.h"

#include <QAction>

#include "platform/mailslot.h"
#include "ui/grid/song_grid_view.h"
#include "ui/qt_text.h"
#include "ui/song_overview_window.h"

namespace melovia::ui {

AddToSchedule::AddToSchedule(SongOverviewWindow& window)
    : QObject(&window), m_window(window),
      m_button(window.findChild<QAction*>(QStringLiteral("BtnAddToAblaufPlan"))) {
    if (m_button == nullptr)
        return;
    m_button->setEnabled(true);
    connect(m_button, &QAction::triggered, this, [this] { sendFocusedSong(); });
}

bool AddToSchedule::sendFocusedSong() {
    if (m_window.grid()->currentSourceRow() < 0)
        return false;
    return platform::sendAddSongMessage(toU16(m_window.focusedFileName()));
}

} // namespace melovia::ui
