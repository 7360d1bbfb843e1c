// The alignment control's selections as the widget shows them: the column selection and the
// caret (kept in a ColumnSelection), the selected lanes (a LaneSelection) and the lanes' block
// ranges, with the repainting and the signals each change brings.

#include <algorithm>

#include "lanes/SorlCtrl.h"

namespace lanes {

// --- Column selection --------------------------------------------------------------------------

void CSorlCtrl::SetSelectionRange(int anchor, int end) {
    columns_.SetRange(anchor, end);
}

bool CSorlCtrl::HasSelection() const {
    return columns_.IsShown(laneSelection_.Current() != nullptr);
}

void CSorlCtrl::ClearSelection(bool notify) {
    for (CScrollWnd* lane : lanes_.All()) {
        if (lane->ownRange_ != HalfOpenRange{}) {
            lane->RedrawSelection();
        }
    }
    columns_.Clear();
    UpdateLanes();
    if (notify) {
        emit selectionCleared();
    }
}

void CSorlCtrl::CentreOn(int column) {
    firstColumn_ = CentredFirstColumn(column, visibleColumns_, GetLength());
}

void CSorlCtrl::StartSelectionAt(int column) {
    ClearSelection(true);
    columns_.SetRange(column, column);
    if (!drag_.IsColumnDrag() &&
        (column < firstColumn_ || column > firstColumn_ + visibleColumns_)) {
        CentreOn(column);
        Relayout(true);
    }
}

void CSorlCtrl::SetSelectionEx(int start, int end, int mode) {
    ClearSelection(true);
    columns_.SetRange(start, end);
    const bool shown = start >= firstColumn_ && start <= firstColumn_ + visibleColumns_;
    if (!drag_.IsColumnDrag() && !shown) {
        if (mode == 1) {
            CentreOn(start);
        } else if (mode == 2) {
            CentreOn(end);
        }
        Relayout(false);
        emit scrolled(kThumbPosition, firstColumn_);
        update();
    }
    RedrawSelectionChange(start, end);
}

void CSorlCtrl::SetSelection(int start, int end, bool centreEnd) {
    SetSelectionEx(start, end, centreEnd ? 2 : 0);
}

bool CSorlCtrl::CanSelectColumn(int column) const {
    const auto& all = lanes_.All();
    return std::all_of(all.begin(), all.end(),
                       [column](const CScrollWnd* lane) { return lane->CanSelect(column); });
}

void CSorlCtrl::SetCaret(int column) {
    const int caret = ColumnSelection::CaretColumn(column, GetLength());
    const bool moved = caret != columns_.Caret();
    if (moved && columns_.Caret() != kNoColumn) {
        DrawCaretOnLanes();  // taken away where it stood
    }
    columns_.SetCaret(caret);
    if (caret != kNoColumn) {
        EnsureColumnVisible(caret);
        if (moved) {
            DrawCaretOnLanes();
        }
    }
}

void CSorlCtrl::RemoveCaret() {
    if (columns_.Caret() != kNoColumn) {
        DrawCaretOnLanes();
        columns_.SetCaret(kNoColumn);
    }
}

void CSorlCtrl::DrawCaretOnLanes() {
    for (CScrollWnd* lane : AllPainted()) {
        lane->DrawCaret();
    }
    update(numberRect_);
}

void CSorlCtrl::RedrawSelectionChange(int a, int b) {
    UpdateLanes();
    if (drag_.IsColumnDrag()) {
        emit selectionChanged(IdOf(laneSelection_.Current()), a, b);
    }
}

// --- Lane selection ----------------------------------------------------------------------------

void CSorlCtrl::SelectPane(CScrollWnd* lane, unsigned flags, bool notify) {
    const CScrollWnd* old = laneSelection_.Current();
    const auto changes =
        laneSelection_.Select(lanes_.All(), lane, flags, HasStyle(kStyleMultiSelect) != 0);
    for (const auto& [changed, selected] : changes) {
        SetPaneSelected(changed, selected, notify);
    }
    if (old != laneSelection_.Current() || !changes.empty()) {
        update(nameRect_);
    }
}

void CSorlCtrl::EnsureLanesVisible(const CScrollWnd* first, const CScrollWnd* last) {
    if (first == nullptr || last == nullptr || GroupOf(first->LaneStyle()) != kGroupScrolling ||
        GroupOf(last->LaneStyle()) != kGroupScrolling) {
        return;
    }
    const int top = lanes_.IndexInGroup(first);
    const int bottom = lanes_.IndexInGroup(last);
    if (top < 0 || bottom < top) {
        return;
    }
    const int lane =
        FirstLaneShowing(ScrollingHeights(), firstLane_, dataRect_.height(), top, bottom);
    if (lane != firstLane_) {
        firstLane_ = lane;
        Relayout(true);
    }
}

void CSorlCtrl::SetPaneSelected(CScrollWnd* lane, bool selected, bool notify) {
    if (lane == nullptr) {
        return;
    }
    lane->ShowSelection(selected);
    if (GroupOf(lane->LaneStyle()) == kGroupScrolling) {
        const int index = lanes_.IndexInGroup(lane);
        const VisibleLanes shown = ScrollingVisible();
        if (index < firstLane_ || index > shown.lastFully) {
            firstLane_ = index;
            Relayout(true);
        }
    }
    if (notify) {
        emit paneSelected(lane->LaneId(), selected);
    }
}

void CSorlCtrl::SelectLaneAt(QPoint point, unsigned flags) {
    if (HasStyle(kStyleNoLabelSelect)) {
        return;
    }
    const int right = HasStyle(kStyleNumbers) ? numberRect_.right() : nameRect_.right();
    if (point.x() < nameRect_.left() || point.x() > right) {
        return;
    }
    CScrollWnd* lane = LaneFromPoint(point.y());
    if (lane == nullptr || lane->HasStyle(kLaneNotSelectable) ||
        (HasStyle(kStyleTopNotSelectable) && lane->IsPinnedTop()) ||
        (HasStyle(kStyleBottomNotSelectable) && lane->IsPinnedBottom())) {
        return;
    }
    SelectPane(lane, flags, true);
}

void CSorlCtrl::SelectPaneByName(const std::string& name, bool notify) {
    SelectPane(FindPaneByName(name), 0, notify);
}

CScrollWnd* CSorlCtrl::GetActivePane() const {
    return LaneSelection<CScrollWnd>::Active(lanes_.All());
}

std::vector<CScrollWnd*> CSorlCtrl::GetSelectedPanes() const {
    return LaneSelection<CScrollWnd>::Selected(lanes_.All());
}

// --- Block selection ---------------------------------------------------------------------------

std::vector<BlockSelectionEntry> CSorlCtrl::GetBlockSelection() const {
    return BlockEntries(lanes_.All());
}

bool CSorlCtrl::HasMultiBlockSelection() const {
    return HasMultiBlock(lanes_.All());
}

void CSorlCtrl::RestoreBlockSelection(const std::vector<BlockSelectionEntry>& entries) {
    RestoreBlocks(
        entries, [this](const std::string& name) { return FindPaneByName(name); },
        [](CScrollWnd& lane, int start, int end) { lane.SetLaneSelection(start, end, true); });
}

}  // namespace lanes
