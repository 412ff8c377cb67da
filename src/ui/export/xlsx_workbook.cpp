/*
 * Writes a report table to one sheet: bold headers in row 0, then the data from row 1 on.
 * Constant-memory mode flushes a row once a later one begins, so cells must be written top to
 * bottom. Failed cell writes and a failed final close become exceptions through check.
 */
#include "ui/export/xlsx_workbook.h"

#include <xlsxwriter.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/output/cell_text.h"
#include "core/text/unicode_conversion.h"

namespace melovia::ui {

namespace {

// Covers exits by exception only: a deleter cannot report the close result, so the normal path
// closes by hand.
struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

void check(lxw_error error) {
    if (error != LXW_NO_ERROR) {
        throw std::runtime_error(lxw_strerror(error));
    }
}

void writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column,
               const output::ReportCell& cell, lxw_format* format) {
    // The text is made XML-safe first, then UTF-8; a cell holding none of the three types stays
    // unwritten.
    if (const auto* text = std::get_if<std::u16string>(&cell)) {
        check(worksheet_write_string(
            sheet, row, column, text::utf16ToUtf8(output::xmlSafeText(*text)).c_str(), format));
    } else if (const auto* number = std::get_if<double>(&cell)) {
        check(worksheet_write_number(sheet, row, column, *number, format));
    } else if (const auto* flag = std::get_if<bool>(&cell)) {
        check(worksheet_write_boolean(sheet, row, column, *flag ? 1 : 0, format));
    }
}

} // namespace

void writeXlsxWorkbook(const output::ReportTable& table, const std::filesystem::path& path) {
    // The 1 is the header row: 1048575 data rows still fit, 1048576 do not. Passing this also
    // keeps the narrowing casts below from losing digits.
    if (table.rows.size() + 1 > LXW_ROW_MAX || table.headers.size() > LXW_COL_MAX) {
        throw std::runtime_error("The report has more rows or columns than an .xlsx sheet holds");
    }
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go to disk as they are written
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(
        workbook_new_opt(path.string().c_str(), &options));
    if (!workbook) {
        throw std::runtime_error("Cannot create the workbook");
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), "Songs");
    lxw_format* bold = workbook_add_format(workbook.get());
    format_set_bold(bold);
    for (std::size_t column = 0; column < table.headers.size(); ++column) {
        writeCell(sheet, 0, static_cast<lxw_col_t>(column), table.headers[column], bold);
    }
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        const auto& cells = table.rows[row];
        // Cells beyond the headers are dropped, and with them column numbers the limit check did
        // not cover; a short row leaves its last columns blank.
        for (std::size_t column = 0; column < cells.size() && column < table.headers.size();
             ++column) {
            writeCell(sheet, static_cast<lxw_row_t>(row + 1), static_cast<lxw_col_t>(column),
                      cells[column], nullptr);
        }
    }
    // The file is assembled during the close, so disk errors surface here; release keeps the
    // deleter from closing twice.
    check(workbook_close(workbook.release()));
}

} // namespace melovia::ui
