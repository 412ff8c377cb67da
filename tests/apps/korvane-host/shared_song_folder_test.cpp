// Two korvane-host processes on one song folder, each with its own data, settings and
// message folders, as two computers on a shared folder: each overview sees the other's
// edits and renames without F5, and an edit made over the other's never lands unasked.
// Both hosts are driven as a person drives them (see driven_host/driven_host_main.cpp).

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "ui/fixtures/window_fixture.h"

using namespace melovia::ui::testing;

namespace {

const QString changedMeanwhile =
    QStringLiteral("The file was changed by another program in the meantime");

// One host in its own folders below home, its overview open on the song folder.
class DrivenHost {
public:
    DrivenHost(const QString& home, const QString& songFolder) {
        QDir folders(home);
        for (const char* name : {"data", "config", "runtime"})
            folders.mkpath(QString::fromLatin1(name));
        QFile::setPermissions(folders.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        const QString data = folders.filePath(QStringLiteral("data"));
        writeFile(data + QStringLiteral("/Korvane.ini"),
                  "[Directories]\r\nFolienBaseDir=" + songFolder.toUtf8() + "/\r\n");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           folders.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           folders.filePath(QStringLiteral("runtime")));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(MELOVIA_DRIVEN_HOST_PROGRAM),
                        {QStringLiteral("/KVAppData"), data});
    }
    ~DrivenHost() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    DrivenHost(const DrivenHost&) = delete;
    DrivenHost& operator=(const DrivenHost&) = delete;

    QString call(const QStringList& command) {
        m_process.write(command.join(u'\t').toUtf8() + '\n');
        const QDeadlineTimer deadline(30000);
        while (!m_process.canReadLine() && !deadline.hasExpired() &&
               m_process.state() != QProcess::NotRunning)
            m_process.waitForReadyRead(100);
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

private:
    QProcess m_process;
};

} // namespace

class SharedSongFolderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void eachSeesTheOthersEditsAndRenames();
    void anEditOverTheOthersNeedsTheUsersChoice();
    void cleanupTestCase();

private:
    QString song(const char* name) const {
        return m_root.filePath(QStringLiteral("songs/") + QString::fromLatin1(name));
    }
    // Acts in one host and times until the other shows the result.
    void expectSeen(const char* what, DrivenHost& other, const QStringList& check,
                    const QElapsedTimer& timer) {
        QCOMPARE(other.call(check), QStringLiteral("ok"));
        qInfo("%s showed in the other overview after %lld ms", what, timer.elapsed());
    }

    QTemporaryDir m_root;
    std::unique_ptr<DrivenHost> m_a;
    std::unique_ptr<DrivenHost> m_b;
};

void SharedSongFolderTest::initTestCase() {
    QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("songs")));
    // Sorted by title; every song that is edited has one below it to move to, which posts.
    for (const char* name : {"Alpha", "Beta", "Gamma", "Omega"})
        writeFile(song(name) + QStringLiteral(".sng"),
                  QByteArray("#Title=") + name + "\r\n---\r\nZeile von " + name + "\r\n");
    const QString songs = m_root.filePath(QStringLiteral("songs"));
    m_a = std::make_unique<DrivenHost>(m_root.filePath(QStringLiteral("a")), songs);
    m_b = std::make_unique<DrivenHost>(m_root.filePath(QStringLiteral("b")), songs);
    QCOMPARE(m_a->call({QStringLiteral("loaded")}), QStringLiteral("ready"));
    QCOMPARE(m_b->call({QStringLiteral("loaded")}), QStringLiteral("ready"));
}

void SharedSongFolderTest::eachSeesTheOthersEditsAndRenames() {
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(m_a->call({QStringLiteral("cell"), QStringLiteral("Alpha.sng"),
                        QStringLiteral("Title"), QStringLiteral("Alpha neu")}),
             QStringLiteral("done"));
    QCOMPARE(m_a->call({QStringLiteral("post"), QStringLiteral("Reload")}), QStringLiteral("box:"));
    expectSeen("A title edit", *m_b,
               {QStringLiteral("title"), QStringLiteral("Alpha.sng"), QStringLiteral("Alpha neu")},
               timer);

    timer.start();
    QCOMPARE(m_b->call({QStringLiteral("cell"), QStringLiteral("Beta.sng"),
                        QStringLiteral("FileName"), QStringLiteral("Beta umbenannt.sng")}),
             QStringLiteral("done"));
    QCOMPARE(m_b->call({QStringLiteral("post"), QStringLiteral("Reload")}), QStringLiteral("box:"));
    expectSeen("A rename", *m_a, {QStringLiteral("shows"), QStringLiteral("Beta umbenannt.sng")},
               timer);
    QVERIFY(!QFile::exists(song("Beta.sng")));

    // The lyrics of the song that the other overview previews.
    QCOMPARE(m_a->call({QStringLiteral("lyrics"), QStringLiteral("Gamma.sng"),
                        QStringLiteral("Zeile von Gamma")}),
             QStringLiteral("ok"));
    timer.start();
    QCOMPARE(m_b->call({QStringLiteral("type-lyrics"), QStringLiteral("Gamma.sng"),
                        QStringLiteral("Vom Nachbarn")}),
             QStringLiteral("done"));
    QCOMPARE(m_b->call({QStringLiteral("post"), QStringLiteral("Reload")}), QStringLiteral("box:"));
    expectSeen(
        "A lyrics edit", *m_a,
        {QStringLiteral("lyrics"), QStringLiteral("Gamma.sng"), QStringLiteral("Vom Nachbarn")},
        timer);
}

void SharedSongFolderTest::anEditOverTheOthersNeedsTheUsersChoice() {
    // A types into Alpha's lyrics; meanwhile B stores its own lyrics for Alpha.
    QCOMPARE(m_a->call({QStringLiteral("type-lyrics"), QStringLiteral("Alpha.sng"),
                        QStringLiteral("Von hier")}),
             QStringLiteral("done"));
    QCOMPARE(m_b->call({QStringLiteral("type-lyrics"), QStringLiteral("Alpha.sng"),
                        QStringLiteral("Von drueben")}),
             QStringLiteral("done"));
    QCOMPARE(m_b->call({QStringLiteral("post"), QStringLiteral("Reload")}), QStringLiteral("box:"));
    QTest::qWait(500); // A's overview has seen the change by now, and keeps what A typed
    // A's post asks; reloading keeps B's text on disk and shows it.
    QCOMPARE(m_a->call({QStringLiteral("post"), QStringLiteral("Reload")}),
             QStringLiteral("box:") + changedMeanwhile);
    const QByteArray alpha = readFile(song("Alpha.sng"));
    QVERIFY2(alpha.contains("Von drueben") && !alpha.contains("Von hier"), alpha.constData());
    QCOMPARE(m_a->call({QStringLiteral("lyrics"), QStringLiteral("Alpha.sng"),
                        QStringLiteral("Von drueben")}),
             QStringLiteral("ok"));

    // The other way round: B is asked too, and its user's choice to overwrite is kept.
    QCOMPARE(m_b->call({QStringLiteral("type-lyrics"), QStringLiteral("Gamma.sng"),
                        QStringLiteral("Deren Zeile")}),
             QStringLiteral("done"));
    QCOMPARE(m_a->call({QStringLiteral("type-lyrics"), QStringLiteral("Gamma.sng"),
                        QStringLiteral("Unsere Zeile")}),
             QStringLiteral("done"));
    QCOMPARE(m_a->call({QStringLiteral("post"), QStringLiteral("Reload")}), QStringLiteral("box:"));
    QVERIFY(readFile(song("Gamma.sng")).contains("Unsere Zeile"));
    QCOMPARE(m_b->call({QStringLiteral("post"), QStringLiteral("Overwrite")}),
             QStringLiteral("box:") + changedMeanwhile);
    const QByteArray gamma = readFile(song("Gamma.sng"));
    QVERIFY2(gamma.contains("Deren Zeile") && !gamma.contains("Unsere Zeile"), gamma.constData());
}

void SharedSongFolderTest::cleanupTestCase() {
    m_a.reset();
    m_b.reset();
}

QTEST_MAIN(SharedSongFolderTest)
#include "shared_song_folder_test.moc"
