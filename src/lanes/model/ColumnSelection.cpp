/*
 * Moves the end of a selection, checks caret columns and limits each drag step to the edges of the
 * visible columns.
 */
#include "lanes/model/ColumnSelection.h"

#include <algorithm>

#include "lanes/model/ScrollMath.h"
#include "lanes/model/SelectionRules.h"

namespace lanes {

bool ColumnSelection::IsShown(bool hasCurrentLane) const {
    return HasSelection(anchor_, end_, hasCurrentLane);
}

int ColumnSelection::MoveEnd(int column) {
    const int old = end_;
    end_ = column;
    return old;
}

int ColumnSelection::CaretColumn(int column, int length) {
    return column >= 0 && column < length ? column : kNoColumn;
}

ColumnDragStep StepColumnDrag(int pointerColumn, int firstColumn, int visibleColumns) {
    // With columns 10 to 29 visible, a pointer at 35 gives 30 and one at 5 gives 10. Raising
    // negatives to 0 first means no left scroll once column 0 is the first.
    const int column = std::max(0, pointerColumn);
    if (column >= firstColumn + visibleColumns) {
        return {firstColumn + visibleColumns, kLineHigh};
    }
    if (column < firstColumn) {
        return {firstColumn, kLineLow};
    }
    return {column, ColumnDragStep::kNoScroll};
}

}  // namespace lanes
