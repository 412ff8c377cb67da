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
    QVERIFY(melovia::platform::sendAddSongMessage(u"/Lieder/Macht hoch die Tür.sng"));
    QTRY_COMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toString(), QStringLiteral("/Lieder/Macht hoch die Tür.sng"));

    // A second host cannot serve the same slot.
    HostMessageServer second;
    QVERIFY(!second.start());
    QVERIFY(!second.errorString().isEmpty());
}

void KorvaneHostTest::scheduleIsAutosavedBinary() {
    QTemporaryDir data;
    {
        HostSchedule schedule(data.path());
        schedule.load(); // no file yet: empty
        QCOMPARE(schedule.captions(), QStringList{});
        QCOMPARE(schedule.addSong(QStringLiteral("/Lieder/Tochter Zion.sng")), QString());
        QCOMPARE(schedule.addSong(QStringLiteral("/Lieder/Amazing Grace.sng")), QString());
    }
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
