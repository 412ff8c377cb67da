/*
 * Reads file drops and picks their default action. The list localFiles extracts can go to
 * transferAction, which asks onSameFileSystem whether a move is possible without copying data.
 */
#include "ui/files/file_transfer.h"

#include <QDir>
#include <QMimeData>
#include <QStorageInfo>
#include <QUrl>

namespace melovia::ui {

QStringList localFiles(const QMimeData* data) {
    QStringList files;
    if (data == nullptr || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files << QDir::toNativeSeparators(url.toLocalFile());
    }
    return files;
}

bool onSameFileSystem(const QString& path, const QString& otherPath) {
    const QStorageInfo first(path);
    const QStorageInfo second(otherPath);
    // An unmounted or unknown path counts as a different file system, which leads to a copy.
    return first.isValid() && second.isValid() && first.rootPath() == second.rootPath() &&
           first.device() == second.device();
}

Qt::DropAction transferAction(const QStringList& files, const QString& targetFolder,
                              Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::ControlModifier) || files.isEmpty())
        return Qt::CopyAction;
    // The first file decides for the whole list; the others may lie elsewhere.
    return onSameFileSystem(files.front(), targetFolder) ? Qt::MoveAction : Qt::CopyAction;
}

} // namespace melovia::ui
