#pragma once

#include <QObject>
#include <QPointer>

#include "ui/search/song_rows_by_path.h"

class QLabel;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace melovia::ui {

class BackgroundLyricsIndex;
class SongGridModel;
class SongGridView;
class SongTableModel;

// "Duplicate songs" on the search row: narrows the grid to the songs that have a twin (same
// title or same first lines), grouped by twin set, and counts them in the status bar. The
// twins come from the lyrics index, so the button waits until the index is ready.
class DuplicateSongs : public QObject {
    Q_OBJECT

public:
    struct Context {
        SongGridView* grid;
        SongTableModel* songs;
        BackgroundLyricsIndex* index;
        QToolBar* searchBar;   // takes the button; may be null
        QStatusBar* statusBar; // takes the twin count
    };

    explicit DuplicateSongs(Context context, QObject* parent = nullptr);

    QToolButton* button() const { return m_button; }
    // After each load: the grid shows every song again until the index is ready.
    void songsLoaded();

private:
    void indexReady();
    void forgetRows();
    void show(bool on);

    Context m_context;
    QPointer<SongGridModel> m_gridModel; // may go first when the window closes
    SongRowsByPath m_rows;
    QToolButton* m_button;
    QLabel* m_count;
};

} // namespace melovia::ui
