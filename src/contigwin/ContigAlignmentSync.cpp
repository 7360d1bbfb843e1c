// The Alignment pane's selection kept in step: the control's columns, where the active row's
// selection lives, shown and told of after an edit, and with the frame's other panes (the rows
// and columns they choose, the columns this pane chooses).

#include "contigwin/ContigAlignmentView.h"
#include "contigwin/model/ContigWorkingCopy.h"
#include "sequencing/contig/KyContig.h"

namespace contigwin {

// The consensus is tested first because it is no placement. Any other id leads from placement to
// key to row, and an id with no placed row leaves the selection alone.
void CContigAlignmentView::SelectRowById(std::int32_t id) {
    if (id == ContigId()) {
        SelectPaneByName(consensusLane_->GetTitle(), true);
        return;
    }
    const CKyContig& contig = doc_.Copy().Contig();
    const CKySeqFragPos* p = contig.FindPlacementByItemId(id);
    const contigwin::ContigRow* row = p != nullptr ? doc_.Copy().FindRow(p->m_key) : nullptr;
    if (row != nullptr) {
        SelectPaneByName(row->Name(), true);
        ShowColumnsOf(*row);
        for (const ContigRowLane* lane : fragmentLanes_) {
            // Keys are compared, not names, to find the row's own lane, which ShowRowWithTraces
            // needs to scroll the rows.
            if (lane->Row().Key() == row->Key()) {
                ShowRowWithTraces(*lane);
            }
        }
    }
}

void CContigAlignmentView::ShowRowWithTraces(const ContigRowLane& lane) {
    const RowChromatogram* traces = lane.Chromatogram();
    // While the traces are hidden Lane() is null, and the span to show shrinks to the row alone.
    const lanes::CScrollWnd* below = traces != nullptr ? traces->Lane() : nullptr;
    GetCtrl()->EnsureLanesVisible(&lane, below != nullptr ? below : &lane);
}

void CContigAlignmentView::ShowColumnsOf(const contigwin::ContigRow& row) {
    lanes::CSorlCtrl& ctrl = *GetCtrl();
    const contigwin::RowColumns& columns = row.Columns();
    const int first = ctrl.GetFirstColumn();
    // With column 100 leftmost and 50 visible, columns 100 to 149 are on screen: a read at 140 to
    // 300 stays put, one at 150 to 300 is scrolled to 150.
    if (columns.last < first || columns.first >= first + ctrl.View().GetVisibleColumns()) {
        ctrl.ScrollToColumn(columns.first);
    }
}

void CContigAlignmentView::SelectColumns(int first, int second) {
    // Set before the handler runs, because OnSelectionChanged reads the range back from the
    // control and ignores its arguments.
    SetSelection(first, second, true);
    OnSelectionChanged(GetActivePane(), first, second);
}

void CContigAlignmentView::SyncSelectionFromRow(notices::FragmentKey key, std::int32_t first,
                                                std::int32_t last) {
    const contigwin::ContigRow* row = doc_.Copy().FindRow(key);
    if (row == nullptr) {
        return;
    }
    const lanes::HalfOpenRange current = GetSelection();
    if (first == notices::kNoPosition && last == notices::kNoPosition) {
        // A bare insertion point is left where it is; only a selection of columns is cleared and
        // told of.
        if (current.start != current.end) {
            ClearSelection(true);
            OnCaretSet(lanes::kNoColumn);
        }
        return;
    }
    // The larger end becomes exclusive.
    if (first <= last) {
        // Bases 4 to 6 become 4..7, and the same bases chosen backwards, 6 to 4, become 7..4, so
        // the direction survives.
        ++last;
    } else {
        ++first;
    }
    // Row positions become consensus columns: in a row that starts at column 100, the range 4..7
    // becomes 104..107.
    const int c1 = first + row->Columns().first;
    const int c2 = last + row->Columns().first;
    // A range the control already holds ends here, so an echoed choice is neither set nor told
    // again.
    if (current.start == c1 && current.end == c2) {
        return;
    }
    SetSelection(c1, c2, false);
    ContigRowLane* lane = ActiveLane();
    if (lane == nullptr || &lane->Row() != row) {
        SelectPaneByName(row->Name(), true);
    }
    OnSelectionChanged(GetActivePane(), c1, c2);
}

void CContigAlignmentView::ShowSelectionChange(lanes::HalfOpenRange before, bool scroll) {
    const lanes::HalfOpenRange now = GetSelection();
    if (now == before) {
        return;
    }
    // The control paints the columns it now holds as its selection.
    SetSelection(now.start, now.end, false);
    if (scroll) {
        // The end is exclusive, so for 10..13 the column brought into view is 12; an insertion
        // point or a backward range uses its end as it is.
        GetCtrl()->EnsureColumnVisible(now.end > now.start ? now.end - 1 : now.end);
    }
    OnSelectionChanged(GetActivePane(), now.start, now.end);
}

void CContigAlignmentView::OnPaneSelected(lanes::CScrollWnd* lane, bool selected) {
    // The heading item stands for everything but a placed read: a deselection, the ruler, the
    // consensus row.
    notices::PaneItemNotice notice{0, notices::kHeadingItem};
    const auto* row = dynamic_cast<ContigRowLane*>(lane);
    if (selected && row != nullptr && row != consensusLane_) {
        const CKySeqFragPos* p = doc_.Copy().Contig().FindPlacementByKey(row->Row().Key());
        if (p != nullptr) {
            notice.itemId = p->m_item_id;
        }
    }
    SendToFrame(notices::kPaneItem, notice);
}

void CContigAlignmentView::OnSelectionChanged(lanes::CScrollWnd*, int, int) {
    lanes::HalfOpenRange s = GetSelection();
    if (s.start == s.end) {
        s = {};
    }
    // This reads the control again, so the traces get the true position even when the frame is
    // sent the default range.
    FollowColumnSelection();
    SendToFrame(notices::kColumnRange, notices::ColumnRangeNotice{0, s.start, s.end});
}

void CContigAlignmentView::OnCaretSet(int) {
    FollowColumnSelection();
    SendToFrame(notices::kColumnRange, notices::ColumnRangeNotice{});
}

void CContigAlignmentView::OnSelectionCleared() {
    // The frame is not told here, which is why SyncSelectionFromRow calls OnCaretSet after
    // clearing.
    FollowColumnSelection();
}

void CContigAlignmentView::FollowColumnSelection() {
    const lanes::HalfOpenRange s = GetSelection();
    ForEachChromatogram([&s](RowChromatogram& traces) { traces.FollowSelection(s.start, s.end); });
}

}  // namespace contigwin
