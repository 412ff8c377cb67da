/*
 * Checks how rows are split into pages and how column widths are scaled to the page.
 */
#include "core/output/report_layout.h"

#include <gtest/gtest.h>

namespace melovia::output {
namespace {

bool operator==(const PageRows& a, const PageRows& b) {
    return a.first == b.first && a.count == b.count;
}

TEST(ReportLayout, PagesTakeTheTitleIntoAccount) {
    struct Case {
        int rows, first, other;
        std::vector<PageRows> pages;
    };
    // With 34 rows the pages take 10, 12 and 12. No rows still give one empty page, and a capacity
    // of 0 still places one row per page, so paging ends.
    const std::vector<Case> cases{
        {0, 10, 12, {{0, 0}}},
        {10, 10, 12, {{0, 10}}},
        {11, 10, 12, {{0, 10}, {10, 1}}},
        {34, 10, 12, {{0, 10}, {10, 12}, {22, 12}}},
        {3, 0, 0, {{0, 1}, {1, 1}, {2, 1}}},
    };
    for (const auto& c : cases) {
        const auto pages = paginateRows(c.rows, c.first, c.other);
        ASSERT_EQ(pages.size(), c.pages.size()) << c.rows;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_TRUE(pages[i] == c.pages[i]) << c.rows << " page " << i;
        }
    }
}

TEST(ReportLayout, WidthsFillThePageInProportion) {
    // The widths add up to 200 and the page has 400, so each doubles. Widths that are all zero
    // share the page equally.
    EXPECT_EQ(fitColumnWidths({100, 50, 50}, 400), (std::vector<double>{200, 100, 100}));
    EXPECT_EQ(fitColumnWidths({0, 0}, 100), (std::vector<double>{50, 50}));
    EXPECT_TRUE(fitColumnWidths({}, 100).empty());
}

} // namespace
} // namespace melovia::output
