/*
 * Checks the arithmetic that cuts a sequence into ribbons of equal width and decides which of them
 * a view shows. A RibbonGrid built from length and width supplies the ribbon starts, and
 * PlaceVertically combines it with a height callback to find the visible page. PlaceHorizontally
 * works from pixel widths alone, and the block helpers convert between a line's width and its
 * symbol groups. The larger tests are tables whose rows are reported by name or input on failure.
 */
#include "seqviewer/model/RibbonPlacement.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace SequenceViewer {
namespace {

TEST(RibbonPlacement, GridOfRibbonStarts) {
    const RibbonGrid grid(100, 10);
    EXPECT_EQ(grid.Count(), 10);
    EXPECT_EQ(grid.Start(99), 90);
    // Start rounds down to a multiple of the width without clamping to the sequence, so 100 stays
    // 100 although the last ribbon starts at 90.
    EXPECT_EQ(grid.Start(100), 100);
    EXPECT_EQ(grid.LastStart(), 90);
    EXPECT_EQ(grid.SymbolsAt(90), 10);
    EXPECT_EQ(RibbonGrid(95, 10).SymbolsAt(90), 5);
    EXPECT_EQ(RibbonGrid(95, 10).Count(), 10);
    EXPECT_EQ(RibbonGrid(0, 10).Count(), 0);
    // A width of 0 holds one symbol a ribbon instead of dividing by zero.
    const RibbonGrid narrow(5, 0);
    EXPECT_EQ(narrow.Width(), 1);
    EXPECT_EQ(narrow.Count(), 5);
    EXPECT_EQ(narrow.Start(3), 3);
}

TEST(RibbonPlacement, WalksFromTheTopAndAnchorsTheLastPageAtTheBottom) {
    const struct {
        const char* name;
        int length;
        int width;
        int height;  // of every ribbon
        int view;
        int topIndex;
        // A ribbon cut by the view's lower edge counts as the bottom one but not as fitting: from
        // 20, three ribbons fill 30 of 35 pixels, so fitCount is 3 while bottomStart is 50.
        VerticalPlacement expected;
    } cases[] = {
        {"everything fits", 100, 10, 10, 200, 0, {0, 90, 0, 10, false}},
        {"a page from the third ribbon", 100, 10, 10, 35, 2, {20, 50, 2, 3, true}},
        {"the last page is anchored", 100, 10, 10, 35, 8, {70, 90, 7, 3, true}},
        {"beyond the end", 100, 10, 10, 35, 50, {70, 90, 7, 3, true}},
        {"a ribbon taller than the view", 100, 10, 50, 35, 0, {0, 0, 0, 1, true}},
        {"one ribbon holds all", 5, 10, 10, 35, 0, {0, 0, 0, 1, false}},
        {"the last ribbon is short", 95, 10, 10, 35, 9, {70, 90, 7, 3, true}},
        {"empty", 0, 10, 10, 35, 0, {0, 0, 0, 0, false}},
    };
    for (const auto& c : cases) {
        const RibbonGrid grid(c.length, c.width);
        const VerticalPlacement got =
            PlaceVertically(grid, c.topIndex, c.view, [&](int) { return c.height; });
        EXPECT_EQ(got.topStart, c.expected.topStart) << c.name;
        EXPECT_EQ(got.bottomStart, c.expected.bottomStart) << c.name;
        EXPECT_EQ(got.topIndex, c.expected.topIndex) << c.name;
        EXPECT_EQ(got.fitCount, c.expected.fitCount) << c.name;
        EXPECT_EQ(got.scrolls, c.expected.scrolls) << c.name;
    }
}

TEST(RibbonPlacement, AsksOnlyForRibbonsNearTheView) {
    const RibbonGrid grid(10'000'000, 60);
    std::set<int> asked;
    const auto heightOf = [&](int start) {
        asked.insert(start);
        return start % 120 == 0 ? 20 : 30;  // ribbons of two heights
    };
    // Count() is one past the last index, which forces the anchoring at the end.
    const VerticalPlacement end = PlaceVertically(grid, grid.Count(), 900, heightOf);
    EXPECT_EQ(end.bottomStart, grid.LastStart());
    EXPECT_EQ(end.fitCount, 36);  // 18 pairs of 50 pixels
    // The grid has 166667 ribbons, so measuring them all would fail here.
    EXPECT_LT(asked.size(), 80u);
    EXPECT_GE(*asked.begin(), grid.LastStart() - 80 * 60);
}

TEST(RibbonPlacement, HorizontalShiftStaysInsideTheExtent) {
    const struct {
        int pixels;
        int widest;
        int view;
        // Scrolling content gets 10 spare pixels: 300 becomes an extent of 310, which limits the
        // shift to 310 - 200 = 110.
        HorizontalPlacement expected;
    } cases[] = {
        {5, 100, 200, {0, false, 0}},    {500, 300, 200, {110, true, 310}},
        {50, 300, 200, {50, true, 310}}, {-3, 300, 200, {0, true, 310}},
        {20, 190, 200, {0, true, 200}},  // the spare edge makes it scroll
    };
    for (const auto& c : cases) {
        const HorizontalPlacement got = PlaceHorizontally(c.pixels, c.widest, c.view);
        EXPECT_EQ(got.shift, c.expected.shift) << c.pixels << " " << c.widest;
        EXPECT_EQ(got.scrolls, c.expected.scrolls) << c.pixels << " " << c.widest;
        EXPECT_EQ(got.extent, c.expected.extent) << c.pixels << " " << c.widest;
    }
}

}  // namespace
}  // namespace SequenceViewer

namespace SequenceViewer {
namespace {

TEST(RibbonPlacement, BlocksPerLineAndBack) {
    EXPECT_EQ(BlocksPerLine(50, 10), 5);
    EXPECT_EQ(BlocksPerLine(50, 0), 50);  // no groups: one symbol a block
    EXPECT_EQ(RibbonWidthFor(6, 10), 60);
    EXPECT_EQ(RibbonWidthFor(6, 0), 6);
}

}  // namespace
}  // namespace SequenceViewer
