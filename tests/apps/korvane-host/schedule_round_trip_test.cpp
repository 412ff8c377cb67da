// The whole way of a song into the host's schedule and back: the overview sends "Add To
// Schedule" to a running korvane-host, the host autosaves its schedule, and "Load Schedule"
// then shows exactly those songs in that order.

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "core/schedule/host_message.h"
#include "core/schedule/schedule_file.h"
#include "core/settings/plugin_settings.h"
#include "platform/mailslot.h"
#include "ui/fixtures/window_fixture.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/qt_text.h"
#include "ui/song_overview_window.h"
#include "ui/song_table_model.h"

using melovia::ui::fromU16;
using melovia::ui::SongOverviewWindow;
using melovia::ui::toU16;
using namespace melovia::ui::testing;

namespace {

const QString demoSongs =
    nativePath(QDir::cleanPath(QStringLiteral(MELOVIA_TESTS_DIR "/../examples/songs")));
// The host saves a burst of requests a little later; this is how long the test waits for it.
constexpr int autosaveWaitMs = 8000;

QStringList scheduleFiles(const QString& autosave) {
    melovia::schedule::ScheduleFile plan;
    try {
        plan.loadFromFile(std::filesystem::path(toU16(autosave)));
    } catch (const std::exception&) {
        return {}; // the host is writing it just now
    }
    QStringList files;
    for (const auto& item : plan.items().items())
        files << fromU16(item.fileName);
    return files;
}

// Whether the host serves its slot yet: a Windows mailslot is no file to look for.
bool hostServesTheSlot() {
    melovia::platform::MailSlotWriter writer(melovia::schedule::hostMessageSlotName);
    writer.openSlot();
    return writer.isOpen();
}

} // namespace

class ScheduleRoundTripTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void songsAddedFromTheOverviewComeBackInTheScheduleView();

private:
    QTemporaryDir m_runtime;
    QTemporaryDir m_data;
    QProcess m_host;
};

void ScheduleRoundTripTest::initTestCase() {
    QVERIFY(QFileInfo(demoSongs).isDir());
    // Host and test meet at the slot in this runtime folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_host.setProcessEnvironment(environment);
    m_host.setProcessChannelMode(QProcess::ForwardedChannels);
    m_host.start(QStringLiteral(MELOVIA_HOST_PROGRAM),
                 {QStringLiteral("/KVAppData"), m_data.path()});
    QVERIFY(m_host.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(hostServesTheSlot(), 10000);
}

void ScheduleRoundTripTest::cleanupTestCase() {
#ifdef Q_OS_WIN
    m_host.kill(); // terminate() there only closes windows, and offscreen the host has none
#else
    m_host.terminate();
#endif
    if (!m_host.waitForFinished(5000)) {
        m_host.kill();
        m_host.waitForFinished();
    }
}

void ScheduleRoundTripTest::songsAddedFromTheOverviewComeBackInTheScheduleView() {
    const QStringList songs{
        nativePath(demoSongs + QStringLiteral("/English/Hymns/Rock of Ages.sng")),
        nativePath(demoSongs +
                   QStringLiteral("/Deutsch/Advent und Weihnachten/Macht hoch die Tür.sng")),
        nativePath(demoSongs + QStringLiteral("/Willkommen.sng")),
    };
    melovia::settings::PluginSettings settings;
    SongOverviewWindow::Context context = windowContext(demoSongs, &settings);
    const QString dataDir = m_data.path();
    context.dataDir = [dataDir] { return dataDir; };
    SongOverviewWindow form(std::move(context));
    QVERIFY(showLoaded(form, demoSongs));

    for (const QString& song : songs) {
        const int row = form.songModel()->rowOf(song);
        QVERIFY2(row >= 0, qPrintable(song));
        form.grid()->setCurrentSourceRow(row);
        QCOMPARE(form.focusedFileName(), song);
        QVERIFY(clickToolButton(form, QStringLiteral("BtnAddToAblaufPlan")));
    }
    const QString autosave = QDir(m_data.path()).filePath(QStringLiteral("Autosave.col"));
    QTRY_COMPARE_WITH_TIMEOUT(scheduleFiles(autosave), songs, autosaveWaitMs);

    QVERIFY(clickToolButton(form, QStringLiteral("btnLoadSchedule")));
    QVERIFY(form.songModel()->showsSchedule());
    QCOMPARE(shownFiles(form), songs);
    QCOMPARE(form.focusedFileName(), songs.first());
}

QTEST_MAIN(ScheduleRoundTripTest)
#include "schedule_round_trip_test.moc"
