/*
 * Works out scroll positions from sizes and counts, holding no state. ColumnsWidth is the common
 * base of the visible count, the fit scale and the test for a horizontal bar, so these agree on
 * the usable width. The bar functions describe a range whose last reachable position is max - page
 * + 1, and the scroll functions turn a code and such a range into a new first column or lane.
 * FindVisibleLanes does the same groundwork for the vertical helpers.
 */
#include "lanes/model/ScrollMath.h"

#include <algorithm>
#include <cmath>

namespace lanes {

namespace {

constexpr int kThumbWrap = 65536;
constexpr int kHorizontalPagesPerView = 4;
constexpr double kScaleStep = 100.0;  // fit-mode scales are whole hundredths
constexpr double kAutoScrollFactor = 20.0;
constexpr int kMarkWidth = 1;  // the line that marks a column boundary

}  // namespace

int ColumnsWidth(int dataWidth, int margin) {
    // A width of 500 with margin 5 leaves 489. A very narrow area gives a negative result, which
    // the callers here raise to 0.
    return dataWidth - 2 * margin - kMarkWidth;
}

int VisibleColumns(int dataWidth, int margin, double scale) {
    if (scale == 0.0) {
        return 0;
    }
    return std::max(0, static_cast<int>(ColumnsWidth(dataWidth, margin) / scale));
}

int ClampFirstColumn(int first, int visible, int length) {
    // Unlike ClampScrollColumn, this leaves a negative first column as it is when the view does
    // not pass the end.
    if (first + visible > length) {
        return std::max(0, length - visible);
    }
    return first;
}

int ClampScrollColumn(int column, int visible, int length) {
    if (length <= visible) {
        return 0;
    }
    return std::clamp(column, 0, length - visible);
}

int FirstColumnShowing(int firstColumn, int visible, int length, int first, int last) {
    const int shown = std::max(visible, 1);
    last = std::min(last, length - 1);
    if (first < firstColumn || last - first >= shown) {
        return ClampScrollColumn(first, visible, length);
    }
    // Moves right just far enough to put `last` at the right edge: with 20 visible from column 10
    // of 100, showing 35..38 gives 19, so 19..38 are in view.
    if (last >= firstColumn + shown) {
        return ClampScrollColumn(last - shown + 1, visible, length);
    }
    return firstColumn;
}

int CentredFirstColumn(int column, int visible, int length) {
    return ClampScrollColumn(column - visible / 2, visible, length);
}

bool NeedsHorizontalBar(double scale, int length, int dataWidth, int margin) {
    // The product is taken in 64 bits, since a long alignment at a large scale could overflow an
    // int.
    return static_cast<long long>(scale) * length > std::max(ColumnsWidth(dataWidth, margin), 0);
}

ScrollRange HorizontalBar(int first, int visible, int length) {
    ScrollRange bar;
    bar.page = visible / kHorizontalPagesPerView;
    // Chosen so that max - page + 1 equals length - visible: 20 visible of 100 gives page 5 and
    // max 84, and 84 - 5 + 1 = 80 is the last first column.
    bar.max = length - visible + bar.page - 1;
    bar.pos = first == length - visible ? bar.max : first;
    return bar;
}

double FitScale(int dataWidth, int margin, int length) {
    if (length <= 0) {
        return 0.0;
    }
    // Cutting down rather than rounding keeps the columns within the width: 489 pixels over 70
    // columns gives 6.98, which takes 488.6, where 6.99 would take 489.3.
    const double scale =
        std::trunc(static_cast<double>(ColumnsWidth(dataWidth, margin)) / length * kScaleStep) /
        kScaleStep;
    return std::max(scale, 0.0);
}

VisibleLanes FindVisibleLanes(const std::vector<int>& heights, int firstLane, int dataHeight) {
    const int count = static_cast<int>(heights.size());
    int sum = 0;
    for (int i = std::max(firstLane, 0); i < count; ++i) {
        sum += heights[static_cast<std::size_t>(i)];
        // Three lanes of 30 in a height of 70 reach 90 at index 2, so that lane shows partly and
        // index 1 is the last whole one. When even the first lane is too tall, lastFully falls
        // below firstLane, which VerticalBar turns into a page of 1.
        if (sum > dataHeight) {
            return {i, i - 1};
        }
    }
    return {count - 1, count - 1};
}

int PullUpFirstLane(const std::vector<int>& heights, int firstLane, int dataHeight) {
    const int count = static_cast<int>(heights.size());
    // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs bounds in
    // order.
    firstLane = std::clamp(firstLane, 0, std::max(count - 1, 0));
    if (count == 0 || FindVisibleLanes(heights, firstLane, dataHeight).lastPartly != count - 1) {
        return firstLane;
    }
    int shown = 0;
    for (int i = firstLane; i < count; ++i) {
        shown += heights[static_cast<std::size_t>(i)];
    }
    // The strict comparison leaves at least one pixel free. With five lanes of 30, a height of 100
    // and first lane 3, 60 + 30 fits and gives lane 2; another 30 would not.
    while (firstLane > 0 && shown + heights[static_cast<std::size_t>(firstLane - 1)] < dataHeight) {
        --firstLane;
        shown += heights[static_cast<std::size_t>(firstLane)];
    }
    return firstLane;
}

int FirstLaneShowing(const std::vector<int>& heights, int firstLane, int dataHeight, int top,
                     int bottom) {
    if (top < firstLane) {
        return top;
    }
    // Tries each later first lane in turn, so the smallest move that shows `bottom` whole wins:
    // with three lanes of 30 in 70, showing lane 2 from lane 0 gives 1.
    for (int first = firstLane; first < top; ++first) {
        if (FindVisibleLanes(heights, first, dataHeight).lastFully >= bottom) {
            return first;
        }
    }
    return top;
}

ScrollRange VerticalBar(int count, int firstLane, int lastFully) {
    ScrollRange bar;
    bar.max = count - 1;
    bar.page = firstLane > lastFully ? 1 : lastFully - firstLane + 1;
    bar.pos = firstLane;
    return bar;
}

int ColumnFromThumb(int thumb) {
    // A column of 40000 carried in a signed 16-bit value arrives as -25536, and adding 65536
    // restores it.
    return thumb < 0 ? thumb + kThumbWrap : thumb;
}

std::optional<HorizontalStep> HorizontalScroll(int code, const ScrollRange& bar, int passed) {
    // The furthest first column, the inverse of the sum in HorizontalBar; steps to the right stop
    // here so that the view does not run past the end.
    const int lastFirst = bar.max - bar.page + 1;
    switch (code) {
        case kLineLow: {
            const int column = std::max(0, bar.pos - 1);
            return HorizontalStep{column, column < bar.pos ? Repaint::pixels : Repaint::none,
                                  column < bar.pos};
        }
        case kLineHigh: {
            const int column = std::min(bar.pos + 1, lastFirst);
            return HorizontalStep{column, column > bar.pos ? Repaint::pixels : Repaint::none,
                                  column > bar.pos};
        }
        case kPageLow:
            return HorizontalStep{std::max(bar.min, bar.pos - bar.page), Repaint::all, true};
        case kPageHigh:
            return HorizontalStep{std::min(lastFirst, bar.pos + bar.page), Repaint::all, true};
        case kThumbPosition: {
            const int column = ColumnFromThumb(passed);
            const bool moved = column != bar.pos;
            return HorizontalStep{column, moved ? Repaint::all : Repaint::none, moved};
        }
        case kThumbTrack:
        case kToColumn:
            // The column is passed on without being held to the bar's range, so the caller has to
            // supply one that suits the alignment.
            return HorizontalStep{ColumnFromThumb(passed), Repaint::pixels, true};
        default:
            return std::nullopt;
    }
}

std::optional<int> VerticalScroll(int code, const ScrollRange& bar, int passed, int firstLane) {
    int lane = firstLane;
    switch (code) {
        case kLineLow:
            lane = std::max(0, bar.pos - 1);
            break;
        case kLineHigh:
            lane = std::min(bar.pos + 1, bar.max - bar.page + 1);
            break;
        case kPageLow:
            // Bounding by firstLane keeps a page up from moving the view down when the bar's
            // position and the first lane differ; page down is bounded the opposite way.
            lane = std::min(std::max(bar.min, bar.pos - bar.page), firstLane);
            break;
        case kPageHigh:
            lane = std::max(std::min(bar.max - bar.page + 1, bar.pos + bar.page), firstLane);
            break;
        case kThumbPosition:
        case kThumbTrack:
            lane = passed;
            break;
        default:
            return std::nullopt;
    }
    // A line step that the bar's end has stopped reports nothing; page and thumb codes return
    // their lane even if it is the present one.
    if ((code == kLineLow || code == kLineHigh) && lane == bar.pos) {
        return std::nullopt;
    }
    return lane;
}

int AutoScrollInterval(int distance) {
    if (distance <= 0) {
        return 0;
    }
    // The interval shrinks with distance: 1 pixel gives 20 ms, 4 give 5. The division must be in
    // floating point, as 1 / distance in integers would be 0 from 2 on.
    return static_cast<int>(1.0 / distance * kAutoScrollFactor);
}

}  // namespace lanes
