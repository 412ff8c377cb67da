// Two overviews in two processes on one song folder, each with its own data folder and
// settings, as two computers on a shared folder: each sees the other's edits and renames
// without F5, and an edit made over the other's never lands without the user's choice.
//
// The test's own process drives one overview; it starts itself a second time as the peer
// (MELOVIA_OVERVIEW_PEER set), which drives the other and answers commands on its standard
// input, one tab-separated line each, with one line on its standard output.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "core/settings/plugin_settings.h"
#include "ui/grid/grid_columns.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/message_box.h"
#include "ui/song_overview_window.h"
#include "ui/song_table_model.h"

using melovia::settings::PluginSettings;
using melovia::ui::MessageBox;
using melovia::ui::SongOverviewWindow;

namespace {

// Long enough for a loaded machine; the time each change took to show is printed.
constexpr int seenWithinMs = 10000;
const char* const peerVariable = "MELOVIA_OVERVIEW_PEER";

bool waitUntil(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(seenWithinMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

void writeSong(const QString& path, const QByteArray& title, const QByteArray& lyrics) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("#Title=" + title + "\r\n---\r\n" + lyrics + "\r\n");
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One overview on the song folder, driven as a person does.
class Overview {
public:
    Overview(const QString& songFolder, const QString& dataFolder) : m_form(context(dataFolder)) {
        m_form.setSongFolder(songFolder);
        m_form.show();
        if (!QTest::qWaitForWindowActive(&m_form))
            qWarning("the overview did not become active");
        waitUntil([this] { return !m_form.statusText().isEmpty(); });
        for (const char* name : {"btnShowText", "btnEdit"})
            QTest::mouseClick(button(name), Qt::LeftButton);
    }

    bool shows(const QString& file) const { return m_form.songModel()->rowOf(file) >= 0; }
    QString title(const QString& file) { return cell(file, "Title").data().toString(); }
    QString lyrics(const QString& file) {
        focus(file);
        return memo()->toPlainText();
    }

    void typeIntoCell(const QString& file, const char* field, const QString& text) {
        view()->setFocus();
        view()->scrollTo(cell(file, field));
        view()->setCurrentIndex(cell(file, field));
        QTest::keyClick(view(), Qt::Key_F2);
        if (auto* editor = view()->viewport()->findChild<QLineEdit*>()) {
            editor->selectAll();
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
        }
    }

    // Types a line at the start of the song's lyrics without posting it.
    void typeLyrics(const QString& file, const QString& line) {
        focus(file);
        memo()->setFocus();
        QTest::keyClick(memo(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(memo(), line);
        QTest::keyClick(memo(), Qt::Key_Return);
    }

    // Moves the focus to the next row (the songs are chosen so that there is one), which
    // posts the pending edit; answers a box that comes up and gives its text.
    QString post(QMessageBox::StandardButton answer) {
        MessageBox::setNextAnswer(answer);
        view()->setFocus();
        QTest::keyClick(view(), Qt::Key_Down);
        QCoreApplication::processEvents();
        const QString box = MessageBox::takeLastText();
        MessageBox::setNextAnswer(QMessageBox::NoButton);
        return box;
    }

private:
    SongOverviewWindow::Context context(const QString& dataFolder) {
        SongOverviewWindow::Context result;
        result.settings = &m_settings;
        result.hostLanguage = QStringLiteral("English");
        result.dataDir = [dataFolder] { return dataFolder; };
        return result;
    }
    QAbstractItemView* view() const { return m_form.grid()->view(); }
    QPlainTextEdit* memo() { return m_form.findChild<QPlainTextEdit*>(QStringLiteral("SongMemo")); }
    QWidget* button(const char* name) {
        return m_form.findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar1"))
            ->widgetForAction(m_form.findChild<QAction*>(QString::fromLatin1(name)));
    }
    QModelIndex cell(const QString& file, const char* field) const {
        return m_form.grid()->gridModel()->indexOfSourceRow(
            m_form.songModel()->rowOf(file),
            melovia::ui::gridColumnByField(QString::fromLatin1(field)));
    }
    void focus(const QString& file) {
        if (m_form.focusedFileName() != file)
            m_form.grid()->setCurrentSourceRow(m_form.songModel()->rowOf(file));
    }

    PluginSettings m_settings;
    SongOverviewWindow m_form;
};

// The peer's side: "open SONGS DATA", then commands that act or wait; every line is answered.
class PeerOverview : public QObject {
public:
    PeerOverview() : m_input(STDIN_FILENO, QSocketNotifier::Read) {
        connect(&m_input, &QSocketNotifier::activated, this, &PeerOverview::readInput);
    }

private:
    void readInput() {
        char chunk[4096];
        const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (count <= 0) {
            QCoreApplication::quit();
            return;
        }
        m_pending.append(chunk, static_cast<int>(count));
        for (int end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
            const QStringList command = QString::fromUtf8(m_pending.left(end)).split(u'\t');
            m_pending.remove(0, end + 1);
            const QByteArray answer = run(command).toUtf8();
            std::fwrite(answer.constData(), 1, static_cast<std::size_t>(answer.size()), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        }
    }

    QString run(const QStringList& command) {
        const QString& verb = command.value(0);
        const QString file = command.value(1);
        const QString value = command.value(2);
        if (verb == u"open") {
            m_overview = std::make_unique<Overview>(file, value);
            return QStringLiteral("ready");
        }
        if (!m_overview)
            return QStringLiteral("not open");
        if (verb == u"title")
            return answer(waitUntil([&] { return m_overview->title(file) == value; }),
                          m_overview->title(file));
        if (verb == u"lyrics")
            return answer(waitUntil([&] { return m_overview->lyrics(file).contains(value); }),
                          m_overview->lyrics(file));
        if (verb == u"shows")
            return answer(waitUntil([&] { return m_overview->shows(file); }), file);
        if (verb == u"cell") {
            m_overview->typeIntoCell(file, qPrintable(value), command.value(3));
            return QStringLiteral("done");
        }
        if (verb == u"type-lyrics") {
            m_overview->typeLyrics(file, value);
            return QStringLiteral("done");
        }
        if (verb == u"post")
            return QStringLiteral("box:") + m_overview->post(QMessageBox::Yes);
        return QStringLiteral("unknown command ") + verb;
    }

    static QString answer(bool seen, const QString& shown) {
        return seen ? QStringLiteral("ok") : QStringLiteral("shows: ") + shown;
    }

    QSocketNotifier m_input;
    QByteArray m_pending;
    std::unique_ptr<Overview> m_overview;
};

// The test's handle on the peer process.
class Peer {
public:
    bool start() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(peerVariable), QStringLiteral("1"));
        m_process.setProcessEnvironment(environment);
        m_process.setReadChannel(QProcess::StandardOutput);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(), {});
        return m_process.waitForStarted();
    }
    ~Peer() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }

    QString call(const QStringList& command) {
        m_process.write(command.join(u'\t').toUtf8() + '\n');
        const QDeadlineTimer deadline(2 * seenWithinMs);
        while (!m_process.canReadLine() && !deadline.hasExpired() &&
               m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(100);
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

private:
    QProcess m_process;
};

} // namespace

class TwoOverviewsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void eachSeesTheOthersEditsAndRenames();
    void anEditOverTheOthersNeedsTheUsersChoice();
    void cleanupTestCase();

private:
    QString song(const char* name) const { return m_songs.filePath(QString::fromLatin1(name)); }
    void report(const char* what, const QElapsedTimer& timer) {
        qInfo("%s showed in the other overview after %lld ms", what, timer.elapsed());
    }

    QTemporaryDir m_songs;
    QTemporaryDir m_ownData;
    QTemporaryDir m_peerData;
    std::unique_ptr<Overview> m_own;
    Peer m_peer;
};

void TwoOverviewsTest::initTestCase() {
    // Sorted by title, each song has one below it to move to, which posts.
    writeSong(song("Alpha.sng"), "Alpha", "Erste Zeile");
    writeSong(song("Beta.sng"), "Beta", "Zweite Zeile");
    writeSong(song("Gamma.sng"), "Gamma", "Dritte Zeile");
    writeSong(song("Omega.sng"), "Omega", "Letzte Zeile");
    QVERIFY(m_peer.start());
    QCOMPARE(m_peer.call({QStringLiteral("open"), m_songs.path(), m_peerData.path()}),
             QStringLiteral("ready"));
    m_own = std::make_unique<Overview>(m_songs.path(), m_ownData.path());
}

void TwoOverviewsTest::eachSeesTheOthersEditsAndRenames() {
    QElapsedTimer timer;
    // Our title edit shows over there.
    timer.start();
    m_own->typeIntoCell(song("Alpha.sng"), "Title", QStringLiteral("Alpha neu"));
    QCOMPARE(m_own->post(QMessageBox::No), QString());
    QCOMPARE(m_peer.call({QStringLiteral("title"), song("Alpha.sng"), QStringLiteral("Alpha neu")}),
             QStringLiteral("ok"));
    report("A title edit", timer);

    // Its rename of a file shows here.
    timer.start();
    QCOMPARE(m_peer.call({QStringLiteral("cell"), song("Beta.sng"), QStringLiteral("FileName"),
                          QStringLiteral("Beta umbenannt.sng")}),
             QStringLiteral("done"));
    QCOMPARE(m_peer.call({QStringLiteral("post")}), QStringLiteral("box:"));
    QVERIFY(waitUntil([&] { return m_own->shows(song("Beta umbenannt.sng")); }));
    report("A rename", timer);
    QVERIFY(!m_own->shows(song("Beta.sng")));

    // Its lyrics edit shows in our preview of that song.
    QVERIFY(m_own->lyrics(song("Gamma.sng")).contains("Dritte Zeile"));
    timer.start();
    QCOMPARE(m_peer.call({QStringLiteral("type-lyrics"), song("Gamma.sng"),
                          QStringLiteral("Vom Nachbarn")}),
             QStringLiteral("done"));
    QCOMPARE(m_peer.call({QStringLiteral("post")}), QStringLiteral("box:"));
    QVERIFY2(waitUntil([&] { return m_own->lyrics(song("Gamma.sng")).contains("Vom Nachbarn"); }),
             qPrintable(m_own->lyrics(song("Gamma.sng"))));
    report("A lyrics edit", timer);
}

void TwoOverviewsTest::anEditOverTheOthersNeedsTheUsersChoice() {
    // We type into Alpha's lyrics; meanwhile the peer stores its own lyrics for Alpha.
    m_own->typeLyrics(song("Alpha.sng"), QStringLiteral("Von hier"));
    QCOMPARE(m_peer.call(
                 {QStringLiteral("type-lyrics"), song("Alpha.sng"), QStringLiteral("Von drueben")}),
             QStringLiteral("done"));
    QCOMPARE(m_peer.call({QStringLiteral("post")}), QStringLiteral("box:"));
    QVERIFY(readFile(song("Alpha.sng")).contains("Von drueben"));
    QTest::qWait(500); // our overview has seen the change by now, and keeps what we typed
    // Our post asks; reloading keeps the peer's text on disk and shows it.
    QCOMPARE(m_own->post(QMessageBox::No),
             QStringLiteral("The file was changed by another program in the meantime"));
    const QByteArray onDisk = readFile(song("Alpha.sng"));
    QVERIFY2(onDisk.contains("Von drueben") && !onDisk.contains("Von hier"), onDisk.constData());
    QVERIFY(waitUntil([&] { return m_own->lyrics(song("Alpha.sng")).contains("Von drueben"); }));

    // The other way round: the peer asks too, and its user's choice to overwrite is kept.
    QCOMPARE(m_peer.call(
                 {QStringLiteral("type-lyrics"), song("Gamma.sng"), QStringLiteral("Deren Zeile")}),
             QStringLiteral("done"));
    m_own->typeLyrics(song("Gamma.sng"), QStringLiteral("Unsere Zeile"));
    QCOMPARE(m_own->post(QMessageBox::No), QString());
    QVERIFY(readFile(song("Gamma.sng")).contains("Unsere Zeile"));
    QCOMPARE(m_peer.call({QStringLiteral("post")}),
             QStringLiteral("box:The file was changed by another program in the meantime"));
    QVERIFY(readFile(song("Gamma.sng")).contains("Deren Zeile"));
}

void TwoOverviewsTest::cleanupTestCase() {
    m_own.reset();
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(peerVariable)) {
        PeerOverview peer;
        return QApplication::exec();
    }
    TwoOverviewsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "two_overviews_test.moc"
