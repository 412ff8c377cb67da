/*
 * Wraps a file-system model in a filter that shows the root folder as the single top node. The
 * constructor picks the root's parent folder as the view's root, and filterAcceptsRow then drops
 * the root's siblings there. Paths and indexes are translated through the source model in both
 * directions, so callers handle proxy indexes only.
 */
#include "ui/folders/folder_tree_model.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>

namespace melovia::ui {

FolderTreeModel::FolderTreeModel(const QString& rootFolder, QObject* parent)
    : QSortFilterProxyModel(parent), m_files(new QFileSystemModel(this)),
      m_rootFolder(cleanFolder(rootFolder)) {
    const QDir root(m_rootFolder);
    QDir above = root;
    // A drive or file system root has no folder above it, so it stands in as its own parent; the
    // view then starts at its children.
    m_parentFolder = above.cdUp() ? above.path() : m_rootFolder;
    m_files->setFilter(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::Drives);
    m_files->setReadOnly(false);
    m_files->setRootPath(m_parentFolder);
    // Both folder paths must be set by now, since filterAcceptsRow compares rows with them.
    setSourceModel(m_files);
    setRecursiveFilteringEnabled(false);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    sort(0, Qt::AscendingOrder);
    connect(m_files, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
        emit folderLoaded(mapFromSource(m_files->index(path)));
    });
}

QString FolderTreeModel::cleanFolder(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QModelIndex FolderTreeModel::viewRootIndex() const {
    return mapFromSource(m_files->index(m_parentFolder));
}

QModelIndex FolderTreeModel::rootFolderIndex() const {
    return mapFromSource(m_files->index(m_rootFolder));
}

QModelIndex FolderTreeModel::folderIndex(const QString& path) const {
    return mapFromSource(m_files->index(path));
}

QString FolderTreeModel::folderPath(const QModelIndex& index) const {
    if (!index.isValid())
        return {};
    return m_files->filePath(mapToSource(index));
}

QModelIndex FolderTreeModel::makeFolder(const QModelIndex& parent, const QString& baseName) {
    const QString parentPath = folderPath(parent);
    if (parentPath.isEmpty())
        return {};
    QString name = baseName;
    // With "New" and "New (2)" already on disk, the loop ends at "New (3)".
    for (int number = 2; QFileInfo::exists(parentPath + u'/' + name); ++number)
        name = QStringLiteral("%1 (%2)").arg(baseName).arg(number);
    return mapFromSource(m_files->mkdir(mapToSource(parent), name));
}

Qt::ItemFlags FolderTreeModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags result = QSortFilterProxyModel::flags(index);
    // Renaming the base folder would take the catalogue away under the window.
    if (index == rootFolderIndex())
        result &= ~Qt::ItemIsEditable;
    return result & ~Qt::ItemIsDragEnabled;
}

bool FolderTreeModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // The root is its own parent here, so filtering would hide everything in it.
    if (m_rootFolder == m_parentFolder)
        return true;
    // Deeper levels pass unfiltered; only direct children of the parent folder are compared with
    // the root.
    if (sourceParent != m_files->index(m_parentFolder))
        return true;
    const QString path = m_files->filePath(m_files->index(sourceRow, 0, sourceParent));
    return path == m_rootFolder;
}

} // namespace melovia::ui
