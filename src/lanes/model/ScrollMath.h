#pragma once

// The alignment control's horizontal and vertical scrolling as arithmetic: how many columns
// fit, the horizontal and vertical bars' ranges, which scrolling lanes are visible, and the new
// first column or first lane for each scroll code. Columns are carried at full width; a thumb
// position that arrives wrapped through 16 bits is unwrapped in one place.

#include <optional>
#include <vector>

#include "platform/InputCodes.h"

namespace lanes {

// The control's scroll codes: the bars' shared scroll codes as integers, and the control's own
// "scroll to a column".
enum ScrollCode : int {
    kLineLow = platform::ScrollValue(platform::ScrollCode::LineUp),     // line left, line up
    kLineHigh = platform::ScrollValue(platform::ScrollCode::LineDown),  // line right, line down
    kPageLow = platform::ScrollValue(platform::ScrollCode::PageUp),
    kPageHigh = platform::ScrollValue(platform::ScrollCode::PageDown),
    kThumbPosition = platform::ScrollValue(platform::ScrollCode::ThumbPosition),
    kThumbTrack = platform::ScrollValue(platform::ScrollCode::ThumbTrack),
    kEndScroll = platform::ScrollValue(platform::ScrollCode::EndScroll),
    kToColumn = 18,
};

struct ScrollRange {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
    bool operator==(const ScrollRange&) const = default;
};

// The pixels the columns may take in the data width, after the margin left of the first: right
// of them the mark of the boundary after the last column and as wide a margin beyond it stay
// clear, so that the mark stands as clear of the right edge as the mark before the first column
// stands of the left edge (the insertion point after the alignment's last column, at the end of
// the view).
int ColumnsWidth(int dataWidth, int margin);
// Whole columns of `scale` pixels in the columns' width; 0 for a scale of 0.
int VisibleColumns(int dataWidth, int margin, double scale);
// The first column brought back into the alignment: when first + visible passes the length,
// max(0, length - visible).
int ClampFirstColumn(int first, int visible, int length);
// The first column that shows `column` centred, within 0..length - visible.
int CentredFirstColumn(int column, int visible, int length);
// The first column kept within 0..length - visible (0 when the alignment is shorter).
int ClampScrollColumn(int column, int visible, int length);
// The first column that shows the columns `first` to `last` (cut to the alignment's last
// column), as near the first column now as it can be: unchanged when they show already, `first`
// at the left edge when they lie to the left or cannot all show.
int FirstColumnShowing(int firstColumn, int visible, int length, int first, int last);
// Scroll mode needs the horizontal bar when trunc(scale) x length passes the width the visible
// columns may take, that is when not every column shows.
bool NeedsHorizontalBar(double scale, int length, int dataWidth, int margin);
// Page = visible / 4, maximum = length - visible + page - 1, position = first, or the maximum
// when the view stands at the end.
ScrollRange HorizontalBar(int first, int visible, int length);

// The fit-mode scale: the width the visible columns may take over the length, cut to
// hundredths, so that every column shows; 0 for no length.
double FitScale(int dataWidth, int margin, int length);

// Which scrolling lanes show, by index within the scrolling group.
struct VisibleLanes {
    int lastPartly = -1;  // last lane at least partly visible
    int lastFully = -1;   // last lane wholly visible
};
VisibleLanes FindVisibleLanes(const std::vector<int>& heights, int firstLane, int dataHeight);
// The first lane moved up while the lane above still fits, when the last lane shows.
int PullUpFirstLane(const std::vector<int>& heights, int firstLane, int dataHeight);
// The first lane that shows the lanes `top` to `bottom` whole, as near the first lane now as
// it can be: unchanged when they show already, `top` when they cannot all show.
int FirstLaneShowing(const std::vector<int>& heights, int firstLane, int dataHeight, int top,
                     int bottom);
// Maximum = count - 1, page = last fully visible - first + 1 (at least 1), position = first.
ScrollRange VerticalBar(int count, int firstLane, int lastFully);

// The column a thumb position stands for: a value that wrapped through 16 bits (negative)
// is taken back up by 65536.
int ColumnFromThumb(int thumb);

// What a horizontal scroll code does.
enum class Repaint { none, pixels, all };
struct HorizontalStep {
    int column = 0;  // the new first column
    Repaint repaint = Repaint::none;
    bool changed = false;  // the first column moves
    bool operator==(const HorizontalStep&) const = default;
};
// `bar` is the bar's range and position, `passed` the position the message carried (the track
// position for thumb tracking, the column for code 18). Nothing for unknown codes.
std::optional<HorizontalStep> HorizontalScroll(int code, const ScrollRange& bar, int passed);
// The new first lane for a vertical scroll code; nothing when it does not change.
std::optional<int> VerticalScroll(int code, const ScrollRange& bar, int passed, int firstLane);

// The auto-scroll interval in milliseconds for a mouse `distance` pixels outside the lanes.
int AutoScrollInterval(int distance);

}  // namespace lanes
