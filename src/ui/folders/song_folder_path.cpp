/*
 * Turns a folder path of the tree into the spelling used by song records. pathBelow works out the
 * clean relative path and tells inside, base and outside apart; the two public functions add
 * native delimiters and the base folder's own text.
 */
#include "ui/folders/song_folder_path.h"

#include <QDir>
#include <QFileInfo>

namespace melovia::ui {

namespace {

bool endsWithDelimiter(const QString& path) {
    return path.endsWith(u'/') || path.endsWith(QDir::separator());
}

// The path of folderPath below the base folder, "." for the base folder itself, or empty when
// folderPath is not inside it.
QString pathBelow(const QString& songFolder, const QString& folderPath) {
    if (songFolder.isEmpty())
        return {};
    const QString base = QFileInfo(songFolder).absoluteFilePath();
    const QString relative = QDir(base).relativeFilePath(QFileInfo(folderPath).absoluteFilePath());
    if (relative.isEmpty() || relative == u'.')
        return QStringLiteral(".");
    // Testing for "../" with its slash keeps a subfolder named "..demo" inside. A folder on
    // another drive has no relative path and comes back absolute.
    if (relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")) ||
        QDir::isAbsolutePath(relative))
        return {};
    return relative;
}

} // namespace

QString relativeSongFolder(const QString& songFolder, const QString& folderPath) {
    const QString below = pathBelow(songFolder, folderPath);
    if (below.isEmpty() || below == u'.')
        return {};
    const QString native = QDir::toNativeSeparators(below);
    // Below "C:\Songs" the folder Advent gives "\Advent", below "C:\Songs\" it gives "Advent";
    // appended to the base, both name the same folder.
    return endsWithDelimiter(songFolder) ? native : QDir::separator() + native;
}

QString songTreeFolderPath(const QString& songFolder, const QString& folderPath) {
    const QString below = pathBelow(songFolder, folderPath);
    if (below.isEmpty())
        return QDir::toNativeSeparators(folderPath);
    if (below == u'.')
        return songFolder;
    return songFolder + relativeSongFolder(songFolder, folderPath);
}

} // namespace melovia::ui
