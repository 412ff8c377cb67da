/*
 * Checks how a saved window placement becomes a position on a monitor again, and how a placement
 * is saved. storageWith builds a list with one item, which restorePosition searches by form name.
 * A usable placement is clamped to the monitor; otherwise the designed size is centred on it.
 * savePosition updates a matching item or adds a new one, and both directions ignore letter case
 * in form names.
 */
#include "core/settings/window_placement.h"

#include <gtest/gtest.h>

namespace melovia::settings {
namespace {

const Rect monitor{0, 0, 1920, 1080};
const WindowPlacement designed{{10, 20, 960, 660}, WindowState::Normal};
// The designed size in the middle of the monitor: (1920 - 960) / 2 = 480 and (1080 - 660) / 2 =
// 210.
const Rect centred{480, 210, 960, 660};

SavedPlacements storageWith(Rect saved, WindowState state, std::u16string name = u"TMeloviaForm") {
    SavedPlacements storage;
    SavedPlacement& item = storage.addItem();
    item.formName = std::move(name);
    item.left = saved.left;
    item.top = saved.top;
    item.width = saved.width;
    item.height = saved.height;
    item.windowState = state;
    return storage;
}

struct RestoreCase {
    const char* name;
    Rect saved;
    WindowState savedState;
    WindowPlacement expected;
};

class Restore : public ::testing::TestWithParam<RestoreCase> {};

// The lookup name is in lower case while the stored one is TMeloviaForm, so the cases that keep
// saved bounds also depend on the match ignoring letter case.
TEST_P(Restore, ClampsToTheMonitorOrCentres) {
    const auto& c = GetParam();
    EXPECT_EQ(
        restorePosition(storageWith(c.saved, c.savedState), u"tmeloviaform", designed, monitor),
        c.expected);
}

// A zero width or height counts as no saved size. Maximized keeps its state but takes the centred
// designed bounds, while Minimized comes back as Normal with its saved bounds. A left edge of 1920
// is already outside, because the monitor covers 0 to 1919.
INSTANTIATE_TEST_SUITE_P(Examples, Restore,
                         ::testing::Values(RestoreCase{"AsSaved",
                                                       {100, 50, 800, 600},
                                                       WindowState::Normal,
                                                       {{100, 50, 800, 600}, WindowState::Normal}},
                                           RestoreCase{"ZeroWidth",
                                                       {100, 50, 0, 600},
                                                       WindowState::Normal,
                                                       {centred, WindowState::Normal}},
                                           RestoreCase{"ZeroHeight",
                                                       {100, 50, 800, 0},
                                                       WindowState::Normal,
                                                       {centred, WindowState::Normal}},
                                           RestoreCase{"Maximized",
                                                       {0, 0, 1920, 1080},
                                                       WindowState::Maximized,
                                                       {centred, WindowState::Maximized}},
                                           RestoreCase{"MinimizedRestoresNormal",
                                                       {100, 50, 800, 600},
                                                       WindowState::Minimized,
                                                       {{100, 50, 800, 600}, WindowState::Normal}},
                                           RestoreCase{"ClampedIntoTheMonitor",
                                                       {-50, -20, 3000, 2000},
                                                       WindowState::Normal,
                                                       {{0, 0, 1920, 1080}, WindowState::Normal}},
                                           RestoreCase{"PartlyOffTheRightEdgeStays",
                                                       {1000, 50, 800, 600},
                                                       WindowState::Normal,
                                                       {{1000, 50, 800, 600}, WindowState::Normal}},
                                           RestoreCase{"OnTheRightEdgeCentres",
                                                       {1920, 50, 1920, 600},
                                                       WindowState::Normal,
                                                       {centred, WindowState::Normal}},
                                           RestoreCase{"BelowTheBottomCentres",
                                                       {10, 5000, 800, 600},
                                                       WindowState::Normal,
                                                       {centred, WindowState::Normal}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Placement, NoSavedItemCentresAndKeepsTheState) {
    const WindowPlacement maximized{designed.bounds, WindowState::Maximized};
    EXPECT_EQ(restorePosition({}, u"TMeloviaForm", maximized, monitor),
              (WindowPlacement{centred, WindowState::Maximized}));
}

TEST(Placement, CentreRoundsTowardZeroOnAnOffsetMonitor) {
    // Half the free space is (1920 - 101) / 2 = 909 and (1080 - 51) / 2 = 514; added to the
    // monitor's origin this gives -1920 + 909 = -1011 and 100 + 514 = 614.
    EXPECT_EQ(centerOnMonitor({0, 0, 101, 51}, {-1920, 100, 1920, 1080}),
              (Rect{-1011, 614, 101, 51}));
    // A window larger than the monitor leaves negative space: -81 / 2 is -40 and -1 / 2 is 0.
    // Rounding down would give -41 and -1.
    EXPECT_EQ(centerOnMonitor({0, 0, 2001, 1081}, monitor), (Rect{-40, 0, 2001, 1081}));
}

TEST(Placement, RestoreUsesTheFirstAndSaveUpdatesTheLastMatch) {
    SavedPlacements storage = storageWith({100, 50, 800, 600}, WindowState::Normal);
    // Both items match the form name, and left 100 against 300 tells which one was used.
    SavedPlacement& second = storage.addItem();
    second.formName = u"TMELOVIAFORM";
    second.left = 300;
    second.width = 500;
    second.height = 400;
    EXPECT_EQ(restorePosition(storage, u"TMeloviaForm", designed, monitor).bounds.left, 100);

    // The last match takes the new placement and the caller's spelling of the name; the first
    // keeps its left of 100.
    savePosition(storage, u"TMeloviaForm", {{1, 2, 3, 4}, WindowState::Maximized});
    ASSERT_EQ(storage.count(), 2U);
    EXPECT_EQ(storage.itemAt(0).left, 100);
    EXPECT_EQ(storage.itemAt(1).formName, u"TMeloviaForm");
    EXPECT_EQ(storage.itemAt(1).left, 1);
    EXPECT_EQ(storage.itemAt(1).windowState, WindowState::Maximized);

    savePosition(storage, u"TWaitForm", designed);
    ASSERT_EQ(storage.count(), 3U);
    EXPECT_EQ(storage.itemAt(2).formName, u"TWaitForm");
    EXPECT_EQ(storage.itemAt(2).height, 660);
}

} // namespace
} // namespace melovia::settings
