/*
 * Presses the file keys (Ctrl+C, Ctrl+X, Ctrl+Delete) on the grid of a real overview window and
 * checks the clipboard, the files on disk, the table rows and the message boxes. init gives each
 * test, and each data row, a new window on two songs and a clipboard that holds only plain text.
 * Outside Windows the trash is redirected to m_dataHome through an environment variable of the
 * whole process, so a test that changes the variable has to put it back. On Windows the shell's
 * own file list and recycle bin are read instead.
 */
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "core/fileops/file_drop_block.h"
#include "platform/file_clipboard.h"
#include "platform/folder_identity.h"
#include "support/recycle_bin_listing.h"
#include "support/shell_dialog_answer.h"
#include "support/song_tree_window.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"

using namespace melovia::ui;
using namespace melovia::ui::testing;

namespace {

// Something else on the clipboard, so that a key that puts nothing there is seen.
void fillClipboard() {
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

#ifndef Q_OS_WIN
// A missing format gives an empty array, just as missing clipboard data does, so a comparison then
// fails with a readable difference.
QByteArray clipboardData(const QString& format) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr ? data->data(format) : QByteArray();
}
#endif

} // namespace

class SongFileKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void copyAndCutPutTheFileInEveryFileManagersFormat_data();
    void copyAndCutPutTheFileInEveryFileManagersFormat();
    void onlyExactlyCtrlActs_data();
    void onlyExactlyCtrlActs();
    void keysDoNothingOnAnEmptyGrid();
    void ctrlDeleteMovesTheFileToTheTrashAndRemovesTheRow();
    void declinedDeleteKeepsFileAndRow();
    void aFileAlreadyGoneLosesItsRow();
    void aFailedRecycleKeepsTheRowAndSaysSo();

private:
    // Lives for the whole run, while init renews the tree and the window: what one test puts into
    // the trash is still there in the next.
    QTemporaryDir m_dataHome;
    std::unique_ptr<SongTree> m_songs;
    std::unique_ptr<SongOverviewWindow> m_window;
    QString m_amazing, m_advent;
};

void SongFileKeysTest::initTestCase() {
#ifndef Q_OS_WIN
    // The trash lives below XDG_DATA_HOME: a temporary one keeps the user's trash untouched.
    qputenv("XDG_DATA_HOME", m_dataHome.path().toUtf8());
#endif
}

void SongFileKeysTest::init() {
    // Destroyed before the next line deletes the temporary folder it works on.
    m_window.reset();
    m_songs = std::make_unique<SongTree>();
    m_amazing = m_songs->addSong(QStringLiteral("Amazing Grace.sng"), QStringLiteral("Amazing"));
    m_advent = m_songs->addSong(QStringLiteral("Advent/Tochter Zion.sng"), QStringLiteral("Toch"));
    m_window = makeWindow(m_songs->root());
    QVERIFY(showLoaded(*m_window, Shown::Exposed));
    MessageBox::takeLastText();
    fillClipboard();
}

void SongFileKeysTest::copyAndCutPutTheFileInEveryFileManagersFormat_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("gnomeFirstLine");
    // The Windows branch uses this column too: "1" there selects the move effect as the expected
    // one, anything else the copy effect.
    QTest::addColumn<QByteArray>("kdeCut");
    QTest::newRow("Ctrl+C copies") << int(Qt::Key_C) << QByteArray("copy") << QByteArray("0");
    QTest::newRow("Ctrl+X cuts") << int(Qt::Key_X) << QByteArray("cut") << QByteArray("1");
}

void SongFileKeysTest::copyAndCutPutTheFileInEveryFileManagersFormat() {
    QFETCH(int, key);
    QFETCH(QByteArray, gnomeFirstLine);
    QFETCH(QByteArray, kdeCut);
    QVERIFY(focusSong(*m_window, m_advent));
    QTest::keyClick(m_window->grid()->view(), Qt::Key(key), Qt::ControlModifier);

#ifdef Q_OS_WIN
    // Explorer pastes the shell's file list, moving when the drop effect says so.
    Q_UNUSED(gnomeFirstLine);
    const auto& clipboard = melovia::platform::fileClipboard();
    QStringList files;
    for (const std::u16string& file : clipboard.files())
        files << fromU16(file);
    QCOMPARE(files, QStringList{m_advent});
    // A clipboard without a drop effect is compared as 0.
    QCOMPARE(clipboard.dropEffect().value_or(0),
             kdeCut == "1" ? melovia::fileops::dropEffectMove : melovia::fileops::dropEffectCopy);
#else
    // The encoded form matters because the name has a space: "Tochter Zion.sng" becomes
    // "Tochter%20Zion.sng".
    const QByteArray url = QUrl::fromLocalFile(m_advent).toEncoded();
    // Entries of a URI list end with a line break, which trimmed takes off before the comparison.
    QCOMPARE(clipboardData(QStringLiteral("text/uri-list")).trimmed(), url);
    // Compared untrimmed: for Ctrl+C the data has to be "copy", one line feed and the URL, with
    // nothing after it.
    QCOMPARE(clipboardData(QStringLiteral("x-special/gnome-copied-files")),
             gnomeFirstLine + '\n' + url);
    QCOMPARE(clipboardData(QStringLiteral("application/x-kde-cutselection")), kdeCut);
#endif
    // Neither key changes the file or the table: a paste elsewhere does the work.
    QVERIFY(QFileInfo::exists(m_advent));
    QCOMPARE(tableFiles(*m_window).size(), 2);
}

void SongFileKeysTest::onlyExactlyCtrlActs_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // The rows hold Ctrl together with a second modifier, Shift alone, and no modifier. A handler
    // that merely tested whether Ctrl is held would pass the last two kinds and fail the first.
    QTest::newRow("Ctrl+Shift+C") << int(Qt::Key_C) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Alt+X") << int(Qt::Key_X) << int(Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("C alone") << int(Qt::Key_C) << int(Qt::NoModifier);
    QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << int(Qt::ShiftModifier);
    QTest::newRow("Delete alone") << int(Qt::Key_Delete) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+Alt+Delete")
        << int(Qt::Key_Delete) << int(Qt::ControlModifier | Qt::AltModifier);
}

void SongFileKeysTest::onlyExactlyCtrlActs() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QVERIFY(focusSong(*m_window, m_amazing));
    // The count runs on across tests, so it is compared with its value just before the key.
    const int boxes = MessageBox::shownCount();
    QTest::keyClick(m_window->grid()->view(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // init left plain text on the clipboard, so any URL there would come from this key.
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasUrls());
    QCOMPARE(MessageBox::shownCount(), boxes);
    QVERIFY(QFileInfo::exists(m_amazing));
    QCOMPARE(tableFiles(*m_window).size(), 2);
}

void SongFileKeysTest::keysDoNothingOnAnEmptyGrid() {
    // Declared before the window so that it is destroyed after it; m_window stays open beside this
    // second one.
    QTemporaryDir empty;
    auto window = makeWindow(empty.path());
    QVERIFY(showLoaded(*window, Shown::Exposed));
    const int boxes = MessageBox::shownCount();
    for (const auto key : {Qt::Key_C, Qt::Key_X, Qt::Key_Delete})
        QTest::keyClick(window->grid()->view(), key, Qt::ControlModifier);
    // The text from init is still there, so neither Ctrl+C nor Ctrl+X replaced it with an empty
    // file list.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QCOMPARE(MessageBox::shownCount(), boxes);
}

void SongFileKeysTest::ctrlDeleteMovesTheFileToTheTrashAndRemovesTheRow() {
    QVERIFY(focusSong(*m_window, m_advent));
    // The answer has to be waiting before the key, since the question is asked while the key press
    // is handled.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    QTest::keyClick(m_window->grid()->view(), Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY(MessageBox::takeLastText().contains(QStringLiteral("Tochter Zion.sng")));

    QVERIFY(!QFileInfo::exists(m_advent));
    QCOMPARE(tableFiles(*m_window), QStringList{m_amazing});
    QCOMPARE(m_window->statusText(), QStringLiteral("2 Songs")); // counted at the load

#ifdef Q_OS_WIN
    // The recycle bin lists it with its place of origin, ready to restore.
    std::error_code error;
    // Folders are compared by identity, because the bin may spell the path differently from the
    // test. This still works after the delete: only the song is gone, its folder "Advent" remains.
    const std::string folder = melovia::platform::folderIdentity(
        std::filesystem::path(QFileInfo(m_advent).absolutePath().toStdWString()), error);
    QVERIFY(!error);
    QStringList seen;
    bool listed = false;
    for (const RecycledItem& item : recycleBinItems()) {
        // Collected only for the failure text, which then shows what the bin did list.
        seen << item.name + QStringLiteral(" in ") + item.originalFolder;
        std::error_code itemError;
        if (!item.name.startsWith(QStringLiteral("Tochter Zion")) ||
            melovia::platform::folderIdentity(
                std::filesystem::path(item.originalFolder.toStdWString()), itemError) != folder)
            continue;
        listed = true;
    }
    QVERIFY2(listed, qPrintable(seen.join(u'\n')));
#else
    // The layout of the desktop trash: the file itself lies in "files", and a description of the
    // same name plus ".trashinfo" in "info". The plain name can be expected because no other test
    // here trashes a song of this name.
    const QString trash = m_dataHome.path() + QStringLiteral("/Trash");
    QFile trashed(trash + QStringLiteral("/files/Tochter Zion.sng"));
    QVERIFY(trashed.open(QIODevice::ReadOnly));
    QVERIFY(trashed.readAll().startsWith("#Title=Toch"));
    QFile info(trash + QStringLiteral("/info/Tochter Zion.sng.trashinfo"));
    QVERIFY(info.open(QIODevice::ReadOnly));
    const QByteArray infoText = info.readAll();
    // The path is percent-encoded except for "/", so it ends in "/Advent/Tochter%20Zion.sng"; the
    // line feed makes sure that nothing follows it.
    QVERIFY2(infoText.contains("Path=" + QUrl::toPercentEncoding(m_advent, "/") + '\n'),
             infoText.constData());

    // The trash tools of the desktop list it with its place of origin, ready to restore.
    if (!QStandardPaths::findExecutable(QStringLiteral("trash-list")).isEmpty()) {
        QProcess list;
        // The tool inherits the environment with the changed XDG_DATA_HOME and so lists the
        // temporary trash.
        list.start(QStringLiteral("trash-list"), {});
        // Waits up to 20 seconds; it also gives false when the tool could not be started.
        QVERIFY(list.waitForFinished(20000));
        const QString listed = QString::fromUtf8(list.readAllStandardOutput());
        QVERIFY2(listed.contains(m_advent), qPrintable(listed));
    }
#endif
}

void SongFileKeysTest::declinedDeleteKeepsFileAndRow() {
    QVERIFY(focusSong(*m_window, m_amazing));
    MessageBox::setNextAnswer(QMessageBox::No);
    QTest::keyClick(m_window->grid()->view(), Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY(QFileInfo::exists(m_amazing));
    QCOMPARE(tableFiles(*m_window).size(), 2);
}

void SongFileKeysTest::aFileAlreadyGoneLosesItsRow() {
    QVERIFY(focusSong(*m_window, m_amazing));
    // Deleted behind the window's back while the row has the focus, so the key acts on a record
    // without a file.
    QVERIFY(QFile::remove(m_amazing));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    QTest::keyClick(m_window->grid()->view(), Qt::Key_Delete, Qt::ControlModifier);
    // The row goes although there was nothing to recycle, unlike after a failed recycle, where
    // file and row both stay.
    QCOMPARE(tableFiles(*m_window), QStringList{m_advent});
}

void SongFileKeysTest::aFailedRecycleKeepsTheRowAndSaysSo() {
#ifdef Q_OS_WIN
    // A file another program holds open cannot be moved to the recycle bin; where the shell
    // then offers to delete it for good, the answer is no.
    QFile blocker(m_amazing);
    QVERIFY(blocker.open(QIODevice::ReadOnly));
    // Clicks from a thread of its own until the test ends, because the key click below does not
    // return while a box of the shell is open.
    ShellDialogAnswer no;
#else
    // A data folder that is a file leaves the trash no place.
    QFile blocker(m_dataHome.filePath(QStringLiteral("not-a-folder")));
    // Opening for writing creates the file; only its existence as a plain file matters, so it is
    // closed at once.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_DATA_HOME", blocker.fileName().toUtf8());
#endif
    QVERIFY(focusSong(*m_window, m_amazing));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    // Until the error box is there: a box of the shell may come first.
    QString errorText;
    // The key click blocks while the error box is open, so the box has to be read and closed by a
    // timer that fires inside its event loop.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&errorText, &closer] {
        // The first message box found ends the polling, so the question before it must already be
        // settled by setNextAnswer. A box that is no QMessageBox is passed over.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            errorText = box->text();
            box->accept();
            closer.stop();
        }
    });
    closer.start(10);
    QTest::keyClick(m_window->grid()->view(), Qt::Key_Delete, Qt::ControlModifier);
#ifndef Q_OS_WIN
    // Put back before the checks: a failing QVERIFY leaves the function at once, and later tests
    // would then run without a usable trash.
    qputenv("XDG_DATA_HOME", m_dataHome.path().toUtf8());
#endif
    QVERIFY2(errorText.contains(QStringLiteral("could not be moved to the recycle bin")),
             qPrintable(errorText));
    QVERIFY(QFileInfo::exists(m_amazing));
    QCOMPARE(tableFiles(*m_window).size(), 2);
}

QTEST_MAIN(SongFileKeysTest)
#include "song_file_keys_test.moc"
