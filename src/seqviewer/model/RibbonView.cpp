/*
 * Keeps the visible stretch of ribbons consistent with the grid as the sequence or the ribbon
 * width changes. Changing the length or width replaces the grid first and then corrects the top
 * ribbon against it, while the bottom ribbon keeps its old value until the next vertical
 * placement.
 */
#include "seqviewer/model/RibbonView.h"

#include <algorithm>

namespace SequenceViewer {

std::size_t RibbonView::VisibleCount() const {
    // Both starts are multiples of the width, so the division is exact. An empty sequence still
    // counts one ribbon, whereas VisibleStarts gives none.
    return static_cast<std::size_t>((bottomStart_ - topStart_) / grid_.Width() + 1);
}

std::vector<int> RibbonView::VisibleStarts() const {
    std::vector<int> starts;
    for (int s = topStart_; s <= bottomStart_ && s < grid_.Length(); s += grid_.Width()) {
        starts.push_back(s);
    }
    return starts;
}

bool RibbonView::IsPositionVisible(int position) const {
    return topStart_ <= position && position < bottomStart_ + grid_.Width();
}

void RibbonView::Reset(int length, int width) {
    *this = RibbonView();
    grid_ = RibbonGrid(length, width);
}

void RibbonView::SetLength(int length) {
    grid_ = RibbonGrid(length, grid_.Width());
    topStart_ = std::min(topStart_, grid_.LastStart());
}

void RibbonView::SetLengthAfterEdit(int length) {
    grid_ = RibbonGrid(length, grid_.Width());
    if (length < topStart_) {
        topStart_ = 0;
    }
}

void RibbonView::SetWidth(int width) {
    grid_ = RibbonGrid(grid_.Length(), width);
    // Rounds down on the new grid: a top of 120 becomes 100 when the width goes to 50.
    topStart_ = grid_.Start(topStart_);
}

void RibbonView::Place(const VerticalPlacement& placement) {
    topStart_ = placement.topStart;
    bottomStart_ = placement.bottomStart;
    verticalBar_ = placement.scrolls;
}

void RibbonView::Place(const HorizontalPlacement& placement) {
    shift_ = placement.shift;
    horizontalBar_ = placement.scrolls;
}

}  // namespace SequenceViewer
