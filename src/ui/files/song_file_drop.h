#pragma once

#include <QObject>
#include <QStringList>

namespace melovia::catalogue {
class SongCatalogue;
}

namespace melovia::ui {

class FolderTreeView;
class SongOverview;

// Song files dropped on a folder of the folder tree: moved there (copied with Ctrl held or
// from another file system), never over a file of the same name, and the song table then
// holds exactly one record for each file the drop touched.
class SongFileDrop : public QObject {
    Q_OBJECT

public:
    SongFileDrop(SongOverview& window, FolderTreeView* folderTree);

    struct Outcome {
        QStringList touched;  // sources and targets of the files moved or copied
        QStringList problems; // one line a file left as it was, or read with an error
    };

    // Moves (Qt::MoveAction) or copies the files into targetFolder, then puts the song table
    // in step; what went wrong is shown in one error box.
    void dropFiles(const QStringList& files, const QString& targetFolder, Qt::DropAction action);

    static Outcome transferFiles(const QStringList& files, const QString& targetFolder,
                                 Qt::DropAction action);
    // Removes the records of the files in one pass and reads those that exist again.
    static QStringList refreshRecords(catalogue::SongCatalogue& data, const QStringList& files);

signals:
    // What a drop moved or copied: source and target, one after the other.
    void filesTransferred(const QStringList& sourcesAndTargets);

private:
    SongOverview& m_window;
};

} // namespace melovia::ui
