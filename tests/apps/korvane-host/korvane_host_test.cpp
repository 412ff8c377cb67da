// The host stand-in's side of the plug-in: the message slot it serves and the schedule it
// autosaves.

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/schedule/host_message.h"
#include "core/schedule/schedule_file.h"
#include "host_message_server.h"
#include "host_schedule.h"
#include "platform/mailslot.h"
#include "ui/qt_text.h"

using korvane_host::HostMessageServer;
using korvane_host::HostSchedule;
using melovia::ui::fromU16;

class KorvaneHostTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void messagesNameTheirSongs_data();
    void messagesNameTheirSongs();
    void receivedSongsReachTheSchedule();
    void aBurstOfSongsIsSavedOnceItIsOver();
    void scheduleIsAutosavedBinary();

private:
    QTemporaryDir m_runtime;
};

void KorvaneHostTest::initTestCase() {
    // The slot lives in the test's own runtime folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
}

void KorvaneHostTest::messagesNameTheirSongs_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QStringList>("songs");
    const QString umlauts = QStringLiteral("/Lieder/Größer & höher 'A'.sng");
    QTest::newRow("as the plug-in sends it")
        << QByteArray::fromStdString(melovia::schedule::addSongMessage(melovia::ui::toU16(umlauts)))
        << QStringList{umlauts};
    QTest::newRow("wrong root") << QByteArray("<Other><Events><KVAction_AddSong>/a.sng"
                                              "</KVAction_AddSong></Events></Other>")
                                << QStringList{};
    QTest::newRow("not XML") << QByteArray("hello") << QStringList{};
    QTest::newRow("cut by an XML error")
        << QByteArray("<KorvaneIPC><Events><KVAction_AddSong>/a.sng\x01/b.sng"
                      "</KVAction_AddSong></Events></KorvaneIPC>")
        << QStringList{};
    QTest::newRow("empty name") << QByteArray("<KorvaneIPC><Events><KVAction_AddSong/></Events>"
                                              "</KorvaneIPC>")
                                << QStringList{};
}

void KorvaneHostTest::messagesNameTheirSongs() {
    QFETCH(QByteArray, message);
    QFETCH(QStringList, songs);
    QCOMPARE(HostMessageServer::songsInMessage(message), songs);
}

void KorvaneHostTest::receivedSongsReachTheSchedule() {
    HostMessageServer server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    QSignalSpy requests(&server, &HostMessageServer::addSongRequested);
    QTemporaryDir songs;
    const QString song = songs.filePath(QStringLiteral("Macht hoch die Tür.sng"));
    QFile file(song);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // A relative path, a missing file and a folder are not added, only the song itself.
    QVERIFY(melovia::platform::sendAddSongMessage(u"Lieder/Relative.sng"));
    QVERIFY(melovia::platform::sendAddSongMessage(melovia::ui::toU16(song + QStringLiteral("x"))));
    QVERIFY(melovia::platform::sendAddSongMessage(melovia::ui::toU16(songs.path())));
    QVERIFY(melovia::platform::sendAddSongMessage(melovia::ui::toU16(song)));
    // Messages are handled in order: once the song is in, the others were turned away.
    QTRY_COMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toString(), song);

    // A second host cannot serve the same slot.
    HostMessageServer second;
    QVERIFY(!second.start());
    QVERIFY(!second.errorString().isEmpty());
}

// Every request used to rewrite the whole file: a burst of them must cost one write.
void KorvaneHostTest::aBurstOfSongsIsSavedOnceItIsOver() {
    QTemporaryDir data;
    HostSchedule schedule(data.path());
    const QString file = data.filePath(QStringLiteral("Autosave.col"));
    for (int i = 0; i < 200; ++i)
        schedule.addSong(QStringLiteral("/Lieder/Song %1.sng").arg(i));
    QVERIFY(!QFile::exists(file));
    QVERIFY(schedule.hasUnsavedChanges());
    QTRY_VERIFY(!schedule.hasUnsavedChanges());
    melovia::schedule::ScheduleFile plan;
    plan.loadFromFile(file.toStdString());
    QCOMPARE(plan.items().count(), std::size_t{200});
}

void KorvaneHostTest::scheduleIsAutosavedBinary() {
    QTemporaryDir data;
    {
        HostSchedule schedule(data.path());
        schedule.load(); // no file yet: empty
        QCOMPARE(schedule.captions(), QStringList{});
        schedule.addSong(QStringLiteral("/Lieder/Tochter Zion.sng"));
        schedule.addSong(QStringLiteral("/Lieder/Amazing Grace.sng"));
    } // going away saves what a burst left unsaved
    QFile file(data.filePath(QStringLiteral("Autosave.col")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(4) == "TPF0");

    melovia::schedule::ScheduleFile plan;
    plan.loadFromFile(data.filePath(QStringLiteral("Autosave.col")).toStdString());
    QCOMPARE(plan.items().count(), std::size_t{2});
    QCOMPARE(fromU16(plan.items().itemAt(1).fileName), QStringLiteral("/Lieder/Amazing Grace.sng"));

    // The next start goes on with the saved list.
    HostSchedule again(data.path());
    again.load();
    QCOMPARE(again.captions(),
             (QStringList{QStringLiteral("Tochter Zion"), QStringLiteral("Amazing Grace")}));
}

QTEST_MAIN(KorvaneHostTest)
#include "korvane_host_test.moc"
