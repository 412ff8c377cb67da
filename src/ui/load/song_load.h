#pragma once

#include <QObject>
#include <QString>

class QStatusBar;
class QWidget;

namespace melovia::catalogue {
class SongCatalogue;
struct ScanResult;
} // namespace melovia::catalogue

namespace melovia::ui {

class ScanReport;
class WaitWindow;

// The load step: the scan of the song folder into the catalogue behind a wait window that
// counts the songs read (its Cancel keeps what was read), and afterwards the report of what
// the count alone does not tell (a missing folder, skipped files, a cancelled scan).
class SongLoad : public QObject {
    Q_OBJECT

public:
    // The report's note goes into the status bar; `window` is the parent of the boxes.
    SongLoad(catalogue::SongCatalogue& catalogue, QStatusBar& statusBar, QWidget& window);

    // Scans the folder behind the wait window; throws what the scan throws, with the wait
    // window gone.
    catalogue::ScanResult scan(const QString& songFolder);
    // Tells the user what the last scan of the folder skipped or missed.
    void report(const QString& songFolder, const catalogue::ScanResult& result);

    bool isRunning() const { return m_running; }
    // The wait window while a scan runs, else null.
    WaitWindow* waitWindow() const { return m_waitWindow; }
    // Stops a running scan as the wait window's Cancel does; what was read stays.
    void cancel();

private:
    bool showProgress(int filesHandled);

    catalogue::SongCatalogue& m_catalogue;
    ScanReport* m_report;
    bool m_running = false;
    WaitWindow* m_waitWindow = nullptr;
};

} // namespace melovia::ui
