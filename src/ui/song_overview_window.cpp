/*
 * Builds the modal song window, loads the catalogue into its grid and answers which song was
 * picked. The constructor creates the catalogue, the model and the grid, then the bars and panes,
 * and last the features, which get their buttons from m_actions and talk to each other through
 * signals. showModal runs an event loop of its own; the first show queues loadSongs, and
 * songsLoaded tells the features that the rows are new. Each way out ends in closeEvent, which may
 * refuse, and otherwise leaves the loop with m_result. Keys pass through an application-wide event
 * filter before the focused control gets them.
 */
#include "ui/song_overview_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <exception>
#include <utility>

#include "core/catalogue/song_catalogue.h"
#include "core/settings/plugin_settings.h"
#include "core/settings/stored_names.h"
#include "platform/folder_identity.h"
#include "ui/bulk/bulk_edit.h"
#include "ui/core_message.h"
#include "ui/duplicates/duplicate_songs.h"
#include "ui/export/workbook_export.h"
#include "ui/files/song_file_drag.h"
#include "ui/files/song_file_drop.h"
#include "ui/files/song_file_keys.h"
#include "ui/folders/folder_pane.h"
#include "ui/follow/disk_follower.h"
#include "ui/grid/song_grid_view.h"
#include "ui/icons/embedded_icon.h"
#include "ui/load/song_load.h"
#include "ui/load/wait_window.h"
#include "ui/message_box.h"
#include "ui/preview/song_editing.h"
#include "ui/preview/song_preview.h"
#include "ui/print/grid_print.h"
#include "ui/qt_text.h"
#include "ui/schedule/add_to_schedule.h"
#include "ui/schedule/schedule_view.h"
#include "ui/search/lyrics_search.h"
#include "ui/song_table_model.h"
#include "ui/ui_language.h"
#include "ui/undo/undo_history.h"
#include "ui/window_settings.h"

namespace melovia::ui {

namespace {

// Pixel sizes. The client size is a starting value: restorePlacement runs later in the constructor
// and may replace it. The folder pane gets a width and the preview pane a height because they dock
// left and at the bottom.
constexpr int clientWidth = 944;
constexpr int clientHeight = 622;
constexpr int formFontPixels = 11;
constexpr int toolBarFontPixels = 12;
constexpr int songCountPanelWidth = 100;
constexpr int searchFieldWidth = 320;
constexpr int folderPaneWidth = 202;
constexpr int previewPaneHeight = 353;

// Makes one button and answers its action, owned by the bar and still disabled. Action and button
// share one object name; the caption also needs no tip of its own, so the hint serves as tool tip
// and status tip.
QAction* addButton(QToolBar* bar, const char* objectName, const QString& caption,
                   const QString& hint, const char* icon, bool toggle) {
    auto* action = new QAction(embeddedIcon(icon), caption, bar);
    action->setObjectName(QLatin1String(objectName));
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->setCheckable(toggle);
    // The features behind these buttons are not there yet.
    action->setEnabled(false);
    // The bar makes the button widget while adding the action, so widgetForAction has nothing to
    // answer before this call.
    bar->addAction(action);
    if (QWidget* button = bar->widgetForAction(action))
        button->setObjectName(QLatin1String(objectName));
    return action;
}

} // namespace

// The order matters throughout: the grid comes before buildToolBar, which asks it for its column
// menu and search field; the bars and panes come before the features, which take their actions and
// panes by reference; wireUndo needs the editing, the disk follower and the lyrics search.
SongOverviewWindow::SongOverviewWindow(Context context, QWidget* owner)
    : QMainWindow(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                             Qt::WindowCloseButtonHint),
      m_context(std::move(context)), m_german(isGermanLanguageName(m_context.hostLanguage)) {
    setObjectName(QStringLiteral("MeloviaForm"));
    // Closing must leave the object alive: showModal still reads m_result after the loop ends, and
    // the picked file name is asked for later still.
    setAttribute(Qt::WA_DeleteOnClose, false);

    // The language first, before any text is made.
    activateLanguage(m_german);
    QFont formFont = font();
    formFont.setPixelSize(formFontPixels);
    setFont(formFont);
    setWindowIcon(embeddedIcon("melovia"));
    resize(clientWidth, clientHeight);

    // The catalogue; the grid shows its song table from here on.
    m_data = std::make_unique<catalogue::SongCatalogue>();
    m_data->setFolderIdentity(platform::folderIdentity);
    m_songModel = new SongTableModel(m_data->songs(), this);
    m_grid = new SongGridView(this);
    m_grid->setObjectName(QStringLiteral("cxSongGrid"));
    m_grid->setGerman(m_german);
    m_grid->setSourceModel(m_songModel);
    m_grid->view()->installEventFilter(this);
    setCentralWidget(m_grid);

    // Fills m_actions, whose entries are dereferenced from here on.
    buildToolBar();
    buildStatusBar();
    buildDockPanes();
    m_scheduleView = new ScheduleView(*this, *m_actions.loadSchedule, m_context.dataDir);
    m_addToSchedule = new AddToSchedule(*this, *m_actions.addToSchedule);

    new WorkbookExport(m_grid, *m_actions.exportToExcel, this);
    new GridPrint(m_grid, *m_actions.print, m_context.dataDir, this);
    m_editing = new SongEditing(
        *this, *new SongPreview(*m_previewPane, *m_actions.showText, m_german, m_data->codePage()),
        *m_actions.edit);
    // Slots on the window's thread run in the order they were connected, so after a load the
    // editing comes first, then the duplicates, the lyrics search and the folder pane.
    connect(this, &SongOverviewWindow::songsLoaded, m_editing, &SongEditing::installWriteBack);
    followDisk();
    connect(m_editing, &SongEditing::songFileWritten, m_diskFollower, &DiskFollower::noteOwnWrite);
    connect(m_diskFollower, &DiskFollower::changesApplied, m_editing,
            &SongEditing::showOutsideChange);
    // The folder is handed over as a function because m_songFolder is still empty here; showModal
    // sets it later. The settings and the search bar may be null.
    m_lyricsSearch = new LyricsSearch({m_grid, m_songModel, m_context.settings, m_actions.searchBar,
                                       [this] { return m_songFolder; }},
                                      this);
    auto* duplicates = new DuplicateSongs(
        {m_grid, m_songModel, m_lyricsSearch->index(), m_actions.searchBar, statusBar()}, this);
    connect(this, &SongOverviewWindow::songsLoaded, duplicates, &DuplicateSongs::songsLoaded);
    connect(this, &SongOverviewWindow::songsLoaded, m_lyricsSearch, &LyricsSearch::songsLoaded);
    // The lyrics index and the twin sets learn of what changed on disk, ours included.
    connect(m_diskFollower, &DiskFollower::changesApplied, m_lyricsSearch,
            &LyricsSearch::songsChanged);
    connect(m_editing, &SongEditing::songFileWritten, m_lyricsSearch, &LyricsSearch::songsChanged);

    restorePlacement();
    applyColumnSettings();
    setWindowTitle(tr("Melovia") + QStringLiteral(" V") + versionText);
    // Both panes start hidden.
    m_folderPane->hide();
    m_previewPane->hide();
    auto* folders = new FolderPane(*this, *m_folderPane, *m_actions.showFolders);
    connect(this, &SongOverviewWindow::songsLoaded, folders, &FolderPane::followLoad);
    auto* fileKeys = new SongFileKeys(*this);
    new SongFileDrag(*this);
    auto* fileDrop = new SongFileDrop(*this, folders->tree());
    wireUndo(*m_editing, *fileKeys, *fileDrop);

    // Installed on the application, the filter sees the keys of every widget. It comes last
    // because eventFilter uses the grid and, through isLoading, m_load.
    qApp->installEventFilter(this);
}

// Child objects are deleted by the base class, after this body and after the members. Left to
// that, the model and the grid would outlive the catalogue's table, so they are parted from it by
// hand here.
SongOverviewWindow::~SongOverviewWindow() {
    // First, because the filter reaches into the grid and the model that are taken apart below.
    qApp->removeEventFilter(this);
    // No change from disk may reach the table once it is being dismantled.
    m_diskFollower->stop();
    // The records and the pending edit need the grid, the model and the catalogue, so they come
    // before these go.
    recordPlacement();
    recordColumnSettings();
    postPendingEdit();
    // The grid and the model read the catalogue's table: both go before it.
    m_grid->setSourceModel(nullptr);
    delete m_songModel;
    m_songModel = nullptr;
    m_data.reset();
}

// Connects the sources of file changes with those who must hear of them. The undo history gets the
// start and the end of each edit's write, recycled files and transfers. What undo and the bulk
// edit write themselves goes to the disk follower as our own writes, to the lyrics index and to
// the editing.
void SongOverviewWindow::wireUndo(SongEditing& editing, SongFileKeys& fileKeys,
                                  SongFileDrop& fileDrop) {
    auto* undo = new UndoHistory(*this);
    connect(&editing, &SongEditing::songFileAboutToBeWritten, undo,
            &UndoHistory::noteWriteStarting);
    connect(&editing, &SongEditing::songFileWritten, undo, &UndoHistory::noteWriteDone);
    connect(&fileKeys, &SongFileKeys::songFileRecycled, undo, &UndoHistory::noteRecycled);
    connect(&fileDrop, &SongFileDrop::filesTransferred, undo, &UndoHistory::noteTransfer);
    connect(undo, &UndoHistory::songFileWritten, m_diskFollower, &DiskFollower::noteOwnWrite);
    connect(undo, &UndoHistory::songFileWritten, m_lyricsSearch, &LyricsSearch::songsChanged);
    connect(undo, &UndoHistory::songFilesRestored, &editing, &SongEditing::showOutsideChange);
    auto* bulk = new BulkEdit(*this, *undo, *m_actions.edit);
    // The first row of buttons fills the window's width; the search row has room.
    QToolBar* bar = m_actions.searchBar != nullptr ? m_actions.searchBar : m_toolBar;
    bar->addSeparator();
    bar->addAction(bulk->action());
    bar->addAction(undo->undoAction());
    connect(bulk, &BulkEdit::songFileWritten, m_diskFollower, &DiskFollower::noteOwnWrite);
    connect(bulk, &BulkEdit::songFileWritten, m_lyricsSearch, &LyricsSearch::songsChanged);
    connect(bulk, &BulkEdit::songsWritten, &editing, &SongEditing::showOutsideChange);
}

// Only Columns is enabled here; the other actions stay as addButton left them and go to their
// features through m_actions.
void SongOverviewWindow::buildToolBar() {
    m_toolBar = new QToolBar(tr("Default"), this);
    m_toolBar->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    // The main window's own popup menu lists its bars; with this entry disabled, nobody can hide
    // the bar there. PreventContextMenu below also keeps a right click on the bar from opening
    // that menu.
    m_toolBar->toggleViewAction()->setEnabled(false);
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    // Large buttons: the caption under the picture, so that all eight fit the window's width.
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(16, 16));
    QFont barFont = m_toolBar->font();
    barFont.setPixelSize(toolBarFontPixels);
    m_toolBar->setFont(barFont);
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    m_actions.print = addButton(m_toolBar, "btnPrint", tr("Print"), tr("Print"), "print", false);
    m_actions.exportToExcel = addButton(m_toolBar, "btnExportToExcel", tr("Export to Excel"),
                                        tr("Export to Excel"), "export_excel", false);
    m_toolBar->addSeparator();
    QAction* columns =
        addButton(m_toolBar, "btnVisibleColumns", tr("Columns"), tr("Columns"), "columns", false);
    m_actions.visibleColumns = columns;
    // The grid's column chooser; a click on the button itself drops it down as the arrow does.
    columns->setMenu(m_grid->columnMenu());
    columns->setEnabled(true);
    if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(columns)))
        button->setPopupMode(QToolButton::InstantPopup);
    m_actions.showFolders = addButton(m_toolBar, "btnShowFolders", tr("Show Folders"),
                                      tr("Show Folders"), "show_folders", true);
    m_actions.showText =
        addButton(m_toolBar, "btnShowText", tr("Show Text"), tr("Show Text"), "show_text", true);
    m_actions.edit =
        addButton(m_toolBar, "btnEdit", tr("Edit Mode"), tr("Edit Mode"), "edit", true);
    m_toolBar->addSeparator();
    m_actions.addToSchedule = addButton(m_toolBar, "BtnAddToAblaufPlan", tr("Add To Schedule"),
                                        tr("Add to Collection"), "add_to_schedule", false);
    // The English hint is empty in the window's table; the designed German text stays.
    m_actions.loadSchedule = addButton(m_toolBar, "btnLoadSchedule", tr("Load Schedule"),
                                       tr("Ablaufplan laden"), "load_schedule", false);

    // The eight buttons fill the window's width; the grid's search field gets a row of its own.
    if (QLineEdit* search = m_grid->searchField()) {
        // The break has to come before the bar it moves to a new row.
        addToolBarBreak(Qt::TopToolBarArea);
        auto* searchBar = new QToolBar(this);
        searchBar->setObjectName(QStringLiteral("searchBar"));
        searchBar->setMovable(false);
        searchBar->setFloatable(false);
        searchBar->toggleViewAction()->setEnabled(false);
        searchBar->setContextMenuPolicy(Qt::PreventContextMenu);
        search->setMaximumWidth(searchFieldWidth);
        // The bar takes the field over from the grid, but the grid's searchField() still leads to
        // it, which handleWindowKey relies on.
        searchBar->addWidget(search);
        addToolBar(Qt::TopToolBarArea, searchBar);
        // Set only when the grid has a search field; wireUndo puts its buttons on the first bar
        // otherwise.
        m_actions.searchBar = searchBar;
    }
}

// Keeps the song count in step with changes read from disk and loads afresh when the follower asks
// for it. That load is guarded because loadSongs passes errors on, and an exception must not run
// through Qt's event loop.
void SongOverviewWindow::followDisk() {
    m_diskFollower = new DiskFollower(*m_data, *m_songModel, *m_grid, *statusBar(), this);
    connect(m_diskFollower, &DiskFollower::changesApplied, this,
            [this] { m_songCountPanel->setText(tr("%1 Songs").arg(m_songModel->rowCount())); });
    connect(m_diskFollower, &DiskFollower::reloadNeeded, this,
            [this] { runGuarded([this] { loadSongs(); }); });
}

void SongOverviewWindow::buildStatusBar() {
    m_songCountPanel = new QLabel(this);
    m_songCountPanel->setObjectName(QStringLiteral("songCountPanel"));
    m_songCountPanel->setFixedWidth(songCountPanelWidth);
    statusBar()->setObjectName(QStringLiteral("dxStatusBar1"));
    statusBar()->addWidget(m_songCountPanel);
    statusBar()->setSizeGripEnabled(true);
    // isLoading asks this object without a null check, so it has to exist before any event can get
    // that far.
    m_load = new SongLoad(*m_data, *statusBar(), *this);
}

void SongOverviewWindow::buildDockPanes() {
    const auto features = QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                          QDockWidget::DockWidgetFloatable;
    m_folderPane = new QDockWidget(tr("Folders"), this);
    m_folderPane->setObjectName(QStringLiteral("dxFolderDockPanel"));
    m_folderPane->setFeatures(features);
    // An empty widget as the pane's content, for the feature that gets the pane to fill.
    m_folderPane->setWidget(new QWidget(m_folderPane));
    addDockWidget(Qt::LeftDockWidgetArea, m_folderPane);
    resizeDocks({m_folderPane}, {folderPaneWidth}, Qt::Horizontal);

    m_previewPane = new QDockWidget(tr("Preview"), this);
    m_previewPane->setObjectName(QStringLiteral("dxSongtextDockPanel"));
    m_previewPane->setFeatures(features);
    m_previewPane->setWidget(new QWidget(m_previewPane));
    addDockWidget(Qt::BottomDockWidgetArea, m_previewPane);
    resizeDocks({m_previewPane}, {previewPaneHeight}, Qt::Vertical);
    // By default the bottom area owns this corner. Given to the left area, the folder pane reaches
    // down to the status bar and the preview starts to its right.
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
}

// Reads what recordPlacement wrote under the same stored name. Without settings both do nothing.
void SongOverviewWindow::restorePlacement() {
    if (m_context.settings != nullptr)
        restoreWindowPlacement(*m_context.settings, settings::storedNames::overviewWindow, *this);
}

void SongOverviewWindow::recordPlacement() {
    if (m_context.settings != nullptr)
        recordWindowPlacement(*m_context.settings, settings::storedNames::overviewWindow, *this);
}

void SongOverviewWindow::applyColumnSettings() {
    if (m_context.settings == nullptr)
        return;
    applyColumnSettingsToGrid(*m_context.settings, *m_grid);
    followColumnChooser(*m_context.settings, *m_grid);
}

void SongOverviewWindow::recordColumnSettings() {
    if (m_context.settings == nullptr)
        return;
    recordColumnOrderFromGrid(*m_context.settings, *m_grid);
}

// QMainWindow has no exec() as QDialog has, so the modal loop is made here. Enter, for example,
// sets the result to 1 and closes; closeEvent then exits the loop, and this method hides the
// window and answers 1.
int SongOverviewWindow::showModal() {
    try {
        if (m_context.songBaseDir)
            setSongFolder(m_context.songBaseDir());
        // A result left from an earlier show would survive the close box, since closeEvent turns
        // only resultNone into resultCancelled.
        m_result = resultNone;
        // Qt takes a new modality into account only when the window is shown, so this comes before
        // show().
        setWindowModality(Qt::ApplicationModal);
        show();
        QEventLoop loop;
        // Points to a local object, so it is cleared on both ways out; closeEvent would otherwise
        // call a loop that is gone.
        m_modalLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_modalLoop = nullptr;
        hide();
        return m_result;
    } catch (const std::exception& error) {
        m_modalLoop = nullptr;
        QApplication::beep();
        MessageBox::showError(this, translatedCoreMessage(error.what()));
        return resultCancelled;
    }
}

// Any result but resultNone also asks the window to close. The close can be refused: during a scan
// the result is kept for the close that follows it, while an edit that holds the window open
// resets it.
void SongOverviewWindow::setResult(int result) {
    m_result = result;
    if (result != resultNone)
        close();
}

QString SongOverviewWindow::focusedFileName() const {
    return m_songModel->absoluteFileName(m_grid->currentSourceRow());
}

QString SongOverviewWindow::statusText() const {
    return m_songCountPanel->text();
}

void SongOverviewWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Load once the window is on the screen and the modal loop runs; a window the system
    // merely shows again (after minimising elsewhere) keeps its rows.
    if (event->spontaneous())
        return;
    // showEvent runs inside show(), before showModal has set m_modalLoop. A load run directly here
    // could end in close() with no loop to exit, and the loop started afterwards would keep
    // waiting.
    QMetaObject::invokeMethod(
        this, [this] { runGuarded([this] { loadSongs(); }); }, Qt::QueuedConnection);
}

void SongOverviewWindow::closeEvent(QCloseEvent* event) {
    if (isLoading()) {
        // A close during the scan cancels it; the window closes once the scan has stopped.
        m_closeWhenLoaded = true;
        // The scan handles events while it runs, so this only asks it to stop. loadSongs finds
        // m_closeWhenLoaded set once the scan has returned and calls close() again.
        m_load->cancel();
        event->ignore();
        return;
    }
    // An edit that cannot be stored is dropped only when the user says so.
    if (!m_editing->mayClose()) {
        // The window stays open, so the result that led here is void. Otherwise an Enter refused
        // now (1) would be answered as a pick when the user later uses the close box.
        m_result = resultNone;
        event->ignore();
        return;
    }
    // The close box sets no result of its own and counts as cancel.
    if (m_result == resultNone)
        m_result = resultCancelled;
    postPendingEdit();
    QMainWindow::closeEvent(event);
    if (m_modalLoop != nullptr)
        m_modalLoop->exit(m_result);
}

// Stops the disk follower, scans the folder, then brings the count, the focus, the follower and
// the features up to date in that order. A call during a scan, from F5 or the follower, does
// nothing.
void SongOverviewWindow::loadSongs() {
    if (isLoading())
        return;
    // Changes from disk must not go into the table while the scan fills it; follow() below starts
    // again on the new rows.
    m_diskFollower->stop();
    // Paints at once rather than by a queued event, so the window is drawn before the scan begins.
    repaint();
    catalogue::ScanResult result;
    try {
        result = m_load->scan(m_songFolder);
    } catch (...) {
        // exchange() also clears the flag, so that it cannot close the window after some later
        // load. The wish to close holds even when the scan fails; the error still goes on to the
        // caller's runGuarded.
        if (std::exchange(m_closeWhenLoaded, false))
            close();
        throw;
    }
    if (std::exchange(m_closeWhenLoaded, false)) {
        // After a cancelled scan there is no count, no songsLoaded and no report.
        close();
        return;
    }
    // Hiding the wait window hands the activation back to whichever window the system picks.
    if (isVisible())
        activateWindow();

    m_songCountPanel->setText(tr("%1 Songs").arg(m_songModel->rowCount()));
    m_grid->focusFirstRow();
    m_diskFollower->follow(m_songFolder);
    emit songsLoaded();

    // Comes last, when the features already know the new rows.
    m_load->report(m_songFolder, result);
}

bool SongOverviewWindow::isLoading() const {
    return m_load->isRunning();
}

WaitWindow* SongOverviewWindow::waitWindow() const {
    return m_load->waitWindow();
}

void SongOverviewWindow::storeFocusedSongAndClose() {
    // Enter on an empty grid does nothing.
    if (m_grid->currentSourceRow() < 0)
        return;
    // Taken before setResult, which closes the window; the caller reads the name after the show
    // has ended.
    m_selectedFileName = focusedFileName();
    setResult(resultPicked);
}

// Answers true when the key is used up and must not reach the control. During a scan it leaves
// every key alone.
bool SongOverviewWindow::handleWindowKey(QKeyEvent* event) {
    if (isLoading())
        return false;
    switch (event->key()) {
    case Qt::Key_F5:
        runGuarded([this] { loadSongs(); });
        return false; // the key goes on to the focused control
    case Qt::Key_Escape: {
        // A search in progress takes the first Escape to clear itself.
        QLineEdit* search = m_grid->searchField();
        if (search != nullptr && search->hasFocus() && !search->text().isEmpty())
            return false;
        // With text in the focused search field the first Escape goes to the field, and the next
        // one, finding it empty, ends the window with resultCancelled.
        setResult(resultCancelled);
        return true;
    }
    default:
        return false;
    }
}

// Qt hands a key that a control ignores to its parent as the same event object, so the address
// identifies it. Example: F5 in the search field goes on to the search bar and then to the window;
// both are ancestors of the field, so neither starts another load, even if the focus has moved
// meanwhile.
bool SongOverviewWindow::isOnItsWayUp(const QEvent* key, const QWidget* receiver) const {
    return key == m_passedKey && m_passedKeyReceiver != nullptr &&
           receiver != m_passedKeyReceiver && receiver->isAncestorOf(m_passedKeyReceiver);
}

bool SongOverviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only the grid's own Enter: one that a cell editor passes on confirms the edit.
        QWidget* typing = QApplication::focusWidget();
        // With no focused widget at all this is false, as a null widget has no ancestors.
        const bool cellEditor = typing != m_grid->view() && m_grid->view()->isAncestorOf(typing);
        if (watched == static_cast<QObject*>(m_grid->view()) && !cellEditor &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !isLoading()) {
            storeFocusedSongAndClose();
            return true;
        }
        // The window sees its keys before the focused control does, once per key: a key
        // that the control passes on to its parents comes by here again.
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        // The application's filter also sees objects that are no widgets, such as the native
        // window, and the keys of other windows, such as message boxes. Only the focused widget of
        // this window counts, or the window itself when nothing has the focus.
        if (widget != nullptr && widget->window() == this && isVisible() &&
            widget == (focus != nullptr ? focus : this) && !isOnItsWayUp(key, widget)) {
            if (handleWindowKey(key))
                return true;
            // Remembered after handleWindowKey, so the receiver is the widget that had the key
            // first, wherever a reload has put the focus since.
            m_passedKey = key;
            m_passedKeyReceiver = widget;
            // Once the key has been delivered, whatever comes next is another key.
            QMetaObject::invokeMethod(
                this, [this] { m_passedKey = nullptr; }, Qt::QueuedConnection);
            return false;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Called on closing and again by the destructor, which covers a window that goes without being
// closed. Posting is guarded because a standard exception leaving a destructor would end the
// program.
void SongOverviewWindow::postPendingEdit() {
    if (!m_data)
        return;
    catalogue::SongTable& table = m_data->songs();
    if (!table.isEditing())
        return;
    runGuarded([&table] { table.post(); });
}

// Catches std::exception and what derives from it; anything else passes through. Unlike an error
// caught by showModal, one caught here leaves the result untouched.
void SongOverviewWindow::runGuarded(const std::function<void()>& handler) {
    // What escapes a handler is shown in an error box; the window stays open.
    try {
        handler();
    } catch (const std::exception& error) {
        MessageBox::showError(this, translatedCoreMessage(error.what()));
    }
}

} // namespace melovia::ui
