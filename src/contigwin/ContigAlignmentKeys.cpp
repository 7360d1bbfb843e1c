// The Alignment pane's keys: Shift with an arrow widens the selection, Home and End take the
// insertion point to the active row's ends, an edit key goes to the active row's editor and
// the change it made is passed on; other keys go to the control.

#include <QKeyEvent>

#include "baserow/EditableSequence.h"
#include "baserow/model/RowKeys.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/model/ContigWorkingCopy.h"
#include "sequencing/contig/KyContig.h"

namespace contigwin {

namespace {

bool IsEditKey(int virtualKey) {
    switch (baserow::ClassifyRowKey(virtualKey)) {
        case baserow::RowKeyAction::kBackspace:
        case baserow::RowKeyAction::kDelete:
        case baserow::RowKeyAction::kSpace:
        case baserow::RowKeyAction::kLetter:
            return true;
        default:
            return false;
    }
}

// The kind of edit a key made: deleting keys delete, a letter replaces a selection or is
// inserted at the caret.
std::int32_t EditKind(int virtualKey, bool selection) {
    switch (baserow::ClassifyRowKey(virtualKey)) {
        case baserow::RowKeyAction::kBackspace:
        case baserow::RowKeyAction::kDelete:
            return notices::kEditDelete;
        default:
            return selection ? notices::kEditReplace : notices::kEditInsert;
    }
}

}  // namespace

void CContigAlignmentView::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    if (arrow && held == Qt::ShiftModifier) {
        ExtendSelection(event->key() == Qt::Key_Left ? -1 : 1);
        event->accept();
        return;
    }
    const bool edge = event->key() == Qt::Key_Home || event->key() == Qt::Key_End;
    if (edge && held == Qt::NoModifier && MoveToRowEdge(event->key() == Qt::Key_End)) {
        event->accept();
        return;
    }
    const bool plain = (held & (Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (plain && TypeIntoActiveRow(baserow::VirtualKeyOf(event->key()))) {
        event->accept();
        return;
    }
    CSorlView::keyPressEvent(event);
}

void CContigAlignmentView::ExtendSelection(int delta) {
    lanes::HalfOpenRange s = GetSelection();
    if (s.start == lanes::kNoColumn || s.end == lanes::kNoColumn) {
        const int caret = GetCtrl()->GetCaret();
        if (caret == lanes::kNoColumn) {
            return;
        }
        s = {caret, caret};
    }
    const int length = static_cast<int>(doc_.Copy().Contig().m_consensus.size());
    const int end = std::clamp(s.end + delta, 0, length);
    if (end == s.end) {
        return;
    }
    SetSelection(s.start, end, false);
    GetCtrl()->EnsureColumnVisible(delta < 0 ? end : std::max(end - 1, 0));
    OnSelectionChanged(GetActivePane(), s.start, end);
}

bool CContigAlignmentView::TypeIntoActiveRow(int virtualKey) {
    ContigRowLane* lane = ActiveLane();
    if (lane == nullptr || !IsEditKey(virtualKey)) {
        return false;
    }
    contigmodel::ContigRow& row = lane->Row();
    if (!SyncRowFromControl(row)) {
        return true;
    }
    ShowEditPlace(*lane);
    const notices::FragmentKey key = row.Key();
    const baserow::RowSelection before = row.GetSelection();
    const std::int32_t at = before.active ? before.Low() : row.GetCaretPos();
    if (doc_.Copy().EditRow(key,
                            [virtualKey](baserow::RowEditor& e) { e.HandleKey(virtualKey, {}); })) {
        AfterChange(key, EditKind(virtualKey, before.active), at,
                    before.active ? before.High() : at);
        ShowRowSelection(row);
    }
    return true;
}

bool CContigAlignmentView::MoveToRowEdge(bool end) {
    ContigRowLane* lane = ActiveLane();
    if (lane == nullptr) {
        return false;
    }
    contigmodel::ContigRow& row = lane->Row();
    if (end) {
        row.PutCaretAtEnd();
    } else {
        row.PutCaretAtStart();
    }
    ShowEditPlace(*lane);
    ShowRowSelection(row, false);
    return true;
}

void CContigAlignmentView::ShowEditPlace(const ContigRowLane& lane) {
    const contigmodel::ContigRow& row = lane.Row();
    const baserow::RowSelection s = row.GetSelection();
    const int caret = row.GetCaretPos();
    // The insertion point with a column on each side, so that its mark stands clear of the
    // view's edges.
    const int first = std::max(row.Columns().first + (s.active ? s.Low() : caret - 1), 0);
    const int last = row.Columns().first + (s.active ? s.Low() : caret + 1);
    const int length = static_cast<int>(doc_.Copy().Contig().m_consensus.size());
    lanes::CSorlCtrl& ctrl = *GetCtrl();
    const int shown = std::max(ctrl.GetVisibleColumns(), 1);
    const int from = ctrl.GetFirstColumn();
    if (first < from) {
        ctrl.ScrollToColumn(first);
    } else if (std::min(last, length - 1) >= from + shown) {
        ctrl.ScrollToColumn(std::min(last, length - 1) - shown + 1);
    }
    ctrl.EnsureLanesVisible(&lane, &lane);
}

}  // namespace contigwin
