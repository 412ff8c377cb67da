/*
 * Drives the export the way a user does: a German song overview window is filled with the fixture
 * songs, its tool bar button is clicked, and the workbook is read back by a Python script instead
 * of the program's own code. Each test puts the grid or the file name into some state, hands
 * exportAs the save dialog's answer and then looks at what was written. The window is new for
 * every test, while the settings and the output folder last for the whole run.
 */
#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "core/settings/plugin_settings.h"
#include "ui/export/save_file_dialog.h"
#include "ui/export/workbook_export.h"
#include "ui/fixtures/linux_program.h"
#include "ui/fixtures/window_fixture.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/message_box.h"
#include "ui/song_overview_window.h"

using melovia::settings::PluginSettings;
using melovia::ui::MessageBox;
using melovia::ui::SaveFileDialog;
using melovia::ui::SongGridModel;
using melovia::ui::SongOverviewWindow;
using melovia::ui::WorkbookExport;
using namespace melovia::ui::testing;

namespace {

// The lines a Python script prints about a file, as a reader other than ours sees it.
QStringList pythonLines(const QString& script, const QString& file) {
    // The file is a separate argument, which the scripts read as sys.argv[1]. Skipping empty parts
    // drops the piece after the last newline, so four printed rows give a list of four.
    return QString::fromUtf8(linuxProgramOutput(QStringLiteral("/usr/bin/python3"),
                                                {QStringLiteral("-c"), script}, file))
        .split('\n', Qt::SkipEmptyParts);
}

// Every row of the one sheet as Python's repr of its values, read by xlrd.
QStringList readXls(const QString& file) {
    // The repr keeps the cell types apart: xlrd returns texts as strings, numbers as floats such
    // as 2.0 and booleans as a plain 0 or 1.
    return pythonLines(QStringLiteral("import sys, xlrd\n"
                                      "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                      "for r in range(s.nrows): print(repr(s.row_values(r)))\n"),
                       file);
}

// The texts of the first column, from the sheet's XML.
QStringList xlsxTitles(const QString& file) {
    // Matches inline strings in the cells A1, A2 and so on, header included, so three songs give
    // four lines.
    return pythonLines(
        QStringLiteral(
            "import sys, zipfile, re\n"
            "x = zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode()\n"
            "for t in re.findall(r'<c r=\"A[0-9]+\"[^>]*><is><t>(.*?)<', x): print(t)\n"),
        file);
}

} // namespace

class WorkbookExportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void exportsVisibleColumnsAndAllRowsAsXls();
    void followsSortFilterAndGroupsOfTheGrid();
    void otherExtensionsBecomeXlsAndXlsxStays();
    void cancelWritesNothing();
    void aFileThatCannotBeWrittenGivesAnErrorBox();

private:
    void exportAs(const QString& name, const QString& filter = {});

    QTemporaryDir m_dir;
    PluginSettings m_settings;
    // Declared after the settings and therefore destroyed before them, since the window is given a
    // pointer to them.
    std::unique_ptr<SongOverviewWindow> m_form;
};

// QtTest runs this before each test function and leaves the function out when a check in here
// fails, so the tests can count on a window with its songs loaded.
void WorkbookExportTest::init() {
    m_form = std::make_unique<SongOverviewWindow>(
        windowContext(fixtureSongs, &m_settings, QStringLiteral("Deutsch")));
    QVERIFY(showLoaded(*m_form, fixtureSongs));
}

void WorkbookExportTest::cleanup() {
    m_form.reset();
}

// An empty name stands for a cancelled dialog. A failed check in here leaves only this helper; the
// calling test goes on to its own checks.
void WorkbookExportTest::exportAs(const QString& name, const QString& filter) {
    auto* button = m_form->findChild<QAction*>(QStringLiteral("btnExportToExcel"));
    QVERIFY(button != nullptr);
    QVERIFY(button->isEnabled());
    const int before = SaveFileDialog::shownCount();
    // The answer has to be set before the click, because the dialog is shown while the click is
    // being handled: when mouseClick returns, the count must already be one higher. The count
    // outlives a single test, hence the comparison with the value from before.
    SaveFileDialog::setNextFileName(name, filter);
    auto* toolBar = m_form->findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar1"));
    QTest::mouseClick(toolBar->widgetForAction(button), Qt::LeftButton);
    QCOMPARE(SaveFileDialog::shownCount(), before + 1);
}

void WorkbookExportTest::exportsVisibleColumnsAndAllRowsAsXls() {
    const QString file = m_dir.filePath(QStringLiteral("Lieder.xls"));
    exportAs(file);
    const QStringList rows = readXls(file);
    // The header and the three fixture songs.
    QCOMPARE(rows.size(), 4);
    // German captions, the grid's order, the hidden title languages left out.
    QVERIFY2(rows[0].startsWith(QStringLiteral("['Titel', 'Originaltitel', 'Tonart', 'Akkorde', "
                                               "'Text (Author)', 'Musik',")),
             qPrintable(rows[0]));
    QVERIFY(!rows[0].contains(QStringLiteral("Titel #2")));
    // The 0 under "Akkorde" has no decimal point, so the cell is a boolean that is false; a number
    // would read 0.0 here.
    QVERIFY2(rows[1].startsWith(QStringLiteral("['Amazing Grace', '', '', 0, 'John Newton', "
                                               "'traditional',")),
             qPrintable(rows[1]));
    QVERIFY2(rows[3].startsWith(QStringLiteral("['Großer Gott, wir loben dich', '', 'F', 0")),
             qPrintable(rows[3]));
    // The quality checks as numbers: "T" is the higher check of the text.
    QVERIFY2(rows[3].contains(QStringLiteral("'Grosser Gott.sng', '', '', 2.0, 2.0, 0.0, 0.0")),
             qPrintable(rows[3]));
}

void WorkbookExportTest::followsSortFilterAndGroupsOfTheGrid() {
    SongGridModel* model = m_form->grid()->gridModel();
    // Descending titles alone would give Großer Gott, Be Thou My Vision, Amazing Grace. Grouping
    // by key comes first, so the two songs with an empty key move ahead of the one in F, and the
    // descending order holds only within each group.
    model->setSortKeys({{0, Qt::DescendingOrder}});
    m_form->grid()->setGroupedColumns({QStringLiteral("Key")});
    // The grid takes field names, the sheet shows captions: "OTitle" is "Originaltitel", which
    // must vanish from the header, and "Key" is "Tonart", which stays although the grid is grouped
    // by it.
    m_form->grid()->setColumnHidden(QStringLiteral("OTitle"), true);
    const QString file = m_dir.filePath(QStringLiteral("sortiert.xls"));
    exportAs(file);
    QStringList rows = readXls(file);
    QCOMPARE(rows.size(), 4);
    QVERIFY2(rows[0].startsWith(QStringLiteral("['Titel', 'Tonart', 'Akkorde'")),
             qPrintable(rows[0]));
    // Grouped by key: the two songs without a key first, each group sorted descending.
    QVERIFY2(rows[1].startsWith(QStringLiteral("['Be Thou My Vision'")), qPrintable(rows[1]));
    QVERIFY2(rows[2].startsWith(QStringLiteral("['Amazing Grace'")), qPrintable(rows[2]));
    QVERIFY2(rows[3].startsWith(QStringLiteral("['Großer Gott")), qPrintable(rows[3]));

    m_form->grid()->searchField()->setText(QStringLiteral("Grace"));
    // The filter need not have taken effect when setText returns, so this waits for the count
    // before exporting.
    QTRY_COMPARE(m_form->grid()->visibleSongCount(), 1);
    exportAs(file);
    rows = readXls(file);
    // The same file is written again. Header and one song remain, so nothing of the earlier four
    // rows is left over.
    QCOMPARE(rows.size(), 2);
    QVERIFY2(rows[1].startsWith(QStringLiteral("['Amazing Grace'")), qPrintable(rows[1]));
}

void WorkbookExportTest::otherExtensionsBecomeXlsAndXlsxStays() {
    exportAs(m_dir.filePath(QStringLiteral("Lieder.txt")));
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("Lieder.xls"))));
    // The extension is replaced, not appended, and nothing appears under the name as typed.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("Lieder.txt"))));
    QCOMPARE(readXls(m_dir.filePath(QStringLiteral("Lieder.xls"))).size(), 4);

    // Capitals in the extension count as xlsx too, and the name keeps its spelling. The titles can
    // only be read if the content really is a zip archive with a sheet in it.
    exportAs(m_dir.filePath(QStringLiteral("Mappe.XLSX")));
    QCOMPARE(xlsxTitles(m_dir.filePath(QStringLiteral("Mappe.XLSX"))).size(), 4);

    // No extension with the workbook filter chosen: the workbook's own.
    exportAs(m_dir.filePath(QStringLiteral("Neu")), WorkbookExport::xlsxFilter());
    const QStringList titles = xlsxTitles(m_dir.filePath(QStringLiteral("Neu.xlsx")));
    QCOMPARE(titles, (QStringList{QStringLiteral("Titel"), QStringLiteral("Amazing Grace"),
                                  QStringLiteral("Be Thou My Vision"),
                                  QStringLiteral("Großer Gott, wir loben dich")}));
}

void WorkbookExportTest::cancelWritesNothing() {
    // Earlier tests leave their workbooks in this folder, so the list is compared with the one
    // from before the export, not with an empty one.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
    exportAs(QString());
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
}

void WorkbookExportTest::aFileThatCannotBeWrittenGivesAnErrorBox() {
    const QString file = m_dir.filePath(QStringLiteral("fehlt/Lieder.xls"));
    // The folder "fehlt" does not exist, which makes the write fail. The box comes up while
    // exportAs is still running, so its answer has to be waiting beforehand.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    exportAs(file);
    QVERIFY2(MessageBox::takeLastText().contains(QStringLiteral("fehlt")),
             "the box names the file");
    QVERIFY(!QFile::exists(file));
}

QTEST_MAIN(WorkbookExportTest)
#include "workbook_export_test.moc"
