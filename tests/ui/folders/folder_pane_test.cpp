/*
 * Works the folder pane of a real overview window: switching it on and off, choosing, renaming and
 * creating folders, and its German texts. Each window test makes its own window, but all share one
 * song tree on disk. toggleShowsThePaneWithTheBaseFolderAsTopNode fills that tree and the path
 * fields, so it has to run before the tests that compare with them; Qt Test runs the slots in the
 * order of their declaration. A test that adds folders removes them at its end, since later tests
 * count songs and folders.
 */
#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "ui/files/support/song_tree_window.h"
#include "ui/folders/folder_tree_model.h"
#include "ui/folders/folder_tree_view.h"
#include "ui/folders/song_folder_path.h"
#include "ui/grid/column_filter.h"
#include "ui/grid/grid_columns.h"

using namespace melovia::ui;
using namespace melovia::ui::testing;

namespace {

// Found by object name, as the pane and the tree below are: a new name in the window has to be
// repeated here.
QAction* toggle(SongOverviewWindow& window) {
    return window.findChild<QAction*>(QStringLiteral("btnShowFolders"));
}

QDockWidget* pane(SongOverviewWindow& window) {
    return window.findChild<QDockWidget*>(QStringLiteral("dxFolderDockPanel"));
}

FolderTreeView* tree(SongOverviewWindow& window) {
    return window.findChild<FolderTreeView*>(QStringLiteral("FoldersTView"));
}

// Waits until the tree lists the folder, then makes it the tree's current node as a click does.
bool chooseFolder(SongOverviewWindow& window, const QString& path) {
    FolderTreeView* view = tree(window);
    QModelIndex index;
    // The folders arrive in the background and an index can go stale meanwhile, so every round
    // asks for a new one.
    const bool listed = QTest::qWaitFor([&] {
        index = view->folderModel()->folderIndex(path);
        return index.isValid();
    });
    if (!listed)
        return false;
    // Brings the node into the viewport and expands its parents; without this a nested folder such
    // as "Advent/Kinder" may have no rectangle to click on.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    // Tells whether the click really landed on the folder, not just that the folder is listed.
    return view->currentIndex() == index;
}

int folderColumn() {
    // Filters are kept by the grid's own column numbers, so the catalogue's column has to be
    // translated first.
    return gridColumnOf(melovia::catalogue::SongColumn::Folder);
}

} // namespace

class FolderPaneTest : public QObject {
    Q_OBJECT

private slots:
    void relativeFolderFollowsTheBaseFoldersSpelling_data();
    void relativeFolderFollowsTheBaseFoldersSpelling();
    void toggleShowsThePaneWithTheBaseFolderAsTopNode();
    void choosingAFolderShowsOnlyItsOwnSongs();
    void releasingTheToggleRemovesEveryCondition();
    void closeBoxActsLikeTheToggle();
    void hiddenFoldersAreListedFilesAreNot();
    void reloadExpandsEveryFolder();
    void renameInPlaceRenamesOnDisk();
    void contextMenuMakesANewFolder();
    void germanTexts();

private:
    SongTree m_songs;
    QString m_advent, m_adventKids, m_rootSong, m_easter;
};

void FolderPaneTest::relativeFolderFollowsTheBaseFoldersSpelling_data() {
    QTest::addColumn<QString>("songFolder");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("spelled");
    // The base folder and the results in the system's spelling, as the window keeps them; the
    // folders as the tree names them, with "/".
    const auto native = [](const QString& path) { return QDir::toNativeSeparators(path); };
    // The test does not create this folder; the rows are about the spelling of paths.
    const QString tree = QDir::tempPath() + QStringLiteral("/melovia-songs");
    const QString base = native(tree);
    QTest::newRow("base itself") << base << tree << QString() << base;
    // The relative part is what follows the base as it is spelled. With the base
    // ".../melovia-songs" it is "/Advent/Kinder", with the leading delimiter.
    QTest::newRow("below, base without delimiter")
        << base << tree + QStringLiteral("/Advent/Kinder")
        << native(QStringLiteral("/Advent/Kinder"))
        << native(tree + QStringLiteral("/Advent/Kinder"));
    // The same rule with the base ".../melovia-songs/": the delimiter already belongs to the base,
    // so only "Advent" is left.
    QTest::newRow("below, base with delimiter")
        << base + QDir::separator() << tree + QStringLiteral("/Advent") << QStringLiteral("Advent")
        << native(tree + QStringLiteral("/Advent"));
    // The folder does not start with the base's text here, but it does lie below it. The result
    // keeps the detour, so it still begins with the base as given.
    QTest::newRow("base spelled with a detour")
        << native(tree + QStringLiteral("/../melovia-songs")) << tree + QStringLiteral("/Advent")
        << native(QStringLiteral("/Advent"))
        << native(tree + QStringLiteral("/../melovia-songs/Advent"));
    // A folder outside the base has an empty relative part, just like the base itself; only the
    // full path tells the two apart.
    QTest::newRow("outside") << base << QDir::tempPath() << QString() << native(QDir::tempPath());
    // A mere comparison of prefixes would take this sibling for a folder below the base and give
    // "-old" as its relative part.
    QTest::newRow("a sibling with the base as prefix")
        << base << tree + QStringLiteral("-old") << QString() << base + QStringLiteral("-old");
}

void FolderPaneTest::relativeFolderFollowsTheBaseFoldersSpelling() {
    QFETCH(QString, songFolder);
    QFETCH(QString, folder);
    QFETCH(QString, relative);
    QFETCH(QString, spelled);
    QCOMPARE(relativeSongFolder(songFolder, folder), relative);
    QCOMPARE(songTreeFolderPath(songFolder, folder), spelled);
}

void FolderPaneTest::toggleShowsThePaneWithTheBaseFolderAsTopNode() {
    // One song in the base folder, one in "Advent", one below that in "Advent/Kinder" and one in
    // "Ostern". The later tests rely on exactly these, for example for "4 Songs".
    m_rootSong = m_songs.addSong(QStringLiteral("Root.sng"), QStringLiteral("Root"));
    m_advent = m_songs.addSong(QStringLiteral("Advent/Macht hoch.sng"), QStringLiteral("Macht"));
    m_adventKids = m_songs.addSong(QStringLiteral("Advent/Kinder/Stern.sng"), QStringLiteral("S"));
    m_easter = m_songs.addSong(QStringLiteral("Ostern/Christ ist.sng"), QStringLiteral("Christ"));

    auto window = makeWindow(m_songs.root());
    QVERIFY(showLoaded(*window, Shown::Exposed));
    QVERIFY(!pane(*window)->isVisible());
    QVERIFY(toggle(*window)->isEnabled());
    QVERIFY(tree(*window)->folderModel() == nullptr); // inactive: nothing read, nothing watched

    toggle(*window)->trigger();
    QVERIFY(pane(*window)->isVisible());
    QCOMPARE(pane(*window)->windowTitle(), QStringLiteral("Folders"));
    // Fetched only after the toggle, because the model does not exist before.
    FolderTreeModel* model = tree(*window)->folderModel();
    QVERIFY(model != nullptr);
    // This is the parent of the base folder's node, not the node itself: the base folder is its
    // single child in row 0.
    const QModelIndex top = tree(*window)->rootIndex();
    QTRY_COMPARE(model->rowCount(top), 1);
    QCOMPARE(model->index(0, 0, top).data().toString(), QStringLiteral("songs"));
    // The grid is not narrowed until a folder is chosen.
    QCOMPARE(window->grid()->visibleSongCount(), 4);
}

void FolderPaneTest::choosingAFolderShowsOnlyItsOwnSongs() {
    auto window = makeWindow(m_songs.root());
    QVERIFY(showLoaded(*window, Shown::Exposed));
    toggle(*window)->trigger();

    QVERIFY(chooseFolder(*window, m_songs.path(QStringLiteral("Advent"))));
    QCOMPARE(shownFiles(*window), QStringList{m_advent}); // not the one in Advent/Kinder
    // The choice works as an ordinary filter on the "Folder" column. Its operand "/Advent" has to
    // match the whole value, which is why "/Advent/Kinder" is left out.
    const auto condition = window->grid()->gridModel()->columnFilter(folderColumn());
    QVERIFY(condition.has_value());
    QCOMPARE(condition->operand, QDir::toNativeSeparators(QStringLiteral("/Advent")));

    QVERIFY(chooseFolder(*window, m_songs.path(QStringLiteral("Advent/Kinder"))));
    QCOMPARE(shownFiles(*window), QStringList{m_adventKids});

    // The base folder itself: only the songs directly in it.
    QVERIFY(chooseFolder(*window, m_songs.root()));
    QCOMPARE(shownFiles(*window), QStringList{m_rootSong});
    // The status counts the loaded songs, not the shown ones: one row is visible, the text still
    // says four.
    QCOMPARE(window->statusText(), QStringLiteral("4 Songs"));
}

void FolderPaneTest::releasingTheToggleRemovesEveryCondition() {
    auto window = makeWindow(m_songs.root());
    QVERIFY(showLoaded(*window, Shown::Exposed));
    SongGridModel* grid = window->grid()->gridModel();
    // "chr" in small letters has to find the title "Christ", so the condition ignores case.
    grid->setColumnFilter(gridColumnOf(melovia::catalogue::SongColumn::Title),
                          ColumnFilter{ColumnFilter::Operator::Contains, QStringLiteral("chr")});
    QCOMPARE(shownFiles(*window), QStringList{m_easter});

    toggle(*window)->trigger();
    QVERIFY(chooseFolder(*window, m_songs.path(QStringLiteral("Advent"))));
    // The folder replaces the user's condition.
    QCOMPARE(grid->columnFilters().keys(), QList<int>{folderColumn()});
    QCOMPARE(shownFiles(*window), QStringList{m_advent});

    toggle(*window)->trigger();
    QVERIFY(!pane(*window)->isVisible());
    // Not only the folder's condition goes: the title condition it replaced does not come back
    // either.
    QVERIFY(grid->columnFilters().isEmpty());
    QCOMPARE(window->grid()->visibleSongCount(), 4);
    // The pane is inactive again and has given up its model, as before the first toggle.
    QVERIFY(tree(*window)->folderModel() == nullptr);
    QCOMPARE(window->statusText(), QStringLiteral("4 Songs"));
}

void FolderPaneTest::closeBoxActsLikeTheToggle() {
    auto window = makeWindow(m_songs.root());
    QVERIFY(showLoaded(*window, Shown::Exposed));
    toggle(*window)->trigger();
    QVERIFY(chooseFolder(*window, m_songs.path(QStringLiteral("Ostern"))));
    QCOMPARE(shownFiles(*window), QStringList{m_easter});

    pane(*window)->close();
    QVERIFY(!pane(*window)->isVisible());
    // The button has to be released along with the pane; if it stayed checked, the next trigger
    // would only uncheck it and the pane would not come back.
    QVERIFY(!toggle(*window)->isChecked());
    QVERIFY(window->grid()->gridModel()->columnFilters().isEmpty());
    QCOMPARE(window->grid()->visibleSongCount(), 4);

    toggle(*window)->trigger();
    QVERIFY(pane(*window)->isVisible());
}

void FolderPaneTest::hiddenFoldersAreListedFilesAreNot() {
    m_songs.addFolder(QStringLiteral(".Archiv"));
    auto window = makeWindow(m_songs.root());
    QVERIFY(showLoaded(*window, Shown::Exposed));
    toggle(*window)->trigger();
    FolderTreeModel* model = tree(*window)->folderModel();
    // Proxy indexes go stale while folders arrive: each look asks for them anew.
    QTRY_COMPARE(model->rowCount(model->rootFolderIndex()), 3);
    // Taken after the wait, when the three folders have arrived, and then used without returning
    // to the event loop.
    const QModelIndex base = model->rootFolderIndex();
    QStringList names;
    for (int row = 0; row < model->rowCount(base); ++row)
        names << model->index(row, 0, base).data().toString();
    // "Root.sng" lies in the same folder and would be a fourth row if files were listed.
    QCOMPARE(names, (QStringList{QStringLiteral(".Archiv"), QStringLiteral("Advent"),
                                 QStringLiteral("Ostern")}));
    // The tree is shared, so the extra folder would otherwise appear in the tests that follow.
    QDir(m_songs.path(QStringLiteral(".Archiv"))).removeRecursively();
}

void FolderPaneTest::reloadExpandsEveryFolder() {
    auto window = makeWindow(m_songs.root());
    QVERIFY(showLoaded(*window, Shown::Exposed));
    toggle(*window)->trigger();
    FolderTreeView* view = tree(*window);
    QTRY_VERIFY(view->folderModel()->folderIndex(m_songs.path(QStringLiteral("Advent"))).isValid());
    // Checked before F5, so that the expanded state below is known to come from the reload.
    QVERIFY(!view->isExpanded(view->folderModel()->folderIndex(m_songs.path("Advent"))));

    QTest::keyClick(window->grid()->view(), Qt::Key_F5);
    QTRY_VERIFY(view->isExpanded(view->folderModel()->folderIndex(m_songs.path("Advent"))));
    // "Kinder" is one level deeper and is listed only once the folder above it has been read.
    QTRY_VERIFY(view->folderModel()->folderIndex(m_songs.path("Advent/Kinder")).isValid());
    // The songs are read a second time, and their number must not double.
    QCOMPARE(window->statusText(), QStringLiteral("4 Songs"));
}

void FolderPaneTest::renameInPlaceRenamesOnDisk() {
    // A folder of its own, so the rename leaves the paths in m_advent, m_adventKids and m_easter
    // valid.
    m_songs.addSong(QStringLiteral("Pfingsten/Komm.sng"), QStringLiteral("Komm"));
    auto window = makeWindow(m_songs.root());
    QVERIFY(showLoaded(*window, Shown::Exposed));
    toggle(*window)->trigger();
    QVERIFY(chooseFolder(*window, m_songs.path(QStringLiteral("Pfingsten"))));
    FolderTreeView* view = tree(*window);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F2);
    // F2 opens the editor as a child of the view, so it can only be found after the key.
    auto* editor = view->findChild<QLineEdit*>();
    QVERIFY(editor != nullptr);
    // With everything selected, the typed text replaces the old name and is not added to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Pfingstlieder"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(QFileInfo::exists(m_songs.path(QStringLiteral("Pfingstlieder"))));
    QVERIFY(!QFileInfo::exists(m_songs.path(QStringLiteral("Pfingsten"))));
    // The filter follows the new name: the folder's song shows again once the grid has read
    // it under its new path.
    QCOMPARE(window->grid()->gridModel()->columnFilter(folderColumn())->operand,
             QDir::toNativeSeparators(QStringLiteral("/Pfingstlieder")));
    QTRY_COMPARE(shownFiles(*window),
                 QStringList{m_songs.path(QStringLiteral("Pfingstlieder/Komm.sng"))});

    // The base folder itself cannot be renamed from here.
    const QModelIndex base = view->folderModel()->rootFolderIndex();
    // An item without the editable flag does not open the editor that F2 opens for the others.
    QVERIFY(!view->folderModel()->flags(base).testFlag(Qt::ItemIsEditable));
    QDir(m_songs.path(QStringLiteral("Pfingstlieder"))).removeRecursively();
}

void FolderPaneTest::contextMenuMakesANewFolder() {
    auto window = makeWindow(m_songs.root());
    QVERIFY(showLoaded(*window, Shown::Exposed));
    toggle(*window)->trigger();
    QVERIFY(chooseFolder(*window, m_songs.path(QStringLiteral("Ostern"))));
    FolderTreeView* view = tree(*window);
    QStringList entries;
    // Has to be queued before the signal is emitted: the menu runs its own event loop inside the
    // emit, and the timer fires there.
    QTimer::singleShot(0, [&entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Without a menu the list stays empty, and the comparison of the entries below fails.
        if (menu == nullptr)
            return;
        for (QAction* action : menu->actions()) {
            entries << action->text();
            if (action->text() == QStringLiteral("New Folder"))
                action->trigger();
        }
        // Triggering an action from code does not close the menu; closing it here ends its loop
        // and lets the emit return.
        menu->close();
    });
    // Emitted by hand in place of a right click, at the middle of the current node, "Ostern".
    emit view->customContextMenuRequested(view->visualRect(view->currentIndex()).center());
    // The empty string is the text of the separator.
    QCOMPARE(entries, (QStringList{QStringLiteral("Rename"), QStringLiteral("New Folder"),
                                   QString(), QStringLiteral("Open in File Manager")}));
    QTRY_VERIFY(QFileInfo(m_songs.path(QStringLiteral("Ostern/New Folder"))).isDir());
    QDir(m_songs.path(QStringLiteral("Ostern/New Folder"))).removeRecursively();
}

void FolderPaneTest::germanTexts() {
    // The window is never shown or loaded here: its texts are already set when it has been made.
    auto window = makeWindow(m_songs.root(), QStringLiteral("Deutsch"));
    QCOMPARE(pane(*window)->windowTitle(), QStringLiteral("Ordnerstruktur"));
    QCOMPARE(toggle(*window)->text(), QStringLiteral("Ordner zeigen"));
    // Looks the texts up by class name and English source, so neither the menu nor the question
    // has to be opened. The source must match the program's text to the letter, including "%1", or
    // the English comes back.
    QCOMPARE(QCoreApplication::translate("melovia::ui::FolderPane", "New Folder"),
             QStringLiteral("Neuer Ordner"));
    QCOMPARE(QCoreApplication::translate("melovia::ui::SongFileKeys",
                                         "Move the song file \"%1\" to the recycle bin?"),
             QStringLiteral("Die Songdatei \"%1\" in den Papierkorb verschieben?"));
}

QTEST_MAIN(FolderPaneTest)
#include "folder_pane_test.moc"
