#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;
class QWidget;

namespace melovia::catalogue {
struct ScanResult;
}

namespace melovia::ui {

// Tells the user after each load what the song count alone does not: a song folder that is
// not there, song files that could not be read, and a list left incomplete by Cancel (a note
// in the status bar until the next full load).
class ScanReport : public QObject {
    Q_OBJECT

public:
    ScanReport(QStatusBar& statusBar, QWidget& window);

    void report(const QString& songFolder, const catalogue::ScanResult& result);

    // A file's reason without the file's full name, which the list shows beside it.
    static QString reasonOf(const QString& message, const QString& fileName);

private:
    void reportMissingFolder(const QString& songFolder);
    void reportSkippedFiles(const QString& songFolder, const catalogue::ScanResult& result);

    QWidget& m_window;
    QLabel* m_incompleteNote;
};

} // namespace melovia::ui
