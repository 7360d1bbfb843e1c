#include "lanes/SorlSelection.h"

#include <algorithm>

#include "lanes/SorlCtrl.h"

namespace lanes {

// --- Columns -----------------------------------------------------------------------------------

bool SorlSelection::HasSelection() const {
    return columns_.IsShown(laneSelection_.Current() != nullptr);
}

void SorlSelection::ClearSelection(bool notify) {
    for (CScrollWnd* lane : ctrl_.Lanes().All()) {
        if (lane->OwnRange() != HalfOpenRange{}) {
            lane->RedrawSelection();
        }
    }
    columns_.Clear();
    ctrl_.UpdateLanes();
    if (notify) {
        emit ctrl_.selectionCleared();
    }
}

void SorlSelection::StartSelectionAt(int column) {
    ClearSelection(true);
    columns_.SetRange(column, column);
    LaneView& view = ctrl_.View();
    if (!ctrl_.Drag().IsColumnDrag() && !view.ShowsSelectionStart(column)) {
        view.CentreOn(column, ctrl_.GetLength());
        ctrl_.Relayout(true);
    }
}

void SorlSelection::SetSelectionEx(int start, int end, int mode) {
    ClearSelection(true);
    columns_.SetRange(start, end);
    LaneView& view = ctrl_.View();
    if (!ctrl_.Drag().IsColumnDrag() && !view.ShowsSelectionStart(start)) {
        if (mode == 1) {
            view.CentreOn(start, ctrl_.GetLength());
        } else if (mode == 2) {
            view.CentreOn(end, ctrl_.GetLength());
        }
        ctrl_.Relayout(false);
        emit ctrl_.scrolled(kThumbPosition, ctrl_.View().GetFirstColumn());
        ctrl_.update();
    }
    RedrawSelectionChange(start, end);
}

void SorlSelection::SetSelection(int start, int end, bool centreEnd) {
    SetSelectionEx(start, end, centreEnd ? 2 : 0);
}

bool SorlSelection::CanSelectColumn(int column) const {
    const auto& all = ctrl_.Lanes().All();
    return std::all_of(all.begin(), all.end(),
                       [column](const CScrollWnd* lane) { return lane->CanSelect(column); });
}

void SorlSelection::RedrawSelectionChange(int a, int b) {
    ctrl_.UpdateLanes();
    if (ctrl_.Drag().IsColumnDrag()) {
        emit ctrl_.selectionChanged(LaneIdOf(laneSelection_.Current()), a, b);
    }
}

// --- Caret -------------------------------------------------------------------------------------

void SorlSelection::SetCaret(int column) {
    const int caret = ColumnSelection::CaretColumn(column, ctrl_.GetLength());
    const bool moved = caret != columns_.Caret();
    if (moved && columns_.Caret() != kNoColumn) {
        DrawCaretOnLanes();  // taken away where it stood
    }
    columns_.SetCaret(caret);
    if (caret != kNoColumn) {
        ctrl_.EnsureColumnVisible(caret);
        if (moved) {
            DrawCaretOnLanes();
        }
    }
}

void SorlSelection::RemoveCaret() {
    if (columns_.Caret() != kNoColumn) {
        DrawCaretOnLanes();
        columns_.SetCaret(kNoColumn);
    }
}

void SorlSelection::DrawCaretOnLanes() {
    for (CScrollWnd* lane : ctrl_.AllPainted()) {
        lane->DrawCaret();
    }
    ctrl_.update(ctrl_.NumberRect());
}

// --- Lanes -------------------------------------------------------------------------------------

void SorlSelection::SelectPane(CScrollWnd* lane, unsigned flags, bool notify) {
    const CScrollWnd* old = laneSelection_.Current();
    const auto changes = laneSelection_.Select(ctrl_.Lanes().All(), lane, flags,
                                               ctrl_.HasStyle(kStyleMultiSelect) != 0);
    for (const auto& [changed, selected] : changes) {
        SetPaneSelected(changed, selected, notify);
    }
    if (old != laneSelection_.Current() || !changes.empty()) {
        ctrl_.update(ctrl_.NameRect());
    }
}

void SorlSelection::SetPaneSelected(CScrollWnd* lane, bool selected, bool notify) {
    if (lane == nullptr) {
        return;
    }
    lane->ShowSelection(selected);
    if (GroupOf(lane->LaneStyle()) == kGroupScrolling) {
        const int index = ctrl_.Lanes().IndexInGroup(lane);
        const VisibleLanes shown = ctrl_.ScrollingVisible();
        if (index < ctrl_.View().GetFirstLane() || index > shown.lastFully) {
            ctrl_.View().SetFirstLane(index);
            ctrl_.Relayout(true);
        }
    }
    if (notify) {
        emit ctrl_.paneSelected(lane->LaneId(), selected);
    }
}

void SorlSelection::SelectLaneAt(QPoint point, unsigned flags) {
    if (ctrl_.HasStyle(kStyleNoLabelSelect)) {
        return;
    }
    const QRect& names = ctrl_.NameRect();
    const int right = ctrl_.HasStyle(kStyleNumbers) ? ctrl_.NumberRect().right() : names.right();
    if (point.x() < names.left() || point.x() > right) {
        return;
    }
    CScrollWnd* lane = ctrl_.LaneFromPoint(point.y());
    if (lane == nullptr || lane->HasStyle(kLaneNotSelectable) ||
        (ctrl_.HasStyle(kStyleTopNotSelectable) && lane->IsPinnedTop()) ||
        (ctrl_.HasStyle(kStyleBottomNotSelectable) && lane->IsPinnedBottom())) {
        return;
    }
    SelectPane(lane, flags, true);
}

void SorlSelection::SelectPaneByName(const std::string& name, bool notify) {
    SelectPane(ctrl_.FindPaneByName(name), 0, notify);
}

CScrollWnd* SorlSelection::GetActivePane() const {
    return LaneSelection<CScrollWnd>::Active(ctrl_.Lanes().All());
}

std::vector<CScrollWnd*> SorlSelection::GetSelectedPanes() const {
    return LaneSelection<CScrollWnd>::Selected(ctrl_.Lanes().All());
}

// --- Blocks ------------------------------------------------------------------------------------

std::vector<BlockSelectionEntry> SorlSelection::GetBlockSelection() const {
    return BlockEntries(ctrl_.Lanes().All());
}

bool SorlSelection::HasMultiBlockSelection() const {
    return HasMultiBlock(ctrl_.Lanes().All());
}

void SorlSelection::RestoreBlockSelection(const std::vector<BlockSelectionEntry>& entries) {
    RestoreBlocks(
        entries, [this](const std::string& name) { return ctrl_.FindPaneByName(name); },
        [](CScrollWnd& lane, int start, int end) { lane.SetLaneSelection(start, end, true); });
}

}  // namespace lanes
