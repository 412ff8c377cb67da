/*
 * Drives the song overview window through its own widgets and checks what a user would see: status
 * text, focused song, result code, captions and the settings written back. The tests declare
 * PluginSettings before the window and hand its address to windowContext, so the window is
 * destroyed first and can still write to it. Loading and modal calls block the test function, so
 * whatever must happen during them is planted beforehand, as a zero timer, an inspector for the
 * skipped-files box or a prepared message box answer. Checks on effects that may arrive later use
 * the QTRY macros, which handle events while they wait.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

#include "core/settings/plugin_settings.h"
#include "melovia_version.h"
#include "ui/fixtures/window_fixture.h"
#include "ui/grid/song_grid_view.h"
#include "ui/load/skipped_files_dialog.h"
#include "ui/load/wait_window.h"
#include "ui/message_box.h"
#include "ui/song_overview_window.h"

using melovia::settings::PluginSettings;
using melovia::ui::MessageBox;
using melovia::ui::SkippedFilesDialog;
using melovia::ui::SongOverviewWindow;
using melovia::ui::WaitWindow;
using namespace melovia::ui::testing;

namespace {

// The skipped-files box's lines as "path | reason".
QStringList listedRows(const SkippedFilesDialog& box) {
    // Rows keep the order shown in the box, which lets the sorting test compare by index. The
    // texts are copied out, so the list stays usable after the box is gone.
    QStringList rows;
    for (int i = 0; i < box.list()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = box.list()->topLevelItem(i);
        rows << item->text(0) + QStringLiteral(" | ") + item->text(1);
    }
    return rows;
}

} // namespace

// QTest runs the private slots in the order declared, apart from two kinds: init runs before each
// test function and each data row, and the slot ending in _data fills the table for its namesake.
// The class has no fields, so state that can pass from one test to the next sits in static hooks
// such as those of MessageBox.
class MeloviaFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void loadShowsCountAndFocusesFirstRow();
    void emptyFolderGivesZeroSongs();
    void skippedFilesAreNamedInOneErrorBox();
    void longSkippedListIsListedWholeAndSorted();
    void f5Reloads();
    void escapeClosesWithCancel();
    void enterStoresFocusedSongAndClosesWithOk();
    void enterOnEmptyGridDoesNothing();
    void showModalAnswersTheModalResult();
    void unresolvableSongFolderEndsWithCancel();
    void captionAndTextsFollowTheLanguage_data();
    void captionAndTextsFollowTheLanguage();
    void toolbarButtonsInOrder();
    void panesStartHidden();
    void columnsFollowTheSettings();
    void columnChooserFromTheToolbarKeepsTheSettings();
    void placementIsRecordedAndRestored();
    void cancelKeepsRowsReadSoFar();
};

// Takes and discards the last message text, so that a text compared later in a test comes from a
// box of that same test.
void MeloviaFormTest::init() {
    MessageBox::takeLastText();
}

void MeloviaFormTest::loadShowsCountAndFocusesFirstRow() {
    PluginSettings settings;
    SongOverviewWindow form(windowContext(fixtureSongs, &settings));
    // The QVERIFY around showLoaded matters: it leaves the test on failure, so the checks below
    // don't run against a window that never loaded.
    QVERIFY(showLoaded(form, fixtureSongs));
    QCOMPARE(form.statusText(), QStringLiteral("3 Songs"));
    // Sorted by title: "Amazing Grace" comes first.
    QCOMPARE(form.focusedFileName(),
             nativePath(fixtureSongs + QStringLiteral("/Amazing Grace.sng")));
    QCOMPARE(form.grid()->currentSourceRow() >= 0, true);
    // The wait window exists during a load and its pointer is null again afterwards. Tests that
    // look at it must therefore do so from a timer that fires while loading runs.
    QVERIFY(form.waitWindow() == nullptr);
}

void MeloviaFormTest::emptyFolderGivesZeroSongs() {
    QTemporaryDir empty;
    PluginSettings settings;
    SongOverviewWindow form(windowContext(fixtureSongs, &settings));
    // The context names the fixture folder but the load is given the empty one. A status of "3
    // Songs" here would mean that the folder passed in had been ignored.
    QVERIFY(showLoaded(form, empty.path()));
    QCOMPARE(form.statusText(), QStringLiteral("0 Songs"));
    // With no row to focus, the name is an empty string.
    QCOMPARE(form.focusedFileName(), QString());
}

void MeloviaFormTest::skippedFilesAreNamedInOneErrorBox() {
    PluginSettings settings;
    SongOverviewWindow form(windowContext(fixtureSongs, &settings));
    int boxes = 0;
    QStringList rows;
    // Set before the load, because the load is what brings up the box. The lambda writes to locals
    // by reference, so these must live until the box has been inspected.
    SkippedFilesDialog::setNextInspector([&](SkippedFilesDialog& box) {
        ++boxes;
        rows = listedRows(box);
    });
    QVERIFY(showLoaded(form, fixtureBroken));
    // The broken file is left out of the count: the folder yields one song in the grid and one row
    // in the box.
    QCOMPARE(form.statusText(), QStringLiteral("1 Songs"));
    // Waits with event handling, so the check also holds when the box opens after showLoaded has
    // returned.
    QTRY_COMPARE(boxes, 1);
    QCOMPARE(rows.size(), 1);
    // The path below the song folder, once, and the reason.
    QVERIFY2(rows[0].startsWith(QStringLiteral("broken.sng | ")), qPrintable(rows[0]));
    QVERIFY2(rows[0].contains(QStringLiteral("drei")), qPrintable(rows[0]));
    QCOMPARE(rows[0].count(QStringLiteral("broken.sng")), 1);
}

// Checks that a long list is neither cut short nor ordered as plain text. The 23 numbered files
// and the one in the subfolder must give 24 rows.
void MeloviaFormTest::longSkippedListIsListedWholeAndSorted() {
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("sub"));
    // Written from 22 down to 0, so the order of creation is the reverse of the expected order.
    // The LangCount that is not a number is what gets these files skipped; a header with just a
    // title loads, as the F5 test shows.
    for (int i = 22; i >= 0; --i)
        writeSongHeader(folder.filePath(QStringLiteral("bad%1.sng").arg(i)),
                        "#Title=Bad\r\n#LangCount=x\r\n");
    writeSongHeader(folder.filePath(QStringLiteral("sub/Bad.sng")), "#LangCount=x\r\n");
    PluginSettings settings;
    SongOverviewWindow form(windowContext(fixtureSongs, &settings));
    QStringList rows;
    SkippedFilesDialog::setNextInspector([&](SkippedFilesDialog& box) { rows = listedRows(box); });
    QVERIFY(showLoaded(form, folder.path()));
    QTRY_COMPARE(rows.size(), 24);
    QCOMPARE(rows[0].section(QStringLiteral(" | "), 0, 0), QStringLiteral("bad0.sng"));
    // Numbers in names compare by value. Plain text order would run bad0, bad1, bad10 and put
    // bad10 at index 2, whereas here bad2 stands there and bad22 comes at index 22.
    QCOMPARE(rows[2].section(QStringLiteral(" | "), 0, 0), QStringLiteral("bad2.sng"));
    QCOMPARE(rows[22].section(QStringLiteral(" | "), 0, 0), QStringLiteral("bad22.sng"));
    // The path is relative to the song folder and keeps the subfolder, with native separators. It
    // sorts by that whole path, so "sub" follows "bad22" although the bare file name is "Bad.sng".
    QCOMPARE(rows[23].section(QStringLiteral(" | "), 0, 0),
             QDir::toNativeSeparators(QStringLiteral("sub/Bad.sng")));
}

void MeloviaFormTest::f5Reloads() {
    QTemporaryDir folder;
    writeSongHeader(folder.filePath(QStringLiteral("a.sng")), "#Title=A\r\n");
    PluginSettings settings;
    SongOverviewWindow form(windowContext(fixtureSongs, &settings));
    QVERIFY(showLoaded(form, folder.path()));
    QCOMPARE(form.statusText(), QStringLiteral("1 Songs"));

    // Added after the first load, so the count can reach 2 only if F5 reads the folder again.
    writeSongHeader(folder.filePath(QStringLiteral("b.sng")), "#Title=B\r\n");
    QTest::keyClick(form.grid()->view(), Qt::Key_F5);
    QTRY_COMPARE(form.statusText(), QStringLiteral("2 Songs"));
    QVERIFY(form.isVisible());
    QCOMPARE(form.focusedFileName(), nativePath(folder.filePath(QStringLiteral("a.sng"))));
}

void MeloviaFormTest::escapeClosesWithCancel() {
    PluginSettings settings;
    SongOverviewWindow form(windowContext(fixtureSongs, &settings));
    QVERIFY(showLoaded(form, fixtureSongs));
    QTest::keyClick(form.grid()->view(), Qt::Key_Escape);
    QCOMPARE(form.result(), SongOverviewWindow::resultCancelled);
    QVERIFY(!form.isVisible());
    // A row was focused when Escape was pressed, yet nothing is stored: focus alone does not make
    // a selection.
    QCOMPARE(form.selectedFileName(), QString());
}

void MeloviaFormTest::enterStoresFocusedSongAndClosesWithOk() {
    PluginSettings settings;
    SongOverviewWindow form(windowContext(fixtureSongs, &settings));
    QVERIFY(showLoaded(form, fixtureSongs));
    // Moves off the first row, so the test can tell the focused song from a default pick. The
    // second title lies in the subfolder "Hymnen", which shows that subfolders are read and that
    // rows sort by title across folders.
    QTest::keyClick(form.grid()->view(), Qt::Key_Down);
    // Taken before Return is pressed, so the stored name is compared with the focus as it was
    // while the window was open.
    const QString focused = form.focusedFileName();
    QCOMPARE(focused, nativePath(fixtureSongs + QStringLiteral("/Hymnen/Be Thou My Vision.sng")));
    QTest::keyClick(form.grid()->view(), Qt::Key_Return);
    QCOMPARE(form.selectedFileName(), focused);
    QCOMPARE(form.result(), SongOverviewWindow::resultPicked);
    QVERIFY(!form.isVisible());
}

void MeloviaFormTest::enterOnEmptyGridDoesNothing() {
    QTemporaryDir empty;
    PluginSettings settings;
    SongOverviewWindow form(windowContext(fixtureSongs, &settings));
    QVERIFY(showLoaded(form, empty.path()));
    // The counter is compared with its value before the key press, since earlier tests may already
    // have shown boxes. An unchanged count proves that Enter raised no message.
    const int boxesBefore = MessageBox::shownCount();
    QTest::keyClick(form.grid()->view(), Qt::Key_Return);
    QVERIFY(form.isVisible());
    QCOMPARE(form.result(), SongOverviewWindow::resultNone);
    QCOMPARE(form.selectedFileName(), QString());
    QCOMPARE(MessageBox::shownCount(), boxesBefore);
}

void MeloviaFormTest::showModalAnswersTheModalResult() {
    PluginSettings settings;
    SongOverviewWindow form(windowContext(fixtureSongs, &settings));
    QString statusWhileOpen;
    // Queued before showModal, which blocks until the window closes; the timer then fires inside
    // the modal event loop and ends it by pressing Return.
    QTimer::singleShot(0, &form, [&] {
        // The status text is empty until the load is done. Pressing Return earlier would meet an
        // empty grid, where it does nothing and leaves the window open.
        QTRY_VERIFY(!form.statusText().isEmpty());
        statusWhileOpen = form.statusText();
        form.grid()->view()->setFocus();
        QTest::keyClick(form.grid()->view(), Qt::Key_Return);
    });
    QCOMPARE(form.showModal(), SongOverviewWindow::resultPicked);
    // No folder was set by this test: showModal takes it from the songBaseDir callback in the
    // context.
    QCOMPARE(form.songFolder(), fixtureSongs);
    QCOMPARE(statusWhileOpen, QStringLiteral("3 Songs"));
    QCOMPARE(form.selectedFileName(),
             nativePath(fixtureSongs + QStringLiteral("/Amazing Grace.sng")));
}

void MeloviaFormTest::unresolvableSongFolderEndsWithCancel() {
    PluginSettings settings;
    SongOverviewWindow::Context failing = windowContext(fixtureSongs, &settings);
    // Replaces the folder lookup with one that throws. The exception text has no full stop, while
    // the box shows "No song folder." with one added.
    failing.songBaseDir = []() -> QString { throw std::runtime_error("No song folder"); };
    SongOverviewWindow form(std::move(failing));
    // The answer has to be prepared before showModal, so that the message box raised inside it
    // gets its reply without a user.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QCOMPARE(form.showModal(), SongOverviewWindow::resultCancelled);
    QCOMPARE(MessageBox::takeLastText(), QStringLiteral("No song folder."));
    QVERIFY(!form.isVisible());
}

void MeloviaFormTest::captionAndTextsFollowTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("printButton");
    QTest::addColumn<QString>("waitCaption");
    QTest::addColumn<QString>("loadingMessage");
    // The version macro is a string literal joined to the caption by the compiler, so the expected
    // captions follow a version change by themselves.
    QTest::newRow("German") << "Deutsch"
                            << "Songübersicht V" MELOVIA_VERSION_TEXT << "Drucken"
                            << "Bitte warten!"
                            << "Lade Songs";
    QTest::newRow("English") << "English"
                             << "Melovia V" MELOVIA_VERSION_TEXT << "Print"
                             << "Please wait!"
                             << "Loading Songs";
    // Only the exact word gives German.
    QTest::newRow("small letters") << "deutsch"
                                   << "Melovia V" MELOVIA_VERSION_TEXT << "Print"
                                   << "Please wait!"
                                   << "Loading Songs";
    QTest::newRow("German in English") << "German"
                                       << "Melovia V" MELOVIA_VERSION_TEXT << "Print"
                                       << "Please wait!"
                                       << "Loading Songs";
}

void MeloviaFormTest::captionAndTextsFollowTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, caption);
    QFETCH(QString, printButton);
    QFETCH(QString, waitCaption);
    QFETCH(QString, loadingMessage);
    PluginSettings settings;
    SongOverviewWindow form(windowContext(fixtureSongs, &settings, language));
    // Title and button texts are checked before any load, so the constructor must already have
    // applied the language.
    QCOMPARE(form.windowTitle(), caption);
    auto* print = form.findChild<QAction*>(QStringLiteral("btnPrint"));
    QVERIFY(print != nullptr);
    QCOMPARE(print->text(), printButton);

    QString seenWaitCaption;
    QString seenWaitMessage;
    // The wait window handles events after the first song read.
    QTimer::singleShot(0, &form, [&] {
        // If there is no wait window when the timer fires, both strings stay empty and the
        // comparisons below fail.
        if (form.waitWindow() != nullptr) {
            seenWaitCaption = form.waitWindow()->windowTitle();
            seenWaitMessage = form.waitWindow()->messageText();
        }
    });
    // Calls the load directly instead of using showLoaded. loadSongs returns when loading is
    // finished, so the status can be compared at once, without waiting.
    form.setSongFolder(fixtureSongs);
    form.loadSongs();
    QCOMPARE(form.statusText(), QStringLiteral("3 Songs"));
    QCOMPARE(seenWaitCaption, waitCaption);
    // Only the beginning is compared, because the message goes on with a running count on its
    // second line.
    QVERIFY2(seenWaitMessage.startsWith(loadingMessage), qPrintable(seenWaitMessage));
}

void MeloviaFormTest::toolbarButtonsInOrder() {
    PluginSettings settings;
    SongOverviewWindow form(windowContext(fixtureSongs, &settings));
    auto* bar = form.findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar1"));
    QVERIFY(bar != nullptr);
    QStringList names;
    // Separators become "|" and actions without an object name are left out, so a new named action
    // among the first entries has to be added to the expected list.
    for (QAction* action : bar->actions()) {
        if (action->isSeparator())
            names << QStringLiteral("|");
        else if (!action->objectName().isEmpty())
            names << action->objectName();
    }
    const QStringList expected{QStringLiteral("btnPrint"),
                               QStringLiteral("btnExportToExcel"),
                               QStringLiteral("|"),
                               QStringLiteral("btnVisibleColumns"),
                               QStringLiteral("btnShowFolders"),
                               QStringLiteral("btnShowText"),
                               QStringLiteral("btnEdit"),
                               QStringLiteral("|"),
                               QStringLiteral("BtnAddToAblaufPlan"),
                               QStringLiteral("btnLoadSchedule")};
    // Compares the first ten entries, separators included; whatever follows them on the toolbar is
    // left open.
    QCOMPARE(names.mid(0, expected.size()), expected);
    auto* add = form.findChild<QAction*>(QStringLiteral("BtnAddToAblaufPlan"));
    QCOMPARE(add->text(), QStringLiteral("Add To Schedule"));
    QCOMPARE(add->toolTip(), QStringLiteral("Add to Collection"));
    QVERIFY(form.findChild<QAction*>(QStringLiteral("btnShowFolders"))->isCheckable());
    QVERIFY(!form.findChild<QAction*>(QStringLiteral("btnPrint"))->isCheckable());
}

void MeloviaFormTest::panesStartHidden() {
    PluginSettings settings;
    SongOverviewWindow form(windowContext(fixtureSongs, &settings));
    // The window has to be on screen for the checks below to mean anything, since a dock panel in
    // a hidden window is never visible.
    QVERIFY(showLoaded(form, fixtureSongs));
    auto* folders = form.findChild<QDockWidget*>(QStringLiteral("dxFolderDockPanel"));
    auto* preview = form.findChild<QDockWidget*>(QStringLiteral("dxSongtextDockPanel"));
    QVERIFY(folders != nullptr && preview != nullptr);
    QVERIFY(!folders->isVisible());
    QVERIFY(!preview->isVisible());
    QCOMPARE(folders->windowTitle(), QStringLiteral("Folders"));
    // The hidden preview follows the focus all the same: its caption names the focused song.
    QCOMPARE(preview->windowTitle(), form.focusedFileName());
}

void MeloviaFormTest::columnsFollowTheSettings() {
    const QString music = QStringLiteral("Musik");
    const QString title = QStringLiteral("Title");
    const QString title2 = QStringLiteral("TitleLang2");
    const QString publisher = QStringLiteral("SongQAPublisher");
    const QString index = QStringLiteral("AblaufplanIndex");
    PluginSettings settings; // hides "Titel #2", "Titel #3", "Titel #4"
    // Hidden columns are stored by caption, in the language shown, while the column order is
    // stored by field name. Here "musik" matches the German caption "Musik", and "Titel #2" from
    // the defaults hides the field TitleLang2.
    settings.hiddenColumns().strings().push_back(u"musik");
    settings.hiddenColumns().strings().push_back(u"Publisher");
    settings.columnOrder().strings() = {u"Musik", u"Title"};
    {
        SongOverviewWindow form(windowContext(fixtureSongs, &settings, QStringLiteral("Deutsch")));
        QVERIFY(form.grid()->isColumnHidden(title2));
        QVERIFY(form.grid()->isColumnHidden(music)); // captions compare ignoring case
        QVERIFY(!form.grid()->isColumnHidden(title));
        QVERIFY(form.grid()->isColumnHidden(publisher));
        QVERIFY(!form.grid()->isColumnHidden(index));
        QCOMPARE(form.grid()->columnOrder().mid(0, 2), (QStringList{music, title}));
    }
    // Destruction records the order of all columns by field name.
    const auto& order = settings.columnOrder().strings();
    // The list held two names before; the window's destructor has replaced it with all 28, keeping
    // the two given ones in front.
    QCOMPARE(order.size(), std::size_t{28});
    QVERIFY(order[0] == u"Musik");
    QVERIFY(order[1] == u"Title");
    {
        // In English the German captions of the defaults match no column.
        SongOverviewWindow form(windowContext(fixtureSongs, &settings, QStringLiteral("English")));
        QVERIFY(!form.grid()->isColumnHidden(title2));
        // "Publisher" is the caption in both languages, so this entry still matches after the
        // switch to English, unlike "Titel #2".
        QVERIFY(form.grid()->isColumnHidden(publisher));
    }
}

void MeloviaFormTest::columnChooserFromTheToolbarKeepsTheSettings() {
    PluginSettings settings;
    SongOverviewWindow form(windowContext(fixtureSongs, &settings));
    QVERIFY(showLoaded(form, fixtureSongs));
    auto* button = form.findChild<QToolButton*>(QStringLiteral("btnVisibleColumns"));
    QVERIFY(button != nullptr && button->isEnabled());
    QMenu* menu = form.grid()->columnMenu();
    QVERIFY(menu != nullptr);
    // Clicks at the place where the entry is drawn, which needs the menu to be laid out. The
    // callers therefore wait until the menu is visible.
    auto clickEntry = [menu](const QString& text) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no menu entry ") + text));
    };
    // Queued before the button is clicked, because that click may not return until the menu has
    // closed again.
    QTimer::singleShot(0, &form, [&] {
        QTRY_VERIFY(menu->isVisible());
        clickEntry(QStringLiteral("Music"));
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(form.grid()->isColumnHidden(QStringLiteral("Musik")));
    const auto& hidden = settings.hiddenColumns().strings();
    // The grid is asked by field name, "Musik", but the settings receive the caption of the
    // current language, "Music".
    QVERIFY(std::find(hidden.begin(), hidden.end(), u"Music") != hidden.end());

    QTimer::singleShot(0, &form, [&] {
        QTRY_VERIFY(menu->isVisible());
        // This entry stands for no column; it switches the print flag in the settings.
        clickEntry(QStringLiteral("Print selected columns only"));
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(settings.printVisibleColumns());
}

void MeloviaFormTest::placementIsRecordedAndRestored() {
    PluginSettings settings;
    {
        // The inner scope ends the window's life, and its destructor records the placement. The
        // window is never shown, so position and size come from move and resize alone.
        SongOverviewWindow form(windowContext(fixtureSongs, &settings));
        form.move(100, 50);
        form.resize(800, 600);
    }
    // One entry for the form, found under a fixed form name that the next window uses to restore
    // itself.
    QCOMPARE(settings.formStorage().count(), std::size_t{1});
    const auto& item = settings.formStorage().itemAt(0);
    QVERIFY(item.formName == u"TMeloviaForm");
    QCOMPARE(item.width, 800);
    QCOMPARE(item.height, 600);
    // The constructor restores the placement, so size and position can be read without showing the
    // window.
    SongOverviewWindow again(windowContext(fixtureSongs, &settings));
    QCOMPARE(again.size(), QSize(800, 600));
    QCOMPARE(again.pos(), QPoint(100, 50));

    // A window closed maximized opens maximized.
    settings.formStorage().itemAt(0).windowState = melovia::settings::WindowState::Maximized;
    // The state was set in the recorded entry by hand, and the constructor has to apply it as
    // well.
    SongOverviewWindow maximized(windowContext(fixtureSongs, &settings));
    QVERIFY(maximized.windowState().testFlag(Qt::WindowMaximized));
}

void MeloviaFormTest::cancelKeepsRowsReadSoFar() {
    QTemporaryDir folder;
    writeSongs(folder.path(), 50);
    PluginSettings settings;
    SongOverviewWindow form(windowContext(fixtureSongs, &settings));
    form.setSongFolder(folder.path());
    // Cancel is pressed once the wait window counts a song read ("Loading Songs\n1 Songs");
    // it also handles events while the first read is slow, when nothing would be kept.
    QTimer poll;
    // Polls the wait window's text. From "Loading Songs\n1 Songs" the second line is "1 Songs" and
    // its first word gives 1, so Cancel is pressed; a text without a count converts to 0 and the
    // poll goes on.
    QObject::connect(&poll, &QTimer::timeout, &form, [&form, &poll] {
        WaitWindow* wait = form.waitWindow();
        if (wait == nullptr ||
            wait->messageText().section(u'\n', 1).section(u' ', 0, 0).toInt() < 1)
            return;
        // Stopped before the click, so that events handled during the click cannot press Cancel a
        // second time.
        poll.stop();
        QTest::mouseClick(wait->cancelButton(), Qt::LeftButton);
    });
    // Must start before loadSongs, which blocks; with an interval of 0 the timer fires whenever
    // the load handles events.
    poll.start(0);
    form.loadSongs();
    const int rows = form.statusText().section(u' ', 0, 0).toInt();
    // The lower bound shows that rows already read are kept, the upper one that the load stopped
    // before all 50 songs were in.
    QVERIFY2(rows >= 1 && rows < 50, qPrintable(form.statusText()));
}

// Supplies main with an application object. The moc include below is needed because the Q_OBJECT
// class is declared in a source file, not in a header.
QTEST_MAIN(MeloviaFormTest)
#include "song_overview_window_test.moc"
