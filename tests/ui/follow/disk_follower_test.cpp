// The overview follows its song folder: what another program writes, renames or deletes
// shows in the grid without F5, with the focused song kept.

#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

#include "core/settings/plugin_settings.h"
#include "ui/fixtures/window_fixture.h"
#include "ui/grid/song_grid_view.h"
#include "ui/message_box.h"
#include "ui/song_overview_window.h"
#include "ui/song_table_model.h"

using melovia::settings::PluginSettings;
using melovia::ui::MessageBox;
using melovia::ui::SongOverviewWindow;
using namespace melovia::ui::testing;

namespace {

// Reads the rows through the view's own model, so the titles come in the order the grid displays
// them. That order is what the sort check below compares. Column 0 has to be the title column for
// this to work.
QStringList titlesShown(SongOverviewWindow& window) {
    QStringList titles;
    QAbstractItemModel* model = window.grid()->view()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        titles << model->index(row, 0).data().toString();
    return titles;
}

// The grid reports its focus as a row of the song model, so the lookup goes to that model and not
// to the view's, whose rows follow the sort order.
QString focusedTitle(SongOverviewWindow& window) {
    const int row = window.grid()->currentSourceRow();
    return window.songModel()
        ->index(row, static_cast<int>(melovia::catalogue::SongColumn::Title))
        .data()
        .toString();
}

} // namespace

class DiskFollowerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void outsideChangesShowWithoutReload();
    void theFocusedSongStaysFocused();
    void anUnreadableNewSongIsNamedInTheStatusBar();
    void thePreviewShowsTheNewTextUnlessTheUserIsTyping();

private:
    // Kept out of the slots, since Qt Test would run a private slot as a test of its own.
    void open();
    // A song's path as the window spells it.
    QString songPath(const QString& name) const { return nativePath(m_folder->filePath(name)); }

    // Members are destroyed in reverse order, so the window goes before the settings it points to
    // and before its folder.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<PluginSettings> m_settings;
    std::unique_ptr<SongOverviewWindow> m_window;
};

void DiskFollowerTest::init() {
    // Qt Test calls this before each test function. The previous test's window must go first,
    // while the settings and folder it uses still exist.
    m_window.reset();
    m_folder = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<PluginSettings>();
    writeTitledSong(songPath(QStringLiteral("Amazing Grace.sng")), QStringLiteral("Amazing Grace"));
    writeTitledSong(songPath(QStringLiteral("Advent/Macht hoch.sng")),
                    QStringLiteral("Macht hoch die Tuer"));
}

void DiskFollowerTest::open() {
    const QString folder = nativePath(m_folder->path());
    m_window = std::make_unique<SongOverviewWindow>(windowContext(folder, m_settings.get()));
    QVERIFY(showLoaded(*m_window, folder));
    // Later counts build on these two songs, so the first load must be complete before a test
    // changes the folder.
    QTRY_COMPARE(m_window->statusText(), QStringLiteral("2 Songs"));
}

void DiskFollowerTest::outsideChangesShowWithoutReload() {
    open();
    writeTitledSong(songPath(QStringLiteral("Neu/Zion.sng")), QStringLiteral("Zion"));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->statusText(), QStringLiteral("3 Songs"), 5000);
    writeTitledSong(songPath(QStringLiteral("Amazing Grace.sng")),
                    QStringLiteral("Wondrous Grace"));
    // A new title leaves the count at 3, so the status text cannot signal this change and the
    // titles are polled instead.
    QTRY_VERIFY_WITH_TIMEOUT(titlesShown(*m_window).contains(QStringLiteral("Wondrous Grace")),
                             5000);
    // Sorted by title as before: the changed song moved to the end.
    QCOMPARE(titlesShown(*m_window),
             (QStringList{QStringLiteral("Macht hoch die Tuer"), QStringLiteral("Wondrous Grace"),
                          QStringLiteral("Zion")}));
    // Renaming the folder changes the song's path but neither its title nor the count. Only a
    // lookup by the new path shows that the change was noticed.
    QDir(m_folder->path()).rename(QStringLiteral("Advent"), QStringLiteral("Weihnachten"));
    QTRY_VERIFY_WITH_TIMEOUT(
        m_window->songModel()->rowOf(songPath(QStringLiteral("Weihnachten/Macht hoch.sng"))) >= 0,
        5000);
    QFile::remove(songPath(QStringLiteral("Neu/Zion.sng")));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->statusText(), QStringLiteral("2 Songs"), 5000);
}

void DiskFollowerTest::theFocusedSongStaysFocused() {
    open();
    const int zion = m_window->songModel()->rowOf(songPath(QStringLiteral("Amazing Grace.sng")));
    m_window->grid()->setCurrentSourceRow(zion);
    // "A0" to "A19" sort before "Amazing Grace", so the focused song is pushed down the grid. The
    // final check therefore compares its title, not a row number.
    for (int i = 0; i < 20; ++i)
        writeTitledSong(songPath(QStringLiteral("Burst/A%1.sng").arg(i)),
                        QStringLiteral("A%1").arg(i));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->statusText(), QStringLiteral("22 Songs"), 5000);
    QCOMPARE(focusedTitle(*m_window), QStringLiteral("Amazing Grace"));
}

void DiskFollowerTest::anUnreadableNewSongIsNamedInTheStatusBar() {
    open();
    // The language count is not a number, which makes the song unreadable. The temporary stream
    // closes at the end of the statement, so the file is complete before the wait begins.
    std::ofstream(songPath(QStringLiteral("Bad.sng")).toStdString(), std::ios::binary)
        << "#LangCount=three\r\n---\r\n";
    QTRY_VERIFY_WITH_TIMEOUT(
        m_window->statusBar()->currentMessage().contains(QStringLiteral("Bad.sng")), 5000);
    // The unreadable file is named but not counted: the total stays at 2.
    QCOMPARE(m_window->statusText(), QStringLiteral("2 Songs"));
}

void DiskFollowerTest::thePreviewShowsTheNewTextUnlessTheUserIsTyping() {
    open();
    const QString song = songPath(QStringLiteral("Amazing Grace.sng"));
    m_window->grid()->setCurrentSourceRow(m_window->songModel()->rowOf(song));
    // The preview is read-only until edit mode is on, and the typing below needs it writable.
    for (const char* button : {"btnShowText", "btnEdit"})
        m_window->findChild<QAction*>(QString::fromLatin1(button))->trigger();
    auto* memo = m_window->findChild<QPlainTextEdit*>(QStringLiteral("SongMemo"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("Text\n"));
    // The title stays the same, so only the lyrics differ. The file's CR LF appears as a single
    // "\n" in the preview.
    std::ofstream(song.toStdString(), std::ios::binary) << "#Title=Amazing Grace\r\n---\r\nNeu\r\n";
    QTRY_COMPARE_WITH_TIMEOUT(memo->toPlainText(), QStringLiteral("Neu\n"), 5000);

    // What the user types stays, and the post asks about the outside change.
    memo->setFocus();
    QTest::keyClicks(memo, "Getippt ");
    // Puts the lyrics "Text" back on disk, so the file now differs from both the loaded "Neu" and
    // the typed text.
    writeTitledSong(song, QStringLiteral("Amazing Grace"));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->songModel()->rowOf(song) >= 0, 5000);
    // The expected result is that nothing changes, which cannot be polled for. The fixed wait
    // gives the follower time to replace the text if it were going to.
    QTest::qWait(600);
    QCOMPARE(memo->toPlainText(), QStringLiteral("Getippt Neu\n"));
    // Must be set before the focus moves, because leaving the row posts the edit and brings up the
    // question. No means reload, not overwrite.
    MessageBox::setNextAnswer(QMessageBox::No);
    m_window->grid()->setCurrentSourceRow(
        m_window->songModel()->rowOf(songPath(QStringLiteral("Advent/Macht hoch.sng"))));
    QCOMPARE(MessageBox::takeLastText(),
             QStringLiteral("The file was changed by another program in the meantime"));
}

QTEST_MAIN(DiskFollowerTest)
#include "disk_follower_test.moc"
