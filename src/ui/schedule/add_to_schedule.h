#pragma once

#include <QObject>

class QAction;

namespace melovia::ui {

class SongOverview;

// "Add To Schedule": asks the running host, through its message slot, to add the focused song
// to its schedule. One-way: nothing is shown when no host listens, and nothing is sent when
// the grid has no focused song.
class AddToSchedule : public QObject {
    Q_OBJECT

public:
    // Takes over the window's "Add To Schedule" button.
    AddToSchedule(SongOverview& window, QAction& button);

    // Sends the focused song; false when there was none or no host took the message.
    bool sendFocusedSong();

private:
    SongOverview& m_window;
};

} // namespace melovia::ui
