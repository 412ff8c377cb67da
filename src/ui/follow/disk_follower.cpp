/*
 * Polls a folder watcher on a timer, gathers its events into a pending batch and applies them to
 * the catalogue once the burst pauses or has lasted long enough. Applying means planning the
 * changes, running the plan against the catalogue, putting the focus back and announcing the
 * result. Stamps recorded by noteOwnWrite let the catalogue step recognise files this program
 * wrote itself. When the outcome asks for a reload, that signal replaces the normal ending.
 */
#include "ui/follow/disk_follower.h"

#include <QDateTime>
#include <QDir>
#include <QStatusBar>

#include <algorithm>

#include "core/catalogue/disk_change_apply.h"
#include "core/catalogue/disk_change_plan.h"
#include "core/catalogue/song_catalogue.h"
#include "platform/folder_watcher.h"
#include "ui/core_message.h"
#include "ui/grid/song_grid_view.h"
#include "ui/qt_text.h"
#include "ui/song_table_model.h"

namespace melovia::ui {

namespace {

constexpr int pollMilliseconds = 100;
// A burst (a sync tool writing thousands of files) is applied once it pauses this long...
constexpr qint64 quietMilliseconds = 250;
// ...or once it has gone on this long, so that the grid never lags by more than a second.
constexpr qint64 longestWaitMilliseconds = 800;
constexpr int statusMessageMilliseconds = 15000;

qint64 now() {
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

DiskFollower::DiskFollower(catalogue::SongCatalogue& catalogue, SongTableModel& model,
                           SongGridView& grid, QStatusBar& statusBar, QObject* parent)
    : QObject(parent), m_catalogue(catalogue), m_model(model), m_grid(grid),
      m_statusBar(statusBar) {
    m_pollTimer.setInterval(pollMilliseconds);
    connect(&m_pollTimer, &QTimer::timeout, this, &DiskFollower::poll);
}

DiskFollower::~DiskFollower() = default;

void DiskFollower::follow(const QString& songFolder) {
    // The old watcher and its unapplied events go first, so that nothing from the previous folder
    // is planned against the new one. An empty or missing folder therefore leaves following
    // switched off.
    stop();
    if (songFolder.isEmpty() || !QDir(songFolder).exists())
        return;
    std::string problem;
    m_watcher =
        platform::FolderWatcher::create(catalogue::toNativePath(toU16(songFolder)), problem);
    // Without a watcher the timer stays stopped and isFollowing is false; the song folder is not
    // stored either.
    if (!m_watcher) {
        m_statusBar.showMessage(
            tr("Changes on disk show after F5 only: %1").arg(QString::fromStdString(problem)),
            statusMessageMilliseconds);
        return;
    }
    m_songFolder = songFolder;
    // A watcher that was created can still report a problem; it is shown, and following starts all
    // the same.
    if (const std::string limit = m_watcher->takeProblem(); !limit.empty())
        m_statusBar.showMessage(QString::fromStdString(limit), statusMessageMilliseconds);
    m_pollTimer.start();
}

void DiskFollower::stop() {
    m_pollTimer.stop();
    m_watcher.reset();
    m_pending.clear();
    m_songFolder.clear();
}

bool DiskFollower::isFollowing() const {
    return m_watcher != nullptr;
}

void DiskFollower::noteOwnWrite(const QString& absoluteFileName) {
    // The stamp is read from disk right after the write, so call this once the file is complete. A
    // file whose stamp cannot be read is not recorded, and its events count as foreign.
    if (const auto stamp =
            catalogue::readFileStamp(catalogue::toNativePath(toU16(absoluteFileName))))
        m_ownWrites.insert(absoluteFileName, *stamp);
}

void DiskFollower::poll() {
    if (!m_watcher)
        return;
    catalogue::DiskEventBatch events = m_watcher->takeEvents();
    if (const std::string problem = m_watcher->takeProblem(); !problem.empty())
        m_statusBar.showMessage(QString::fromStdString(problem), statusMessageMilliseconds);
    if (!events.empty()) {
        // Only the first event of a burst sets this time; later ones move m_lastEventAt alone,
        // which is what makes the longest wait count from the start.
        if (m_pending.empty())
            m_firstEventAt = now();
        m_lastEventAt = now();
        m_pending.insert(m_pending.end(), std::make_move_iterator(events.begin()),
                         std::make_move_iterator(events.end()));
    }
    const qint64 time = now();
    // Events arriving at every 100 ms poll never leave a 250 ms pause, so such a burst is applied
    // at the first poll 800 ms or more after it began. A single event goes out at the first poll
    // at least 250 ms after it was taken.
    if (!m_pending.empty() && (time - m_lastEventAt >= quietMilliseconds ||
                               time - m_firstEventAt >= longestWaitMilliseconds))
        apply();
}

void DiskFollower::applyPendingNow() {
    if (m_watcher) {
        catalogue::DiskEventBatch events = m_watcher->takeEvents();
        m_pending.insert(m_pending.end(), events.begin(), events.end());
    }
    apply();
}

void DiskFollower::apply() {
    catalogue::DiskEventBatch batch;
    // Swapping empties m_pending before any signal is emitted, so no event is applied twice and
    // the next one starts a new burst.
    batch.swap(m_pending);
    const catalogue::DiskChangePlan plan =
        catalogue::planDiskChanges(batch, toU16(m_songFolder), m_catalogue.pathStyle());
    if (plan.empty())
        return;
    // Row and file name are both taken before the catalogue changes: the name finds the song again
    // if its row moved, and the row serves if the song is gone.
    const int focusedRow = m_grid.currentSourceRow();
    const QString focused = m_model.absoluteFileName(focusedRow);
    const catalogue::DiskChangeOutcome outcome = catalogue::applyDiskChanges(
        m_catalogue, plan, [this](std::u16string_view file) { return isOwnWrite(file); });
    // The focus and the skipped files are left alone here, since the reload is up to the receiver
    // of the signal.
    if (outcome.reloadNeeded) {
        emit reloadNeeded();
        return;
    }
    if (!focused.isEmpty()) {
        // A focused song that is gone hands the focus to the row that took its place.
        const int row = m_model.rowOf(focused);
        // If the last of 10 rows was focused and removed, the focus goes from row 9 to row 8; an
        // emptied table gives -1.
        m_grid.setCurrentSourceRow(row >= 0 ? row : std::min(focusedRow, m_model.rowCount() - 1));
    }
    showSkipped(outcome.skipped);
    emit changesApplied(outcome.rowsAdded, outcome.rowsRemoved);
}

bool DiskFollower::isOwnWrite(std::u16string_view absoluteFileName) {
    const QString name = fromU16(absoluteFileName);
    const auto it = m_ownWrites.constFind(name);
    if (it == m_ownWrites.constEnd())
        return false;
    const auto stamp = catalogue::readFileStamp(catalogue::toNativePath(toU16(name)));
    // The entry stays after a match, because one write can cause several events. A file that can
    // no longer be read has no stamp, which counts as a mismatch and drops the entry.
    if (stamp == *it)
        return true;
    m_ownWrites.remove(name); // written again since, by someone else
    return false;
}

void DiskFollower::showSkipped(const std::vector<catalogue::SkippedSongFile>& skipped) {
    if (skipped.empty())
        return;
    const auto& first = skipped.front();
    QString text = tr("Could not read %1: %2")
                       .arg(QDir::toNativeSeparators(fromU16(first.fileName)),
                            translatedCoreMessage(first.message));
    // The count leaves out the file already named: three skipped files read "(and 2 more)".
    if (skipped.size() > 1)
        text += tr(" (and %n more)", nullptr, static_cast<int>(skipped.size() - 1));
    m_statusBar.showMessage(text, statusMessageMilliseconds);
}

} // namespace melovia::ui
