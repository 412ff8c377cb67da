#include "ui/folders/folder_pane.h"

#include <QAction>
#include <QDesktopServices>
#include <QDockWidget>
#include <QEvent>
#include <QFileSystemModel>
#include <QMenu>
#include <QTimer>
#include <QUrl>

#include "ui/folders/folder_tree_model.h"
#include "ui/folders/folder_tree_view.h"
#include "ui/folders/song_folder_path.h"
#include "ui/grid/column_filter.h"
#include "ui/grid/grid_columns.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/song_overview.h"

namespace melovia::ui {

FolderPane::FolderPane(SongOverview& window, QDockWidget& pane, QAction& toggle)
    : QObject(&window.overviewWidget()), m_window(window), m_pane(&pane), m_toggle(&toggle),
      m_tree(new FolderTreeView(m_pane)) {
    m_pane->setWidget(m_tree);
    m_pane->installEventFilter(this);
    m_toggle->setEnabled(true);
    connect(m_toggle, &QAction::toggled, this, &FolderPane::setShown);
    connect(m_tree, &QWidget::customContextMenuRequested, this, &FolderPane::openContextMenu);
    connect(m_tree, &QTreeView::collapsed, this, [this] { m_expandingAll = false; });
}

bool FolderPane::eventFilter(QObject* watched, QEvent* event) {
    // The close box releases the button, as the preview pane does with its own.
    if (watched == m_pane && event->type() == QEvent::Close && m_toggle->isChecked())
        m_toggle->setChecked(false);
    return QObject::eventFilter(watched, event);
}

void FolderPane::setShown(bool shown) {
    m_pane->setVisible(shown);
    if (shown) {
        activate();
        return;
    }
    deactivate();
    m_window.grid()->gridModel()->clearColumnFilters();
}

void FolderPane::activate() {
    if (m_model != nullptr)
        return;
    m_model = new FolderTreeModel(m_window.songFolder(), this);
    // Connected before the view is: these run before the view moves its focus off a row
    // that goes away, and after it has.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this] { m_removingRows = true; });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        m_removingRows = false;
        QTimer::singleShot(0, this, &FolderPane::reselectFilteredFolder);
    });
    m_tree->setFolderModel(m_model);
    m_tree->expand(m_model->rootFolderIndex());
    connect(m_model, &FolderTreeModel::folderLoaded, this, [this](const QModelIndex& folder) {
        if (m_expandingAll)
            m_tree->expandRecursively(folder);
        else if (folder == m_tree->rootIndex())
            m_tree->expand(m_model->rootFolderIndex());
    });
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FolderPane::followCurrentFolder);
    // A folder renamed in the pane (or a new one named) keeps its place in the tree, so no
    // focus change tells the filter: the filter follows the new name.
    connect(m_model->fileSystemModel(), &QFileSystemModel::fileRenamed, this, [this] {
        const QModelIndex current = m_tree->currentIndex();
        if (m_model != nullptr && current.isValid() && current.model() == m_model)
            filterByFolder(m_model->folderPath(current));
    });
}

void FolderPane::followCurrentFolder(const QModelIndex& current) {
    if (m_model == nullptr || current.model() != m_model || m_removingRows)
        return;
    filterByFolder(m_model->folderPath(current));
}

// The folder the grid shows stays chosen while it is there (the file system model may show a
// renamed folder once more under its old name, then take that row away); when it has gone,
// the folder the tree moved to is.
void FolderPane::reselectFilteredFolder() {
    if (m_model == nullptr)
        return;
    const QModelIndex filtered = m_model->folderIndex(m_filteredFolder);
    if (filtered.isValid() && filtered != m_tree->currentIndex())
        m_tree->setCurrentIndex(filtered);
    else if (!filtered.isValid())
        followCurrentFolder(m_tree->currentIndex());
}

void FolderPane::deactivate() {
    m_removingRows = false;
    m_filteredFolder.clear();
    m_expandingAll = false;
    m_tree->setFolderModel(nullptr);
    delete m_model;
    m_model = nullptr;
}

// The load step roots the tree at the (perhaps new) base folder and opens every folder.
void FolderPane::followLoad() {
    if (!isActive())
        return;
    if (m_model->rootFolder() != FolderTreeModel::cleanFolder(m_window.songFolder())) {
        deactivate();
        activate();
    }
    expandEveryFolder();
}

void FolderPane::expandEveryFolder() {
    m_expandingAll = true;
    m_tree->expandRecursively(m_model->rootFolderIndex());
}

void FolderPane::filterByFolder(const QString& folderPath) {
    m_filteredFolder = folderPath;
    const QString folder = relativeSongFolder(m_window.songFolder(), folderPath);
    // In one step: cleared first, the grid would focus a row of all songs, perhaps one whose
    // folder was just renamed and which is not there any more.
    m_window.grid()->gridModel()->setOnlyColumnFilter(
        gridColumnOf(catalogue::SongColumn::Folder),
        ColumnFilter{ColumnFilter::Operator::Equals, folder});
}

void FolderPane::openContextMenu(const QPoint& position) {
    const QModelIndex index = m_tree->indexAt(position);
    if (!index.isValid() || m_model == nullptr)
        return;
    m_tree->setCurrentIndex(index);
    QMenu menu(m_tree);
    QAction* rename = menu.addAction(tr("Rename"), m_tree, [this, index] { m_tree->edit(index); });
    rename->setEnabled(m_model->flags(index).testFlag(Qt::ItemIsEditable));
    menu.addAction(tr("New Folder"), this, &FolderPane::makeFolder);
    menu.addSeparator();
    menu.addAction(tr("Open in File Manager"), this, &FolderPane::openInFileManager);
    menu.exec(m_tree->viewport()->mapToGlobal(position));
}

void FolderPane::makeFolder() {
    const QModelIndex parent = m_tree->currentIndex();
    const QModelIndex made = m_model->makeFolder(parent, tr("New Folder"));
    if (!made.isValid())
        return;
    m_tree->expand(parent);
    m_tree->setCurrentIndex(made);
    m_tree->edit(made);
}

void FolderPane::openInFileManager() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_tree->currentFolderPath()));
}

} // namespace melovia::ui
