// The manager's arithmetic: rounding of positions and pixels, the scroll steps, the wheel zoom,
// the selection highlight and its repaint columns, the view that shows a selection end, the
// ruler steps and the fitted selection.

#include "graphs/model/GraphMath.h"

#include <gtest/gtest.h>

namespace graphs {
namespace {

TEST(GraphMath, PositionsAndPixelsRoundHalvesAwayFromZero) {
    struct Case {
        int value, scale, points, pixels, positions;
    };
    const Case cases[] = {
        {500, 1000, 1000, 500, 500}, {500, 2500, 1000, 1250, 200},
        {3, 2000, 1000, 6, 2},                             // 1.5 positions round to 2
        {-3, 2000, 1000, -6, -2},    {7, 0, 1000, 0, -1},  // scale 0: no positions
        {7, 1000, 0, -1, 0},                               // no points: no pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(PosToPixel(c.value, c.scale, c.points), c.pixels);
        EXPECT_EQ(PixelToPos(c.value, c.scale, c.points), c.positions);
    }
}

TEST(GraphMath, ScrollCodesStopAtTheEndsAndSnapTheThumb) {
    const ScrollState bar{1000, 100, 450};  // last position 901
    struct Case {
        ScrollCode code;
        int pos, step;
        bool snap;
        int expected;
    };
    const Case cases[] = {
        {ScrollCode::LineUp, 0, 9, true, 441},     {ScrollCode::LineDown, 0, 9, true, 459},
        {ScrollCode::PageUp, 0, 9, true, 350},     {ScrollCode::PageDown, 0, 9, true, 550},
        {ScrollCode::ThumbTrack, 23, 9, true, 18}, {ScrollCode::ThumbPosition, 23, 9, false, 23},
        {ScrollCode::ThumbTrack, -5, 9, true, 0},  {ScrollCode::ThumbPosition, 5000, 1, true, 901},
        {ScrollCode::EndScroll, 3, 1, true, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        EXPECT_EQ(NextScrollPosition(c.code, c.pos, bar, c.step, c.snap), c.expected);
    }
    EXPECT_EQ(NextScrollPosition(ScrollCode::PageDown, 0, {1000, 100, 850}, 1, true), 901);
    EXPECT_EQ(NextScrollPosition(ScrollCode::LineUp, 0, {1000, 100, 3}, 9, true), 0);
}

TEST(GraphMath, WheelZoomsByTwoThirdsAndThreeHalves) {
    EXPECT_EQ(WheelZoomScale(900, 120), 600);
    EXPECT_EQ(WheelZoomScale(900, -120), 1350);
    EXPECT_EQ(WheelZoomScale(1000, 120), 667);  // rounded
}

TEST(GraphMath, SelectionHighlightRuns) {
    const SelectionView view{0, 1000, 1000, 50, 500};  // one pixel per position
    struct Case {
        int from, to;
        bool wrap;
        std::vector<ColumnRun> runs;
    };
    const Case cases[] = {
        {10, 20, false, {{60, 71}}},
        {20, 10, false, {{71, 60}}},   // a reversed pair inverts the same columns
        {10, 10, false, {{61, 60}}},   // one position, one column
        {0, 900, false, {{50, 550}}},  // clamped to the data area
        // Wrap-around: both runs inverted, so that 60 .. 71, inverted twice, stays plain.
        {20, 10, true, {{50, 71}, {60, 550}}},
        {11, 10, true, {{50, 60}, {60, 550}}},  // adjacent ends: all of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << ".." << c.to);
        EXPECT_EQ(SelectionHighlightRuns(c.from, c.to, c.wrap, view), c.runs);
    }
    // A position narrower than a pixel still shows one column.
    const SelectionView dense{0, 100, 1000, 50, 100};
    EXPECT_EQ(SelectionHighlightRuns(15, 16, false, dense), (std::vector<ColumnRun>{{52, 53}}));
}

TEST(GraphMath, ChangedHighlightColumns) {
    struct Case {
        int a, b, c, d;
        ColumnRepaint expected;
    };
    const Case cases[] = {
        {10, 11, 20, 40, {{{10, 40}}, true}},             // a narrow span repaints all
        {10, 20, 30, 40, {{{10, 20}, {30, 40}}, false}},  // apart
        {20, 40, 10, 30, {{{10, 20}, {30, 40}}, false}},  // grown left, shrunk right
        {10, 30, 20, 40, {{{10, 20}, {30, 40}}, false}},  // moved right
        {10, 40, 20, 30, {{{10, 20}, {40, 30}}, false}},  // shrunk inside
        {20, 30, 10, 40, {{{10, 20}, {40, 30}}, false}},  // grown on both sides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << "," << c.b << " -> " << c.c << "," << c.d);
        const ColumnRepaint r = ChangedHighlightColumns(c.a, c.b, c.c, c.d, 0);
        EXPECT_EQ(r.runs, c.expected.runs);
        EXPECT_EQ(r.redrawAgain, c.expected.redrawAgain);
    }
}

TEST(GraphMath, FirstVisibleShowingASelectionEnd) {
    const SelectionView view{100, 1000, 1000, 0, 200};  // shows 100 .. 301
    EXPECT_EQ(FirstVisibleShowing(-1, view), std::nullopt);
    EXPECT_EQ(FirstVisibleShowing(150, view), std::nullopt);
    EXPECT_EQ(FirstVisibleShowing(40, view), 40);
    EXPECT_EQ(FirstVisibleShowing(500, view), 299);
}

TEST(GraphMath, RulerStepsGrowThroughTheirSequence) {
    std::vector<int> steps{1};
    while (steps.back() < 3000) {
        steps.push_back(NextRulerStep(steps.back()));
    }
    EXPECT_EQ(steps, (std::vector<int>{1,   2,   4,   6,   8,   10,   15,   20,  25,  30,
                                       40,  50,  60,  70,  80,  90,   100,  200, 300, 400,
                                       500, 600, 700, 800, 900, 1000, 2000, 3000}));
    // The first step whose labels are 8 characters apart.
    EXPECT_EQ(RulerStep([](int s) { return s * 3; }, 5), 15);
    EXPECT_EQ(RulerStep([](int s) { return s * 100; }, 5), 1);
    // A scale that never spreads the labels stops at the largest step.
    EXPECT_GT(RulerStep([](int) { return 0; }, 5), 1000000);
}

TEST(GraphMath, SplitterKeepsTheDataColumnAndItsOwnWidth) {
    EXPECT_EQ(LimitDescriptionWidth(80, 600, 40), 80);
    EXPECT_EQ(LimitDescriptionWidth(580, 600, 40), 510);  // 40 + 50 stay at its left
    EXPECT_EQ(LimitDescriptionWidth(20, 600, 40), 50);
}

TEST(GraphMath, FitSelectionCentresItInTheWindow) {
    WrappedView v = FitSelection(400, 499, 500, 1000);  // 100 positions into 500 pixels
    EXPECT_EQ(v.scale, 5000);
    EXPECT_EQ(v.firstVisible, 400);
    v = FitSelection(0, 49, 500, 1000);
    EXPECT_EQ(v.scale, 10000);
    EXPECT_EQ(v.firstVisible, 0);
    v = FitSelection(950, 999, 400, 1000);
    EXPECT_EQ(v.firstVisible, 950);
}

}  // namespace
}  // namespace graphs
