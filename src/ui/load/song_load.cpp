#include "ui/load/song_load.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>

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
    auto* wait = new WaitWindow(nullptr);
    wait->setAttribute(Qt::WA_DeleteOnClose, false);
    wait->setWindowTitle(tr("Please wait!"));
    wait->setMessageText(tr("Loading Songs"));
    wait->setCancelCaption(tr("Cancel"));
    wait->setShowCancel(true);
    // Modal over the overview, so that only its Cancel button takes input during the scan.
    wait->setWindowModality(Qt::ApplicationModal);
    m_waitWindow = wait;
    m_running = true;
    wait->show();
    wait->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    catalogue::ScanResult result;
    try {
        QElapsedTimer sinceRefresh;
        sinceRefresh.start();
        result = m_catalogue.loadSongs(toU16(songFolder), [this, &sinceRefresh](int handled) {
            if (handled == 1 || sinceRefresh.elapsed() >= waitWindowRefreshMs) {
                sinceRefresh.restart();
                return showProgress(handled);
            }
            return !m_waitWindow->cancelled();
        });
    } catch (...) {
        m_running = false;
        m_waitWindow = nullptr;
        wait->release();
        throw;
    }
    m_running = false;
    m_waitWindow = nullptr;
    wait->release();
    return result;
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
