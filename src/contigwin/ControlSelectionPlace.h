#pragma once

// The active row's selection and insertion point where the Alignment pane keeps them: in the
// alignment control's columns. Made for one edit, question, Undo or Redo, it lends itself to the
// row and gives the row back the place it had when it goes, so that the row's edits read and
// write the control's columns.
// The control shows either a selection or an insertion point (an empty selection at a column,
// or its caret); while it shows a selection, the place keeps the insertion point the row's edit
// set, which the control has no column for.

#include <cstdint>

#include "baserow/model/RowEditView.h"
#include "contigwin/model/ContigRow.h"

namespace lanes {
class CSorlCtrl;
}

namespace contigwin {

class ControlSelectionPlace final : public contigwin::RowSelectionPlace {
public:
    ControlSelectionPlace(lanes::CSorlCtrl& ctrl, contigwin::ContigRow& row);
    ~ControlSelectionPlace() override;
    ControlSelectionPlace(const ControlSelectionPlace&) = delete;
    ControlSelectionPlace& operator=(const ControlSelectionPlace&) = delete;

    // Whether the row holds the control's selection or insertion point; not when the insertion
    // point lies where the row has no base (a click before its first base or after its last),
    // so that no key changes bases out of the user's sight.
    bool HoldsEditPlace() const;
    // The control's insertion point: its caret, else the column of an empty selection (where
    // a click leaves it); -1 for none.
    static int InsertionColumn(const lanes::CSorlCtrl& ctrl);
    // After an Undo or Redo, which puts the row's placement back once its edits are undone or
    // made again: the insertion point goes to the gap the row's edits left it at, or, when
    // they left it alone, to the gap it stood at inside the row, in the row's columns as they
    // stand now. Nothing while the control shows a selection of columns.
    void FollowRow();

    baserow::RowSelection GetSelection() const override;
    void SetSelection(std::int32_t anchor, std::int32_t end) override;
    std::int32_t GetCaretPos() const override;
    baserow::CaretSide GetCaretSide() const override { return side_; }
    void SetCaretPos(std::int32_t gap, baserow::CaretSide side) override;

private:
    int InsertionColumn() const { return InsertionColumn(ctrl_); }
    // The control takes the columns as its selection, without painting them or telling of
    // them: the pane shows and tells of the selection once the edit is over.
    void Put(int anchor, int end);

    lanes::CSorlCtrl& ctrl_;
    contigwin::ContigRow& row_;
    contigwin::RowSelectionPlace* previous_ = nullptr;
    std::int32_t caret_ = 0;
    baserow::CaretSide side_ = baserow::CaretSide::kBefore;
    // The insertion point stood inside the row (at a gap from before its first base to after
    // its last) when the place was made.
    bool inside_ = false;
    // The row's edits put the caret.
    bool placed_ = false;
};

}  // namespace contigwin
