/*
 * A drop is carried out on disk first and in the song table second. The list of touched paths
 * links the two steps: the transfer fills it with the source and target of each file it moved or
 * copied, and the refresh removes the records of those paths and reads again whichever still
 * exist. Both steps collect their problems as text and go on with the next file, so a single
 * message can report them together at the end.
 */
#include "ui/files/song_file_drop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <exception>
#include <string>
#include <vector>

#include "core/catalogue/song_catalogue.h"
#include "ui/files/file_transfer.h"
#include "ui/folders/folder_tree_view.h"
#include "ui/folders/song_folder_path.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/song_overview.h"

namespace melovia::ui {

namespace {

// Either delimiter at the end of the folder is enough: on Windows "D:/" and "a.mp3" give
// "D:/a.mp3", while "D:/Songs" gives "D:/Songs\a.mp3".
QString joinedPath(const QString& folder, const QString& name) {
    if (folder.endsWith(u'/') || folder.endsWith(QDir::separator()))
        return folder + name;
    return folder + QDir::separator() + name;
}

// Reading the files again appends records, which must not run the header write-back.
class WriteBackPause {
public:
    explicit WriteBackPause(catalogue::SongTable& table)
        : m_table(table), m_hook(table.beforePostHook()) {
        // The initialiser list has already saved the hook here; clearing it earlier would leave
        // the destructor nothing to restore.
        m_table.clearBeforePostHook();
    }
    ~WriteBackPause() { m_table.setBeforePostHook(m_hook); }
    WriteBackPause(const WriteBackPause&) = delete;
    WriteBackPause& operator=(const WriteBackPause&) = delete;

private:
    catalogue::SongTable& m_table;
    catalogue::SongTable::BeforePostHook m_hook;
};

} // namespace

SongFileDrop::SongFileDrop(SongOverview& window, FolderTreeView* folderTree)
    : QObject(&window.overviewWidget()), m_window(window) {
    connect(folderTree, &FolderTreeView::filesDropped, this, &SongFileDrop::dropFiles);
}

SongFileDrop::Outcome SongFileDrop::transferFiles(const QStringList& files,
                                                  const QString& targetFolder,
                                                  Qt::DropAction action) {
    Outcome outcome;
    for (const QString& source : files) {
        const QFileInfo sourceInfo(source);
        const QString target = joinedPath(targetFolder, sourceInfo.fileName());
        const QFileInfo targetInfo(target);
        if (!sourceInfo.isFile()) {
            outcome.problems << (sourceInfo.exists() ? tr("%1: not a file")
                                                     : tr("%1: the file does not exist"))
                                    .arg(source);
            continue;
        }
        // Canonical paths also match when the two spellings differ, through a link for instance.
        // This test must precede the next one, which would report the file as clashing with
        // itself.
        if (targetInfo.exists() && targetInfo.canonicalFilePath() == sourceInfo.canonicalFilePath())
            continue; // dropped on its own folder
        if (targetInfo.exists()) {
            outcome.problems << tr("%1: a file of this name is already there").arg(target);
            continue;
        }
        // Across file systems a move becomes a copy and the source stays; QFile::rename alone
        // would fall back to copying and then remove it.
        const bool move = action == Qt::MoveAction && onSameFileSystem(source, targetFolder);
        // Neither call replaces an existing file.
        QFile file(source);
        const bool done = move ? file.rename(target) : file.copy(target);
        if (!done) {
            // Filling both places in one call keeps a "%2" within a file name from being taken for
            // a placeholder.
            outcome.problems << QStringLiteral("%1: %2").arg(source, file.errorString());
            continue;
        }
        // After a move the source no longer exists, so the refresh only removes its record; after
        // a copy it is read again like the target.
        outcome.touched << source << target;
    }
    return outcome;
}

QStringList SongFileDrop::refreshRecords(catalogue::SongCatalogue& data,
                                         const QStringList& spelledFiles) {
    catalogue::SongTable& table = data.songs();
    // The table names files as the scan does, natively: a file spelled with "/" on Windows
    // would otherwise keep its old record beside the new one.
    QStringList files;
    for (const QString& file : spelledFiles)
        files << QDir::toNativeSeparators(file);
    std::vector<std::u16string> names;
    names.reserve(static_cast<std::size_t>(files.size()));
    for (const QString& file : files)
        names.push_back(toU16(file));
    QStringList problems;
    QSet<QString> read;
    // Lives until the return, so the hook is still off when endUpdate runs.
    const WriteBackPause pause(table);
    table.beginUpdate();
    table.removeFiles(names);
    for (const QString& file : files) {
        // Loading appends, so a path listed twice would get two records. A missing file is no
        // problem here: it is the normal state of a moved source.
        if (read.contains(file) || !QFileInfo(file).isFile())
            continue;
        read.insert(file);
        try {
            data.loadSongFile(toU16(file));
        } catch (const std::exception& error) {
            problems << QStringLiteral("%1: %2").arg(file, QString::fromUtf8(error.what()));
        }
    }
    table.endUpdate();
    return problems;
}

void SongFileDrop::dropFiles(const QStringList& files, const QString& targetFolder,
                             Qt::DropAction action) {
    // Target names spelled from the base folder's text, as the scan names songs.
    const QString folder = songTreeFolderPath(m_window.songFolder(), targetFolder);
    Outcome outcome = transferFiles(files, folder, action);
    // Sent before the records are refreshed, and with an empty list when nothing was transferred.
    emit filesTransferred(outcome.touched);
    outcome.problems << refreshRecords(m_window.songCatalogue(), outcome.touched);
    if (!outcome.problems.isEmpty())
        MessageBox::showError(&m_window.overviewWidget(),
                              tr("Some files could not be moved, copied or read:") +
                                  QStringLiteral("\n\n") + outcome.problems.join(u'\n'));
}

} // namespace melovia::ui
