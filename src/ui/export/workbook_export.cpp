/*
 * Carries an export from the button to the saved workbook: it asks for a name, settles the
 * extension, builds a report of the visible columns and saves it. The last name and filter are
 * kept here and start the next dialog.
 */
#include "ui/export/workbook_export.h"

#include <QAction>
#include <QFileInfo>
#include <QWidget>

#include <exception>

#include "ui/export/save_file_dialog.h"
#include "ui/export/workbook_file.h"
#include "ui/message_box.h"
#include "ui/report/grid_report.h"

namespace melovia::ui {

WorkbookExport::WorkbookExport(SongGridView* grid, QAction& button, QWidget* window)
    : QObject(window), m_grid(grid), m_window(window), m_lastFilter(xlsFilter()) {
    connect(&button, &QAction::triggered, this, &WorkbookExport::exportGrid);
    button.setEnabled(true);
}

QString WorkbookExport::xlsFilter() {
    // The same text in both languages, as the host's own dialog has it.
    return QStringLiteral("Excel-Dateien (*.xls)");
}

QString WorkbookExport::xlsxFilter() {
    return tr("Excel Workbook (*.xlsx)");
}

void WorkbookExport::exportGrid() {
    // A copy, so that a cancelled dialog leaves the remembered filter alone.
    QString filter = m_lastFilter;
    QString chosen = SaveFileDialog::getSaveFileName(
        m_window, m_lastFileName, xlsFilter() + QStringLiteral(";;") + xlsxFilter(), filter);
    if (chosen.isEmpty()) {
        return;
    }
    // Only a name without any suffix is completed: "songs" becomes "songs.xlsx", while "songs.xls"
    // and "my.songs" stay as typed.
    if (filter == xlsxFilter() && QFileInfo(chosen).suffix().isEmpty()) {
        chosen += QStringLiteral(".xlsx");
    }
    const std::filesystem::path path = workbookFileName(chosen.toStdU16String());
    // Remembered before saving, so the next dialog offers this name even when the export fails.
    m_lastFileName = QString::fromStdU16String(path.u16string());
    m_lastFilter = filter;
    // This runs as a slot, and an exception must not travel back through Qt's signal delivery.
    try {
        const std::string cut =
            saveWorkbook(gridReport(*m_grid, visibleGridColumns(*m_grid)), path);
        // A text returned without an exception is still something the user has to be told.
        if (!cut.empty()) {
            MessageBox::showError(m_window, QString::fromStdString(cut));
        }
    } catch (const std::exception& error) {
        MessageBox::showError(m_window, QString::fromStdString(error.what()));
    }
}

} // namespace melovia::ui
