/*
 * Carries out changes to the column selection, the caret and the selected lanes, and brings the
 * control into line with them. The state sits in the two selection models and in the lanes; the
 * methods here change it, then scroll, repaint and report through the host. A new column range
 * goes through ClearSelection() first, and lane changes go through SelectPane(), which passes each
 * changed lane to SetPaneSelected(). Caret drawing depends on the stored column, so the order of
 * drawing and storing matters.
 */
#include "lanes/SorlSelection.h"

#include <QWidget>

#include <algorithm>

#include "lanes/ScrollWnd.h"
#include "lanes/SorlStyle.h"

namespace lanes {

// --- Columns -----------------------------------------------------------------------------------

bool SorlSelection::HasSelection() const {
    return columns_.IsShown(laneSelection_.Current() != nullptr);
}

void SorlSelection::ClearSelection(bool notify) {
    for (CScrollWnd* lane : host_.Lanes().All()) {
        if (lane->OwnRange() != HalfOpenRange{}) {
            lane->RedrawSelection();
        }
    }
    // The columns are emptied before the host updates and reports, so a listener that asks for the
    // range then finds it cleared.
    columns_.Clear();
    host_.UpdateLanes();
    if (notify) {
        host_.ReportSelectionCleared();
    }
}

void SorlSelection::StartSelectionAt(int column) {
    // Clearing comes first, since it would wipe the new range too. Equal ends make a selection
    // without width that a drag can extend.
    ClearSelection(true);
    columns_.SetRange(column, column);
    LaneView& view = host_.View();
    if (!host_.IsColumnDrag() && !view.ShowsSelectionStart(column)) {
        view.CentreOn(column, host_.GetLength());
        host_.Relayout(true);
    }
}

void SorlSelection::SetSelectionEx(int start, int end, int mode) {
    ClearSelection(true);
    columns_.SetRange(start, end);
    LaneView& view = host_.View();
    // Only the start column is tested: an end out of sight does not scroll by itself. During a
    // column drag the view stays where it is.
    if (!host_.IsColumnDrag() && !view.ShowsSelectionStart(start)) {
        if (mode == 1) {
            view.CentreOn(start, host_.GetLength());
        } else if (mode == 2) {
            view.CentreOn(end, host_.GetLength());
        }
        host_.Relayout(false);
        // The first column is read after centring, so the report carries the new scroll position.
        host_.ReportScrolled(kThumbPosition, host_.View().GetFirstColumn());
        host_.Widget().update();
    }
    RedrawSelectionChange(start, end);
}

void SorlSelection::SetSelection(int start, int end, bool centreEnd) {
    SetSelectionEx(start, end, centreEnd ? 2 : 0);
}

// With no lanes at all the answer is true for any column.
bool SorlSelection::CanSelectColumn(int column) const {
    const auto& all = host_.Lanes().All();
    return std::all_of(all.begin(), all.end(),
                       [column](const CScrollWnd* lane) { return lane->CanSelect(column); });
}

void SorlSelection::RedrawSelectionChange(int a, int b) {
    host_.UpdateLanes();
    // Outside a drag the lanes are updated but no change is reported.
    if (host_.IsColumnDrag()) {
        host_.ReportSelectionChanged(LaneIdOf(laneSelection_.Current()), a, b);
    }
}

// --- Caret -------------------------------------------------------------------------------------

void SorlSelection::SetCaret(int column) {
    const int caret = ColumnSelection::CaretColumn(column, host_.GetLength());
    const bool moved = caret != columns_.Caret();
    // The old caret must be taken away while the model still holds its column, because the lanes
    // draw at the stored column.
    if (moved && columns_.Caret() != kNoColumn) {
        DrawCaretOnLanes();  // taken away where it stood
    }
    columns_.SetCaret(caret);
    if (caret != kNoColumn) {
        // Runs even when the caret has not moved, so setting the same column again scrolls it back
        // into view. It comes before the drawing.
        host_.EnsureColumnVisible(caret);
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
    for (CScrollWnd* lane : host_.AllPainted()) {
        lane->DrawCaret();
    }
    host_.Widget().update(host_.NumberRect());
}

// --- Lanes -------------------------------------------------------------------------------------

void SorlSelection::SelectPane(CScrollWnd* lane, unsigned flags, bool notify) {
    // The current lane can change without any lane's selected state changing, so the old one is
    // kept to decide whether the names need repainting.
    const CScrollWnd* old = laneSelection_.Current();
    const auto changes = laneSelection_.Select(host_.Lanes().All(), lane, flags,
                                               host_.HasStyle(kStyleMultiSelect) != 0);
    for (const auto& [changed, selected] : changes) {
        SetPaneSelected(changed, selected, notify);
    }
    if (old != laneSelection_.Current() || !changes.empty()) {
        host_.Widget().update(host_.NameRect());
    }
}

void SorlSelection::SetPaneSelected(CScrollWnd* lane, bool selected, bool notify) {
    if (lane == nullptr) {
        return;
    }
    lane->ShowSelection(selected);
    if (GroupOf(lane->LaneStyle()) == kGroupScrolling) {
        const int index = host_.Lanes().IndexInGroup(lane);
        const VisibleLanes shown = host_.ScrollingVisible();
        // A lane outside the fully visible range becomes the first lane shown: with lanes 5 to 9
        // in view, index 10 scrolls to 10 and index 7 leaves the view alone. This applies to
        // deselected lanes too.
        if (index < host_.View().GetFirstLane() || index > shown.lastFully) {
            host_.View().SetFirstLane(index);
            host_.Relayout(true);
        }
    }
    if (notify) {
        host_.ReportPaneSelected(lane->LaneId(), selected);
    }
}

void SorlSelection::SelectLaneAt(QPoint point, unsigned flags) {
    if (host_.HasStyle(kStyleNoLabelSelect)) {
        return;
    }
    const QRect& names = host_.NameRect();
    // With numbers shown, the clickable strip reaches from the names' left edge to the numbers'
    // right edge, both included.
    const int right = host_.HasStyle(kStyleNumbers) ? host_.NumberRect().right() : names.right();
    if (point.x() < names.left() || point.x() > right) {
        return;
    }
    CScrollWnd* lane = host_.LaneFromPoint(point.y());
    if (lane == nullptr || lane->HasStyle(kLaneNotSelectable) ||
        (host_.HasStyle(kStyleTopNotSelectable) && lane->IsPinnedTop()) ||
        (host_.HasStyle(kStyleBottomNotSelectable) && lane->IsPinnedBottom())) {
        return;
    }
    SelectPane(lane, flags, true);
}

void SorlSelection::SelectPaneByName(const std::string& name, bool notify) {
    SelectPane(host_.FindPaneByName(name), 0, notify);
}

// Worked out from the lane list and not from the stored current lane, so the two can differ.
CScrollWnd* SorlSelection::GetActivePane() const {
    return LaneSelection<CScrollWnd>::Active(host_.Lanes().All());
}

std::vector<CScrollWnd*> SorlSelection::GetSelectedPanes() const {
    return LaneSelection<CScrollWnd>::Selected(host_.Lanes().All());
}

// --- Blocks ------------------------------------------------------------------------------------

std::vector<BlockSelectionEntry> SorlSelection::GetBlockSelection() const {
    return BlockEntries(host_.Lanes().All());
}

bool SorlSelection::HasMultiBlockSelection() const {
    return HasMultiBlock(host_.Lanes().All());
}

void SorlSelection::RestoreBlockSelection(const std::vector<BlockSelectionEntry>& entries) {
    RestoreBlocks(
        entries, [this](const std::string& name) { return host_.FindPaneByName(name); },
        [](CScrollWnd& lane, int start, int end) { lane.SetLaneSelection(start, end, true); });
}

}  // namespace lanes
