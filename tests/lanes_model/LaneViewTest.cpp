#include <gtest/gtest.h>

#include <vector>

#include "lanes/model/LaneView.h"

namespace {

// The width of a data area that shows 10 columns of 9 pixels.
constexpr int kTenColumnsWide = 101;

// A view of 10 columns of 9 pixels over an alignment of 100, standing at column 20.
lanes::LaneView ViewAtTwenty() {
    lanes::LaneView view;
    view.SetHorzScale(9.0);
    view.SetFirstColumn(20);
    view.FitColumns(kTenColumnsWide, 100);
    return view;
}

TEST(LaneView, TheColumnAfterTheLastShownStillShowsASelectionStart) {
    const lanes::LaneView view = ViewAtTwenty();
    ASSERT_EQ(view.GetVisibleColumns(), 10);
    struct Case {
        int column;
        bool shows;
        bool showsStart;
    };
    const std::vector<Case> cases = {
        {19, false, false}, {20, true, true},   {29, true, true},
        {30, false, true},  {31, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.ShowsColumn(c.column), c.shows) << c.column;
        EXPECT_EQ(view.ShowsSelectionStart(c.column), c.showsStart) << c.column;
    }
}

TEST(LaneView, FittingAndCentringKeepTheColumnsInsideTheAlignment) {
    lanes::LaneView view = ViewAtTwenty();
    view.SetFirstColumn(95);
    view.FitColumns(kTenColumnsWide, 100);
    EXPECT_EQ(view.GetFirstColumn(), 90);
    view.CentreOn(50, 100);
    EXPECT_EQ(view.GetFirstColumn(), 45);
    view.CentreOn(99, 100);
    EXPECT_EQ(view.GetFirstColumn(), 90);
    // Wider than the alignment, the view stands at its start.
    view.FitColumns(kTenColumnsWide, 5);
    EXPECT_EQ(view.GetFirstColumn(), 0);
}

}  // namespace
