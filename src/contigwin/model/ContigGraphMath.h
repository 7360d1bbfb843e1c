#pragma once

// The arithmetic of the contig graph, without a window: the scale of columns and rows from the
// zooms, the visible columns and the ruler's labels, how far the zooms may go, and how far a
// placed fragment may be moved so that every column of the contig stays covered.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CKyContig;
class CKySeqFragPos;

namespace contigwin {

// The zoom factor of one Zoom In or Zoom Out step.
inline constexpr double kGraphZoomStep = 1.25;
// Zoom x grows while a column is narrower than this (pixels).
inline constexpr double kWidestColumn = 20.0;
// Zoom y grows while an arrow is thinner than this, and shrinks while twice the thickness
// exceeds kThinnestArrowTwice (pixels).
inline constexpr std::int32_t kThickestArrow = 30;
inline constexpr std::int32_t kThinnestArrowTwice = 14;
// The arrow thickness that opening the graph zooms y up to, by steps of kOpeningZoomStep.
inline constexpr std::int32_t kOpeningArrowThickness = 15;
inline constexpr double kOpeningZoomStep = 1.1;
// Ruler labels closer than this to the previous one are left out (pixels).
inline constexpr std::int32_t kRulerLabelGap = 20;

// Pixels per column: the client width times zoom x over the consensus length.
double GraphColumnWidth(std::int32_t clientWidth, double zoomX, std::int32_t length);
// Pixels per row: the graph area's height times zoom y over the placements plus one.
double GraphRowHeight(std::int32_t areaHeight, double zoomY, std::int32_t placements);
// The arrow's height in a row: the row height over 2.5, rounded, at least 2.
std::int32_t ArrowThickness(double rowHeight);

// The columns the graph shows from `first` and the pixel width they cover.
struct VisibleColumns {
    std::int32_t first = 0;
    std::int32_t last = 0;  // where the visible range ends
    std::int32_t rulerExtent = 0;
    bool operator==(const VisibleColumns&) const = default;
};
VisibleColumns ComputeVisibleColumns(std::int32_t first, std::int32_t length,
                                     std::int32_t clientWidth, double columnWidth, double zoomX);

// Columns between ruler labels: 1 for a span up to 10, else 10 to the power of the span's digit
// count over 20; times the rounded inverse of zoom x below 1.
std::int32_t RulerTickStep(std::int32_t first, std::int32_t last, double zoomX);

// One label of the ruler: its text and the pixel of its tick from the graph's left edge.
struct RulerLabel {
    std::string text;
    std::int32_t x = 0;
    bool operator==(const RulerLabel&) const = default;
};
// The labels drawn for the visible columns: column 0 reads "1", every other label column c
// stands at c - 1; labels closer than kRulerLabelGap to the previous one are left out.
std::vector<RulerLabel> RulerLabels(const VisibleColumns& visible, std::int32_t step,
                                    double columnWidth);

// The column under a pixel counted from the graph's left edge.
std::int32_t ColumnAtPixel(std::int32_t x, double columnWidth, std::int32_t first);

bool CanZoomXIn(double columnWidth);
bool CanZoomYIn(std::int32_t thickness);
bool CanZoomYOut(std::int32_t thickness);

// How far a placement may move: a new end below `low` or a new start above `high` would leave a
// column that no fragment covers.
struct MoveLimits {
    std::int32_t low = 0;
    std::int32_t high = 0;
    bool operator==(const MoveLimits&) const = default;
};
MoveLimits ComputeMoveLimits(const CKyContig& contig, const CKySeqFragPos& placement);
// The shift within the dialog's range (below) nearest to `shift`.
std::int32_t ClampMoveShift(const MoveLimits& limits, const CKySeqFragPos& placement,
                            std::int32_t shift);
// Whether a move by one step in the direction (sign of `direction`) stays within the limits;
// always true for 0.
bool CanMoveBy(const MoveLimits& limits, const CKySeqFragPos& placement, std::int32_t direction);
// The least and the greatest shift the Move Fragment dialog offers.
struct ShiftRange {
    std::int32_t least = 0;
    std::int32_t greatest = 0;
};
ShiftRange MoveDialogRange(const MoveLimits& limits, const CKySeqFragPos& placement);

// --- While the mouse button is held ---------------------------------------------------------

// A cursor closer than this to the graph's left or right edge scrolls the columns (pixels), one
// column every kAutoScrollInterval milliseconds.
inline constexpr std::int32_t kAutoScrollMargin = 10;
inline constexpr int kAutoScrollInterval = 30;

// 1 for a cursor strictly inside a window of the width and near its right edge, -1 near its
// left edge, 0 elsewhere.
int AutoScrollDirection(std::int32_t x, std::int32_t width);

// Where a dragged read would go: its new first and last column and its shift.
struct DragPosition {
    std::int32_t newLeft = 0;
    std::int32_t newRight = 0;
    std::int32_t shift = 0;
};
// The tip beside the cursor: where a dragged read would go (1-based columns), else the selected
// columns (start and end exclusive), else that nothing is selected.
std::string TrackingTipText(std::optional<DragPosition> drag,
                            std::optional<std::pair<std::int32_t, std::int32_t>> selection);

}  // namespace contigwin
