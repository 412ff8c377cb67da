#pragma once

// The Office Open XML workbook (".xlsx") of a report, written with libxlsxwriter.

#include <filesystem>

#include "core/output/report_table.h"

namespace melovia::ui {

// Writes `table` to `path` (created or replaced by the library); throws std::runtime_error
// with the library's reason when it cannot.
void writeXlsxWorkbook(const output::ReportTable& table, const std::filesystem::path& path);

} // namespace melovia::ui
