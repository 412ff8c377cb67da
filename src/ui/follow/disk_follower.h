#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

#include "core/catalogue/disk_event.h"
#include "core/catalogue/file_stamp.h"
#include "core/catalogue/song_catalogue.h"

class QStatusBar;

namespace melovia::platform {
class FolderWatcher;
}

namespace melovia::ui {

class SongGridView;
class SongTableModel;

// Keeps the catalogue in step with the song folder while the overview is open: what other
// programs add, change, remove or rename shows within about a second, in one batch however
// many files changed, with the focused song kept focused. Songs that cannot be read are
// named in the status bar, not in a box. Our own write-backs are not read again.
class DiskFollower : public QObject {
    Q_OBJECT

public:
    DiskFollower(catalogue::SongCatalogue& catalogue, SongTableModel& model, SongGridView& grid,
                 QStatusBar& statusBar, QObject* parent = nullptr);
    ~DiskFollower() override;

    // Follows this song folder from now on (after a full load); an empty folder stops.
    void follow(const QString& songFolder);
    void stop();
    bool isFollowing() const;

    // A write-back of ours stored this file: its next change events are our own echo.
    void noteOwnWrite(const QString& absoluteFileName);

    // Applies what has arrived at once instead of after the quiet time (tests, benchmarks).
    void applyPendingNow();

signals:
    // The watcher lost events: only a full reload shows the truth.
    void reloadNeeded();
    // A batch was applied to the table.
    void changesApplied(int rowsAdded, int rowsRemoved);

private:
    void poll();
    void apply();
    bool isOwnWrite(std::u16string_view absoluteFileName);
    void showSkipped(const std::vector<catalogue::SkippedSongFile>& skipped);

    catalogue::SongCatalogue& m_catalogue;
    SongTableModel& m_model;
    SongGridView& m_grid;
    QStatusBar& m_statusBar;
    QString m_songFolder;
    std::unique_ptr<platform::FolderWatcher> m_watcher;
    QTimer m_pollTimer;
    catalogue::DiskEventBatch m_pending;
    qint64 m_lastEventAt = 0;
    qint64 m_firstEventAt = 0;
    QHash<QString, catalogue::FileStamp> m_ownWrites;
};

} // namespace melovia::ui
