/*
 * Divides a sequence into ribbons of equal width and places them in the view. PlaceVertically
 * first walks forward from the wanted top ribbon; if the sequence ends before the view is full, it
 * walks back from the last ribbon so that no space is wasted below it. Heights come from the
 * caller's function ribbon by ribbon, so they may differ. PlaceHorizontally handles the sideways
 * shift independently.
 */
#include "seqviewer/model/RibbonPlacement.h"

#include <algorithm>

namespace SequenceViewer {

RibbonGrid::RibbonGrid(int length, int width)
    : length_(std::max(length, 0)), width_(std::max(width, 1)) {}

int RibbonGrid::Start(int position) const {
    return position <= 0 ? 0 : position / width_ * width_;
}

int RibbonGrid::Count() const {
    // Rounds up, so 25 symbols in ribbons of 10 make 3. The sum is done in long long since it
    // could overflow an int near the largest lengths.
    return static_cast<int>((static_cast<long long>(length_) + width_ - 1) / width_);
}

int RibbonGrid::SymbolsAt(int start) const {
    // The last ribbon may be short: 5 symbols at 20 for a length of 25. A start past the end gives
    // 0.
    return std::clamp(length_ - start, 0, width_);
}

int BlocksPerLine(int width, int groupSize) {
    return width / std::max(groupSize, 1);
}

int RibbonWidthFor(int blocks, int groupSize) {
    return blocks * std::max(groupSize, 1);
}

namespace {

// Walks forward from `start` while ribbons fit; the walk's end and how many fit.
struct ForwardWalk {
    int stop = 0;
    int fit = 0;
    bool allFit = false;
};

ForwardWalk WalkForward(const RibbonGrid& grid, int start, int viewHeight,
                        const RibbonHeight& heightOf) {
    ForwardWalk walk;
    int y = 0;
    int s = start;
    for (; s < grid.Length(); s += grid.Width()) {
        const int height = heightOf(s);
        if (y + height > viewHeight) {
            // A first ribbon higher than the view still counts as one. The stop is the ribbon that
            // no longer fits whole: with heights of 40 in a view of 100, two fit and the third is
            // the stop.
            walk.fit = std::max(walk.fit, 1);
            walk.stop = s;
            return walk;
        }
        y += height;
        ++walk.fit;
    }
    walk.allFit = true;
    walk.stop = grid.LastStart();
    return walk;
}

}  // namespace

VerticalPlacement PlaceVertically(const RibbonGrid& grid, int topIndex, int viewHeight,
                                  const RibbonHeight& heightOf) {
    VerticalPlacement placement;
    if (grid.Length() == 0) {
        return placement;
    }
    const int lastStart = grid.LastStart();
    // The product is taken in long long, so a large topIndex can't overflow before it is limited
    // to the last ribbon.
    const int start = std::min(static_cast<long long>(std::max(topIndex, 0)) * grid.Width(),
                               static_cast<long long>(lastStart));
    ForwardWalk walk;
    if (grid.Width() < grid.Length()) {
        walk = WalkForward(grid, start, viewHeight, heightOf);
    } else {
        walk.stop = start;
        walk.fit = 1;
    }
    if (!walk.allFit || start == 0) {
        placement.bottomStart = walk.stop;
        placement.topStart = start;
        placement.fitCount = walk.fit;
    } else {
        // Everything from the top ribbon on fits: anchor the last ribbon at the bottom.
        placement.bottomStart = lastStart;
        int y = 0;
        int top = lastStart;
        int fit = 0;
        // With five ribbons of 40 in a view of 100 and the fifth asked for as top, the walk back
        // takes the fifth and fourth, so the fourth becomes the top. The test on fit places the
        // last ribbon even when it is higher than the view.
        for (int s = lastStart; s >= 0; s -= grid.Width()) {
            const int height = heightOf(s);
            if (fit > 0 && y + height > viewHeight) {
                break;
            }
            y += height;
            ++fit;
            top = s;
        }
        placement.topStart = top;
        placement.fitCount = fit;
    }
    placement.topIndex = placement.topStart / grid.Width();
    placement.scrolls = placement.fitCount < grid.Count();
    return placement;
}

HorizontalPlacement PlaceHorizontally(int pixels, int widestRibbon, int viewWidth) {
    HorizontalPlacement placement;
    const int extent = widestRibbon + kHorizontalSpare;
    if (extent < viewWidth) {
        return placement;
    }
    placement.scrolls = true;
    placement.extent = extent;
    // The early return guarantees extent >= viewWidth, which clamp needs for a valid range. An
    // extent of 500 in a view of 400 allows shifts from 0 to 100.
    placement.shift = std::clamp(pixels, 0, extent - viewWidth);
    return placement;
}

}  // namespace SequenceViewer
