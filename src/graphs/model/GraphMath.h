#pragma once

// The arithmetic of the graph manager window: positions to pixels and back, the scroll bar
// steps, the wheel zoom, the columns of the selection highlight and of its repaint, the view
// that shows a selection end, the ruler's label step and the column splitter's limits. All of
// it rounds with MulDiv, as the windows' coordinates do.

#include <optional>
#include <vector>

#include "platform/InputCodes.h"

namespace graphs {

// Positions to pixels at a scale (the pixel width of the whole range): halves away from zero,
// -1 for a zero divisor.
int PosToPixel(int positions, int scale, int pointCount);
int PixelToPos(int pixels, int scale, int pointCount);

// What a scroll bar asks for: the shared scroll codes. The manager reads a jump to either end
// as the thumb dropped there (platform::EndsAsThumb).
using ScrollCode = platform::ScrollCode;

struct ScrollState {
    int max = 0;   // the range is 0 .. max
    int page = 0;  // the page the bar shows
    int pos = 0;   // the current position
};

// The position a scroll request moves to; `pos` is the thumb position for the thumb codes. With
// `snapThumb` a thumb position is snapped down to a multiple of the step (the horizontal bar).
// Answers the current position when nothing is to change.
int NextScrollPosition(ScrollCode code, int pos, const ScrollState& bar, int step, bool snapThumb);

// The scale after one wheel notch with Shift held: 2/3 away from the user, 3/2 towards.
int WheelZoomScale(int scale, int wheelDelta);

// A horizontal run of client columns [x1, x2); x2 may be below x1 (an empty or reversed run).
struct ColumnRun {
    int x1 = 0;
    int x2 = 0;
    bool operator==(const ColumnRun&) const = default;
};

// The view of the manager the selection arithmetic needs.
struct SelectionView {
    int firstVisible = 0;
    int scale = 0;
    int pointCount = 0;
    int dataLeft = 0;
    int dataWidth = 0;
};

// The columns the selection highlight inverts: one run, or with the wrap-around style and a
// reversed pair the two runs outside it.
std::vector<ColumnRun> SelectionHighlightRuns(int from, int to, bool wrapStyle,
                                              const SelectionView& view);

// The pixel span of a selection pair relative to the data area's left edge.
ColumnRun SelectionPixelSpan(int from, int to, const SelectionView& view);

// The columns to repaint after the highlight moved from [a, b) to [c, d) (each limited to the
// data area), and whether the whole graph area is to be repainted once more afterwards.
struct ColumnRepaint {
    std::vector<ColumnRun> runs;
    bool redrawAgain = false;
};
ColumnRepaint ChangedHighlightColumns(int a, int b, int c, int d, int dataLeft);

// The first visible position that brings position p into view, or nothing when it is in view
// already (or unset).
std::optional<int> FirstVisibleShowing(int p, const SelectionView& view);

// Where a label `width` wide that would start at `left` starts inside the span from..to: moved
// in where it would stand out of it, so that it loses no digits; none when the span is narrower
// than the label.
std::optional<int> WholeLabelLeft(int left, int width, int from, int to);

// The ruler's label step: grows while `pixelsOf(step)` is below 8 × maxCharWidth.
template <class PixelsOf>
int RulerStep(PixelsOf pixelsOf, int maxCharWidth);
int NextRulerStep(int step);

// The description column's width after the limits of the splitter: at least 50 pixels, and the
// ruler offset plus 50 pixels of data kept at its left (which wins in a narrow window).
int LimitDescriptionWidth(int descriptionWidth, int clientWidth, int rulerOffsetInUse);

// The view that fits a selection lo..hi into the client window's width and centres it.
struct WrappedView {
    int scale = 0;
    int firstVisible = 0;
};
WrappedView FitSelection(int lo, int hi, int clientWidth, int pointCount);

template <class PixelsOf>
int RulerStep(PixelsOf pixelsOf, int maxCharWidth) {
    constexpr int kLabelWidthInChars = 8;
    constexpr int kLargestStep = 1 << 29;
    int step = 1;
    while (pixelsOf(step) < kLabelWidthInChars * maxCharWidth && step < kLargestStep) {
        step = NextRulerStep(step);
    }
    return step;
}

}  // namespace graphs
