#pragma once

#include <QObject>

class QKeyEvent;

namespace melovia::ui {

class SongOverview;

// The grid's keys for the focused song's file, with Ctrl and no other modifier or button:
// Ctrl+C copies it to the clipboard, Ctrl+X cuts it, Ctrl+Delete moves it to the recycle bin
// after a question and then removes its row, once the file is gone. On an empty grid the keys
// do nothing.
class SongFileKeys : public QObject {
    Q_OBJECT

public:
    explicit SongFileKeys(SongOverview& window);

signals:
    // The file went to the recycle bin and its row is gone.
    void songFileRecycled(const QString& absoluteFileName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(const QKeyEvent& key);
    void recycleFocusedSong();

    SongOverview& m_window;
};

} // namespace melovia::ui
