/*
 * Applies the ScrollMath functions to the view's own state. CentreOn works with the column count
 * FitColumns last stored, so a new scale or width needs FitColumns first.
 */
#include "lanes/model/LaneView.h"

#include "lanes/model/ScrollMath.h"

namespace lanes {

int LaneView::ColumnsWidth(int dataWidth) {
    // The qualification is needed: inside the class the bare name finds this one-parameter member.
    return lanes::ColumnsWidth(dataWidth, kDataMargin);
}

bool LaneView::ShowsColumn(int column) const {
    return column >= firstColumn_ && column < firstColumn_ + visibleColumns_;
}

bool LaneView::ShowsSelectionStart(int column) const {
    return column >= firstColumn_ && column <= firstColumn_ + visibleColumns_;
}

void LaneView::CentreOn(int column, int length) {
    firstColumn_ = CentredFirstColumn(column, visibleColumns_, length);
}

void LaneView::FitColumns(int dataWidth, int length) {
    // The count must be renewed first, because the clamp below depends on it.
    visibleColumns_ = VisibleColumns(dataWidth, kDataMargin, scale_);
    firstColumn_ = ClampFirstColumn(firstColumn_, visibleColumns_, length);
}

}  // namespace lanes
