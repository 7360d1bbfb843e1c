#include "seqviewer/model/RibbonView.h"

#include <gtest/gtest.h>

#include <vector>

namespace SequenceViewer {
namespace {

// A view of `length` symbols in ribbons of 50 that shows the ribbons from `top` to `bottom`.
RibbonView ViewOf(int length, int top, int bottom) {
    RibbonView view;
    view.Reset(length, 50);
    VerticalPlacement placement;
    placement.topStart = top;
    placement.bottomStart = bottom;
    placement.scrolls = true;
    view.Place(placement);
    return view;
}

TEST(RibbonView, TheVisibleRibbonsAndPositions) {
    const RibbonView view = ViewOf(180, 100, 150);
    EXPECT_EQ(view.TopIndex(), 2);
    EXPECT_EQ(view.VisibleCount(), 2u);
    EXPECT_EQ(view.VisibleStarts(), (std::vector<int>{100, 150}));
    // The bottom ribbon is shown in part: its positions count as visible, up to its end.
    for (const auto& [position, visible] :
         {std::pair{99, false}, {100, true}, {199, true}, {200, false}}) {
        EXPECT_EQ(view.IsPositionVisible(position), visible) << position;
    }
    // The ribbons past the sequence's end are not visited.
    EXPECT_EQ(ViewOf(140, 100, 150).VisibleStarts(), std::vector<int>{100});
}

// The top ribbon follows the sequence: onto the grid of a new width, back onto the last ribbon
// of a shorter sequence, and back to the start when an edit took it away.
TEST(RibbonView, TheTopRibbonFollowsTheSequence) {
    const struct {
        const char* change;
        void (*apply)(RibbonView&);
        int top;
        int length;
        int width;
    } cases[] = {
        {"wider", [](RibbonView& v) { v.SetWidth(60); }, 240, 5000, 60},
        {"narrower", [](RibbonView& v) { v.SetWidth(40); }, 240, 5000, 40},
        {"shorter", [](RibbonView& v) { v.SetLength(200); }, 150, 200, 50},
        {"emptied", [](RibbonView& v) { v.SetLength(0); }, 0, 0, 50},
        {"longer", [](RibbonView& v) { v.SetLength(9000); }, 250, 9000, 50},
        {"edited after the top", [](RibbonView& v) { v.SetLengthAfterEdit(260); }, 250, 260, 50},
        {"edited before the top", [](RibbonView& v) { v.SetLengthAfterEdit(200); }, 0, 200, 50},
    };
    for (const auto& c : cases) {
        RibbonView view = ViewOf(5000, 250, 400);
        c.apply(view);
        EXPECT_EQ(view.TopStart(), c.top) << c.change;
        EXPECT_EQ(view.Grid().Length(), c.length) << c.change;
        EXPECT_EQ(view.Grid().Width(), c.width) << c.change;
    }
}

TEST(RibbonView, ANewSequenceShowsFromItsStartWithoutBars) {
    RibbonView view = ViewOf(5000, 250, 400);
    view.Place(HorizontalPlacement{30, true, 700});
    EXPECT_EQ(view.Shift(), 30);
    EXPECT_TRUE(view.HasHorizontalBar() && view.HasVerticalBar());
    view.Reset(100, 20);
    EXPECT_EQ(view.TopStart(), 0);
    EXPECT_EQ(view.BottomStart(), 0);
    EXPECT_EQ(view.Shift(), 0);
    EXPECT_FALSE(view.HasHorizontalBar() || view.HasVerticalBar());
    EXPECT_EQ(view.Grid().Width(), 20);
}

}  // namespace
}  // namespace SequenceViewer
