// The window and the command line answer the same questions alike: for one fixture tree the
// window's search and `melovia search` show the same songs, and the window's export of its
// default view and `melovia export` without columns write the same cells, in both languages.
// The tool takes the language as the window does, from the environment.

#include <QAction>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <memory>

#include "core/settings/plugin_settings.h"
#include "ui/export/save_file_dialog.h"
#include "ui/fixtures/linux_program.h"
#include "ui/fixtures/window_fixture.h"
#include "ui/grid/song_grid_view.h"
#include "ui/report/grid_report.h"
#include "ui/song_overview_window.h"

using melovia::settings::PluginSettings;
using melovia::ui::SaveFileDialog;
using melovia::ui::SongOverviewWindow;
using namespace melovia::ui::testing;

namespace {

const QString songsFolder = nativePath(QStringLiteral(MELOVIA_TEST_SOURCE_DIR "/fixtures/songs"));

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class FrontEndAgreementTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void searchShowsTheSameSongs_data();
    void searchShowsTheSameSongs();
    void exportOfTheDefaultViewWritesTheSameCells_data();
    void exportOfTheDefaultViewWritesTheSameCells();

private:
    void openWindow(bool german);
    ToolRun runTool(QStringList arguments, bool german);
    QStringList windowFiles() const;
    QStringList readXls(const QString& file);

    QTemporaryDir m_dir;
    // Declared before the window, which gets a plain pointer to these settings, so that the window
    // is destroyed first.
    std::unique_ptr<PluginSettings> m_settings;
    std::unique_ptr<SongOverviewWindow> m_form;
};

void FrontEndAgreementTest::init() {
    QVERIFY(m_dir.isValid());
    m_settings = std::make_unique<PluginSettings>(); // a first start: nothing changed yet
}

void FrontEndAgreementTest::cleanup() {
    // The window goes before the settings it points to; the other order would leave it with a
    // dangling pointer while it closes.
    m_form.reset();
    m_settings.reset();
}

void FrontEndAgreementTest::openWindow(bool german) {
    m_form = std::make_unique<SongOverviewWindow>(
        windowContext(songsFolder, m_settings.get(),
                      german ? QStringLiteral("Deutsch") : QStringLiteral("English")));
    // Waits here so that callers can search or export at once. A failure leaves only this helper
    // and is recorded against the running test.
    QVERIFY(showLoaded(*m_form, songsFolder));
}

// The tool as a user in that language runs it: no --language, no Korvane.ini of its own.
// Under Wine the language a Windows program finds is the Wine user's (its Korvane.ini and the
// locale Wine started with), which one test cannot choose for another program: there the tool
// is told it.
ToolRun FrontEndAgreementTest::runTool(QStringList arguments, bool german) {
    QProcess tool;
#ifdef Q_OS_WIN
    arguments << QStringLiteral("--language")
              << (german ? QStringLiteral("de") : QStringLiteral("en"));
#else
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANGUAGE"),
                       german ? QStringLiteral("de") : QStringLiteral("en"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    tool.setProcessEnvironment(environment);
#endif
    tool.start(QStringLiteral(MELOVIA_CLI), arguments);
    tool.waitForFinished(60000);
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

QStringList FrontEndAgreementTest::windowFiles() const {
    QStringList files;
    for (const auto* record : melovia::ui::songsAsShown(*m_form->grid())) {
        files << QString::fromStdU16String(
            std::u16string(record->text(melovia::catalogue::SongColumn::AbsoluteFileName)));
    }
    // Sorted like the tool's list, so that the comparison is about which songs are shown and not
    // about their order.
    files.sort();
    return files;
}

// Every row of the one sheet as Python's repr of its cells' types and values, read by xlrd.
QStringList FrontEndAgreementTest::readXls(const QString& file) {
    const QByteArray rows = linuxProgramOutput(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, xlrd\n"
                        "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                        "for r in range(s.nrows):\n"
                        "    print(repr([(c.ctype, c.value) for c in s.row(r)]))\n")},
        file);
    return QString::fromUtf8(rows).split('\n', Qt::SkipEmptyParts);
}

void FrontEndAgreementTest::searchShowsTheSameSongs_data() {
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("typed");
    const QStringList queries{
        QStringLiteral("gott"),         QStringLiteral("loblieder"), // a folder's name
        QStringLiteral("verlag"),                                    // additional copyright
        QStringLiteral("gnade"),                                     // the third title language
        QStringLiteral("licht"),        QStringLiteral("holy"),
        QStringLiteral("abend kinder"), // folder and comment
        QStringLiteral("awm"),          QStringLiteral("GROSSER"),   QStringLiteral("17"),
        QStringLiteral("sng"),          QStringLiteral("nirgends"),
    };
    // Twelve queries in two languages make 24 rows, named like "de gott" or "en holy". "nirgends"
    // stands for the search that finds nothing.
    for (const bool german : {true, false}) {
        for (const QString& typed : queries) {
            QTest::addRow("%s %s", german ? "de" : "en", qPrintable(typed)) << german << typed;
        }
    }
}

void FrontEndAgreementTest::searchShowsTheSameSongs() {
    QFETCH(bool, german);
    QFETCH(QString, typed);
    const ToolRun run =
        runTool(QStringList{QStringLiteral("search"), songsFolder} + typed.split(' '), german);
    // Both codes are proper answers, found and not found. Any other code is a failure of the tool,
    // and its error text is shown.
    QVERIFY2(run.exitCode == 0 || run.exitCode == 1, qPrintable(run.err));
    QStringList toolFiles;
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) { // after the line of column names
        // The first tab-separated field of a line is the song's file path, the same value
        // windowFiles() reads from the grid.
        toolFiles << lines[i].section('\t', 0, 0);
    }
    toolFiles.sort();
    // The exit code has to fit the list: 1 with no songs, 0 with at least one. Without output the
    // loop above does not run and the list stays empty.
    QCOMPARE(run.exitCode, toolFiles.isEmpty() ? 1 : 0);

    openWindow(german);
    QLineEdit* field = m_form->grid()->searchField();
    field->setFocus();
    QTest::keyClicks(field, typed);
    // Compares again and again until the lists agree or the time is up, because the grid need not
    // have filtered yet when the last key is handled.
    QTRY_COMPARE(windowFiles(), toolFiles);
}

void FrontEndAgreementTest::exportOfTheDefaultViewWritesTheSameCells_data() {
    QTest::addColumn<bool>("german");
    QTest::newRow("de") << true;
    QTest::newRow("en") << false;
}

void FrontEndAgreementTest::exportOfTheDefaultViewWritesTheSameCells() {
    QFETCH(bool, german);
    const QString toolFile = m_dir.filePath(QStringLiteral("tool.xls"));
    const ToolRun run = runTool({QStringLiteral("export"), songsFolder, toolFile}, german);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    openWindow(german);
    const QString windowFile = m_dir.filePath(QStringLiteral("window.xls"));
    // Set before the click, because the export asks for its file name while the click is being
    // handled.
    SaveFileDialog::setNextFileName(windowFile);
    auto* button = m_form->findChild<QAction*>(QStringLiteral("btnExportToExcel"));
    QVERIFY(button != nullptr);
    auto* toolBar = m_form->findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar1"));
    // An action has no area to click, so the click goes to the button that the tool bar shows for
    // it, as a user's would.
    QTest::mouseClick(toolBar->widgetForAction(button), Qt::LeftButton);

    const QStringList windowRows = readXls(windowFile);
    // Checked before the two files are compared: two unreadable files would give two empty lists,
    // which are equal.
    QCOMPARE(windowRows.size(), 6); // the captions and five songs
    QCOMPARE(readXls(toolFile), windowRows);
    const QString scheduleIndex =
        german ? QStringLiteral("Ablaufplan") : QStringLiteral("Schedule Index");
    // Equal cells alone would also pass if both sides wrote the same wrong language, so one
    // caption is checked by its text.
    QVERIFY2(windowRows[0].contains(scheduleIndex), qPrintable(windowRows[0]));
}

QTEST_MAIN(FrontEndAgreementTest)
#include "front_end_agreement_test.moc"
