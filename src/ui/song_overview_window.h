#pragma once

#include "melovia_version.h"
#include "ui/song_overview.h"
#include "ui/window_actions.h"

#include <QDir>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QDockWidget;
class QEventLoop;
class QLabel;
class QToolBar;

namespace melovia::catalogue {
class SongCatalogue;
}
namespace melovia::settings {
class PluginSettings;
}

namespace melovia::ui {

class AddToSchedule;
class ScheduleView;
class DiskFollower;
class LyricsSearch;
class SongEditing;
class SongFileDrop;
class SongFileKeys;
class SongGridView;
class SongLoad;
class SongTableModel;
class WaitWindow;

// The song overview: a modal window with the toolbar, the grid of the song catalogue, the
// status bar with the song count and the folder and preview panes. It owns the catalogue
// and loads the catalogue once it is on the screen.
class SongOverviewWindow : public QMainWindow, public SongOverview {
    Q_OBJECT

public:
    // What the window needs from the library's lifetime objects.
    struct Context {
        settings::PluginSettings* settings =
            nullptr;          // read at construction, written at destruction
        QString hostLanguage; // "Deutsch" gives German
        // The song base folder; may throw, which ends the modal show with cancel.
        std::function<QString()> songBaseDir;
        // The host's data folder: it holds the schedule and the print design.
        std::function<QString()> dataDir;
    };

    // How the window ended: still open, a song picked (Enter), or cancelled (Escape, the close
    // box, an error).
    static constexpr int resultNone = 0;
    static constexpr int resultPicked = 1;
    static constexpr int resultCancelled = 2;
    static inline const QString versionText = QStringLiteral(MELOVIA_VERSION_TEXT);

    explicit SongOverviewWindow(Context context, QWidget* owner = nullptr);
    ~SongOverviewWindow() override;

    // Resolves SongFolder, shows the window modally and answers its modal result; errors end
    // it with a beep, an error box and the cancel result.
    int showModal();

    QWidget& overviewWidget() override { return *this; }
    QString songFolder() const override { return m_songFolder; }
    // Windows takes "/" for "\"; the folder is kept in the system's own spelling there, so
    // that every path built on it has one delimiter.
    void setSongFolder(const QString& folder) { m_songFolder = QDir::toNativeSeparators(folder); }
    QString focusedFileName() const override;
    QString selectedFileName() const { return m_selectedFileName; }
    int result() const { return m_result; }
    void setResult(int result);

    // The load step: wait window, scan of SongFolder, song count, first row focused.
    void loadSongs();
    bool isLoading() const;

    catalogue::SongCatalogue& songCatalogue() const override { return *m_data; }
    SongGridView* grid() const override { return m_grid; }
    SongTableModel* songModel() const override { return m_songModel; }
    QString statusText() const;
    // The wait window while a load runs, else null.
    WaitWindow* waitWindow() const;

signals:
    void songsLoaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolBar();
    void buildDockPanes();
    void buildStatusBar();
    void followDisk();
    // Undo and the bulk edit hear of every write the window's features make.
    void wireUndo(SongEditing& editing, SongFileKeys& fileKeys, SongFileDrop& fileDrop);
    void applyColumnSettings();
    void recordColumnSettings();
    void restorePlacement();
    void recordPlacement();
    bool handleWindowKey(QKeyEvent* event);
    bool isOnItsWayUp(const QEvent* key, const QWidget* receiver) const;
    void storeFocusedSongAndClose();
    void runGuarded(const std::function<void()>& handler);
    void postPendingEdit();

    Context m_context;
    bool m_german;
    QString m_songFolder;
    QString m_selectedFileName;
    int m_result = resultNone;
    bool m_closeWhenLoaded = false;
    QEventLoop* m_modalLoop = nullptr;
    // The last key the window saw first and let go on, and the control that got it. A reload
    // on F5 can move the focus (Windows hands the activation back only later), so the focus
    // alone does not tell that key from a new one as it goes on to the control's parents.
    const QEvent* m_passedKey = nullptr;
    QPointer<QWidget> m_passedKeyReceiver;

    std::unique_ptr<catalogue::SongCatalogue> m_data;
    SongTableModel* m_songModel = nullptr;
    SongGridView* m_grid = nullptr;
    DiskFollower* m_diskFollower = nullptr;
    SongEditing* m_editing = nullptr;
    LyricsSearch* m_lyricsSearch = nullptr;
    QToolBar* m_toolBar = nullptr;
    WindowActions m_actions;
    QLabel* m_songCountPanel = nullptr;
    SongLoad* m_load = nullptr;
    QDockWidget* m_folderPane = nullptr;
    QDockWidget* m_previewPane = nullptr;
    ScheduleView* m_scheduleView = nullptr;
    AddToSchedule* m_addToSchedule = nullptr;
};

} // namespace melovia::ui
