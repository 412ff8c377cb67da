#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "ui/search/song_rows_by_path.h"

class QCheckBox;
class QTimer;
class QToolBar;

namespace melovia::settings {
class PluginSettings;
}

namespace melovia::ui {

class BackgroundLyricsIndex;
class SongGridModel;
class SongGridView;
class SongTableModel;

// "Search lyrics too" on the search row: the switch lets the grid's search also find words in
// the lyrics index, which this feature brings up to date in the background after every scan
// and after every change on disk. The duplicates feature reads its twins from the same index.
class LyricsSearch : public QObject {
    Q_OBJECT

public:
    struct Context {
        SongGridView* grid;
        SongTableModel* songs;
        settings::PluginSettings* settings; // may be null
        QToolBar* searchBar;                // takes the switch; may be null
        std::function<QString()> songFolder;
    };

    explicit LyricsSearch(Context context, QObject* parent = nullptr);
    ~LyricsSearch() override;

    QCheckBox* lyricsSwitch() const { return m_switch; }
    BackgroundLyricsIndex* index() const { return m_index; }
    bool indexReady() const;
    // Song files changed on disk (by another program or by our write-back): the lyrics
    // index and the twin sets follow, in one batch for a burst.
    void songsChanged();
    // After each load: the index follows the song folder afresh.
    void songsLoaded();

private:
    void switchToggled(bool on);
    void showProgress(int done, int total);
    void takeReadyIndex();
    void applyLyricsSearch();
    void retranslate();
    int rowOfSong(std::int64_t song);
    void forgetRows();

    Context m_context;
    QPointer<SongGridModel> m_gridModel; // may go first when the window closes
    BackgroundLyricsIndex* m_index;
    QCheckBox* m_switch;
    QTimer* m_refreshTimer;
    SongRowsByPath m_rowOfPath;                        // built on first use after a load
    std::unordered_map<std::int64_t, int> m_rowOfSong; // index song number to table row
    int m_done = 0;
    int m_total = 0;
};

} // namespace melovia::ui
