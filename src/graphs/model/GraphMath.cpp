/*
 * Converts between data positions and pixels and works out scroll, zoom, selection, ruler and
 * column-width values from plain numbers. Nothing here keeps state, so results depend on the
 * arguments alone. The selection and fitting functions go through the two conversions at the top,
 * so a position is rounded the same way in each. Selection ends are inclusive positions, while
 * pixel runs exclude their right end, hence the recurring + 1.
 */
#include "graphs/model/GraphMath.h"

#include <algorithm>
#include <cstdlib>

#include "platform/draw/MulDiv.h"

namespace graphs {

using platform::MulDiv;

int PosToPixel(int positions, int scale, int pointCount) {
    return MulDiv(positions, scale, pointCount);
}

// Rounding means a round trip need not return its start: at scale 50 with 100 points, position 3
// gives pixel 2, which gives position 4.
int PixelToPos(int pixels, int scale, int pointCount) {
    return MulDiv(pixels, pointCount, scale);
}

int NextScrollPosition(ScrollCode code, int pos, const ScrollState& bar, int step, bool snapThumb) {
    const int last = bar.max - bar.page + 1;
    switch (code) {
        case ScrollCode::LineUp:
            return std::max(bar.pos - step, 0);
        case ScrollCode::LineDown:
            return std::min(bar.pos + step, last);
        case ScrollCode::PageUp:
            return std::max(bar.pos - bar.page, 0);
        case ScrollCode::PageDown:
            return std::min(bar.pos + bar.page, last);
        case ScrollCode::ThumbPosition:
        case ScrollCode::ThumbTrack: {
            // Snapping comes before the limit, so the end stays reachable when it is no multiple
            // of the step: with step 10 a thumb at 37 gives 30.
            const int t = snapThumb && step > 0 ? step * (pos / step) : pos;
            return t < 0 ? 0 : std::min(t, last);
        }
        default:
            break;
    }
    return bar.pos;
}

int WheelZoomScale(int scale, int wheelDelta) {
    // Opposite notches can drift by rounding: 100 shrinks to 67, which grows to 101.
    return wheelDelta > 0 ? MulDiv(scale, 2, 3) : MulDiv(scale, 3, 2);
}

ColumnRun SelectionPixelSpan(int from, int to, const SelectionView& v) {
    const int f = v.firstVisible;
    if (from < to) {
        return {PosToPixel(from - f, v.scale, v.pointCount),
                PosToPixel(to + 1 - f, v.scale, v.pointCount)};
    }
    return {PosToPixel(to - f, v.scale, v.pointCount),
            PosToPixel(from + 1 - f, v.scale, v.pointCount)};
}

std::vector<ColumnRun> SelectionHighlightRuns(int from, int to, bool wrapStyle,
                                              const SelectionView& v) {
    const int left = v.dataLeft;
    const int right = v.dataLeft + v.dataWidth;
    const auto clamp = [&](int x) { return std::min(std::max(x, left), right); };
    const int f = v.firstVisible;
    int x1 = 0;
    int x2 = 0;
    if (from < to) {
        x1 = clamp(left + PosToPixel(from - f, v.scale, v.pointCount));
        x2 = clamp(left + PosToPixel(to + 1 - f, v.scale, v.pointCount));
    } else {
        x1 = clamp(left + PosToPixel(from + 1 - f, v.scale, v.pointCount));
        x2 = clamp(left + PosToPixel(to - f, v.scale, v.pointCount));
    }
    if (wrapStyle && to < from) {
        // A reversed pair of neighbours has no position between its ends, so the two runs are made
        // to meet and together fill the data area.
        if (to + 1 == from) {
            x1 = x2;
        } else if (x1 == x2 && x1 != left) {
            ++x2;
        }
        return {{left, x1}, {x2, right}};
    }
    // A run without width gets one column so that it shows, except at the left edge, where a
    // selection scrolled off to the left also ends up.
    if (x1 == x2 && x1 != left) {
        ++x2;
    }
    return {{x1, x2}};
}

ColumnRepaint ChangedHighlightColumns(int a, int b, int c, int d, int dataLeft) {
    const auto widen = [dataLeft](int from, int to) {
        return ColumnRun{from, (to == from && from != dataLeft) ? to + 1 : to};
    };
    if (d - c < 2 || b - a < 2) {
        return {{{std::min(a, c), std::max(b, d)}}, true};
    }
    if (d < a || b < c) {
        return {{widen(a, b), widen(c, d)}, false};
    }
    // From here the spans overlap or touch, and only the columns in which they differ are
    // returned: [50, 100) to [30, 80) gives 30..50 and 80..100. When one span contains the other,
    // a run can come out reversed.
    if (a < d && c < a) {
        return {{{c, a}, {d, b}}, false};
    }
    if (c < b && a < c) {
        return {{{a, c}, {b, d}}, false};
    }
    if (a < c || d < b) {
        return {{{a, c}, {d, b}}, false};
    }
    return {{{c, a}, widen(b, d)}, false};
}

std::optional<int> FirstVisibleShowing(int p, const SelectionView& v) {
    if (p == -1) {
        return std::nullopt;
    }
    const int n = PixelToPos(v.dataWidth, v.scale, v.pointCount) + 1;
    const int last = std::min(v.firstVisible + n, v.pointCount);
    if (p < v.firstVisible) {
        return p;
    }
    if (p > last) {
        return p - n;
    }
    return std::nullopt;
}

std::optional<int> WholeLabelLeft(int left, int width, int from, int to) {
    if (width > to - from) {
        return std::nullopt;
    }
    // The width test above keeps the upper bound from falling below the lower one, which
    // std::clamp requires. A label 30 wide at 90 in 0..100 moves to 70.
    return std::clamp(left, from, to - width);
}

// Starting from 1 the steps run 1, 2, 4, 6, 8, 10, 15, 20, 25, 30, 40 and so on to 100, then by
// hundreds to 1000.
int NextRulerStep(int step) {
    if (step == 1) {
        return 2;
    }
    if (step < 10) {
        return step + 2;
    }
    if (step < 30) {
        return step + 5;
    }
    if (step < 100) {
        return step + 10;
    }
    if (step < 1000) {
        return step + 100;
    }
    return step + 1000;
}

int LimitDescriptionWidth(int descriptionWidth, int clientWidth, int rulerOffsetInUse) {
    constexpr int kNarrowest = 50;
    if (clientWidth < rulerOffsetInUse + kNarrowest + descriptionWidth) {
        // The minimum is not applied here: a client width of 100 with an offset of 40 leaves 10.
        return clientWidth - (rulerOffsetInUse + kNarrowest);
    }
    return std::max(descriptionWidth, kNarrowest);
}

WrappedView FitSelection(int lo, int hi, int clientWidth, int pointCount) {
    const int n = hi - lo + 1;
    WrappedView view;
    // Needs hi >= lo, as n is the divisor. For 20..29 of 100 points in 500 pixels the scale is
    // 5000, ten positions are visible and the view starts at 20.
    view.scale = MulDiv(clientWidth, pointCount, n);
    const int visible = PixelToPos(clientWidth, view.scale, pointCount);
    const int margin = (visible - n) / 2;
    view.firstVisible = lo - margin;
    if (lo - margin + visible > pointCount) {
        view.firstVisible = std::max(0, pointCount - visible);
    }
    return view;
}

}  // namespace graphs
