#pragma once

// The alignment control's column selection without a window: an anchor and an end (the
// selected columns lie half-open between them, either way round) and the caret column, with
// the rules for where a mouse drag over the columns goes on. The control keeps one and
// repaints its lanes when it changes.

#include "lanes/model/ColumnRanges.h"

namespace lanes {

class ColumnSelection {
public:
    HalfOpenRange Range() const { return {anchor_, end_}; }
    int Anchor() const { return anchor_; }
    int End() const { return end_; }
    void SetRange(int anchor, int end) {
        anchor_ = anchor;
        end_ = end;
    }
    // Both ends are set (the range may still be empty).
    bool IsSet() const { return anchor_ != kNoColumn && end_ != kNoColumn; }
    // Shown: both ends set, some width, and a lane is current.
    bool IsShown(bool hasCurrentLane) const;
    void Clear() { anchor_ = end_ = kNoColumn; }
    // Moves the end; answers the end it had.
    int MoveEnd(int column);

    int Caret() const { return caret_; }
    void SetCaret(int column) { caret_ = column; }
    // The caret a column gives in a control of `length` columns: none outside 0 .. length - 1.
    static int CaretColumn(int column, int length);

private:
    int anchor_ = kNoColumn;
    int end_ = kNoColumn;
    int caret_ = kNoColumn;
};

// One step of a drag over the columns: the column the pointer selects to, kept inside the
// visible columns, and the line the view first scrolls towards the pointer (kLineLow,
// kLineHigh, or kNoScroll).
struct ColumnDragStep {
    static constexpr int kNoScroll = -1;
    int column = 0;
    int scroll = kNoScroll;
    bool operator==(const ColumnDragStep&) const = default;
};
// The pointer's column (at least 0) against the visible columns first .. first + visible - 1:
// past the right edge the view scrolls a line right and the selection reaches the column after
// the old visible ones; left of the left edge it scrolls a line left and reaches the old first
// column.
ColumnDragStep StepColumnDrag(int pointerColumn, int firstColumn, int visibleColumns);

}  // namespace lanes
