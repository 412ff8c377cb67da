// The library as a Qt host uses it: loaded at run time, its exports called, unloaded again.

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLibrary>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "core/settings/plugin_settings.h"
#include "core/stream/object_stream.h"
#include "melovia_version.h"
#include "support/plugin_test_environment.h"

namespace {

// Finds the column header by its orientation and by having sections, so row headers and headers
// still without columns are passed over. Returns null if there is none, which callers check before
// use.
QHeaderView* columnHeader(QWidget* overview) {
    for (QHeaderView* header : overview->findChildren<QHeaderView*>()) {
        if (header->orientation() == Qt::Horizontal && header->count() > 0)
            return header;
    }
    return nullptr;
}

// Gives the logical index of the column with this caption, or -1 if no caption matches. A logical
// index stays the same when the column is dragged, so callers turn it into a position with
// visualIndex().
int sectionOf(QHeaderView* header, const QString& caption) {
    for (int section = 0; section < header->count(); ++section) {
        if (header->model()->headerData(section, Qt::Horizontal).toString() == caption)
            return section;
    }
    return -1;
}

} // namespace

// Each test loads and unloads the library itself, but all of them share one environment. The
// settings file that one test's unload writes is therefore still there for the next, and tests
// that need a known start remove it first.
class PluginTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void versionAndFormWithoutAWindow();
    void executePlugInShowsTheOverviewModally();
    void columnsSurviveCallsAndAReload();
    void settingsAreWrittenAtEveryUnload();

private:
    // Runs ExecutePlugIn; `whileOpen` gets the loaded overview, then Escape closes it.
    void executeAndInspect(QLibrary& library, const std::function<void(QWidget*)>& whileOpen);
    // Goes through UTF-16 so that a folder name with non-ASCII letters survives the conversion on
    // either platform.
    std::filesystem::path settingsPath() const {
        return std::filesystem::path(m_environment.settingsFile().toStdU16String());
    }

    PluginTestEnvironment m_environment;
};

// German is chosen because the tests look up columns and the window title by their German text.
void PluginTest::initTestCase() {
    QVERIFY(m_environment.isValid());
    m_environment.writeHostIni(PluginTestEnvironment::songsFolder(), QStringLiteral("Deutsch"));
}

// ExecutePlugIn blocks until its window closes, so the inspection has to run from inside it: a
// timer started beforehand fires in the modal event loop. A failed check in `whileOpen` returns
// from that callback only, so Escape is still sent and the call can end.
void PluginTest::executeAndInspect(QLibrary& library,
                                   const std::function<void(QWidget*)>& whileOpen) {
    auto execute = reinterpret_cast<ExecutePlugInFunction>(library.resolve("ExecutePlugIn"));
    QVERIFY(execute != nullptr);
    bool inspected = false;
    // The person at the keyboard: waits for the loaded overview, looks, presses Escape.
    QTimer user;
    // Ticks before the window is open are harmless: overviewSongCount() gives an empty text for
    // null, which does not match, and the next tick tries again 50 ms later.
    connect(&user, &QTimer::timeout, this, [&] {
        QWidget* overview = openOverview();
        if (inspected || overviewSongCount(overview) != QLatin1String("3 Songs"))
            return;
        // Set before the callback, so that a tick arriving while it runs, or while the window
        // closes, does not inspect a second time.
        inspected = true;
        whileOpen(overview);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : overview, Qt::Key_Escape);
    });
    user.start(50);
    execute(0);
    // Fails if the call came back without the loaded overview ever having been seen.
    QVERIFY(inspected);
    // The window is destroyed before ExecutePlugIn returns.
    for (QWidget* widget : QApplication::allWidgets())
        QVERIFY(widget->objectName() != QLatin1String("MeloviaForm"));
}

void PluginTest::versionAndFormWithoutAWindow() {
    QLibrary library(PluginTestEnvironment::pluginFile());
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    auto version =
        reinterpret_cast<GetInterfaceVersionFunction>(library.resolve("GetInterfaceVersion"));
    auto form = reinterpret_cast<GetFormFunction>(library.resolve("GetForm"));
    QVERIFY(version != nullptr && form != nullptr);
    // Counted after loading, so the comparison below covers just the calls to version() and
    // form().
    const int widgetsBefore = static_cast<int>(QApplication::allWidgets().size());
    QCOMPARE(version(), 4);
    QCOMPARE(version(), 4);
    QVERIFY(form() != nullptr);
    // The same pointer has to come back from each call, as a host may keep it.
    QCOMPARE(form(), form());
    QCOMPARE(static_cast<int>(QApplication::allWidgets().size()), widgetsBefore);
    library.unload();
}

void PluginTest::executePlugInShowsTheOverviewModally() {
    QLibrary library(PluginTestEnvironment::pluginFile());
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    executeAndInspect(library, [](QWidget* overview) {
        QCOMPARE(overview->windowTitle(), QStringLiteral("Songübersicht V" MELOVIA_VERSION_TEXT));
        QVERIFY(overview->isModal());
    });
    auto version =
        reinterpret_cast<GetInterfaceVersionFunction>(library.resolve("GetInterfaceVersion"));
    QCOMPARE(version(), 4);
    library.unload();
}

void PluginTest::columnsSurviveCallsAndAReload() {
    // Without this the layout left by an earlier test's unload could decide the result.
    QFile::remove(m_environment.settingsFile());
    {
        // A user who hid "Bibel" and showed the title columns again.
        melovia::settings::PluginSettings settings;
        settings.hiddenColumns().strings() = {u"Bibel"};
        melovia::stream::saveObjectToFile(settings, settingsPath(), true);
    }
    const auto expectLayout = [](QWidget* overview) {
        QHeaderView* header = columnHeader(overview);
        QVERIFY(header != nullptr);
        QVERIFY(header->isSectionHidden(sectionOf(header, QStringLiteral("Bibel"))));
        QVERIFY(!header->isSectionHidden(sectionOf(header, QStringLiteral("Titel #2"))));
        QCOMPARE(header->visualIndex(sectionOf(header, QStringLiteral("Musik"))), 0);
    };

    QLibrary library(PluginTestEnvironment::pluginFile());
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    executeAndInspect(library, [](QWidget* overview) {
        QHeaderView* header = columnHeader(overview);
        QVERIFY(header != nullptr);
        // The user drags "Musik" to the front.
        header->moveSection(header->visualIndex(sectionOf(header, QStringLiteral("Musik"))), 0);
    });
    // The second call runs without an unload in between, so the layout has to carry over from one
    // call to the next.
    executeAndInspect(library, expectLayout);
    // Unloading writes the settings, so the file can be read back only after this.
    library.unload();

    {
        melovia::settings::PluginSettings saved;
        melovia::stream::loadObjectFromFile(saved, settingsPath());
        // Checked first because front() on an empty list is undefined.
        QVERIFY(!saved.columnOrder().strings().empty());
        QVERIFY(saved.columnOrder().strings().front() == u"Musik");
    }

    // Loaded afresh, the library can know the layout only from the settings file.
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    executeAndInspect(library, expectLayout);
    library.unload();
}

void PluginTest::settingsAreWrittenAtEveryUnload() {
    QFile::remove(m_environment.settingsFile());
    QLibrary library(PluginTestEnvironment::pluginFile());
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    // Loading alone must not write the file; that makes its presence after unload() proof that the
    // unload wrote it.
    QVERIFY(!QFile::exists(m_environment.settingsFile()));
    library.unload();
    QVERIFY(QFile::exists(m_environment.settingsFile()));
    QFile file(m_environment.settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("object IniSFS: TIniSFS"));
}

QTEST_MAIN(PluginTest)
#include "plugin_test.moc"
