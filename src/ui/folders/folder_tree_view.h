#pragma once

#include <QStringList>
#include <QTreeView>

namespace melovia::ui {

class FolderTreeModel;

// The folder tree of the folder pane: one column, no header, folders renamed in place, and
// local files dropped onto a folder, announced with the transfer the drop asks for.
class FolderTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit FolderTreeView(QWidget* parent = nullptr);

    void setFolderModel(FolderTreeModel* model);
    FolderTreeModel* folderModel() const { return m_model; }
    QString currentFolderPath() const;

signals:
    // Files dropped on targetFolder (its clean path); action is Qt::MoveAction or
    // Qt::CopyAction.
    void filesDropped(const QStringList& files, const QString& targetFolder, Qt::DropAction action);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString dropFolderAt(const QPoint& position) const;

    FolderTreeModel* m_model = nullptr;
};

} // namespace melovia::ui
