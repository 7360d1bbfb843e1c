#pragma once

// Tiles a run of one-pixel-wide columns (each a vertical span of pixels) with as few rectangles
// as the neighbouring columns allow, so that a graph with hundreds of columns fills wide rows
// instead of one pixel per row per column. The rectangles cover exactly the pixels of the
// columns, each pixel once.

#include <vector>

#include "platform/Geometry.h"

namespace graphs {

// The pixels of column `x` from row `top` to row `bottom`, both included (top <= bottom).
struct ColumnSpan {
    int x;
    int top;
    int bottom;
};

// Rectangles (right and bottom edges outside) covering the pixels of `columns`, which are given
// by increasing x; columns that are not neighbours are tiled apart.
std::vector<CRect> TileColumns(const std::vector<ColumnSpan>& columns);

}  // namespace graphs
