// Tiling pixel columns with rectangles: every pixel of the columns covered exactly once, nothing
// else covered, and neighbouring columns sharing rows sharing rectangles.

#include "graphs/model/ColumnTiling.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace graphs {
namespace {

struct TilingCase {
    const char* name;
    std::vector<ColumnSpan> columns;
    std::size_t mostTiles;
};

class ColumnTilingTest : public ::testing::TestWithParam<TilingCase> {};

TEST_P(ColumnTilingTest, TilesCoverEachPixelOfTheColumnsOnce) {
    const TilingCase& c = GetParam();
    std::map<std::pair<int, int>, int> expected;
    for (const ColumnSpan& s : c.columns) {
        for (int y = s.top; y <= s.bottom; ++y) {
            expected[{s.x, y}] = 1;
        }
    }
    std::map<std::pair<int, int>, int> covered;
    const std::vector<CRect> tiles = TileColumns(c.columns);
    for (const CRect& t : tiles) {
        ASSERT_LT(t.left, t.right);
        ASSERT_LT(t.top, t.bottom);
        for (int x = t.left; x < t.right; ++x) {
            for (int y = t.top; y < t.bottom; ++y) {
                ++covered[{x, y}];
            }
        }
    }
    EXPECT_EQ(covered, expected);
    EXPECT_LE(tiles.size(), c.mostTiles);
}

std::vector<ColumnSpan> Histogram(std::vector<int> heights) {
    std::vector<ColumnSpan> columns;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        columns.push_back({static_cast<int>(i), 0, heights[i]});
    }
    return columns;
}

INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnTilingTest,
    ::testing::Values(
        TilingCase{"None", {}, 0}, TilingCase{"OnePixel", {{5, 7, 7}}, 1},
        TilingCase{"EqualColumnsMakeOneTile", {{0, 2, 9}, {1, 2, 9}, {2, 2, 9}, {3, 2, 9}}, 1},
        // Bars from one baseline: each change of height ends or starts one tile.
        TilingCase{"FallingBars", Histogram({9, 7, 5, 3, 1}), 5},
        TilingCase{"RisingBars", Histogram({1, 3, 5, 7, 9}), 5},
        TilingCase{"ValleyBars", Histogram({9, 2, 9, 2, 9}), 5},
        TilingCase{"NestedAndOverlappingSpans",
                   {{0, 0, 9}, {1, 3, 5}, {2, 4, 12}, {3, -2, 1}, {4, 1, 1}},
                   12},
        // Columns apart share nothing even where their rows agree.
        TilingCase{"ColumnsApart", {{0, 0, 4}, {2, 0, 4}, {3, 0, 4}, {7, 0, 4}}, 3},
        TilingCase{"NeighboursWithoutCommonRows", {{0, 0, 2}, {1, 5, 8}, {2, 0, 2}}, 3}),
    [](const ::testing::TestParamInfo<TilingCase>& tiling) { return tiling.param.name; });

}  // namespace
}  // namespace graphs
