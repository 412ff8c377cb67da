/*
 * Runs a print job from start to end: it loads the stored design, turns the grid into a report
 * table, shows the preview, then takes the page setup back from the printer and stores it. The
 * steps share m_design: applyDesign puts it into the printer, the paint handler and the texts
 * dialog use it while the preview is open, and takeDesignFrom overwrites its paper and margins
 * afterwards. The design counts lengths in thousandths of a millimetre, Qt's page classes here in
 * millimetres.
 */
#include "ui/print/grid_print.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

#include "core/output/song_report.h"
#include "core/stream/object_stream.h"
#include "core/stream/stream_error.h"
#include "ui/grid/song_grid_view.h"
#include "ui/message_box.h"
#include "ui/print/report_painter.h"
#include "ui/print/report_texts_dialog.h"
#include "ui/report/grid_report.h"

namespace melovia::ui {

namespace {

constexpr double thousandthsPerMillimetre = 1000.0;

double millimetres(std::int32_t thousandths) {
    return thousandths / thousandthsPerMillimetre;
}

std::int32_t thousandths(double millimetres) {
    // Adding 0.5 before the cast rounds lengths from 0 up to the nearest: 209.9996 becomes 210000,
    // where a bare cast would give 209999.
    return static_cast<std::int32_t>(millimetres * thousandthsPerMillimetre + 0.5);
}

} // namespace

GridPrint::GridPrint(SongGridView* grid, QAction& button, std::function<QString()> dataDir,
                     QWidget* window)
    : QObject(window), m_grid(grid), m_dataDir(std::move(dataDir)), m_window(window) {
    connect(&button, &QAction::triggered, this, &GridPrint::print);
    button.setEnabled(true);
}

QString GridPrint::designFileName() const {
    // The folder is asked for on each call, so a changed one counts from the next print. An empty
    // result makes print() neither load nor store.
    const QString folder = m_dataDir ? m_dataDir() : QString();
    if (folder.isEmpty()) {
        return {};
    }
    return QDir(folder).filePath(QLatin1String(output::printDesignFileName));
}

void GridPrint::print() {
    const QString fileName = designFileName();
    const auto path = std::filesystem::path(fileName.toStdU16String());
    m_design = output::PrintDesign();
    if (!fileName.isEmpty() && QFileInfo::exists(fileName)) {
        // The file is read into a local, so m_design changes only once the load has succeeded. An
        // error ends the job here, before the save below could replace the file that was not read.
        output::PrintDesign stored = output::PrintDesign::blank();
        try {
            stream::loadObjectFromFile(stored, path);
        } catch (const stream::StreamError& error) {
            MessageBox::showError(m_window, QString::fromStdString(error.what()));
            return;
        }
        m_design = stored;
    }

    const auto columns =
        m_grid->printVisibleColumns() ? visibleGridColumns(*m_grid) : output::fixedPrintColumns();
    // Built once, before the preview opens; repaints draw from this table and do not read the grid
    // again.
    const output::ReportTable table = gridReport(*m_grid, columns);

    QPrinter printer(QPrinter::HighResolution);
    applyDesign(printer);
    QPrintPreviewDialog preview(&printer, m_window);
    preview.setObjectName(QStringLiteral("dxSongGridPrintPreview"));
    preview.setWindowTitle(QString::fromStdU16String(m_design.title));
    // Each request makes a new painter from the current m_design, so changed texts show at the
    // next repaint. The captured table is declared before the dialog and so outlives it.
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
            [&](QPrinter* target) { ReportPainter(table, m_design).paint(*target); });
    addTextsAction(preview);
    preview.exec();

    // The result of exec is not looked at: the page setup is taken over and stored whether the
    // user printed or just closed the preview.
    takeDesignFrom(printer);
    if (fileName.isEmpty()) {
        return;
    }
    try {
        stream::saveObjectToFile(m_design, path, false);
    } catch (const stream::StreamError& error) {
        MessageBox::showError(m_window, QString::fromStdString(error.what()));
    }
}

// The printer paints on the whole sheet; the report places the margins itself, so that
// the footer can sit inside the bottom margin.
void GridPrint::applyDesign(QPrinter& printer) const {
    // The fuzzy match lets a size close to a standard one count as that paper: 210000 by 297000 is
    // 210 by 297 mm, which is A4.
    const QPageSize size(
        QSizeF(millimetres(m_design.paperWidth), millimetres(m_design.paperHeight)),
        QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    const auto orientation = m_design.orientation == output::PageOrientation::Landscape
                                 ? QPageLayout::Landscape
                                 : QPageLayout::Portrait;
    const QMarginsF margins(millimetres(m_design.marginLeft), millimetres(m_design.marginTop),
                            millimetres(m_design.marginRight), millimetres(m_design.marginBottom));
    printer.setFullPage(true);
    QPageLayout layout(size, orientation, margins, QPageLayout::Millimeter);
    // A new layout starts in standard mode, so full page mode has to be set on it too before it
    // replaces the printer's.
    layout.setMode(QPageLayout::FullPageMode);
    printer.setPageLayout(layout);
}

void GridPrint::takeDesignFrom(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    // The size is that of the sheet before turning, as applyDesign expects it: A4 in landscape
    // stays 210000 by 297000, with the orientation kept beside it.
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    m_design.paperWidth = thousandths(size.width());
    m_design.paperHeight = thousandths(size.height());
    m_design.orientation = layout.orientation() == QPageLayout::Landscape
                               ? output::PageOrientation::Landscape
                               : output::PageOrientation::Portrait;
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    m_design.marginLeft = thousandths(margins.left());
    m_design.marginTop = thousandths(margins.top());
    m_design.marginRight = thousandths(margins.right());
    m_design.marginBottom = thousandths(margins.bottom());
}

void GridPrint::addTextsAction(QPrintPreviewDialog& preview) {
    auto* bar = preview.findChild<QToolBar*>();
    auto* view = preview.findChild<QPrintPreviewWidget*>();
    // Both are inner children of Qt's dialog, found by type. Without either one the preview opens
    // without the extra button.
    if (bar == nullptr || view == nullptr) {
        return;
    }
    bar->addSeparator();
    QAction* texts = bar->addAction(tr("Title, Header and Footer..."));
    texts->setObjectName(QStringLiteral("ReportTextsAction"));
    connect(texts, &QAction::triggered, &preview, [this, &preview, view] {
        ReportTextsDialog dialog(m_design, &preview);
        if (dialog.exec() == QDialog::Accepted) {
            dialog.applyTo(m_design);
            preview.setWindowTitle(QString::fromStdU16String(m_design.title));
            // Makes the preview request painting again; changing m_design alone would leave the
            // old pages on screen.
            view->updatePreview();
        }
    });
}

} // namespace melovia::ui
