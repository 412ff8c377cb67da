/*
 * Drives the song window through bulk edits, renames, deletes and moves, and checks the results in
 * the files on disk. Each test writes a fresh folder of songs, opens a window on it and acts
 * through clicks, keys or a direct drop. Answers for dialogs and message boxes are set before the
 * action that opens them, and the texts they showed are taken afterwards. Undo is mostly checked
 * by comparing whole files with the original bytes, so a changed line ending or a lost byte order
 * mark would also fail.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "core/settings/plugin_settings.h"
#include "ui/bulk/bulk_edit_dialog.h"
#include "ui/bulk/bulk_edit_summary.h"
#include "ui/files/song_file_drop.h"
#include "ui/fixtures/window_fixture.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/message_box.h"
#include "ui/song_overview_window.h"
#include "ui/song_table_model.h"

using melovia::ui::BulkEditDialog;
using melovia::ui::BulkEditSummary;
using melovia::ui::MessageBox;
using melovia::ui::SongOverviewWindow;
using namespace melovia::ui::testing;

namespace {

// Sorted by title: Abend, Befiehl, Christ, Danket. Three carry the misspelt author, one of
// them with its copyright checked; "Danket" has it right already.
const QByteArray abend = "#Title=Abend\r\n#Author=Paul Gerhard\r\n#SongQA=c\r\n---\r\nDer Mond\r\n";
// Starts with a UTF-8 byte order mark and has a blank line between its verses, so restoring it
// byte for byte proves more than the plain songs do.
const QByteArray befiehl = "\xEF\xBB\xBF#Title=Befiehl\r\n#Author=Paul Gerhard\r\n---\r\n"
                           "Befiehl du deine Wege\r\n\r\nWeg hast du allerwegen\r\n";
// The author is spelt differently from the other two, and the CCLI line is there to show that
// fields not being edited are kept.
const QByteArray christ = "#Title=Christ\r\n#Author=P. Gerhard\r\n#CCLI=123\r\n---\r\nIst Gott\r\n";
// With the right author already, setting "Paul Gerhardt" here has to count as unchanged.
const QByteArray danket = "#Title=Danket\r\n#Author=Paul Gerhardt\r\n---\r\nNun danket\r\n";

class Catalogue : public SongFolder {
public:
    Catalogue()
        : SongFolder({{"Abend.sng", abend},
                      {"Befiehl.sng", befiehl},
                      {"Christ.sng", christ},
                      {"Danket.sng", danket}}) {}
};

class Window : public LoadedWindow {
public:
    using LoadedWindow::LoadedWindow;

    // Edit mode on, then the "Author" cells of the given songs clicked with Ctrl held.
    void selectAuthors(const QStringList& files) {
        // The cells can be edited, and the selection used for a bulk edit, only once edit mode is
        // on, so this comes before the clicks.
        click("btnEdit");
        // The plain click starts a new selection and the Ctrl clicks add to it; `files` must not
        // be empty.
        clickCell(cell(files.first(), "Author"));
        for (qsizetype i = 1; i < files.size(); ++i)
            clickCell(cell(files[i], "Author"), Qt::ControlModifier);
    }
};

// Saves a picture of a widget when the variable names a file for it (screenshots by hand).
void saveScreenshot(QWidget* widget, const char* variable) {
    const QString file = qEnvironmentVariable(variable);
    if (!file.isEmpty())
        widget->grab().save(file);
}

} // namespace

class BulkEditTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test, so the one test that turns recording off to show the real summary
    // does not affect those after it.
    void init() { BulkEditSummary::setRecordOnly(true); }

    // Follows one bulk edit through write, undo, redo and a second undo after a song was changed
    // from outside, so each stage depends on the files the stage before it left.
    void setsTheAuthorOfThreeSongsAndUndoRestoresTheirBytes() {
        Catalogue songs;
        Window window(songs);
        const QStringList three{songs.path("Abend.sng"), songs.path("Befiehl.sng"),
                                songs.path("Christ.sng")};
        window.selectAuthors(three);
        QVERIFY(window.action("btnSetForSelection")->isEnabled());

        // Has to be set before the click, as the click is what opens the dialog.
        BulkEditDialog::setNextAnswer(QStringLiteral("Author"), QStringLiteral("Paul Gerhardt"));
        window.click("btnSetForSelection");
        const QString summary = BulkEditSummary::takeLastText();
        // Three songs were selected and none had the new author yet, so all three count as
        // written; "Danket" was not selected and is not counted.
        QVERIFY2(summary.startsWith(QStringLiteral("Written: 3, unchanged: 0, refused: 0")),
                 qPrintable(summary));

        for (const QString& file : three)
            QVERIFY2(readFile(file).contains("#Author=Paul Gerhardt\r\n"), qPrintable(file));
        // The lyrics stay; a changed author clears the copyright check.
        QVERIFY(readFile(songs.path("Befiehl.sng")).contains("Weg hast du allerwegen"));
        QVERIFY(!readFile(songs.path("Abend.sng")).contains("#SongQA=c"));
        QVERIFY(readFile(songs.path("Christ.sng")).contains("#CCLI=123"));
        // The grid's record has to follow the file, without the folder being loaded again by the
        // test.
        QCOMPARE(window.form.songModel()
                     ->record(window.form.songModel()->rowOf(songs.path("Christ.sng")))
                     .text(melovia::catalogue::SongColumn::Author),
                 u"Paul Gerhardt");

        // One Ctrl+Z takes back all three songs, since a bulk edit is a single undo step.
        QTest::keyClick(window.view(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(readFile(songs.path("Abend.sng")), abend);
        QCOMPARE(readFile(songs.path("Befiehl.sng")), befiehl);
        QCOMPARE(readFile(songs.path("Christ.sng")), christ);
        // Never selected, so neither the edit nor its undo may have touched it.
        QCOMPARE(readFile(songs.path("Danket.sng")), danket);

        // Redo writes the bulk edit again, as one step.
        QTest::keyClick(window.view(), Qt::Key_Y, Qt::ControlModifier);
        for (const QString& file : three)
            QVERIFY(readFile(file).contains("#Author=Paul Gerhardt\r\n"));

        // Another program changes one song; undo leaves that one alone and names it.
        const QByteArray theirs = "#Title=Christ\r\n#Author=Someone Else\r\n---\r\nIst Gott\r\n";
        // The file now differs from what the redo wrote, which is how undo can tell that it is no
        // longer its own to restore.
        writeFile(songs.path("Christ.sng"), theirs);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::keyClick(window.view(), Qt::Key_Z, Qt::ControlModifier);
        const QString message = MessageBox::takeLastText();
        QVERIFY2(message.contains(QStringLiteral("Christ.sng")), qPrintable(message));
        // The outside change stays, while the other two songs of the same step still go back.
        QCOMPARE(readFile(songs.path("Christ.sng")), theirs);
        QCOMPARE(readFile(songs.path("Abend.sng")), abend);
        QCOMPARE(readFile(songs.path("Befiehl.sng")), befiehl);
    }

    // Makes two edits on one selection: the first is refused for both songs, the second is written
    // for one and finds the other unchanged.
    void summaryListsUnchangedAndRefusedSongsInTheWindowsLanguage() {
        Catalogue songs;
        Window window(songs, QStringLiteral("Deutsch"));
        QCOMPARE(window.action("btnSetForSelection")->text(),
                 QStringLiteral("Für Auswahl setzen…"));
        window.selectAuthors({songs.path("Abend.sng"), songs.path("Danket.sng")});
        // A key longer than the column holds would be cut: every song refuses it.
        BulkEditDialog::setNextAnswer(QStringLiteral("Key"), QString(21, u'C'));
        window.click("btnSetForSelection");
        QString summary = BulkEditSummary::takeLastText();
        QVERIFY2(summary.contains(QStringLiteral("abgelehnt: 2")), qPrintable(summary));
        // A refused edit must leave the file's bytes alone.
        QCOMPARE(readFile(songs.path("Abend.sng")), abend);

        BulkEditDialog::setNextAnswer(QStringLiteral("Author"), QStringLiteral("Paul Gerhardt"));
        window.click("btnSetForSelection");
        summary = BulkEditSummary::takeLastText();
        // "Danket" already has this author, so it is listed as unchanged and only "Abend" is
        // written, which gives the count of 1 below.
        QVERIFY2(summary.contains(QStringLiteral("Danket (Danket.sng)")), qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("Geschrieben: 1")), qPrintable(summary));
        QCOMPARE(readFile(songs.path("Danket.sng")), danket);
    }

    // The grid was loaded before the outside change, so its record of "Christ" is out of date when
    // the edit runs. Of the two selected songs one is written and one refused.
    void aSongChangedOutsideSinceTheGridShowedItIsRefused() {
        Catalogue songs;
        Window window(songs);
        window.selectAuthors({songs.path("Abend.sng"), songs.path("Christ.sng")});
        const QByteArray theirs = "#Title=Christ\r\n#Author=Else\r\n---\r\nIst Gott\r\n";
        writeFile(songs.path("Christ.sng"), theirs);
        // The column set here differs from the one whose cells are selected: the selection picks
        // the songs, the dialog picks the column.
        BulkEditDialog::setNextAnswer(QStringLiteral("CCLI"), QStringLiteral("777"));
        window.click("btnSetForSelection");
        const QString summary = BulkEditSummary::takeLastText();
        QVERIFY2(summary.contains(QStringLiteral("Written: 1, unchanged: 0, refused: 1")),
                 qPrintable(summary));
        // Writing from the outdated record would have lost the other program's author.
        QCOMPARE(readFile(songs.path("Christ.sng")), theirs);
        QVERIFY(readFile(songs.path("Abend.sng")).contains("#CCLI=777"));
    }

    // Typing into one cell while several songs are selected asks whether the value is meant for
    // them all; Yes turns the single edit into a bulk edit.
    void aCellTypedWithSeveralSongsSelectedOffersThemAll() {
        Catalogue songs;
        Window window(songs);
        window.selectAuthors({songs.path("Abend.sng"), songs.path("Befiehl.sng")});
        const QModelIndex typed = window.cell(songs.path("Befiehl.sng"), "Author");
        // NoUpdate moves the current cell without changing the selection; otherwise only one song
        // would stay selected and the question would not fit.
        window.view()->selectionModel()->setCurrentIndex(typed, QItemSelectionModel::NoUpdate);
        QTest::keyClick(window.view(), Qt::Key_F2);
        // F2 gives the focus to the cell's editor, so the focus widget is the line edit to type
        // into.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor != nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Paul Gerhardt"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        // Noted before Return, so the wait below can tell the new box from those shown earlier in
        // the run.
        const int boxes = MessageBox::shownCount();
        QTest::keyClick(editor, Qt::Key_Return);
        // Waits rather than checking once, since the question may come up only after the key press
        // has been handled.
        QTRY_COMPARE(MessageBox::shownCount(), boxes + 1);
        QVERIFY(MessageBox::takeLastText().contains(QStringLiteral("Apply to all 2")));
        // The write may follow the box with a delay, so this check waits for it.
        QTRY_VERIFY(readFile(songs.path("Abend.sng")).contains("#Author=Paul Gerhardt\r\n"));
        QVERIFY(readFile(songs.path("Befiehl.sng")).contains("#Author=Paul Gerhardt\r\n"));
        QVERIFY(BulkEditSummary::takeLastText().startsWith(QStringLiteral("Written: 2")));

        // Both songs go back in one step.
        QTest::keyClick(window.view(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(readFile(songs.path("Abend.sng")), abend);
        QCOMPARE(readFile(songs.path("Befiehl.sng")), befiehl);
    }

    // Renames a file by editing its name cell, then takes that back and repeats it from the
    // keyboard.
    void renameAndSingleEditAreUndoneOneAfterTheOther() {
        Catalogue songs;
        Window window(songs);
        window.click("btnEdit");
        const QModelIndex name = window.cell(songs.path("Danket.sng"), "FileName");
        window.view()->setCurrentIndex(name);
        QTest::keyClick(window.view(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor != nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Nun danket.sng"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The view has the focus again once the editor is closed; a key sent earlier could still
        // go to the editor.
        QTRY_VERIFY(window.view()->hasFocus());
        QTest::keyClick(window.view(), Qt::Key_Up); // posts the row
        QTRY_VERIFY(QFile::exists(songs.path("Nun danket.sng")));

        QTest::keyClick(window.view(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!QFile::exists(songs.path("Nun danket.sng")));
        // The song is back under its old name with its content untouched.
        QCOMPARE(readFile(songs.path("Danket.sng")), danket);
        // The model has to find the old path again too, as rowOf() gives a negative row for a file
        // it does not list.
        QVERIFY(window.form.songModel()->rowOf(songs.path("Danket.sng")) >= 0);
        QTest::keyClick(window.view(), Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(QFile::exists(songs.path("Nun danket.sng")));
    }

    void aDeleteIsUndoneFromTheRecycleBin() {
        // A trash of the test's own; Windows' recycle bin is not steered this way.
        QTemporaryDir home;
#ifndef Q_OS_WIN
        // Set before the window exists and before anything is deleted, so the deleted song lands
        // in the temporary folder and not in the user's trash.
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
#endif
        Catalogue songs;
        Window window(songs);
        // Makes "Abend" the current song by its row in the song model, which need not be its row
        // in the sorted grid.
        window.form.grid()->setCurrentSourceRow(
            window.form.songModel()->rowOf(songs.path("Abend.sng")));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        QTest::keyClick(window.view(), Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(!QFile::exists(songs.path("Abend.sng")));

        QTest::keyClick(window.view(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(readFile(songs.path("Abend.sng")), abend);
        // Undo has to bring back the row as well as the file.
        QVERIFY(window.form.songModel()->rowOf(songs.path("Abend.sng")) >= 0);
#ifndef Q_OS_WIN
        // The folder goes away with `home` at the end of this test, so later tests must not be
        // left pointing at it.
        qunsetenv("XDG_DATA_HOME");
#endif
    }

    void theGridsMenuOffersItInEditMode() {
        Catalogue songs;
        Window window(songs);
        window.selectAuthors({songs.path("Abend.sng"), songs.path("Befiehl.sng")});
        // The position is in viewport coordinates, and the event below needs it both that way and
        // as a global one.
        const QPoint at =
            window.view()->visualRect(window.cell(songs.path("Abend.sng"), "Author")).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at,
                                window.view()->viewport()->mapToGlobal(at));
        // Sent straight to the viewport, because QTest's mouse clicks do not produce a context
        // menu event by themselves.
        QApplication::sendEvent(window.view()->viewport(), &event);
        auto* menu = window.form.findChild<QMenu*>(QStringLiteral("BulkEditMenu"));
        QVERIFY(menu != nullptr);
        // The menu may open with a delay, so its visibility is waited for before its actions are
        // checked.
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(menu->actions().contains(window.action("btnSetForSelection")));
        QVERIFY(menu->actions().contains(window.action("actUndo")));
        QVERIFY(window.action("btnSetForSelection")->isEnabled());
        // Closed by hand, as an open popup would take the input meant for what follows.
        menu->close();
    }

    // Moves a song into a subfolder through the drop handler, then checks that undo restores both
    // the file and the model.
    void aMoveByDropIsUndone() {
        Catalogue songs;
        Window window(songs);
        // Created after the window has loaded, so at that time the model held the four songs at
        // the top and nothing below them.
        QVERIFY(QDir(songs.folder()).mkdir(QStringLiteral("Abend")));
        const QString moved = songs.path(QStringLiteral("Abend/Abend.sng"));
        auto* drop = window.form.findChild<melovia::ui::SongFileDrop*>();
        QVERIFY(drop != nullptr);
        // Calls the handler directly, so no mouse drag has to be played.
        drop->dropFiles({songs.path("Abend.sng")}, songs.path("Abend"), Qt::MoveAction);
        QVERIFY(QFile::exists(moved));

        QTest::keyClick(window.view(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(readFile(songs.path("Abend.sng")), abend);
        QVERIFY(!QFile::exists(moved));
        QVERIFY(window.form.songModel()->rowOf(songs.path("Abend.sng")) >= 0);
        // The row has to return to the old path and not stay behind as a second entry; -1 means
        // that the path is not listed.
        QCOMPARE(window.form.songModel()->rowOf(moved), -1);
    }

    // The dialog and the summary as a person sees them, for screenshots by hand:
    // MELOVIA_BULK_WINDOW_SCREENSHOT, MELOVIA_BULK_DIALOG_SCREENSHOT and
    // MELOVIA_BULK_SUMMARY_SCREENSHOT name the pictures of the window, dialog and summary.
    void dialogAndSummaryAsShown() {
        // The real summary has to open here, as the test looks for it as a window.
        BulkEditSummary::setRecordOnly(false);
        Catalogue songs;
        Window window(songs, QStringLiteral("Deutsch"));
        window.selectAuthors(
            {songs.path("Abend.sng"), songs.path("Christ.sng"), songs.path("Danket.sng")});
        saveScreenshot(&window.form, "MELOVIA_BULK_WINDOW_SCREENSHOT");
        bool dialogSeen = false;
        bool summarySeen = false;
        // The click further down blocks while the dialog and then the summary are open, so both
        // are handled from timers that fire in their event loops.
        QTimer::singleShot(200, [&] {
            auto* dialog = qobject_cast<BulkEditDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            dialog->findChild<QLineEdit*>(QStringLiteral("edBulkValue"))
                ->setText(QStringLiteral("Paul Gerhardt"));
            saveScreenshot(dialog, "MELOVIA_BULK_DIALOG_SCREENSHOT");
            dialogSeen = true;
            // Started before OK is pressed, since the summary opens as a result of that press and
            // then needs something to close it.
            QTimer::singleShot(300, [&] {
                QWidget* summary = QApplication::activeModalWidget();
                QVERIFY(summary != nullptr);
                QCOMPARE(summary->objectName(), QStringLiteral("BulkEditSummary"));
                saveScreenshot(summary, "MELOVIA_BULK_SUMMARY_SCREENSHOT");
                summarySeen = true;
                summary->close();
            });
            // Comes last in this callback, once the value is filled in and the next timer is
            // running.
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        window.click("btnSetForSelection");
        // A failed check inside a timer callback leaves only that callback, so these flags show
        // that both ran through to where they are set.
        QVERIFY(dialogSeen);
        QVERIFY(summarySeen);
        // The value was typed into the real dialog here, so this also covers the way from its
        // field to the file.
        QVERIFY(readFile(songs.path("Christ.sng")).contains("#Author=Paul Gerhardt\r\n"));
    }
};

QTEST_MAIN(BulkEditTest)
#include "bulk_edit_test.moc"
