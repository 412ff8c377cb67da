#pragma once

// How a printed report is laid out: the same pages and column widths whether the window or
// the command line prints.

#include <vector>

namespace melovia::output {

struct PageRows {
    int first; // index of the first data row on the page
    int count;
};

// Rows split into pages: the first page has room for `rowsOnFirstPage` (it carries the
// title), every other page for `rowsPerPage`. At least one row per page and one page, even
// for an empty report, so that the headers and the title are printed.
std::vector<PageRows> paginateRows(int rowCount, int rowsOnFirstPage, int rowsPerPage);

// Column widths scaled so that together they fill `available` exactly, keeping their
// proportions; columns with no width share equally. Empty for no columns.
std::vector<double> fitColumnWidths(const std::vector<double>& natural, double available);

} // namespace melovia::output
