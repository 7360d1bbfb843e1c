#pragma once

// Where the viewer's ribbons go: the grid of ribbon starts over the sequence, the vertical walk
// that finds which ribbons fit from a top ribbon on (anchored at the bottom when everything from
// there on fits, so that the last page leaves no empty space), and the horizontal shift of the
// ribbon contents.

#include <functional>

namespace SequenceViewer {

// The ribbons over a sequence: each holds `width` consecutive symbols (at least one).
class RibbonGrid {
public:
    RibbonGrid(int length, int width);

    int Length() const { return length_; }
    int Width() const { return width_; }
    // The start of the ribbon holding the position: the largest multiple of the width not
    // above it (0 for positions below 0).
    int Start(int position) const;
    // ceil(length / width).
    int Count() const;
    // The start of the last ribbon (0 for an empty sequence).
    int LastStart() const { return Start(length_ - 1); }
    // The symbols of the ribbon starting there.
    int SymbolsAt(int start) const;

private:
    int length_;
    int width_;
};

// The blocks a ribbon of `width` symbols shows in groups of `groupSize` (0 counting as 1), and
// the width of a ribbon of `blocks` such groups.
int BlocksPerLine(int width, int groupSize);
int RibbonWidthFor(int blocks, int groupSize);

// The pixel height of the ribbon starting at a position.
using RibbonHeight = std::function<int(int start)>;

// The ribbons shown from a top ribbon on.
struct VerticalPlacement {
    int topStart = 0;      // first visible ribbon
    int bottomStart = 0;   // last ribbon that is at least partly visible
    int topIndex = 0;      // topStart / width: the vertical scroll position
    int fitCount = 0;      // ribbons that fit entirely (at least one)
    bool scrolls = false;  // not every ribbon fits: the vertical bar is needed
};

// The placement with ribbon `topIndex` at the top of a view `viewHeight` pixels high. Only the
// heights of ribbons near the view are asked for.
VerticalPlacement PlaceVertically(const RibbonGrid& grid, int topIndex, int viewHeight,
                                  const RibbonHeight& heightOf);

// The horizontal shift of the ribbon contents.
struct HorizontalPlacement {
    int shift = 0;         // pixels
    bool scrolls = false;  // the horizontal bar is needed
    int extent = 0;        // scroll range: the widest visible ribbon and a spare edge
};

// Pixels added to the widest ribbon for the horizontal scroll range.
inline constexpr int kHorizontalSpare = 10;

// The shift asked for, kept inside 0 .. extent - viewWidth; none when the widest ribbon (plus
// the spare edge) fits.
HorizontalPlacement PlaceHorizontally(int pixels, int widestRibbon, int viewWidth);

}  // namespace SequenceViewer
