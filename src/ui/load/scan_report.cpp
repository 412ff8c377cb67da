/*
 * Turns the result of a scan into messages for the user. One report call first sets a note in the
 * status bar, then checks the folder, then lists the skipped files; the last two steps open boxes
 * over the window. The note stays between calls and follows the newest result.
 */
#include "ui/load/scan_report.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include "core/catalogue/song_catalogue.h"
#include "ui/core_message.h"
#include "ui/load/skipped_files_dialog.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"

namespace melovia::ui {

ScanReport::ScanReport(QStatusBar& statusBar, QWidget& window)
    : QObject(&window), m_window(window), m_incompleteNote(new QLabel(&statusBar)) {
    m_incompleteNote->setObjectName(QStringLiteral("incompleteListPanel"));
    m_incompleteNote->setText(tr("List incomplete: loading was cancelled. F5 loads all songs."));
    statusBar.addWidget(m_incompleteNote);
    m_incompleteNote->hide();
}

void ScanReport::report(const QString& songFolder, const catalogue::ScanResult& result) {
    // Set before a box opens, so the note is already right while the user reads one. A later
    // result that was not cancelled hides it again.
    m_incompleteNote->setVisible(result.cancelled);
    reportMissingFolder(songFolder);
    if (!result.skipped.empty())
        reportSkippedFiles(songFolder, result);
}

void ScanReport::reportMissingFolder(const QString& songFolder) {
    if (songFolder.isEmpty()) {
        MessageBox::showError(&m_window, tr("No song folder is set, so no songs are shown."));
        return;
    }
    // Also false for a path that names a file, which gets the same message as a missing folder.
    if (QFileInfo(songFolder).isDir())
        return;
    MessageBox::showError(&m_window,
                          tr("The song folder \"%1\" does not exist or cannot be reached (a wrong "
                             "song folder setting or a drive that is not connected), so no songs "
                             "are shown.")
                              .arg(QDir::toNativeSeparators(songFolder)));
}

void ScanReport::reportSkippedFiles(const QString& songFolder,
                                    const catalogue::ScanResult& result) {
    QList<SkippedFilesDialog::Entry> entries;
    entries.reserve(static_cast<qsizetype>(result.skipped.size()));
    for (const catalogue::SkippedSongFile& skipped : result.skipped) {
        const QString fileName = fromU16(skipped.fileName);
        QString path = fileName;
        // With the folder "/music", "/music/Pop/a.sng" is listed as "Pop/a.sng"; a name that does
        // not start with the folder stays whole.
        if (path.startsWith(songFolder)) {
            path.remove(0, songFolder.size());
            while (path.startsWith(u'/') || path.startsWith(u'\\'))
                path.remove(0, 1);
        }
        // Pass the untouched name here, not the shortened path: reasonOf looks for the exact text
        // quoted in the message.
        entries.push_back({path, reasonOf(translatedCoreMessage(skipped.message), fileName)});
    }
    SkippedFilesDialog::showEntries(std::move(entries), &m_window);
}

// For the name "a.sng", the message 'Cannot read "a.sng": empty' becomes 'Cannot read: empty'. The
// blank before the quote goes too, and a message without the quoted name is returned unchanged.
QString ScanReport::reasonOf(const QString& message, const QString& fileName) {
    QString reason = message;
    reason.replace(QStringLiteral(" \"") + fileName + u'"', QString());
    return reason;
}

} // namespace melovia::ui
