#include <gtest/gtest.h>

#include <vector>

#include "lanes/model/ScrollMath.h"

namespace {

using lanes::HorizontalStep;
using lanes::Repaint;
using lanes::ScrollRange;

TEST(ControlLayout, HorizontalBarOfTenVisibleColumnsOverAHundred) {
    // Ten columns after a margin of 5 pixels end at 95: the mark of the boundary there needs
    // the pixel at 95 and 5 clear beyond it.
    EXPECT_EQ(lanes::VisibleColumns(101, 5, 9.0), 10);
    EXPECT_EQ(lanes::VisibleColumns(100, 5, 9.0), 9);
    EXPECT_EQ(lanes::VisibleColumns(95, 5, 9.0), 9);
    EXPECT_EQ(lanes::VisibleColumns(101, 5, 0.0), 0);
    EXPECT_EQ(lanes::HorizontalBar(0, 10, 100), (ScrollRange{0, 91, 2, 0}));
    // Scrolled to the end the position is the maximum.
    EXPECT_EQ(lanes::HorizontalBar(90, 10, 100), (ScrollRange{0, 91, 2, 91}));
    // A line right from 90 stays at 90.
    const auto step = lanes::HorizontalScroll(lanes::kLineHigh, {0, 91, 2, 90}, 0);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(*step, (HorizontalStep{90, Repaint::none, false}));
}

TEST(ControlLayout, FirstColumnStaysInsideTheAlignment) {
    EXPECT_EQ(lanes::ClampFirstColumn(95, 10, 100), 90);
    EXPECT_EQ(lanes::ClampFirstColumn(20, 10, 100), 20);
    EXPECT_EQ(lanes::ClampFirstColumn(20, 10, 5), 0);
    EXPECT_EQ(lanes::CentredFirstColumn(50, 10, 100), 45);
    EXPECT_EQ(lanes::CentredFirstColumn(2, 10, 100), 0);
    EXPECT_EQ(lanes::CentredFirstColumn(99, 10, 100), 90);
    EXPECT_EQ(lanes::CentredFirstColumn(3, 10, 5), 0);
}

TEST(ControlLayout, BarsAreNeededWhenTheContentIsLarger) {
    // 9 x 100 pixels of columns, with the margins and the mark after the last: 911.
    EXPECT_TRUE(lanes::NeedsHorizontalBar(9.7, 100, 910, 5));
    EXPECT_FALSE(lanes::NeedsHorizontalBar(9.7, 100, 911, 5));
    EXPECT_FALSE(lanes::NeedsHorizontalBar(0.0, 100, 10, 5));
    EXPECT_FALSE(lanes::NeedsHorizontalBar(0.0, 100, 3, 5));
    // 20 000 columns at 9 pixels do not overflow.
    EXPECT_TRUE(lanes::NeedsHorizontalBar(9.0, 20000000, 1000, 5));
    // Fitted, every column shows.
    EXPECT_DOUBLE_EQ(lanes::FitScale(211, 5, 100), 2.0);
    EXPECT_EQ(lanes::VisibleColumns(211, 5, lanes::FitScale(211, 5, 100)), 100);
    EXPECT_DOUBLE_EQ(lanes::FitScale(111, 5, 300), 0.33);
    EXPECT_GE(lanes::VisibleColumns(111, 5, lanes::FitScale(111, 5, 300)), 300);
    EXPECT_DOUBLE_EQ(lanes::FitScale(111, 5, 0), 0.0);
    EXPECT_DOUBLE_EQ(lanes::FitScale(3, 5, 10), 0.0);
}

TEST(ControlLayout, VisibleLanesAndTheVerticalBar) {
    const std::vector<int> heights(10, 16);
    // 50 pixels show three whole lanes and part of a fourth.
    const auto shown = lanes::FindVisibleLanes(heights, 2, 50);
    EXPECT_EQ(shown.lastPartly, 5);
    EXPECT_EQ(shown.lastFully, 4);
    EXPECT_EQ(lanes::VerticalBar(10, 2, 4), (ScrollRange{0, 9, 3, 2}));
    EXPECT_EQ(lanes::VerticalBar(10, 5, 4).page, 1);
    // Everything from the first lane fits: both are the last lane.
    const auto all = lanes::FindVisibleLanes(heights, 8, 50);
    EXPECT_EQ(all.lastPartly, 9);
    EXPECT_EQ(all.lastFully, 9);
    // The first lane moves up while the lane above still fits below the data height.
    EXPECT_EQ(lanes::PullUpFirstLane(heights, 8, 50), 7);
    EXPECT_EQ(lanes::PullUpFirstLane(heights, 2, 50), 2);
    EXPECT_EQ(lanes::PullUpFirstLane({}, 3, 50), 0);
    // The lanes asked for show whole from the first lane nearest the one now.
    struct Case {
        int first, top, bottom, want;
    };
    for (const Case c : {Case{2, 3, 4, 2}, Case{2, 5, 5, 3}, Case{2, 6, 7, 5}, Case{5, 1, 2, 1},
                         Case{2, 6, 9, 6}, Case{2, 2, 2, 2}}) {
        EXPECT_EQ(lanes::FirstLaneShowing(heights, c.first, 50, c.top, c.bottom), c.want)
            << c.first << " " << c.top << "-" << c.bottom;
    }
}

TEST(HorizontalScrolling, CodesGiveTheNewFirstColumn) {
    const ScrollRange bar{0, 91, 2, 40};
    struct Case {
        int code;
        int passed;
        HorizontalStep want;
    };
    const Case cases[] = {
        {lanes::kLineLow, 0, {39, Repaint::pixels, true}},
        {lanes::kLineHigh, 0, {41, Repaint::pixels, true}},
        {lanes::kPageLow, 0, {38, Repaint::all, true}},
        {lanes::kPageHigh, 0, {42, Repaint::all, true}},
        {lanes::kThumbPosition, 40, {40, Repaint::none, false}},
        {lanes::kThumbPosition, 70, {70, Repaint::all, true}},
        {lanes::kThumbTrack, 12, {12, Repaint::pixels, true}},
        {lanes::kToColumn, 40000, {40000, Repaint::pixels, true}},
        // A thumb position that came through 16 bits is unwrapped.
        {lanes::kToColumn, -25536, {40000, Repaint::pixels, true}},
        {lanes::kThumbTrack, -25536, {40000, Repaint::pixels, true}},
    };
    for (const Case& c : cases) {
        const auto step = lanes::HorizontalScroll(c.code, bar, c.passed);
        ASSERT_TRUE(step.has_value()) << c.code;
        EXPECT_EQ(*step, c.want) << c.code << " " << c.passed;
    }
    EXPECT_FALSE(lanes::HorizontalScroll(lanes::kEndScroll, bar, 0).has_value());
    EXPECT_EQ(lanes::HorizontalScroll(lanes::kLineLow, {0, 91, 2, 0}, 0)->changed, false);
    EXPECT_EQ(lanes::HorizontalScroll(lanes::kPageLow, {0, 91, 2, 1}, 0)->column, 0);
    EXPECT_EQ(lanes::HorizontalScroll(lanes::kPageHigh, {0, 91, 2, 89}, 0)->column, 90);
}

TEST(VerticalScrolling, PagesNeverMoveAgainstTheirDirection) {
    struct Case {
        int code;
        ScrollRange bar;
        int passed;
        int firstLane;
        std::optional<int> want;
    };
    const Case cases[] = {
        {lanes::kLineLow, {0, 99, 10, 5}, 0, 5, 4},
        {lanes::kLineLow, {0, 99, 10, 0}, 0, 0, std::nullopt},
        {lanes::kLineHigh, {0, 99, 10, 5}, 0, 5, 6},
        {lanes::kLineHigh, {0, 99, 10, 90}, 0, 90, std::nullopt},
        {lanes::kPageLow, {0, 99, 10, 30}, 0, 30, 20},
        // The bar stands below the first lane: page up keeps the first lane.
        {lanes::kPageLow, {0, 99, 10, 40}, 0, 25, 25},
        {lanes::kPageHigh, {0, 99, 10, 30}, 0, 30, 40},
        // The bar stands above the first lane: page down keeps it.
        {lanes::kPageHigh, {0, 99, 10, 10}, 0, 35, 35},
        {lanes::kThumbTrack, {0, 99, 10, 10}, 60, 10, 60},
        {lanes::kEndScroll, {0, 99, 10, 10}, 60, 10, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lanes::VerticalScroll(c.code, c.bar, c.passed, c.firstLane), c.want)
            << c.code << " " << c.bar.pos;
    }
}

TEST(AutoScroll, IntervalShrinksWithTheDistance) {
    const std::pair<int, int> cases[] = {{1, 20}, {2, 10}, {3, 6}, {20, 1}, {21, 0}, {0, 0}};
    for (const auto& [distance, interval] : cases) {
        EXPECT_EQ(lanes::AutoScrollInterval(distance), interval) << distance;
    }
}

}  // namespace
