#pragma once

#include <QObject>

class QAction;

namespace melovia::ui {

class SongOverviewWindow;

// "Add To Schedule": asks the running host, through its message slot, to add the focused song
// to its schedule. One-way: nothing is shown when no host listens, and nothing is sent when
// the grid has no focused song.
class AddToSchedule : public QObject {
    Q_OBJECT

public:
    explicit AddToSchedule(SongOverviewWindow& window);

    // Sends the focused song; false when there was none or no host took the message.
    bool sendFocusedSong();

private:
    SongOverviewWindow& m_window;
    QAction* m_button = nullptr;
};

} // namespace melovia::ui
