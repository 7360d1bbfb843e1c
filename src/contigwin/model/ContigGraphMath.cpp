#include "contigwin/model/ContigGraphMath.h"

#include <algorithm>
#include <utility>

#include "sequencing/contig/KyContig.h"
#include "sequencing/util/Utilities.h"

namespace contigwin {

namespace {

// The least arrow thickness.
constexpr std::int32_t kThinnestArrow = 2;
// The row height over the arrow thickness.
constexpr double kRowPerArrow = 2.5;
// Spans up to this many columns get a label on every column.
constexpr std::int32_t kSingleStepSpan = 10;
// The power of ten above the span is divided by this for the step.
constexpr std::int32_t kStepDivisor = 20;

std::int32_t DecimalDigits(std::int32_t n) {
    std::int32_t digits = 0;
    for (; n > 0; n /= 10) {
        ++digits;
    }
    return digits;
}

bool Covers(const std::vector<std::pair<std::int32_t, std::int32_t>>& ranges, std::int32_t c) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [c](const auto& r) { return r.first <= c && c <= r.second; });
}

}  // namespace

double GraphColumnWidth(std::int32_t clientWidth, double zoomX, std::int32_t length) {
    return length > 0 ? clientWidth * zoomX / length : 1.0;
}

double GraphRowHeight(std::int32_t areaHeight, double zoomY, std::int32_t placements) {
    return areaHeight * zoomY / (placements + 1);
}

std::int32_t ArrowThickness(double rowHeight) {
    return std::max(kThinnestArrow, RoundToInt(rowHeight / kRowPerArrow));
}

VisibleColumns ComputeVisibleColumns(std::int32_t first, std::int32_t length,
                                     std::int32_t clientWidth, double columnWidth, double zoomX) {
    if (zoomX == 1.0 || columnWidth <= 0) {
        return {0, length, std::max(0, clientWidth - 1)};
    }
    const std::int32_t last = std::min(length, RoundToInt(clientWidth / columnWidth + first));
    const std::int32_t extent =
        std::min(RoundToInt((last - first) * columnWidth), std::max(0, clientWidth - 1));
    return {first, last, extent};
}

std::int32_t RulerTickStep(std::int32_t first, std::int32_t last, double zoomX) {
    std::int32_t step = 1;
    const std::int32_t span = last - first;
    if (span > kSingleStepSpan) {
        for (std::int32_t d = DecimalDigits(span); d > 0; --d) {
            step *= 10;
        }
        step /= kStepDivisor;
    }
    if (zoomX < 1.0 && zoomX > 0) {
        step *= std::max(1, RoundToInt(1.0 / zoomX));
    }
    return std::max(1, step);
}

std::vector<RulerLabel> RulerLabels(const VisibleColumns& visible, std::int32_t step,
                                    double columnWidth) {
    std::vector<RulerLabel> labels;
    if (visible.rulerExtent <= 0 || step <= 0) {
        return labels;
    }
    std::int32_t previous = -kRulerLabelGap;
    for (std::int32_t i = 0; i <= (visible.last - visible.first) / step + 1; ++i) {
        const std::int32_t c = (step * i + visible.first) / step * step;
        if (c > visible.last) {
            break;
        }
        const std::int32_t position = c == 0 ? 0 : c - 1;
        const std::int32_t x = std::min(RoundToInt((position - visible.first + 0.5) * columnWidth),
                                        visible.rulerExtent);
        if (x < 0 || x - previous < kRulerLabelGap) {
            continue;
        }
        labels.push_back({std::to_string(c == 0 ? 1 : c), x});
        previous = x;
    }
    return labels;
}

std::int32_t ColumnAtPixel(std::int32_t x, double columnWidth, std::int32_t first) {
    return columnWidth > 0 ? RoundToInt(x / columnWidth) + first : first;
}

bool CanZoomXIn(double columnWidth) {
    return columnWidth < kWidestColumn;
}
bool CanZoomYIn(std::int32_t thickness) {
    return thickness < kThickestArrow;
}
bool CanZoomYOut(std::int32_t thickness) {
    return 2 * thickness > kThinnestArrowTwice;
}

MoveLimits ComputeMoveLimits(const CKyContig& contig, const CKySeqFragPos& placement) {
    const std::int32_t s = placement.m_start;
    const std::int32_t e = placement.m_end;
    MoveLimits limits{static_cast<std::int32_t>(contig.m_consensus.size()), 0};
    std::vector<std::pair<std::int32_t, std::int32_t>> others;
    for (const auto& p : contig.m_placements) {
        if (p.get() == &placement) {
            continue;
        }
        // The least start and the greatest end of the others, whatever their order.
        limits.low = std::min(limits.low, p->m_start - 1);
        limits.high = std::max(limits.high, p->m_end + 1);
        others.emplace_back(p->m_start, p->m_end);
    }
    // The highest column that only this fragment covers below a covered one must stay covered
    // when it moves left; at the contig's right end it may give columns up.
    bool found = false;
    bool flag = !contig.IsLastPlacement(&placement);
    for (std::int32_t c = e - 1; c >= s; --c) {
        if (Covers(others, c)) {
            flag = true;
        } else if (flag) {
            limits.low = c;
            found = true;
            break;
        }
    }
    if (!found) {
        return limits;
    }
    // Likewise the lowest such column when it moves right.
    flag = !contig.IsFirstPlacement(&placement);
    for (std::int32_t c = s; c <= e - 2; ++c) {
        if (Covers(others, c)) {
            flag = true;
        } else if (flag) {
            limits.high = c + 1;
            break;
        }
    }
    return limits;
}

std::int32_t ClampMoveShift(const MoveLimits& limits, const CKySeqFragPos& placement,
                            std::int32_t shift) {
    // The same range the dialog and the move buttons offer: an end just at `low`, or a start
    // just at `high`, would already give up the column that must stay covered.
    const ShiftRange range = MoveDialogRange(limits, placement);
    // Staying in place is always allowed.
    return std::max(std::min(range.least, 0), std::min(shift, std::max(range.greatest, 0)));
}

bool CanMoveBy(const MoveLimits& limits, const CKySeqFragPos& placement, std::int32_t direction) {
    if (direction < 0) {
        return limits.low - placement.m_end < direction;
    }
    if (direction > 0) {
        return direction < limits.high - placement.m_start;
    }
    return true;
}

ShiftRange MoveDialogRange(const MoveLimits& limits, const CKySeqFragPos& placement) {
    return {limits.low - placement.m_end + 1, limits.high - placement.m_start - 1};
}

int AutoScrollDirection(std::int32_t x, std::int32_t width) {
    if (x <= 0 || x >= width) {
        return 0;
    }
    if (width - x < kAutoScrollMargin) {
        return 1;
    }
    return x < kAutoScrollMargin ? -1 : 0;
}

std::string TrackingTipText(std::optional<DragPosition> drag,
                            std::optional<std::pair<std::int32_t, std::int32_t>> selection) {
    if (drag) {
        return "New position: left: " + std::to_string(drag->newLeft + 1) +
               ", right: " + std::to_string(drag->newRight + 1) +
               ", shift: " + std::to_string(drag->shift);
    }
    if (selection) {
        return "Sel: " + std::to_string(selection->first + 1) + " : " +
               std::to_string(selection->second);
    }
    return "No selection";
}

}  // namespace contigwin
