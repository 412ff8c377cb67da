#pragma once

// The binary Excel workbook (BIFF8 in a compound file, the ".xls" of Excel 97 to 2003): one
// sheet, the headers in bold in the first row, then the rows. Text is kept as Unicode in the
// shared string table, numbers as numbers, truth values as TRUE/FALSE.

#include <string>
#include <string_view>

#include "core/output/report_table.h"

namespace melovia::output {

// The format's limits: 65,536 rows (one of them the headers) of 256 columns, and 32,767
// characters in a cell.
inline constexpr std::size_t xlsMaxDataRows = 65535;
inline constexpr std::size_t xlsMaxColumns = 256;
inline constexpr std::size_t xlsMaxCellText = 32767;

// The file's bytes. Throws std::length_error with a message for the user when the table has
// more rows or columns than the format holds. Longer texts are cut to the cell limit.
std::string buildXlsWorkbook(const ReportTable& table, std::u16string_view sheetName);

} // namespace melovia::output
