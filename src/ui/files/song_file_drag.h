#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>

#include <functional>

class QMimeData;
class QMouseEvent;

namespace melovia::ui {

class SongOverview;

// Dragging the selected songs out of the grid as files: a press on a song row and a move
// beyond the system's drag distance offer the song files to any program that takes file
// drops (the folder tree too); Esc cancels.
class SongFileDrag : public QObject {
    Q_OBJECT

public:
    explicit SongFileDrag(SongOverview& window);

    // The song files of the selected rows, in the grid's row order.
    QStringList selectedFiles() const;

    // Tests take the drag's data here instead of running the system's drag loop.
    using DragRunner = std::function<void(const QMimeData& data)>;
    static void setDragRunner(DragRunner runner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressed(const QMouseEvent& event);
    bool moved(const QMouseEvent& event);
    void startDrag();

    SongOverview& m_window;
    QPoint m_pressPosition;
    bool m_pressedOnSong = false;
};

} // namespace melovia::ui
