#include "ui/folders/folder_tree_view.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPointer>

#include "ui/files/file_transfer.h"
#include "ui/folders/folder_tree_model.h"

namespace melovia::ui {

namespace {

constexpr int autoExpandDelayMs = 700;

} // namespace

FolderTreeView::FolderTreeView(QWidget* parent) : QTreeView(parent) {
    setObjectName(QStringLiteral("FoldersTView"));
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setExpandsOnDoubleClick(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setAutoScroll(true);
    setAutoExpandDelay(autoExpandDelayMs);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void FolderTreeView::setFolderModel(FolderTreeModel* model) {
    m_model = model;
    const QPointer<QItemSelectionModel> oldSelection = selectionModel();
    setModel(model);
    // The view makes a new selection model for each model and leaves the old one behind.
    if (oldSelection != nullptr)
        oldSelection->deleteLater();
    if (model == nullptr)
        return;
    setRootIndex(model->viewRootIndex());
    // Name only: size, kind and date say nothing about a song folder.
    for (int column = 1; column < model->columnCount(); ++column)
        hideColumn(column);
}

QString FolderTreeView::currentFolderPath() const {
    return m_model != nullptr ? m_model->folderPath(currentIndex()) : QString();
}

QString FolderTreeView::dropFolderAt(const QPoint& position) const {
    return m_model != nullptr ? m_model->folderPath(indexAt(position)) : QString();
}

void FolderTreeView::dragEnterEvent(QDragEnterEvent* event) {
    QTreeView::dragEnterEvent(event);
    if (localFiles(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void FolderTreeView::dragMoveEvent(QDragMoveEvent* event) {
    // Scrolling, expanding on hover and the drop indicator come from the base class.
    QTreeView::dragMoveEvent(event);
    const QString folder = dropFolderAt(event->position().toPoint());
    const QStringList files = localFiles(event->mimeData());
    if (folder.isEmpty() || files.isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(transferAction(files, folder, event->modifiers()));
    event->accept();
}

void FolderTreeView::dropEvent(QDropEvent* event) {
    const QString folder = dropFolderAt(event->position().toPoint());
    const QStringList files = localFiles(event->mimeData());
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    if (folder.isEmpty() || files.isEmpty()) {
        event->ignore();
        return;
    }
    // The model would move the files itself; the window does it and keeps its table in step.
    const Qt::DropAction action = transferAction(files, folder, event->modifiers());
    event->setDropAction(action);
    event->accept();
    emit filesDropped(files, folder, action);
}

} // namespace melovia::ui
