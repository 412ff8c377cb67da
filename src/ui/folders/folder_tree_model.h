#pragma once

#include <QSortFilterProxyModel>
#include <QString>

class QFileSystemModel;

namespace melovia::ui {

// The folders below one root folder, the root itself as the one top node: a file-system model
// (folders only, hidden ones included, watched for changes, renamable on disk) that shows of
// the root's parent folder nothing but the root.
class FolderTreeModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit FolderTreeModel(const QString& rootFolder, QObject* parent = nullptr);

    QString rootFolder() const { return m_rootFolder; }
    // The clean absolute form in which the model names folders.
    static QString cleanFolder(const QString& path);
    // The index the tree view takes as its root: the root folder's parent.
    QModelIndex viewRootIndex() const;
    QModelIndex rootFolderIndex() const;
    QModelIndex folderIndex(const QString& path) const;
    QString folderPath(const QModelIndex& index) const;
    // Makes a new folder with a free name inside parent; an invalid index when that failed.
    QModelIndex makeFolder(const QModelIndex& parent, const QString& baseName);

    QFileSystemModel* fileSystemModel() const { return m_files; }

    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A folder's children are read (they arrive after the folder is expanded).
    void folderLoaded(const QModelIndex& folder);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QFileSystemModel* m_files;
    QString m_rootFolder; // clean, absolute
    QString m_parentFolder;
};

} // namespace melovia::ui
