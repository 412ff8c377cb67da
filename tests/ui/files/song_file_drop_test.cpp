/*
 * Drives drag and drop of song files onto the folder tree of a real overview window, then checks
 * the files on disk, the rows of the song table and the text of the last message box. init gives
 * every test a new tree of three songs and a loaded window with the folder pane switched on.
 * dropOnFolder sends the enter, move and drop events by hand and leaves the resulting action in
 * m_action for the test to compare. Two tests also go below the mouse events and call
 * transferAction or SongFileDrop::refreshRecords directly.
 */
#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "core/catalogue/song_catalogue.h"
#include "support/song_tree_window.h"
#include "ui/files/file_transfer.h"
#include "ui/files/song_file_drop.h"
#include "ui/folders/folder_tree_model.h"
#include "ui/folders/folder_tree_view.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"

using namespace melovia::ui;
using namespace melovia::ui::testing;

namespace {

// Gives the "Folder" cell of the file's record. A file without a record gives a marker text, not
// an empty string, because empty is the real value of a song directly in the base folder.
QString folderOf(const SongOverviewWindow& window, const QString& file) {
    const int row = window.songModel()->rowOf(file);
    if (row < 0)
        return QStringLiteral("<no record>");
    const int folder = melovia::catalogue::columnIndex(melovia::catalogue::SongColumn::Folder);
    return window.songModel()->data(window.songModel()->index(row, folder)).toString();
}

} // namespace

class SongFileDropTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void dropMovesOnTheSameFileSystem();
    void dropWithCtrlCopies();
    void existingNameIsNeverOverwritten();
    void dropOnTheFilesOwnFolderChangesNothing();
    void foldersAndVanishedFilesAreNamedNotMoved();
    void anotherFileSystemGetsACopy();
    void refreshKeepsOneRecordPerFileAndThePausedWriteBack();

private:
    void dropOnFolder(const QStringList& files, const QString& folder,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::unique_ptr<SongTree> m_songs;
    std::unique_ptr<SongOverviewWindow> m_window;
    QString m_first, m_second, m_easter;
    Qt::DropAction m_action = Qt::IgnoreAction;
};

void SongFileDropTest::init() {
    // The old window goes first: the next assignment deletes the previous temporary folder, which
    // that window still has open.
    m_window.reset();
    m_songs = std::make_unique<SongTree>();
    // The three paths are in ascending order, as tableFiles sorts them, so tests can write
    // m_first, m_second, m_easter as the expected list.
    m_first = m_songs->addSong(QStringLiteral("Advent/Macht hoch.sng"), QStringLiteral("Macht"));
    m_second = m_songs->addSong(QStringLiteral("Advent/Tochter Zion.sng"), QStringLiteral("Toch"));
    m_easter = m_songs->addSong(QStringLiteral("Ostern/Christ ist.sng"), QStringLiteral("Christ"));
    m_window = makeWindow(m_songs->root());
    QVERIFY(showLoaded(*m_window, Shown::Exposed));
    // The tree has a folder model only while the pane is switched on, and dropOnFolder needs that
    // model.
    m_window->findChild<QAction*>(QStringLiteral("btnShowFolders"))->trigger();
    MessageBox::takeLastText();
}

// A drop on the folder's node of the tree, as the system delivers it at the end of a drag.
void SongFileDropTest::dropOnFolder(const QStringList& files, const QString& folder,
                                    Qt::KeyboardModifiers modifiers) {
    auto* tree = m_window->findChild<FolderTreeView*>(QStringLiteral("FoldersTView"));
    QModelIndex index;
    // Folders are listed in the background, so the index is asked for anew in each round. A valid
    // index is not enough: a node that is not laid out has an empty rectangle and offers no point
    // to drop on.
    QVERIFY(QTest::qWaitFor([&] {
        index = tree->folderModel()->folderIndex(folder);
        return index.isValid() && !tree->visualRect(index).isEmpty();
    }));
    // The three events below keep only a pointer to this object, so it has to outlive them all.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    // visualRect is in viewport coordinates, which is why the events go to the viewport and not to
    // the tree itself.
    const QPointF position = tree->visualRect(index).center();
    // The enter makes the tree the drag's target; the system sends the move and the drop there.
    QDragEnterEvent enter(position.toPoint(), Qt::CopyAction | Qt::MoveAction, &data,
                          Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(tree->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(position.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        modifiers);
    QCoreApplication::sendEvent(tree->viewport(), &move);
    QVERIFY(move.isAccepted());
    // Copy and move are both offered, so the action read back afterwards tells which of the two
    // was settled on.
    QDropEvent drop(position, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(tree->viewport(), &drop);
    QVERIFY(drop.isAccepted());
    m_action = drop.dropAction();
}

void SongFileDropTest::dropMovesOnTheSameFileSystem() {
    const QString target = m_songs->path(QStringLiteral("Ostern"));
    dropOnFolder({m_first, m_second}, target);
    QCOMPARE(m_action, Qt::MoveAction);
    const QString movedFirst = m_songs->path(QStringLiteral("Ostern/Macht hoch.sng"));
    const QString movedSecond = m_songs->path(QStringLiteral("Ostern/Tochter Zion.sng"));
    QVERIFY(QFileInfo::exists(movedFirst) && QFileInfo::exists(movedSecond));
    QVERIFY(!QFileInfo::exists(m_first) && !QFileInfo::exists(m_second));
    // All three songs now lie in "Ostern", sorted Christ, Macht, Tochter. A record left behind
    // under an old path would show up as an extra entry.
    QCOMPARE(tableFiles(*m_window), (QStringList{m_easter, movedFirst, movedSecond}));
    QCOMPARE(folderOf(*m_window, movedFirst), QDir::toNativeSeparators(QStringLiteral("/Ostern")));
    QCOMPARE(MessageBox::takeLastText(), QString());
}

void SongFileDropTest::dropWithCtrlCopies() {
    // The base folder itself is a target too: the copy gets an empty "Folder".
    dropOnFolder({m_first}, m_songs->root(), Qt::ControlModifier);
    // The same file system as in the test before, where a plain drop moves: the copy comes from
    // Ctrl alone.
    QCOMPARE(m_action, Qt::CopyAction);
    const QString copy = m_songs->path(QStringLiteral("Macht hoch.sng"));
    QVERIFY(QFileInfo::exists(copy) && QFileInfo::exists(m_first));
    // The copy lies directly in the base folder, so it sorts between "Advent/..." and
    // "Ostern/...".
    QCOMPARE(tableFiles(*m_window), (QStringList{m_first, m_second, copy, m_easter}));
    QCOMPARE(folderOf(*m_window, copy), QString());
    QCOMPARE(folderOf(*m_window, m_first), QDir::toNativeSeparators(QStringLiteral("/Advent")));
}

void SongFileDropTest::existingNameIsNeverOverwritten() {
    // Written after the window has loaded, so the checks below look for single files in the table
    // and do not compare the whole list.
    const QString twin = m_songs->addSong(QStringLiteral("Ostern/Macht hoch.sng"), "Other");
    // Set before the drop, because the box comes up while the drop event is still being handled.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    dropOnFolder({m_first, m_second}, m_songs->path(QStringLiteral("Ostern")));
    const QString text = MessageBox::takeLastText();
    QVERIFY2(text.contains(twin) && text.contains(QStringLiteral("already there")),
             qPrintable(text));
    // The twin keeps its content and the refused song stays where it was; the other moved.
    QFile kept(twin);
    // addSong writes the title first, so an overwritten twin would start with "#Title=Macht"
    // instead.
    QVERIFY(kept.open(QIODevice::ReadOnly) && kept.readAll().startsWith("#Title=Other"));
    QVERIFY(QFileInfo::exists(m_first));
    QVERIFY(!QFileInfo::exists(m_second));
    QVERIFY(tableFiles(*m_window).contains(m_first));
    QVERIFY(
        tableFiles(*m_window).contains(m_songs->path(QStringLiteral("Ostern/Tochter Zion.sng"))));
}

void SongFileDropTest::dropOnTheFilesOwnFolderChangesNothing() {
    const QStringList before = tableFiles(*m_window);
    dropOnFolder({m_first}, m_songs->path(QStringLiteral("Advent")));
    QVERIFY(QFileInfo::exists(m_first));
    QCOMPARE(tableFiles(*m_window), before);
    // A file meeting itself in its own folder is no name clash, so no "already there" message is
    // expected here.
    QCOMPARE(MessageBox::takeLastText(), QString());
}

void SongFileDropTest::foldersAndVanishedFilesAreNamedNotMoved() {
    // Only the path is built; no such file is ever made.
    const QString gone = m_songs->path(QStringLiteral("Advent/Weg.sng"));
    const QString folder = m_songs->path(QStringLiteral("Advent"));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    dropOnFolder({gone, folder}, m_songs->path(QStringLiteral("Ostern")));
    const QString text = MessageBox::takeLastText();
    // Both refused entries have to be named in the one text, each with its own reason.
    QVERIFY2(text.contains(gone + QStringLiteral(": the file does not exist")), qPrintable(text));
    QVERIFY2(text.contains(folder + QStringLiteral(": not a file")), qPrintable(text));
    QVERIFY(QFileInfo(folder).isDir());
    // "Advent" was dropped as a whole and stayed, so its two songs keep their records and paths.
    QCOMPARE(tableFiles(*m_window), (QStringList{m_first, m_second, m_easter}));
}

void SongFileDropTest::anotherFileSystemGetsACopy() {
    // On Linux this is usually a file system in memory, apart from the one with the temporary song
    // tree. Where it is missing, or is the same one, the test is skipped.
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/melovia-XXXXXX"));
    if (!elsewhere.isValid() || onSameFileSystem(elsewhere.path(), m_songs->root()))
        QSKIP("no second file system to drop from");
    const QString outside = elsewhere.filePath(QStringLiteral("Fremd.sng"));
    QVERIFY(QFile::copy(m_easter, outside));
    // Target and modifiers are the same in both calls, so only the source's file system can make
    // the difference.
    QCOMPARE(transferAction({outside}, m_songs->root(), Qt::NoModifier), Qt::CopyAction);
    QCOMPARE(transferAction({m_easter}, m_songs->root(), Qt::NoModifier), Qt::MoveAction);

    dropOnFolder({outside}, m_songs->path(QStringLiteral("Advent")));
    QVERIFY(QFileInfo::exists(outside));
    QVERIFY(tableFiles(*m_window).contains(m_songs->path(QStringLiteral("Advent/Fremd.sng"))));
}

void SongFileDropTest::refreshKeepsOneRecordPerFileAndThePausedWriteBack() {
    auto& table = m_window->songCatalogue().songs();
    int hookCalls = 0;
    table.setBeforePostHook([&hookCalls](auto*, auto&) { ++hookCalls; });
    // A file twice in the table (as a stale drop could leave it) and twice in the list, once
    // spelled with "/" as a drop's URL gives it.
    m_window->songCatalogue().loadSongFile(toU16(m_first));
    // The load above may have called the hook; only calls made during the refresh are to count.
    hookCalls = 0;
    const QStringList problems = SongFileDrop::refreshRecords(
        m_window->songCatalogue(), {m_first, QDir::fromNativeSeparators(m_first), m_second});
    QVERIFY(problems.isEmpty());
    // The refresh may not trigger the hook for the records it writes, yet the hook must still be
    // set afterwards: it is suspended, not removed.
    QCOMPARE(hookCalls, 0);
    QVERIFY(table.hasBeforePostHook());
    // m_first was doubled in the table and in the list, and still ends up with one record.
    QCOMPARE(tableFiles(*m_window), (QStringList{m_first, m_second, m_easter}));
}

QTEST_MAIN(SongFileDropTest)
#include "song_file_drop_test.moc"
