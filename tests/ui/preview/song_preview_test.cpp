#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>

#include <functional>

#include "core/catalogue/song_catalogue.h"
#include "core/settings/plugin_settings.h"
#include "melovia_version.h"
#include "platform/file_replace_system.h"
#include "ui/fixtures/window_fixture.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/message_box.h"
#include "ui/song_overview_window.h"
#include "ui/song_table_model.h"

using melovia::settings::PluginSettings;
using melovia::ui::MessageBox;
using melovia::ui::SongOverviewWindow;
using namespace melovia::ui::testing;

namespace {

// The songs below are created without this mark, while a file stored by the window starts with it.
// The tests use that to tell a rewritten file from an untouched one.
const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF");

// Sorted by title: Alpha, Beta, Gamma.
const QByteArray alpha = "#Title=Alpha\r\n#Author=Anna\r\n#Key=D\r\n#Chords=x\r\n#SongQA=tc\r\n"
                         "#LangCount=2\r\n---\r\nErste Zeile\r\nFirst line\r\n\r\nZweite Zeile\r\n"
                         "Second line\r\n---\r\nRefrain\r\n";
// One language, so the preview's language box shows "1 Language" for this song.
const QByteArray beta = "#Title=Beta\r\n#LangCount=1\r\n---\r\nNur eine Sprache\r\n";
// Has no LangCount line on purpose: the language box then has no current entry (index -1).
const QByteArray gamma = "#Title=Gamma\r\n---\r\nLetzte\r\n";

// The three songs as files on disk. Tests declare it before the Window, so it is destroyed after
// the window that works on its files.
class Catalogue : public SongFolder {
public:
    Catalogue() : SongFolder({{"Alpha.sng", alpha}, {"Beta.sng", beta}, {"Gamma.sng", gamma}}) {}
};

// The window on the catalogue, loaded, with the grid's focus on the first song.
class Window : public LoadedWindow {
public:
    using LoadedWindow::LoadedWindow;

    QPlainTextEdit* memo() { return form.findChild<QPlainTextEdit*>(QStringLiteral("SongMemo")); }
    QComboBox* langCount() { return form.findChild<QComboBox*>(QStringLiteral("DBLangCount")); }
    QDockWidget* pane() {
        return form.findChild<QDockWidget*>(QStringLiteral("dxSongtextDockPanel"));
    }

    // Types a value into a grid cell as a user does: to the cell, F2, select all, type, Enter.
    // (A click on a selected cell opens its editor only after the double-click time.)
    void typeIntoCell(const QString& file, const char* field, const QString& text) {
        // The row is brought into view and made current first, because F2 opens the editor of the
        // current cell.
        view()->scrollTo(cell(file, field));
        view()->setCurrentIndex(cell(file, field));
        QTest::keyClick(view(), Qt::Key_F2);
        // The open cell editor is found through the keyboard focus, so F2 must have moved the
        // focus into a line edit by now.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor != nullptr);
        // With the old text selected, the first typed character replaces it; otherwise the new
        // text would be added to the old.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Waits until the editor has closed and given the focus back, so that the caller's next
        // key meets a grid that is no longer editing a cell.
        QTRY_VERIFY(view()->hasFocus());
    }

    // Moves the focus to another row with the arrow keys: the row left is posted.
    void moveDown() {
        QTest::keyClick(view(), Qt::Key_Down);
        // Lets work queued by the key press run before the test looks at the window or the files.
        QCoreApplication::processEvents();
    }

    QString focusedCaption() { return pane()->windowTitle(); }

    // The files of the rows the grid highlights.
    QStringList highlightedFiles() {
        // selectedIndexes() gives one index for each selected cell, so a highlighted row turns up
        // once per column. The contains() check reduces that to one entry per file, in the order
        // first met.
        QStringList files;
        for (const QModelIndex& index : view()->selectionModel()->selectedIndexes()) {
            // The selection speaks of grid positions, which change with sorting; the file name is
            // looked up by the row of the underlying song model.
            const int row = form.grid()->gridModel()->sourceRow(index);
            const QString file = form.songModel()->absoluteFileName(row);
            if (!files.contains(file))
                files.append(file);
        }
        return files;
    }

    // Clicks into the preview and types at the end of its text.
    void typeAtEndOfLyrics(const QString& text) {
        // The click gives the preview the focus as a user would and puts the cursor near the top
        // left. Ctrl+End then moves it behind the last character, so the typed text is appended
        // and does not split the first line.
        QTest::mouseClick(memo()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(memo(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(memo(), text);
    }
};

// What the preview shows for Alpha: everything after the first "---" line, with CRLF turned into
// plain line feeds. The second "---" is part of the lyrics and stays.
const QString alphaLyrics =
    QStringLiteral("Erste Zeile\nFirst line\n\nZweite Zeile\nSecond line\n---\nRefrain\n");
const QString betaLyrics = QStringLiteral("Nur eine Sprache\n");
const QString gammaLyrics = QStringLiteral("Letzte\n");

// The paths that move the focus or refuse a post, for the table below.
enum class EditPath {
    // Another program changed the file; the answer is No, which keeps its text.
    ConflictReload,
    // The same conflict answered with Yes: the user's text replaces the other program's.
    ConflictOverwrite,
    // The same conflict answered with Cancel: nothing is written and the row stays in editing.
    ConflictNeither,
    // The file's write permission is taken away before the row is left.
    ReadOnlyRefusal,
    // The edited song is given the file name of another song in the folder.
    RenameCollision,
    // The focused song's file is deleted on disk and its row disappears from the model.
    RemovedByFollower
};

// Reads the colour from the block's layout, which is where a syntax highlighter puts its formats;
// the character formats of the document itself do not show them. A line without formats gives an
// invalid QColor, which equals none of the expected colours. Only the first format range is looked
// at, so a line is judged by how it starts.
QColor colourOfLine(QPlainTextEdit* memo, int line) {
    const QTextBlock block = memo->document()->findBlockByNumber(line);
    const auto formats = block.layout()->formats();
    return formats.isEmpty() ? QColor() : formats.first().format.foreground().color();
}

// Reads the same first format range as colourOfLine; a line without formats counts as not bold.
bool boldLine(QPlainTextEdit* memo, int line) {
    const auto formats = memo->document()->findBlockByNumber(line).layout()->formats();
    return !formats.isEmpty() && formats.first().format.fontWeight() == QFont::Bold;
}

} // namespace

// Lets the enum travel through QTest::addColumn and QFETCH. The macro specialises a Qt template,
// so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(EditPath)

class SongPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
#ifdef Q_OS_WIN
        // Songs are stamped and written as in the plug-in: the portable file times of MinGW
        // know only the second, too coarse to tell a quick outside write from none.
        melovia::platform::installFileReplaceSystem();
#endif
    }

    // Runs before each test function and again before each data row. Taking the last text drops
    // what an earlier test left behind, and the stored count lets a test say how many boxes it
    // caused itself.
    void init() {
        MessageBox::takeLastText();
        m_boxes = MessageBox::shownCount();
    }

    void previewFollowsTheFocus() {
        Catalogue songs;
        Window window(songs);
        QCOMPARE(window.memo()->toPlainText(),
                 QStringLiteral("Erste Zeile\nFirst line\n\nZweite Zeile\nSecond line\n---\n"
                                "Refrain\n"));
        QCOMPARE(window.focusedCaption(), songs.path("Alpha.sng"));
        QCOMPARE(window.langCount()->currentText(), QStringLiteral("2 Languages"));
        // Until "btnEdit" is clicked, the lyrics and the language count can be looked at but not
        // changed.
        QVERIFY(window.memo()->isReadOnly());
        QVERIFY(!window.langCount()->isEnabled());
        window.moveDown();
        QCOMPARE(window.focusedCaption(), songs.path("Beta.sng"));
        QCOMPARE(window.memo()->toPlainText(), QStringLiteral("Nur eine Sprache\n"));
        QCOMPARE(window.langCount()->currentText(), QStringLiteral("1 Language"));
        window.moveDown();
        // Gamma has no LangCount, so the box must drop Beta's "1 Language" and not leave it
        // standing.
        QCOMPARE(window.langCount()->currentIndex(), -1);
    }

    // The button and the pane are two views of one state: clicking the button opens the pane, and
    // closing the pane by its own close box must release the button.
    void showTextButtonAndCloseBoxInStep() {
        Catalogue songs;
        Window window(songs);
        QAction* show = window.action("btnShowText");
        QVERIFY(show->isEnabled() && !show->isChecked() && !window.pane()->isVisible());
        window.click("btnShowText");
        QVERIFY(show->isChecked());
        // Polls, because the pane need not be visible at the moment the click returns.
        QTRY_VERIFY(window.pane()->isVisible());
        window.pane()->close(); // the pane's close box
        QVERIFY(!window.pane()->isVisible());
        QVERIFY(!show->isChecked());
    }

    void twoLanguagesAreColouredAndTheCountRecolours() {
        Catalogue songs;
        Window window(songs);
        window.click("btnShowText");
        QPlainTextEdit* memo = window.memo();
        const QColor red(255, 0, 0), blue(0, 0, 255), black(0, 0, 0);
        // Blue and black alternate; the empty line does not shift them; "---" is red.
        const QList<QColor> expected{blue, black, black, blue, black, red, blue};
        for (int line = 0; line < expected.size(); ++line) {
            if (line == 2)
                continue; // the empty line has no characters to colour
            QCOMPARE(colourOfLine(memo, line), expected[line]);
            // Blue and red lines are bold, black ones are not.
            QCOMPARE(boldLine(memo, line), expected[line] != black);
        }
        // One language in edit mode: no blue lines, and the song gets the new count.
        window.click("btnEdit");
        QVERIFY(window.langCount()->isEnabled());
        // The box gets the focus before the key; Up then moves from "2 Languages" to the entry
        // above it.
        window.langCount()->setFocus();
        QTest::keyClick(window.langCount(), Qt::Key_Up);
        QCOMPARE(window.langCount()->currentText(), QStringLiteral("1 Language"));
        QCOMPARE(colourOfLine(memo, 0), black);
        QCOMPARE(colourOfLine(memo, 3), black);
        QCOMPARE(colourOfLine(memo, 5), red);
        // The focus goes back to the grid, whose Down key leaves Alpha's row and so posts the new
        // count.
        window.view()->setFocus();
        window.moveDown();
        QVERIFY(readFile(songs.path("Alpha.sng")).contains("#LangCount=1\r\n"));
    }

    // Checks the texts of the window in German, first the fixed ones of the preview pane and then
    // a message that is put together when a rename is refused.
    void germanLanguageBoxTexts() {
        Catalogue songs;
        Window window(songs, QStringLiteral("Deutsch"));
        QStringList texts;
        for (int i = 0; i < window.langCount()->count(); ++i)
            texts << window.langCount()->itemText(i);
        QCOMPARE(texts, QStringList({"1 Sprache", "2 Sprachen", "3 Sprachen", "4 Sprachen"}));
        QCOMPARE(window.memo()->font().pixelSize(), 12);
        QCOMPARE(window.memo()->font().families().value(0), QStringLiteral("Arial"));
        QCOMPARE(window.pane()->accessibleName(), QStringLiteral("Vorschau"));
        // The refusals speak the window's language too.
        window.click("btnEdit");
        // The extension .txt will be refused when the row is left, so the answer to that box must
        // be ready before moveDown().
        MessageBox::setNextAnswer(QMessageBox::Ok);
        window.typeIntoCell(songs.path("Alpha.sng"), "FileName", QStringLiteral("Alpha.txt"));
        window.moveDown();
        QCOMPARE(MessageBox::takeLastText(), "Dateiendung ungültig. Kann \"" +
                                                 songs.path("Alpha.sng") + "\" nicht nach \"" +
                                                 songs.path("Alpha.txt") + "\" umbenennen.");
    }

    void titleEditIsWrittenWhenTheRowIsLeft() {
        Catalogue songs;
        Window window(songs);
        window.click("btnEdit");
        window.typeIntoCell(songs.path("Alpha.sng"), "Title", QStringLiteral("Alpha neu"));
        // Enter confirmed the cell and did not pick the song; nothing is written while the
        // row keeps the focus.
        QVERIFY(window.form.isVisible());
        // The comparison covers the whole file: no mark at the start and no new title, although
        // the grid cell already shows the new one.
        QCOMPARE(readFile(songs.path("Alpha.sng")), alpha);
        QCOMPARE(window.cell(songs.path("Alpha.sng"), "Title").data().toString(),
                 QStringLiteral("Alpha neu"));
        window.moveDown();
        const QByteArray written = readFile(songs.path("Alpha.sng"));
        // Only the title differs; Author, Key and Chords follow in the order they had in the file.
        QVERIFY2(written.startsWith(bom + "#Title=Alpha neu\r\n#Author=Anna\r\n#Key=D\r\n"
                                          "#Chords=x\r\n"),
                 written.constData());
        QVERIFY(written.contains("#Editor=Korvane Melovia " MELOVIA_VERSION_TEXT "\r\n"));
        // The lyrics come back byte for byte, with their CRLF line ends, the empty line and the
        // inner "---".
        QVERIFY(written.endsWith("---\r\nErste Zeile\r\nFirst line\r\n\r\nZweite Zeile\r\n"
                                 "Second line\r\n---\r\nRefrain\r\n"));
        QCOMPARE(MessageBox::shownCount(), m_boxes);
    }

    // The edited row keeps its place while the edit is pending, under the user's cursor; the
    // stored song moves to its new place in the order; the focus stays where the user went,
    // and the preview with it.
    void focusStaysOnTheRowMovedTo() {
        Catalogue songs;
        Window window(songs);
        window.click("btnEdit");
        window.typeIntoCell(songs.path("Alpha.sng"), "Title", QStringLiteral("Zeta"));
        QTest::qWait(50); // the user looks before moving on
        QCOMPARE(window.cell(songs.path("Alpha.sng"), "Title").row(), 0);
        window.moveDown();
        QCOMPARE(window.form.focusedFileName(), songs.path("Beta.sng"));
        QCOMPARE(window.focusedCaption(), songs.path("Beta.sng"));
        QTRY_COMPARE(window.cell(songs.path("Alpha.sng"), "Title").row(), 2);
        QCOMPARE(window.form.focusedFileName(), songs.path("Beta.sng"));
        QVERIFY(readFile(songs.path("Alpha.sng")).contains("#Title=Zeta\r\n"));
    }

    // Alpha starts with "#SongQA=tc". Changing the title or the author takes the "c" away, while
    // changing the key or the songbook leaves both letters.
    void copyrightCheckFollowsTheColumn_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("qualityCheck");
        // The expected bytes include the line end; a bare "#SongQA=t" would also be found in
        // "#SongQA=tc" and the check would prove nothing.
        QTest::newRow("title") << "Title"
                               << "Alpha neu" << QByteArray("#SongQA=t\r\n");
        QTest::newRow("author") << "Author"
                                << "Bert" << QByteArray("#SongQA=t\r\n");
        QTest::newRow("key") << "Key"
                             << "G" << QByteArray("#SongQA=tc\r\n");
        QTest::newRow("songbook") << "SongBook"
                                  << "EG 1" << QByteArray("#SongQA=tc\r\n");
    }

    void copyrightCheckFollowsTheColumn() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QByteArray, qualityCheck);
        Catalogue songs;
        Window window(songs);
        window.click("btnEdit");
        // The Latin-1 copy is a temporary that lives until the call returns, so the pointer into
        // it holds for the whole of typeIntoCell.
        window.typeIntoCell(songs.path("Alpha.sng"), field.toLatin1().constData(), value);
        window.moveDown();
        const QByteArray written = readFile(songs.path("Alpha.sng"));
        QVERIFY2(written.contains(qualityCheck), written.constData());
    }

    void qualityCheckCyclesByClick() {
        Catalogue songs;
        Window window(songs);
        window.click("btnEdit");
        const QModelIndex layout = window.cell(songs.path("Beta.sng"), "SongQALayout");
        // Beta has no SongQA line, so its value starts at 0 and one click takes it to 1. Unlike
        // the text columns, this one changes without an editor being opened.
        window.clickCell(layout);
        QCOMPARE(window.cell(songs.path("Beta.sng"), "SongQALayout").data(Qt::EditRole).toInt(), 1);
        window.view()->setFocus();
        // Down leaves Beta's row and posts it; the value 1 in SongQALayout becomes the letter "l"
        // in the file.
        window.moveDown();
        QVERIFY(readFile(songs.path("Beta.sng")).contains("#SongQA=l\r\n"));
    }

    // The extension is compared without regard to case, so ".SNG" is accepted and ".txt" is not. A
    // name that differs from the old one in letter case alone is a rename too.
    void renameFollowsTheFileName_data() {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("capital extension") << "Alpha Neu.SNG" << true;
        QTest::newRow("letter case only") << "alpha.sng" << true;
        QTest::newRow("another extension") << "Alpha.txt" << false;
    }

    void renameFollowsTheFileName() {
        QFETCH(QString, newName);
        QFETCH(bool, renamed);
        Catalogue songs;
        Window window(songs);
        window.click("btnEdit");
        const QString old = songs.path("Alpha.sng");
        const QString wanted = songs.path(newName);
        // Only a refused rename brings up a box. The accepted ones set no answer and check below
        // that the count did not move.
        if (!renamed)
            MessageBox::setNextAnswer(QMessageBox::Ok);
        window.typeIntoCell(old, "FileName", newName);
        window.moveDown();
        if (renamed) {
            QCOMPARE(MessageBox::shownCount(), m_boxes);
            QVERIFY(QFile::exists(wanted));
            // The mark shows that the song was stored as well as renamed.
            QVERIFY(readFile(wanted).startsWith(bom + "#Title=Alpha\r\n"));
            QCOMPARE(window.cell(wanted, "FileName").data().toString(), newName);
            // The model must no longer know the old path. For "alpha.sng" this also demands that
            // the lookup tells the two spellings apart.
            QCOMPARE(window.form.songModel()->rowOf(old), -1);
        } else {
            QCOMPARE(MessageBox::takeLastText(), "Invalid file extension. Could not rename \"" +
                                                     old + "\" to \"" + wanted + "\"");
            QVERIFY(!QFile::exists(wanted));
            // The refusal concerns the name alone: the song is still stored, under its old name,
            // and the cell goes back to that name.
            QVERIFY(readFile(old).startsWith(bom + "#Title=Alpha\r\n"));
            QCOMPARE(window.cell(old, "FileName").data().toString(), QStringLiteral("Alpha.sng"));
        }
        // The grid shows the file on disk, and the preview goes with it.
        QTest::keyClick(window.view(), Qt::Key_Up);
        QCOMPARE(window.form.focusedFileName(), renamed ? wanted : old);
        QCOMPARE(window.focusedCaption(), renamed ? wanted : old);
    }

    // After a rename the window must work with the new path throughout. The second edit finds its
    // cell by that path, is written there without a conflict box, and does not bring the old file
    // back.
    void secondEditAfterARenameIsWritten() {
        Catalogue songs;
        Window window(songs);
        window.click("btnEdit");
        const QString renamedPath = songs.path("Alpha 2.sng");
        window.typeIntoCell(songs.path("Alpha.sng"), "FileName", QStringLiteral("Alpha 2.sng"));
        window.moveDown();
        QTest::keyClick(window.view(), Qt::Key_Up);
        window.typeIntoCell(renamedPath, "Key", QStringLiteral("E"));
        window.moveDown();
        QCOMPARE(MessageBox::shownCount(), m_boxes);
        QVERIFY(readFile(renamedPath).contains("#Key=E\r\n"));
        QVERIFY(!QFile::exists(songs.path("Alpha.sng")));
    }

    void lyricsTypedInThePreviewAreWritten() {
        Catalogue songs;
        Window window(songs);
        window.click("btnShowText");
        window.click("btnEdit");
        QVERIFY(!window.memo()->isReadOnly());
        window.memo()->setFocus();
        // Alpha's lyrics end with a line break, so text typed at the very end forms a new last
        // line after "Refrain".
        QTest::keyClick(window.memo(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(window.memo(), QStringLiteral("Neue Zeile"));
        window.view()->setFocus();
        window.moveDown();
        const QByteArray written = readFile(songs.path("Alpha.sng"));
        // The typed line had no line break of its own; storing the song ends it with CRLF like the
        // others.
        QVERIFY2(written.endsWith("---\r\nRefrain\r\nNeue Zeile\r\n"), written.constData());
        QVERIFY(written.startsWith(bom + "#Title=Alpha\r\n"));
    }

    void keysInThePreviewMarkTheSong_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("marks");
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << false;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << false;
        QTest::newRow("shift") << int(Qt::Key_Shift) << 0 << false;
        QTest::newRow("ctrl+c") << int(Qt::Key_C) << int(Qt::ControlModifier) << false;
        // Home, End and Ctrl+A count as an edit although they change no text, whereas the arrow,
        // paging, Shift and copy keys above do not.
        QTest::newRow("home") << int(Qt::Key_Home) << 0 << true;
        QTest::newRow("end") << int(Qt::Key_End) << 0 << true;
        QTest::newRow("ctrl+a") << int(Qt::Key_A) << int(Qt::ControlModifier) << true;
    }

    // Outside edit mode too: the next post then stores the unchanged text.
    void keysInThePreviewMarkTheSong() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, marks);
        Catalogue songs;
        Window window(songs);
        window.click("btnShowText");
        window.memo()->setFocus();
        // The table holds key and modifiers as plain int columns, so they are cast back to the Qt
        // types here.
        QTest::keyClick(window.memo(), static_cast<Qt::Key>(key),
                        static_cast<Qt::KeyboardModifiers>(modifiers));
        const auto& table = window.form.songCatalogue().songs();
        // A marked song is both in editing and modified; one of the two alone would not do.
        QCOMPARE(table.isEditing() && table.isModified(), marks);
        QCOMPARE(window.memo()->toPlainText().startsWith(QStringLiteral("Erste Zeile")), true);
        window.view()->setFocus();
        window.moveDown();
        // The text is the same in both cases, so the mark at the start of the file is what tells
        // whether the post stored the song.
        QCOMPARE(readFile(songs.path("Alpha.sng")).startsWith(bom), marks);
    }

    void refusedWriteKeepsTheTypedValues() {
        Catalogue songs;
        Window window(songs);
        window.click("btnEdit");
        const QString file = songs.path("Alpha.sng");
        window.typeIntoCell(file, "Title", QStringLiteral("Alpha neu"));
        // The file goes away under the window (or cannot be written): the post is refused.
        QFile::setPermissions(file, QFileDevice::ReadOwner);
        // Where the flag does not bind (root on Linux) the file is taken away instead; Windows
        // keeps a read-only file from being deleted, even where Wine's root may open it.
        const bool readOnlyBinds = !QFile(file).open(QIODevice::Append) || !QFile::remove(file);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        window.moveDown();
        const QString message = MessageBox::takeLastText();
        QVERIFY2(message.contains(file), qPrintable(message));
        QVERIFY2(message.contains(readOnlyBinds ? "Permission denied" : "No such file"),
                 qPrintable(message));
        // The row keeps the focus and what the user typed.
        QCOMPARE(window.form.focusedFileName(), file);
        QCOMPARE(window.cell(file, "Title").data().toString(), QStringLiteral("Alpha neu"));
        QVERIFY(window.form.songCatalogue().songs().isEditing());
        // Once the file can be written again, moving on stores it: the file written anew is
        // an outside change, and the user chooses to overwrite it.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Written over where it is still there: removed while a reader of the window's (the
        // lyrics index) holds it, a file on Windows keeps its name and refuses to be made anew
        // until the reader lets go, then vanishes.
        writeFile(file, alpha);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        window.moveDown();
        QCOMPARE(MessageBox::takeLastText(),
                 QStringLiteral("The file was changed by another program in the meantime"));
        QVERIFY(readFile(file).startsWith(bom + "#Title=Alpha neu\r\n"));
    }

    void unreadableFileEmptiesThePreviewOnce() {
        Catalogue songs;
        Window window(songs);
        window.click("btnEdit");
        // Beta disappears before it is focused, so loading its lyrics is what fails, not storing
        // Alpha.
        QFile::remove(songs.path("Beta.sng"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        window.moveDown();
        // Exactly one box: the preview must not report the same failure again when it refreshes.
        QCOMPARE(MessageBox::shownCount(), m_boxes + 1);
        QVERIFY(MessageBox::takeLastText().contains(songs.path("Beta.sng")));
        QCOMPARE(window.memo()->toPlainText(), QString());
        // With no song loaded, the caption falls back from the file path to the pane's own title.
        QCOMPARE(window.focusedCaption(), QStringLiteral("Preview"));
        // An edit of that row is refused as out of step: no empty lyrics land in a file.
        window.typeIntoCell(songs.path("Beta.sng"), "Key", QStringLiteral("A"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        window.moveDown();
        QCOMPARE(MessageBox::takeLastText(),
                 QStringLiteral("Synchronization Error - The song could not be saved."));
        // The refused post must not create the missing file again with empty lyrics.
        QVERIFY(!QFile::exists(songs.path("Beta.sng")));
        QCOMPARE(MessageBox::shownCount(), m_boxes + 2);
    }

    void closingPostsThePendingEdit() {
        Catalogue songs;
        {
            Window window(songs);
            window.click("btnEdit");
            window.typeIntoCell(songs.path("Gamma.sng"), "Key", QStringLiteral("A"));
            // No row is left here, so closing has to post the edit itself.
            window.form.close();
        }
        QVERIFY(readFile(songs.path("Gamma.sng")).contains("#Key=A\r\n"));
    }

    // With MELOVIA_PREVIEW_SCREENSHOT set to a file name: the window on the demo catalogue
    // with the preview of a two-language song open, for a person to look at (under Xvfb).
    void screenshotOfThePreview() {
        const QString file = qEnvironmentVariable("MELOVIA_PREVIEW_SCREENSHOT");
        if (file.isEmpty())
            QSKIP("MELOVIA_PREVIEW_SCREENSHOT not set");
        // The window's context gets a pointer to these settings, so they are declared before the
        // window and outlive it.
        PluginSettings settings;
        SongOverviewWindow form(
            melovia::ui::testing::windowContext({}, &settings, QStringLiteral("Deutsch")));
        // cleanPath resolves the "..", as the folder is used again below as the start of the path
        // that rowOf looks up.
        const QString demo =
            QDir::cleanPath(QStringLiteral(MELOVIA_TESTS_DIR "/../examples/songs"));
        form.setSongFolder(demo);
        form.resize(1200, 760);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The status text appears once the folder is loaded; before that the model may not hold
        // the wanted row.
        QTRY_VERIFY(!form.statusText().isEmpty());
        for (const char* name : {"btnShowText", "btnEdit"})
            QTest::mouseClick(form.findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar1"))
                                  ->widgetForAction(form.findChild<QAction*>(name)),
                              Qt::LeftButton);
        const int row = form.songModel()->rowOf(
            demo + QStringLiteral("/Mehrsprachig/Stille Nacht, heilige Nacht.sng"));
        QVERIFY(row >= 0);
        form.grid()->setCurrentSourceRow(row);
        // Gives the window time to paint the new row and its preview before the picture is taken.
        QTest::qWait(200);
        QVERIFY(form.grab().save(file));
    }

    // Another program writes the song between the preview's load and the post: the user
    // chooses, and "Reload" keeps the outside text on disk and shows it.
    void anOutsideChangeIsNeverOverwrittenSilently_data() {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("reload") << false;
        QTest::newRow("overwrite") << true;
    }
    void anOutsideChangeIsNeverOverwrittenSilently() {
        QFETCH(bool, overwrite);
        Catalogue songs;
        Window window(songs);
        window.click("btnEdit");
        // The edit is open when the other program writes, so the song in the window and the one on
        // disk have both moved on from what was loaded.
        window.typeIntoCell(songs.path("Alpha.sng"), "Title", QStringLiteral("Alpha neu"));
        const QByteArray outside = "#Title=Alpha von draussen\r\n---\r\nAndere Zeile\r\n";
        writeFile(songs.path("Alpha.sng"), outside);
        // Yes overwrites and No reloads.
        MessageBox::setNextAnswer(overwrite ? QMessageBox::Yes : QMessageBox::No);
        window.moveDown();
        QCOMPARE(MessageBox::takeLastText(),
                 QStringLiteral("The file was changed by another program in the meantime"));
        const QByteArray onDisk = readFile(songs.path("Alpha.sng"));
        if (overwrite) {
            QVERIFY2(onDisk.contains("#Title=Alpha neu\r\n"), onDisk.constData());
        } else {
            // The whole file is compared: after "reload" not one byte of the user's version may
            // reach the disk.
            QCOMPARE(onDisk, outside);
            // Polls, because the grid takes over the outside title some time after the box has
            // been answered.
            QTRY_COMPARE(window.cell(songs.path("Alpha.sng"), "Title").data().toString(),
                         QStringLiteral("Alpha von draussen"));
        }
    }

    // After every step: the focused row, the file the preview holds and shows, its text, the
    // highlighted row, and the bytes of every song on disk. Each typed character lands in the
    // song it was typed for, or stays in the window with that song focused.
    void focusPreviewAndDiskStayTogether_data() {
        QTest::addColumn<EditPath>("path");
        QTest::newRow("conflict, reload") << EditPath::ConflictReload;
        QTest::newRow("conflict, overwrite") << EditPath::ConflictOverwrite;
        QTest::newRow("conflict, escape") << EditPath::ConflictNeither;
        QTest::newRow("read-only song") << EditPath::ReadOnlyRefusal;
        QTest::newRow("rename collision") << EditPath::RenameCollision;
        QTest::newRow("removed by the follower") << EditPath::RemovedByFollower;
    }
    void focusPreviewAndDiskStayTogether() {
        QFETCH(EditPath, path);
        Catalogue songs;
        // Read-only before the grid reads it: made read-only later, the song would count as
        // changed by another program, and that question would come first.
        if (path == EditPath::ReadOnlyRefusal)
            QFile::setPermissions(songs.path("Alpha.sng"),
                                  QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        Window window(songs);
        const QString a = songs.path("Alpha.sng");
        const QString b = songs.path("Beta.sng");
        const QString g = songs.path("Gamma.sng");
        const QByteArray gammaBytes = readFile(g);
        window.click("btnShowText");
        window.click("btnEdit");
        const auto expectShown = [&](const QString& file, const QString& text) {
            QCOMPARE(window.form.focusedFileName(), file);
            QCOMPARE(window.focusedCaption(), file);
            QCOMPARE(window.memo()->toPlainText(), text);
            QCOMPARE(window.highlightedFiles(), QStringList{file});
        };
        const auto expectDisk = [&](const QByteArray& alphaBytes, const QByteArray& betaBytes) {
            QCOMPARE(readFile(a), alphaBytes);
            QCOMPARE(readFile(b), betaBytes);
            QCOMPARE(readFile(g), gammaBytes);
        };
        expectShown(a, alphaLyrics);

        if (path == EditPath::RemovedByFollower) {
            window.clickCell(window.cell(b, "Title"));
            expectShown(b, betaLyrics);
            QVERIFY(QFile::remove(b));
            QTRY_VERIFY(window.form.songModel()->rowOf(b) < 0);
            const QString now = window.form.focusedFileName();
            QVERIFY(now == a || now == g);
            expectShown(now, now == a ? alphaLyrics : gammaLyrics);
            return;
        }

        window.typeAtEndOfLyrics(QStringLiteral("Neue Zeile"));
        const QString typed = alphaLyrics + QStringLiteral("Neue Zeile");
        const QByteArray outside = "#Title=Alpha\r\n---\r\nVon draussen\r\n";
        QString expectedMessage;
        switch (path) {
        case EditPath::ConflictReload:
        case EditPath::ConflictOverwrite:
        case EditPath::ConflictNeither:
            writeFile(a, outside);
            MessageBox::setNextAnswer(path == EditPath::ConflictReload      ? QMessageBox::No
                                      : path == EditPath::ConflictOverwrite ? QMessageBox::Yes
                                                                            : QMessageBox::Cancel);
            expectedMessage = QStringLiteral("changed by another program");
            break;
        case EditPath::ReadOnlyRefusal:
            MessageBox::setNextAnswer(QMessageBox::Ok);
            expectedMessage = QStringLiteral("Permission denied");
            break;
        case EditPath::RenameCollision:
            window.typeIntoCell(a, "FileName", QStringLiteral("Beta.sng"));
            MessageBox::setNextAnswer(QMessageBox::Ok);
            expectedMessage = QStringLiteral("already exists");
            break;
        case EditPath::RemovedByFollower:
            break;
        }
        window.clickCell(window.cell(b, "Title"));
        QCoreApplication::processEvents();
        const QString message = MessageBox::takeLastText();
        QVERIFY2(message.contains(expectedMessage), qPrintable(message));

        switch (path) {
        case EditPath::ConflictReload:
            expectShown(b, betaLyrics);
            expectDisk(outside, beta);
            break;
        case EditPath::ConflictOverwrite:
            expectShown(b, betaLyrics);
            QVERIFY(readFile(a).endsWith("Refrain\r\nNeue Zeile\r\n"));
            QCOMPARE(readFile(b), beta);
            break;
        case EditPath::ConflictNeither:
            expectShown(a, typed);
            expectDisk(outside, beta);
            QVERIFY(window.form.songCatalogue().songs().isEditing());
            window.form.songCatalogue().songs().cancel(); // the window goes without asking
            return;
        case EditPath::ReadOnlyRefusal:
            expectShown(a, typed);
            expectDisk(alpha, beta);
            QFile::setPermissions(a, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            window.form.songCatalogue().songs().cancel();
            return;
        case EditPath::RenameCollision:
            expectShown(a, typed);
            QCOMPARE(window.cell(a, "FileName").data().toString(), QStringLiteral("Beta.sng"));
            QVERIFY(readFile(a).endsWith("Refrain\r\nNeue Zeile\r\n"));
            QCOMPARE(readFile(b), beta);
            window.form.songCatalogue().songs().cancel();
            return;
        case EditPath::RemovedByFollower:
            return;
        }
        // What is typed now goes into the song the preview shows, and nowhere else.
        const QByteArray alphaNow = readFile(a);
        window.typeAtEndOfLyrics(QStringLiteral(" MISMATCH"));
        window.clickCell(window.cell(g, "Title"));
        QCoreApplication::processEvents();
        expectShown(g, gammaLyrics);
        QCOMPARE(readFile(a), alphaNow);
        QVERIFY2(readFile(b).endsWith("Nur eine Sprache\r\n MISMATCH\r\n"),
                 readFile(b).constData());
    }

    // Closing with an edit that cannot be stored asks; staying keeps the text for another
    // try, discarding closes and leaves the file as it was.
    void closingWithAnEditThatCannotBeStoredAsks_data() {
        QTest::addColumn<bool>("discard");
        QTest::newRow("stay") << false;
        QTest::newRow("discard") << true;
    }
    void closingWithAnEditThatCannotBeStoredAsks() {
        QFETCH(bool, discard);
        Catalogue songs;
        const QString a = songs.path("Alpha.sng");
        // Read-only before the grid reads it, so that no outside change is asked about first.
        QFile::setPermissions(a, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        Window window(songs, QStringLiteral("Deutsch"));
        window.click("btnShowText");
        window.click("btnEdit");
        window.typeAtEndOfLyrics(QStringLiteral("Neue Zeile"));
        const int boxes = MessageBox::shownCount();
        // One box says why, in the window's language, and asks.
        MessageBox::setNextAnswer(discard ? QMessageBox::Yes : QMessageBox::No);
        QTest::keyClick(window.memo(), Qt::Key_Escape);
        QCOMPARE(MessageBox::shownCount(), boxes + 1);
        const QString question = MessageBox::takeLastText();
        QVERIFY2(question.startsWith(
                     QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden. ").arg(a)),
                 qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("verwerfen")), qPrintable(question));
        QCOMPARE(window.form.isVisible(), !discard);
        QCOMPARE(readFile(a), alpha);
        if (!discard) {
            QCOMPARE(window.form.focusedFileName(), a);
            QCOMPARE(window.memo()->toPlainText(), alphaLyrics + QStringLiteral("Neue Zeile"));
            window.form.songCatalogue().songs().cancel(); // the window goes without asking
        }
        QFile::setPermissions(a, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // With MELOVIA_DIALOG_SCREENSHOTS set to a folder: the conflict and the closing question
    // in German as the window shows them, for a person to look at (under Xvfb). Escape
    // answers each, which must choose neither and stay.
    void screenshotsOfTheEditDialogs() {
        const QString folder = qEnvironmentVariable("MELOVIA_DIALOG_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("MELOVIA_DIALOG_SCREENSHOTS not set");
        Catalogue songs;
        const QString a = songs.path("Alpha.sng");
        Window window(songs, QStringLiteral("Deutsch"));
        window.click("btnShowText");
        window.click("btnEdit");
        window.typeAtEndOfLyrics(QStringLiteral("Neue Zeile"));
        // Each box that comes up in turn is saved under the next name and answered by Escape.
        std::function<void(QStringList)> grabAndEscape = [&](QStringList names) {
            // The box blocks the call that opened it, so the picture is taken from a timer that
            // fires in the box's own event loop. The timer has to be started before the step that
            // opens the box.
            QTimer::singleShot(400, [&, names]() mutable {
                QWidget* box = QApplication::activeModalWidget();
                QVERIFY(box != nullptr);
                QVERIFY(box->grab().save(QDir(folder).filePath(names.takeFirst())));
                // The next timer is started before Escape, because closing this box may bring up
                // the next one at once.
                if (!names.isEmpty())
                    grabAndEscape(names);
                QTest::keyClick(box, Qt::Key_Escape);
            });
        };
        writeFile(a, "#Title=Alpha\r\n---\r\nVon draussen\r\n");
        grabAndEscape({QStringLiteral("conflict.png")});
        window.clickCell(window.cell(songs.path("Beta.sng"), "Title"));
        QCoreApplication::processEvents();
        // Escape chose neither version, so the focus is still on Alpha and the edit is still open
        // for the closing step.
        QCOMPARE(window.form.focusedFileName(), a);
        QFile::setPermissions(a, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        // The file is still the other program's: the conflict comes first, then the question.
        grabAndEscape(
            {QStringLiteral("conflict-on-close.png"), QStringLiteral("close-question.png")});
        window.form.close();
        // Escape on the closing question means stay, so the window is still open.
        QVERIFY(window.form.isVisible());
        QFile::setPermissions(a, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        window.form.songCatalogue().songs().cancel(); // the window goes without asking
    }

private:
    // Boxes shown before the current test began; tests compare with this value plus the number
    // they expect.
    int m_boxes = 0;
};

QTEST_MAIN(SongPreviewTest)
#include "song_preview_test.moc"
