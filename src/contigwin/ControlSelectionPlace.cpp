#include "contigwin/ControlSelectionPlace.h"

#include <algorithm>

#include "lanes/SorlCtrl.h"

namespace contigwin {

ControlSelectionPlace::ControlSelectionPlace(lanes::CSorlCtrl& ctrl, contigwin::ContigRow& row)
    : ctrl_(ctrl), row_(row) {
    // Under a selection, the insertion point stands where the selection was started.
    const int column = InsertionColumn();
    const lanes::HalfOpenRange s = ctrl_.Selection().GetSelection();
    caret_ = (column != lanes::kNoColumn ? column : std::max(s.start, 0)) - row_.Columns().first;
    inside_ = column != lanes::kNoColumn && caret_ >= 0 && caret_ <= row_.Editor().BaseCount();
    previous_ = row_.LendSelectionPlace(this);
}

ControlSelectionPlace::~ControlSelectionPlace() {
    // A question the edit asked may have run the pane's commands, which lent and took back
    // their own place meanwhile: the row goes back to the place it had before this one.
    row_.LendSelectionPlace(previous_);
}

int ControlSelectionPlace::InsertionColumn(const lanes::CSorlCtrl& ctrl) {
    const int caret = ctrl.Selection().GetCaret();
    const lanes::HalfOpenRange s = ctrl.Selection().GetSelection();
    if (caret == lanes::kNoColumn && s.start != lanes::kNoColumn && s.start == s.end) {
        return s.start;
    }
    return caret;
}

bool ControlSelectionPlace::HoldsEditPlace() const {
    if (GetSelection().active) {
        return true;
    }
    // The row takes it from its first base to just after its last.
    const int column = InsertionColumn();
    const int first = row_.Columns().first;
    return column != lanes::kNoColumn && column >= first &&
           column <= first + row_.Editor().BaseCount();
}

baserow::RowSelection ControlSelectionPlace::GetSelection() const {
    const int first = row_.Columns().first;
    const int count = row_.Editor().BaseCount();
    const lanes::InclusiveRange columns = lanes::ToInclusive(ctrl_.Selection().GetSelection());
    if (columns.first == lanes::kNoColumn || columns.last < first ||
        columns.first >= first + count) {
        return {};
    }
    return {true, std::max(columns.first - first, 0), std::min(columns.last - first, count - 1)};
}

void ControlSelectionPlace::SetSelection(std::int32_t anchor, std::int32_t end) {
    const int first = row_.Columns().first;
    if (anchor < 0 || end < 0) {
        const int caret = first + GetCaretPos();
        Put(caret, caret);
        return;
    }
    // The control's range is half-open: its larger end lies after the last base.
    Put(first + (anchor <= end ? anchor : anchor + 1), first + (anchor <= end ? end + 1 : end));
}

std::int32_t ControlSelectionPlace::GetCaretPos() const {
    const int column = InsertionColumn();
    if (GetSelection().active || column == lanes::kNoColumn) {
        return caret_;
    }
    return column - row_.Columns().first;
}

void ControlSelectionPlace::FollowRow() {
    const lanes::HalfOpenRange s = ctrl_.Selection().GetSelection();
    if (s.start != s.end || !(placed_ || inside_)) {
        return;
    }
    const int column = row_.Columns().first + std::clamp(caret_, 0, row_.Editor().BaseCount());
    Put(column, column);
}

void ControlSelectionPlace::SetCaretPos(std::int32_t gap, baserow::CaretSide side) {
    caret_ = gap;
    side_ = side;
    placed_ = true;
    if (!GetSelection().active) {
        const int column = row_.Columns().first + gap;
        Put(column, column);
    }
}

void ControlSelectionPlace::Put(int anchor, int end) {
    if (ctrl_.Selection().GetSelection() == lanes::HalfOpenRange{anchor, end}) {
        return;
    }
    ctrl_.Selection().RemoveCaret();
    ctrl_.Selection().SetSelectionRange(anchor, end);
}

}  // namespace contigwin
