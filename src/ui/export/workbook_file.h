#pragma once

// A report saved as a workbook file, the format chosen by the file's extension.

#include <filesystem>
#include <string>

#include "core/output/report_table.h"

namespace melovia::ui {

enum class WorkbookFormat { Xls, Xlsx };

// ".xlsx" (letter case ignored) gives Xlsx, anything else the binary ".xls".
WorkbookFormat workbookFormatOf(const std::filesystem::path& path);

// The name the export writes to: an ".xlsx" name stays, any other extension becomes ".xls".
std::filesystem::path workbookFileName(const std::filesystem::path& chosen);

// Writes the workbook next to `path` first and only then replaces `path`, so that a failure
// never leaves a half-written file or harms an existing one. Throws std::runtime_error with
// the message for the user. Gives the message naming the songs whose text was cut to the
// cell limit, empty when none was.
std::string saveWorkbook(output::ReportTable table, const std::filesystem::path& path);

} // namespace melovia::ui
