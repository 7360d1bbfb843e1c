// The Alignment pane's selection kept in step: the control's column and row selection with the
// active row's own selection, each way, and with the frame's other panes (the rows and columns
// they choose, the columns this pane chooses).

#include "contigwin/ContigAlignmentView.h"
#include "contigwin/model/ContigWorkingCopy.h"
#include "sequencing/contig/KyContig.h"

namespace contigwin {

void CContigAlignmentView::SelectRowById(std::int32_t id) {
    if (id == ContigId()) {
        SelectPaneByName(consensusLane_->GetTitle(), true);
        return;
    }
    const CKyContig& contig = doc_.Copy().Contig();
    const CKySeqFragPos* p = contig.FindPlacementByItemId(id);
    const contigmodel::ContigRow* row = p != nullptr ? doc_.Copy().FindRow(p->m_key) : nullptr;
    if (row != nullptr) {
        SelectPaneByName(row->Name(), true);
        ShowColumnsOf(*row);
        for (const ContigRowLane* lane : fragmentLanes_) {
            if (lane->Row().Key() == row->Key()) {
                ShowRowWithTraces(*lane);
            }
        }
    }
}

void CContigAlignmentView::ShowRowWithTraces(const ContigRowLane& lane) {
    const RowChromatogram* traces = lane.Chromatogram();
    const lanes::CScrollWnd* below = traces != nullptr ? traces->Lane() : nullptr;
    GetCtrl()->EnsureLanesVisible(&lane, below != nullptr ? below : &lane);
}

void CContigAlignmentView::ShowColumnsOf(const contigmodel::ContigRow& row) {
    lanes::CSorlCtrl& ctrl = *GetCtrl();
    const contigmodel::RowColumns& columns = row.Columns();
    const int first = ctrl.GetFirstColumn();
    if (columns.last < first || columns.first >= first + ctrl.GetVisibleColumns()) {
        ctrl.ScrollToColumn(columns.first);
    }
}

void CContigAlignmentView::SelectColumns(int first, int second) {
    SetSelection(first, second, true);
    OnSelectionChanged(GetActivePane(), first, second);
}

void CContigAlignmentView::SyncSelectionFromRow(notices::FragmentKey key, std::int32_t first,
                                                std::int32_t last) {
    const contigmodel::ContigRow* row = doc_.Copy().FindRow(key);
    if (row == nullptr) {
        return;
    }
    const lanes::HalfOpenRange current = GetSelection();
    if (first == notices::kNoPosition && last == notices::kNoPosition) {
        if (current.start != current.end) {
            ClearSelection(true);
            OnCaretSet(lanes::kNoColumn);
        }
        return;
    }
    // The larger end becomes exclusive.
    if (first <= last) {
        ++last;
    } else {
        ++first;
    }
    const int c1 = first + row->Columns().first;
    const int c2 = last + row->Columns().first;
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

bool CContigAlignmentView::SyncRowFromControl(contigmodel::ContigRow& row) const {
    const int first = row.Columns().first;
    const int count = row.Editor().BaseCount();
    const lanes::InclusiveRange columns = lanes::ToInclusive(GetSelection());
    if (columns.first != lanes::kNoColumn && columns.last >= first &&
        columns.first < first + count) {
        row.SetSelection(std::max(columns.first - first, 0),
                         std::min(columns.last - first, count - 1), false, false);
        return true;
    }
    row.SetSelection(-1, -1, false, false);
    // A click leaves an empty selection at its column: that is where typing goes.
    int caret = GetCtrl()->GetCaret();
    const lanes::HalfOpenRange clicked = GetSelection();
    if (caret == lanes::kNoColumn && clicked.start != lanes::kNoColumn &&
        clicked.start == clicked.end) {
        caret = clicked.start;
    }
    // The row takes it from its first base to just after its last.
    if (caret == lanes::kNoColumn || caret < first || caret > first + count) {
        return false;
    }
    row.SetCaretPos(caret - first, baserow::CaretSide::kBefore);
    return true;
}

void CContigAlignmentView::ShowRowSelection(const contigmodel::ContigRow& row, bool scroll) {
    const int first = row.Columns().first;
    const baserow::RowSelection s = row.GetSelection();
    int anchor = first + row.GetCaretPos();
    int end = anchor;
    if (s.active) {
        anchor = first + (s.anchor <= s.end ? s.anchor : s.anchor + 1);
        end = first + (s.anchor <= s.end ? s.end + 1 : s.end);
    }
    if (GetSelection() == lanes::HalfOpenRange{anchor, end}) {
        return;
    }
    GetCtrl()->RemoveCaret();
    SetSelection(anchor, end, false);
    if (scroll) {
        GetCtrl()->EnsureColumnVisible(end > anchor ? end - 1 : end);
    }
    OnSelectionChanged(GetActivePane(), anchor, end);
}

void CContigAlignmentView::OnPaneSelected(lanes::CScrollWnd* lane, bool selected) {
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
    FollowColumnSelection();
    SendToFrame(notices::kColumnRange, notices::ColumnRangeNotice{0, s.start, s.end});
}

void CContigAlignmentView::OnCaretSet(int) {
    FollowColumnSelection();
    SendToFrame(notices::kColumnRange, notices::ColumnRangeNotice{});
}

void CContigAlignmentView::OnSelectionCleared() {
    FollowColumnSelection();
}

void CContigAlignmentView::FollowColumnSelection() {
    const lanes::HalfOpenRange s = GetSelection();
    ForEachChromatogram([&s](RowChromatogram& traces) { traces.FollowSelection(s.start, s.end); });
}

}  // namespace contigwin
