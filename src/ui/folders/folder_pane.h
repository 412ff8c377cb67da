#pragma once

#include <QObject>
#include <QString>

class QModelIndex;

class QAction;
class QDockWidget;

namespace melovia::ui {

class FolderTreeModel;
class FolderTreeView;
class SongOverview;

// The folder pane: "Show Folders" shows it with the folder tree below the song base folder;
// choosing a folder narrows the grid to the songs directly in it. Releasing the button, or
// closing the pane by its close box, hides the pane, stops the tree and removes every filter
// condition of the grid.
class FolderPane : public QObject {
    Q_OBJECT

public:
    FolderPane(SongOverview& window, QDockWidget& pane, QAction& toggle);

    FolderTreeView* tree() const { return m_tree; }
    // The tree reads and watches the file system only while the pane is shown.
    bool isActive() const { return m_model != nullptr; }
    // After each load: the tree roots at the (perhaps new) song folder and opens every folder.
    void followLoad();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setShown(bool shown);
    void activate();
    void deactivate();
    void expandEveryFolder();
    void filterByFolder(const QString& folderPath);
    void followCurrentFolder(const QModelIndex& current);
    void reselectFilteredFolder();
    void openContextMenu(const QPoint& position);
    void makeFolder();
    void openInFileManager();

    SongOverview& m_window;
    QDockWidget* m_pane;
    QAction* m_toggle;
    FolderTreeView* m_tree;
    FolderTreeModel* m_model = nullptr; // owned, while the pane is shown
    // Set by the load step: folders that arrive later are expanded too.
    bool m_expandingAll = false;
    // The folder the grid is narrowed to, and whether the tree is removing rows: a row
    // removed under the current one moves the focus, which is no choice of the user's.
    QString m_filteredFolder;
    bool m_removingRows = false;
};

} // namespace melovia::ui
