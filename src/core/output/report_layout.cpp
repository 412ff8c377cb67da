/*
 * Computes the page breaks and column widths of a printed report from plain numbers, without
 * touching a printer. The two functions are independent and keep no state.
 */
#include "core/output/report_layout.h"

#include <algorithm>
#include <numeric>

namespace melovia::output {

std::vector<PageRows> paginateRows(int rowCount, int rowsOnFirstPage, int rowsPerPage) {
    rowsOnFirstPage = std::max(1, rowsOnFirstPage);
    rowsPerPage = std::max(1, rowsPerPage);
    std::vector<PageRows> pages;
    int next = 0;
    // The body runs once even for no rows, giving the single page {0, 0}. With 25 rows and room
    // for 10, then 12, the pages are {0, 10}, {10, 12} and {22, 3}.
    do {
        const int room = pages.empty() ? rowsOnFirstPage : rowsPerPage;
        const int count = std::min(room, std::max(0, rowCount - next));
        pages.push_back({next, count});
        next += count;
    } while (next < rowCount);
    return pages;
}

std::vector<double> fitColumnWidths(const std::vector<double>& natural, double available) {
    std::vector<double> widths(natural.size());
    if (natural.empty()) {
        return widths;
    }
    // Negative widths count as zero here and below, so the shares still add up: {1, 3} in 200
    // gives 50 and 150.
    const double total =
        std::accumulate(natural.begin(), natural.end(), 0.0,
                        [](double sum, double w) { return sum + std::max(0.0, w); });
    for (std::size_t i = 0; i < natural.size(); ++i) {
        widths[i] = total > 0 ? std::max(0.0, natural[i]) * available / total
                              : available / static_cast<double>(natural.size());
    }
    return widths;
}

} // namespace melovia::output
