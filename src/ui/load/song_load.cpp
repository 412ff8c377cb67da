#include "ui/load/song_load.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScopeGuard>

#include <memory>

#include "core/catalogue/song_catalogue.h"
#include "ui/load/scan_report.h"
#include "ui/load/wait_window.h"
#include "ui/qt_text.h"

namespace melovia::ui {

namespace {

// How often the wait window is repainted while the scan runs.
constexpr int waitWindowRefreshMs = 40;

} // namespace

SongLoad::SongLoad(catalogue::SongCatalogue& catalogue, QStatusBar& statusBar, QWidget& window)
    : QObject(&window), m_catalogue(catalogue), m_report(new ScanReport(statusBar, window)) {}

catalogue::ScanResult SongLoad::scan(const QString& songFolder) {
    // Gone when the scan returns or throws: a deferred delete could outlive the library when
    // the host unloads it right after the overview closes.
    auto wait = std::make_unique<WaitWindow>(nullptr);
    wait->setWindowTitle(tr("Please wait!"));
    wait->setMessageText(tr("Loading Songs"));
    wait->setCancelCaption(tr("Cancel"));
    wait->setShowCancel(true);
    // Modal over the overview, so that only its Cancel button takes input during the scan.
    wait->setWindowModality(Qt::ApplicationModal);
    m_waitWindow = wait.get();
    m_running = true;
    const auto ended = qScopeGuard([this] {
        m_running = false;
        m_waitWindow = nullptr;
    });
    wait->show();
    wait->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QElapsedTimer sinceRefresh;
    sinceRefresh.start();
    return m_catalogue.loadSongs(toU16(songFolder), [this, &sinceRefresh](int handled) {
        if (handled == 1 || sinceRefresh.elapsed() >= waitWindowRefreshMs) {
            sinceRefresh.restart();
            return showProgress(handled);
        }
        return !m_waitWindow->cancelled();
    });
}

void SongLoad::report(const QString& songFolder, const catalogue::ScanResult& result) {
    m_report->report(songFolder, result);
}

void SongLoad::cancel() {
    if (m_waitWindow != nullptr)
        m_waitWindow->cancelButton()->click();
}

bool SongLoad::showProgress(int filesHandled) {
    m_waitWindow->setMessageText(tr("Loading Songs") + u'\n' + tr("%1 Songs").arg(filesHandled));
    QCoreApplication::processEvents();
    return !m_waitWindow->cancelled();
}

} // namespace melovia::ui
