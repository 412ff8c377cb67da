#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class QCheckBox;
class QLabel;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace melovia::settings {
class PluginSettings;
}

namespace melovia::ui {

class BackgroundLyricsIndex;
class SongGridModel;
class SongGridView;
class SongTableModel;

// "Search lyrics too" and "Duplicate songs" on the search row: the switch lets the grid's
// search also find words in the lyrics index; the button narrows the grid to the songs that
// have a twin, grouped by twin set, and counts them in the status bar. Both work from the
// lyrics index, which is brought up to date in the background after every scan.
class LyricsSearch : public QObject {
    Q_OBJECT

public:
    struct Context {
        SongGridView* grid;
        SongTableModel* songs;
        settings::PluginSettings* settings; // may be null
        QToolBar* searchBar;                // takes the switch and the button; may be null
        QStatusBar* statusBar;              // takes the twin count
        std::function<QString()> songFolder;
    };

    explicit LyricsSearch(Context context, QObject* parent = nullptr);
    ~LyricsSearch() override;

    QCheckBox* lyricsSwitch() const { return m_switch; }
    QToolButton* duplicatesButton() const { return m_duplicates; }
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
    void showDuplicates(bool on);
    void retranslate();
    int rowOfPath(const std::string& path);
    int rowOfSong(std::int64_t song);
    void forgetRows();

    Context m_context;
    QPointer<SongGridModel> m_gridModel; // may go first when the window closes
    BackgroundLyricsIndex* m_index;
    QCheckBox* m_switch;
    QToolButton* m_duplicates;
    QLabel* m_duplicateCount;
    QTimer* m_refreshTimer;
    std::unordered_map<std::string, int> m_rowOfPath;  // built on first use after a load
    std::unordered_map<std::int64_t, int> m_rowOfSong; // index song number to table row
    int m_done = 0;
    int m_total = 0;
};

} // namespace melovia::ui
