// The Alignment pane's keys: Shift with an arrow widens the selection, Home and End take the
// insertion point to the active row's ends, an edit key, looked at once, goes to the active
// row's editor at the control's selection and the change it made is passed on; other keys go
// to the control.

#include <QKeyEvent>

#include "baserow/model/RowKeys.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/ControlSelectionPlace.h"
#include "contigwin/model/ContigWorkingCopy.h"
#include "platform/qt/InputTranslation.h"
#include "sequencing/contig/KyContig.h"

namespace contigwin {

void CContigAlignmentView::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    if (arrow && held == Qt::ShiftModifier) {
        ExtendSelection(event->key() == Qt::Key_Left ? -1 : 1);
        event->accept();
        return;
    }
    // Ctrl holds a read's row in its block-move mode, as the base row under a chromatogram
    // holds it: an arrow moves the selected bases one column over the inserted gap beside them.
    if (const int delta = event->key() == Qt::Key_Left ? -1 : 1;
        arrow && held == Qt::ControlModifier && CanMoveBlock(delta)) {
        MoveBlock(delta);
        event->accept();
        return;
    }
    const bool edge = event->key() == Qt::Key_Home || event->key() == Qt::Key_End;
    if (edge && held == Qt::NoModifier && MoveToRowEdge(event->key() == Qt::Key_End)) {
        event->accept();
        return;
    }
    if (TypeIntoActiveRow(baserow::RowKeyOf(platform::KeyCode(platform::qt::KeyOf(event->key())),
                                            platform::qt::ModifiersOf(event->modifiers())))) {
        event->accept();
        return;
    }
    CSorlView::keyPressEvent(event);
}

void CContigAlignmentView::ExtendSelection(int delta) {
    lanes::HalfOpenRange s = GetSelection();
    if (s.start == lanes::kNoColumn || s.end == lanes::kNoColumn) {
        const int caret = GetCtrl()->Selection().GetCaret();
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

bool CContigAlignmentView::TypeIntoActiveRow(baserow::RowKey key) {
    return key.Edits() && EditActiveRow([key](baserow::RowEditor& e) { e.HandleKey(key, {}); });
}

bool CContigAlignmentView::EditActiveRow(const contigwin::ContigWorkingCopy::RowEdit& edit) {
    ContigRowLane* lane = ActiveLane();
    if (lane == nullptr) {
        return false;
    }
    contigwin::ContigRow& row = lane->Row();
    const lanes::HalfOpenRange before = GetSelection();
    bool changed = false;
    {
        const ControlSelectionPlace place(*GetCtrl(), row);
        if (!place.HoldsEditPlace()) {
            return true;
        }
        ShowEditPlace(*lane);
        changed = doc_.Copy().EditRow(row.Key(), edit);
    }
    if (changed) {
        AfterLastChange();
    }
    ShowSelectionChange(before, true);
    return true;
}

bool CContigAlignmentView::MoveToRowEdge(bool end) {
    ContigRowLane* lane = ActiveLane();
    if (lane == nullptr) {
        return false;
    }
    contigwin::ContigRow& row = lane->Row();
    const lanes::HalfOpenRange before = GetSelection();
    {
        const ControlSelectionPlace place(*GetCtrl(), row);
        if (end) {
            row.PutCaretAtEnd();
        } else {
            row.PutCaretAtStart();
        }
        ShowEditPlace(*lane);
    }
    ShowSelectionChange(before, false);
    return true;
}

void CContigAlignmentView::ShowEditPlace(const ContigRowLane& lane) {
    const contigwin::ContigRow& row = lane.Row();
    const baserow::RowSelection s = row.GetSelection();
    if (s.active) {
        ShowPlace(lane, row.Columns().first + s.Low());
    } else {
        ShowInsertionPoint(lane, row.Columns().first + row.GetCaretPos());
    }
}

void CContigAlignmentView::ShowInsertionPoint(const ContigRowLane& lane, int column) {
    // A column on each side, so that its mark stands clear of the view's edges.
    ShowPlace(lane, std::max(column - 1, 0), column + 1);
}

void CContigAlignmentView::ShowPlace(const ContigRowLane& lane, int first, int last) {
    GetCtrl()->EnsureColumnsVisible(first, last);
    ShowRowWithTraces(lane);
}

}  // namespace contigwin
