#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lanes/model/ColumnRanges.h"
#include "lanes/model/LaneMath.h"
#include "uikit/model/KitDrawing.h"

namespace {

using lanes::ColumnView;
using lanes::LaneContent;

TEST(LaneMapping, ColumnsToPixelsInBothForms) {
    struct Case {
        double zoom;
        int first;
        int column;
        int precise;
        int whole;
    };
    const Case cases[] = {
        {9.0, 0, 0, 5, 5},    {9.0, 0, 3, 32, 32}, {9.0, 10, 12, 23, 23},       {7.5, 0, 3, 27, 26},
        {7.5, 4, 2, -10, -9}, {0.0, 0, 50, 5, 5},  {9.0, 40000, 40003, 32, 32},
    };
    for (const Case& c : cases) {
        const ColumnView view{c.zoom, c.first, 5, 100000};
        EXPECT_EQ(lanes::ColumnX(view, c.column), c.precise) << c.zoom << " " << c.column;
        EXPECT_EQ(lanes::ColumnXWhole(view, c.column), c.whole) << c.zoom << " " << c.column;
    }
}

TEST(LaneMapping, PixelsToColumnBoundariesAndColumns) {
    struct Case {
        int x;
        int boundary;  // nearest boundary from the first visible column
        int clamped;   // column under x, absolute
    };
    // 9 pixels per column, margin 5, first column 10, length 20.
    const ColumnView view{9.0, 10, 5, 20};
    const Case cases[] = {
        {5, 0, 10},     // the first boundary
        {9, 0, 10},     // left half of the first column
        {10, 1, 10},    // right half: the boundary after it
        {14, 1, 11},    // the second boundary
        {0, 0, 10},     // left of the margin
        {500, 20, 19},  // far right: the length and the last column
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lanes::PositionFromX(view, c.x), c.boundary) << c.x;
        EXPECT_EQ(lanes::PositionFromXClamped(view, c.x), c.clamped) << c.x;
    }
    EXPECT_EQ(lanes::PositionFromX(ColumnView{0.0, 0, 5, 20}, 40), -1);
}

TEST(LaneContentRanges, NormalizeRangeKeepsRangesInsideTheContentAndTheirDirection) {
    struct Case {
        int a, b;
        int wantA, wantB;
    };
    // Content columns 5..8 (start 5, end 9).
    const Case cases[] = {
        {6, 8, 6, 8},                   // inside
        {8, 6, 8, 6},                   // inside, reversed
        {2, 12, 5, 9},                  // covers the content
        {12, 2, 9, 5},                  // covers, reversed
        {3, 7, 5, 7},                   // starts before
        {7, 3, 7, 5},   {7, 12, 7, 9},  // ends after
        {10, 12, 9, 9},                 // wholly after: the empty range at the end
        {1, 3, -1, -1},                 // wholly before
        {3, 5, 5, 5},                   // ends at the start
    };
    for (const Case& c : cases) {
        int a = c.a;
        int b = c.b;
        lanes::NormalizeRange(LaneContent{5, 9}, a, b);
        EXPECT_EQ(a, c.wantA) << c.a << "," << c.b;
        EXPECT_EQ(b, c.wantB) << c.a << "," << c.b;
    }
}

TEST(LaneContentRanges, ResidueNumbersCountFromTheStartAndNegateTheLengthAfterTheEnd) {
    const LaneContent content{5, 9};  // ACGT at 5..8
    const std::pair<int, int> cases[] = {{0, 1}, {5, 1}, {6, 2}, {8, 4}, {9, -4}, {40000, -4}};
    for (const auto& [column, number] : cases) {
        EXPECT_EQ(lanes::ResidueNumber(content, column), number) << column;
    }
}

TEST(LaneContentRanges, SelectedTextCutsTheLaneText) {
    const LaneContent content{5, 9};
    EXPECT_EQ(lanes::SelectedText(content, "ACGT", 6, 8), "CG");
    EXPECT_EQ(lanes::SelectedText(content, "ACGT", 8, 6), "CG");
    EXPECT_EQ(lanes::SelectedText(content, "ACGT", 3, 7), "ACGT");  // negative start taken as 0
    EXPECT_EQ(lanes::SelectedText(content, "ACGT", 7, 20), "GT");
    EXPECT_EQ(lanes::SelectedText(content, "ACGT", 20, 30), "");
    EXPECT_EQ(lanes::SelectedText(content, "", 5, 9), "");
}

TEST(LaneText, PlainAndRtfTextOfColumns) {
    const LaneContent content{2, 6};
    EXPECT_EQ(lanes::FormatLaneText(content, "ACGT", 0, 8, nullptr), "  ACGT  ");

    const lanes::RtfColors colors{
        [](int index) { return index == 1 ? RGB(255, 0, 0) : lanes::kNoColor; },
        [](int index) { return index == 2 ? (RGB(255, 255, 0) | 0x2000000) : lanes::kNoColor; },
        [](COLORREF c) -> std::optional<int> { return uikit::NearestPaletteIndex(c); }};
    EXPECT_EQ(lanes::FormatLaneText(content, "ACGT", 1, 5, &colors), " A{\\cf2 C}{\\chcbpat5 G}T");
}

TEST(ColumnRangeForms, ConvertBetweenHalfOpenAndInclusiveAtBothEndsOfARow) {
    using lanes::HalfOpenRange;
    using lanes::InclusiveRange;
    struct Case {
        HalfOpenRange halfOpen;
        InclusiveRange inclusive;
    };
    // A row of 50 000 columns: its first column, its last column, the whole row.
    const Case cases[] = {
        {{0, 1}, {0, 0}},
        {{49999, 50000}, {49999, 49999}},
        {{0, 50000}, {0, 49999}},
        {{40000, 40010}, {40000, 40009}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lanes::ToInclusive(c.halfOpen), c.inclusive) << c.halfOpen.start;
        EXPECT_EQ(lanes::ToHalfOpen(c.inclusive), c.halfOpen) << c.halfOpen.start;
    }
    // Reversed ranges come out lowest first; empty and missing ranges are none.
    EXPECT_EQ(lanes::ToInclusive({50000, 49990}), (InclusiveRange{49990, 49999}));
    EXPECT_EQ(lanes::ToInclusive({7, 7}), InclusiveRange{});
    EXPECT_EQ(lanes::ToInclusive({-1, 7}), InclusiveRange{});
    EXPECT_EQ(lanes::ToHalfOpen({-1, -1}), HalfOpenRange{});
}

}  // namespace
