#include "graphs/model/ColumnTiling.h"

#include <algorithm>
#include <climits>

namespace graphs {

namespace {

// A rectangle still growing to the right: its rows and its first column.
struct OpenTile {
    int left;
    int top;
    int bottom;
};

void CloseTile(const OpenTile& tile, int endX, std::vector<CRect>& out) {
    out.push_back({tile.left, tile.top, endX, tile.bottom + 1});
}

}  // namespace

std::vector<CRect> TileColumns(const std::vector<ColumnSpan>& columns) {
    std::vector<CRect> tiles;
    std::vector<OpenTile> open;
    std::vector<OpenTile> kept;
    int lastX = INT_MIN;
    for (const ColumnSpan& c : columns) {
        kept.clear();
        int keptTop = INT_MAX;
        int keptBottom = INT_MIN;
        const bool neighbour = lastX != INT_MIN && lastX + 1 == c.x;
        for (const OpenTile& t : open) {
            // A tile goes on with the rows it shares with this column; its other rows end here.
            const int top = std::max(t.top, c.top);
            const int bottom = std::min(t.bottom, c.bottom);
            if (!neighbour || top > bottom) {
                CloseTile(t, lastX + 1, tiles);
                continue;
            }
            if (t.top < top) {
                CloseTile({t.left, t.top, top - 1}, lastX + 1, tiles);
            }
            if (bottom < t.bottom) {
                CloseTile({t.left, bottom + 1, t.bottom}, lastX + 1, tiles);
            }
            kept.push_back({t.left, top, bottom});
            keptTop = std::min(keptTop, top);
            keptBottom = std::max(keptBottom, bottom);
        }
        open.swap(kept);
        if (open.empty()) {
            open.push_back({c.x, c.top, c.bottom});
        } else {
            // The rows kept are the column's rows that the last column had, next to each other, so
            // what is left of the column is at most a piece above them and a piece below.
            if (c.top < keptTop) {
                open.push_back({c.x, c.top, keptTop - 1});
            }
            if (keptBottom < c.bottom) {
                open.push_back({c.x, keptBottom + 1, c.bottom});
            }
        }
        lastX = c.x;
    }
    for (const OpenTile& t : open) {
        CloseTile(t, lastX + 1, tiles);
    }
    return tiles;
}

}  // namespace graphs
