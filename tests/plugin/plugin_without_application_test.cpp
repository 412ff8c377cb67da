// The library in a host that is no Qt program: the library makes its own application object
// on the first ExecutePlugIn and frees it at unload.

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QMetaObject>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <thread>

#include "melovia_version.h"
#include "support/plugin_test_environment.h"

class PluginWithoutApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void executePlugInMakesItsOwnApplication();
};

// Runs the library's life cycle with no application object around it, checking at each stage
// whether one exists: none after loading or after GetInterfaceVersion, one after ExecutePlugIn,
// none again after unload.
void PluginWithoutApplicationTest::executePlugInMakesItsOwnApplication() {
    PluginTestEnvironment environment;
    environment.writeHostIni(PluginTestEnvironment::songsFolder(), QStringLiteral("English"));
    QVERIFY(QCoreApplication::instance() == nullptr);

    QLibrary library(PluginTestEnvironment::pluginFile());
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    auto version =
        reinterpret_cast<GetInterfaceVersionFunction>(library.resolve("GetInterfaceVersion"));
    auto execute = reinterpret_cast<ExecutePlugInFunction>(library.resolve("ExecutePlugIn"));
    QVERIFY(version != nullptr && execute != nullptr);
    QCOMPARE(version(), 4);
    QVERIFY(QCoreApplication::instance() == nullptr);

    // The person at the keyboard: waits for the loaded overview, then closes it.
    std::atomic<bool> returned{false};
    // Atomic because it is written on the thread that runs the window and shares its lambda with
    // the helper thread.
    std::atomic<bool> sawSongs{false};
    // ExecutePlugIn blocks this thread and there is no application yet to carry a timer, so a
    // second thread polls every 50 ms until one appears.
    std::thread user([&] {
        while (!returned) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            QCoreApplication* application = QCoreApplication::instance();
            if (application == nullptr)
                continue;
            // Widgets may be touched only on the application's own thread, so the lambda is queued
            // there instead of being run here.
            QMetaObject::invokeMethod(application, [&] {
                QWidget* overview = openOverview();
                if (overview != nullptr &&
                    overviewSongCount(overview) == QLatin1String("3 Songs")) {
                    sawSongs =
                        overview->windowTitle() == QLatin1String("Melovia V" MELOVIA_VERSION_TEXT);
                    overview->close();
                }
            });
        }
    });
    execute(0);
    // Has to come before join(), as the helper thread's loop ends on nothing else.
    returned = true;
    user.join();
    QVERIFY(sawSongs);
    // The application outlives the call and goes only with the library.
    QVERIFY(QCoreApplication::instance() != nullptr);

    library.unload();
    QVERIFY(QCoreApplication::instance() == nullptr);
    QVERIFY(QFile::exists(environment.settingsFile()));
}

// The ordinary QTEST_MAIN would create an application and defeat the test.
QTEST_APPLESS_MAIN(PluginWithoutApplicationTest)
#include "plugin_without_application_test.moc"
