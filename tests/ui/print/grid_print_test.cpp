/*
 * Clicks the print button of a song overview window and checks the modal preview that opens: its
 * page layout, its printed text and the design file it leaves behind. A test queues its inspector
 * with onNextDialog before it calls clickPrint; the inspector captures what it needs and rejects
 * the preview, and the checks follow once the click returns. Printed text is read by drawing the
 * pages into a PDF and extracting its words. The data folder and the settings outlive the windows,
 * so a second window can find what the first one stored.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

#include "core/output/print_design.h"
#include "core/settings/plugin_settings.h"
#include "core/stream/object_stream.h"
#include "ui/fixtures/linux_program.h"
#include "ui/fixtures/window_fixture.h"
#include "ui/grid/song_grid_view.h"
#include "ui/message_box.h"
#include "ui/print/report_texts_dialog.h"
#include "ui/song_overview_window.h"

using melovia::output::PrintDesign;
using melovia::settings::PluginSettings;
using melovia::ui::MessageBox;
using melovia::ui::SongOverviewWindow;
using namespace melovia::ui::testing;

namespace {

// Runs `action` on the next modal dialog of type T once it is shown.
template <typename T> void onNextDialog(std::function<void(T&)> action) {
    // The timer fires in the next event loop turn, normally the dialog's own, so this must be
    // queued before the call that opens the dialog. The action is captured by value because this
    // function has returned by then.
    QTimer::singleShot(0, [action] {
        T* dialog = nullptr;
        QTRY_VERIFY((dialog = qobject_cast<T*>(QApplication::activeModalWidget())) != nullptr);
        action(*dialog);
    });
}

// The pages the preview shows, drawn once more into a PDF and read back by pdftotext.
QString previewText(QPrintPreviewDialog& preview, const QString& pdfFile) {
    {
        // The inner block destroys the printer before pdftotext opens the file it wrote.
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(pdfFile);
        pdf.setFullPage(true);
        pdf.setPageLayout(preview.printer()->pageLayout());
        // Whatever the window connected to this signal draws the pages, so the text comes from the
        // same code that fills the preview.
        emit preview.paintRequested(&pdf);
    }
    return QString::fromUtf8(linuxProgramOutput(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout")}, pdfFile, {QStringLiteral("-")}));
}

// Loads over PrintDesign::blank() rather than PrintDesign(), the value a stored design is compared
// with, so that a match has to come from the file.
PrintDesign storedDesign(const QString& file) {
    PrintDesign design = PrintDesign::blank();
    melovia::stream::loadObjectFromFile(design, file.toStdU16String());
    return design;
}

} // namespace

class GridPrintTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstPrintShowsTheDesignedPageAndKeepsTheDesign();
    void fixedColumnsUnlessSelectedColumnsArePressed();
    void aChangedTitleAndMarginsAreThereNextTime();
    void aDamagedDesignGivesTheReadersMessageAndNoPreview();
    void thePreviewSpeaksTheWindowsLanguage_data();
    void thePreviewSpeaksTheWindowsLanguage();

private:
    void open(const QString& language);
    void clickPrint();
    QString designFile() const { return m_data.filePath(QStringLiteral("MeloviaPrintDesign.cfg")); }

    // Declared before m_form: members die in reverse order, so the window goes before the folder
    // and the settings it points to.
    QTemporaryDir m_data;
    PluginSettings m_settings;
    std::unique_ptr<SongOverviewWindow> m_form;
};

void GridPrintTest::init() {
    // The folder serves the whole run, so a design stored by one test would otherwise be the
    // starting point of the next.
    QFile::remove(designFile());
}

void GridPrintTest::cleanup() {
    // Runs after a failed test too, so no window stays open into the next one.
    m_form.reset();
}

void GridPrintTest::open(const QString& language) {
    SongOverviewWindow::Context context = windowContext(fixtureSongs, &m_settings, language);
    // The window gets the folder in which designFile() looks, so tests can read or damage the very
    // file it uses.
    context.dataDir = [this] { return m_data.path(); };
    m_form = std::make_unique<SongOverviewWindow>(context);
    QVERIFY(showLoaded(*m_form, fixtureSongs));
}

void GridPrintTest::clickPrint() {
    auto* button = m_form->findChild<QAction*>(QStringLiteral("btnPrint"));
    QVERIFY(button != nullptr && button->isEnabled());
    auto* toolBar = m_form->findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar1"));
    // Tests read the captured text right after this click, so they rely on it not returning before
    // the preview is closed.
    QTest::mouseClick(toolBar->widgetForAction(button), Qt::LeftButton);
}

void GridPrintTest::firstPrintShowsTheDesignedPageAndKeepsTheDesign() {
    open(QStringLiteral("Deutsch"));
    QString text;
    QPageLayout layout;
    onNextDialog<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) {
        layout = preview.printer()->pageLayout();
        text = previewText(preview, m_data.filePath(QStringLiteral("preview.pdf")));
        // A picture of the preview for a person to look at (run under Xvfb).
        if (const QString picture = qEnvironmentVariable("MELOVIA_PRINT_SCREENSHOT");
            !picture.isEmpty()) {
            preview.resize(1000, 700);
            // Gives the resized preview time to lay out and paint before it is grabbed.
            QTest::qWait(200);
            preview.grab().save(picture);
        }
        // Without this the preview's modal loop would go on and the click would not return.
        preview.reject();
    });
    clickPrint();
    QCOMPARE(layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(layout.orientation(), QPageLayout::Portrait);
    // 12.7 mm is half an inch, the same on all four sides.
    QCOMPARE(layout.margins(QPageLayout::Millimeter), QMarginsF(12.7, 12.7, 12.7, 12.7));
    QVERIFY2(text.contains(QStringLiteral("Songübersicht")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Seite 1 von 1")), qPrintable(text));
    QVERIFY(text.contains(
        QLocale(QLocale::German).toString(QDate::currentDate(), QLocale::ShortFormat)));

    QFile file(designFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The raw bytes are checked as well as the loaded design: a writer and a reader that agree
    // only with each other would pass the comparison below.
    QVERIFY(bytes.startsWith("TPF0"));
    QVERIFY(bytes.contains("TdxGridReportLink"));
    QVERIFY(bytes.contains("dxSongGridPrint"));
    QCOMPARE(storedDesign(designFile()), PrintDesign());
}

void GridPrintTest::fixedColumnsUnlessSelectedColumnsArePressed() {
    open(QStringLiteral("Deutsch"));
    melovia::ui::SongGridView* grid = m_form->grid();
    // Hiding a column that the fixed layout prints, and grouping by another, makes the grid differ
    // from the page. The three lists are taken after that and compared after printing, to show
    // that printing leaves the grid as it was.
    grid->setColumnHidden(QStringLiteral("Key"), true);
    grid->setGroupedColumns({QStringLiteral("Author")});
    const QStringList order = grid->columnOrder();
    const QStringList hidden = grid->hiddenColumns();
    const QStringList groups = grid->groupedColumns();

    QString text;
    const auto capture = [&](QPrintPreviewDialog& preview) {
        text = previewText(preview, m_data.filePath(QStringLiteral("preview.pdf")));
        preview.reject();
    };
    // An inspector serves one dialog, so it is queued again before the second click.
    onNextDialog<QPrintPreviewDialog>(capture);
    clickPrint();
    // The four fixed columns, the hidden key among them; nothing else.
    for (const char* caption : {"Titel", "Tonart", "Text (Author)", "Musik"}) {
        QVERIFY2(text.contains(QLatin1String(caption)), caption);
    }
    QVERIFY2(!text.contains(QStringLiteral("CCLI")), qPrintable(text));
    QCOMPARE(grid->columnOrder(), order);
    QCOMPARE(grid->hiddenColumns(), hidden);
    QCOMPARE(grid->groupedColumns(), groups);

    // The grid's own columns: only as many as fit a page legibly.
    for (const QString& column : order) {
        // A column is hidden when it ends in neither word: one ending in "Title" gives false and
        // stays, while "Key" gives true for both halves and goes.
        grid->setColumnHidden(column, !column.endsWith(QLatin1String("Title")) &&
                                          !column.endsWith(QLatin1String("CCLI")));
    }
    grid->setPrintVisibleColumns(true);
    onNextDialog<QPrintPreviewDialog>(capture);
    clickPrint();
    QVERIFY2(text.contains(QStringLiteral("CCLI")) && text.contains(QStringLiteral("22025")),
             qPrintable(text));
    // The hidden key column was printed in the fixed layout above; now the grid's hidden state
    // counts.
    QVERIFY2(!text.contains(QStringLiteral("Tonart")), qPrintable(text));
}

void GridPrintTest::aChangedTitleAndMarginsAreThereNextTime() {
    open(QStringLiteral("English"));
    onNextDialog<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) {
        // What the page setup dialog does with the printer.
        QPageLayout layout = preview.printer()->pageLayout();
        // The order is left, top, right, bottom. Three sides get values of their own and the right
        // one keeps 12.7, so swapped or dropped sides would show.
        layout.setMargins(QMarginsF(20, 15, 12.7, 25));
        preview.printer()->setPageLayout(layout);
        // Queued while the preview is still the active modal widget. The cast to ReportTextsDialog
        // gives null for the preview, so the inspector waits until the second dialog is on top.
        onNextDialog<melovia::ui::ReportTextsDialog>([](melovia::ui::ReportTextsDialog& texts) {
            texts.findChild<QLineEdit*>(QStringLiteral("ReportTitle"))
                ->setText(QStringLiteral("Lieder für Ostern"));
            texts.findChild<QLineEdit*>(QStringLiteral("FooterLeft"))->clear();
            texts.accept();
        });
        preview.findChild<QAction*>(QStringLiteral("ReportTextsAction"))->trigger();
        // The new title shows in the open preview at once, not just at the next print.
        QCOMPARE(preview.windowTitle(), QStringLiteral("Lieder für Ostern"));
        // Leaving by reject still has to keep the changes, as the second half of the test expects.
        preview.reject();
    });
    clickPrint();
    // The second window shares just the data folder and the settings with this one, so the title
    // and margins it shows must have been stored.
    m_form.reset();

    open(QStringLiteral("English"));
    QString text;
    QMarginsF margins;
    onNextDialog<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) {
        margins = preview.printer()->pageLayout().margins(QPageLayout::Millimeter);
        text = previewText(preview, m_data.filePath(QStringLiteral("preview.pdf")));
        preview.reject();
    });
    clickPrint();
    QCOMPARE(margins, QMarginsF(20, 15, 12.7, 25));
    QVERIFY2(text.contains(QStringLiteral("Lieder für Ostern")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Songübersicht")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Page 1 of 1")), qPrintable(text));
    QVERIFY2(!text.contains(
                 QLocale(QLocale::English).toString(QDate::currentDate(), QLocale::ShortFormat)),
             "the cleared date footer stays cleared");
}

void GridPrintTest::aDamagedDesignGivesTheReadersMessageAndNoPreview() {
    open(QStringLiteral("English"));
    QFile file(designFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The byte 0x11 is 17, the length of the class name TdxGridReportLink behind it. The file ends
    // right there, so a reader gets a valid start and then runs out of data.
    file.write("TPF0\x11TdxGridReportLink");
    file.close();
    bool previewShown = false;
    QTimer watch;
    // Should a preview appear after all, the timer notes it and closes it, so the test fails
    // instead of waiting in a modal loop.
    connect(&watch, &QTimer::timeout, [&] {
        if (qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            previewShown = true;
            QApplication::activeModalWidget()->close();
        }
    });
    watch.start(10);
    // The counter runs across tests, so the difference is checked and not the total.
    const int boxes = MessageBox::shownCount();
    MessageBox::setNextAnswer(QMessageBox::Ok);
    clickPrint();
    QCOMPARE(MessageBox::shownCount(), boxes + 1);
    QVERIFY(!MessageBox::takeLastText().isEmpty());
    QVERIFY(!previewShown);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The damaged file must stay byte for byte as it was, not be replaced by a default design.
    QCOMPARE(file.readAll(), QByteArray("TPF0\x11TdxGridReportLink"));
}

void GridPrintTest::thePreviewSpeaksTheWindowsLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("pageSetup");
    QTest::addColumn<QString>("texts");
    QTest::newRow("German") << QStringLiteral("Deutsch") << QStringLiteral("Seite einrichten")
                            << QStringLiteral("Titel, Kopf- und Fußzeile...");
    QTest::newRow("English") << QStringLiteral("English") << QStringLiteral("Page setup")
                             << QStringLiteral("Title, Header and Footer...");
}

// Qt's own texts of the preview come from Qt's catalogue, ours from the window's.
void GridPrintTest::thePreviewSpeaksTheWindowsLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, pageSetup);
    QFETCH(QString, texts);
    open(language);
    QStringList actions;
    onNextDialog<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) {
        // The search goes through all levels of children, so it finds Qt's own actions and the
        // ones added to the preview alike.
        for (const QAction* action : preview.findChildren<QAction*>()) {
            actions << action->text();
        }
        preview.reject();
    });
    clickPrint();
    QVERIFY2(actions.contains(pageSetup), qPrintable(actions.join(QLatin1Char(','))));
    QVERIFY2(actions.contains(texts), qPrintable(actions.join(QLatin1Char(','))));
}

QTEST_MAIN(GridPrintTest)
#include "grid_print_test.moc"
