#pragma once

// A report as rows of typed cells under one row of headers: what the workbook writers and the
// printed report take, whoever built it (the window's grid or the command line).

#include <string>
#include <variant>
#include <vector>

namespace melovia::output {

// Empty, text, number or truth value; the writers keep each kind as a spreadsheet knows it.
using ReportCell = std::variant<std::monostate, std::u16string, double, bool>;

struct ReportTable {
    std::vector<std::u16string> headers;
    std::vector<std::vector<ReportCell>> rows; // each row has headers.size() cells
    std::vector<std::u16string> rowNames;      // the song of each row, for messages
};

} // namespace melovia::output
