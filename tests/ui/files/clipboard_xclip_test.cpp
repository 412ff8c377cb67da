#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

#include "support/song_tree_window.h"

using namespace melovia::ui;
using namespace melovia::ui::testing;

// What a file manager on the X server reads after Ctrl+C: another process asks for the
// clipboard's formats while the window holds the selection.
class ClipboardXclipTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void anotherProgramReadsTheCopiedSong_data();
    void anotherProgramReadsTheCopiedSong();
};

namespace {

QByteArray readClipboard(const QString& format) {
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-o"), QStringLiteral("-t"), format});
    // The window answers xclip's request from its event loop, so the loop has to run.
    if (!QTest::qWaitFor([&xclip] { return xclip.state() == QProcess::NotRunning; }, 10000))
        xclip.kill();
    return xclip.readAllStandardOutput();
}

} // namespace

void ClipboardXclipTest::initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run under xvfb-run)");
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        QSKIP("xclip is not installed");
}

void ClipboardXclipTest::anotherProgramReadsTheCopiedSong_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("gnomeFirstLine");
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << QByteArray("copy");
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << QByteArray("cut");
}

void ClipboardXclipTest::anotherProgramReadsTheCopiedSong() {
    QFETCH(int, key);
    QFETCH(QByteArray, gnomeFirstLine);
    SongTree songs;
    const QString song = songs.addSong(QStringLiteral("Große Freude.sng"), QStringLiteral("G"));
    auto window = makeWindow(songs.root());
    QVERIFY(showLoaded(*window, Shown::Exposed));
    QVERIFY(focusSong(*window, song));
    QTest::keyClick(window->grid()->view(), Qt::Key(key), Qt::ControlModifier);

    const QByteArray url = QUrl::fromLocalFile(song).toEncoded();
    QCOMPARE(readClipboard(QStringLiteral("x-special/gnome-copied-files")),
             gnomeFirstLine + '\n' + url);
    QCOMPARE(readClipboard(QStringLiteral("text/uri-list")).trimmed(), url);
}

int main(int argc, char** argv) {
    // A display makes this a test of the real X clipboard; without one the test skips.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    ClipboardXclipTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "clipboard_xclip_test.moc"
