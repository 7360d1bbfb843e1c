// The record grid's input: the arrow, Tab, Insert and Delete keys, row and column selections,
// and the mouse on cells, selectors, headers and boundaries.

#include <algorithm>

#include "uikit/model/GridModel.h"

namespace uikit {

// ---- keys -----------------------------------------------------------------------------------

void CGridModel::MoveDown() {
    MoveRecordBy(+1);
}

void CGridModel::MoveUp() {
    MoveRecordBy(-1);
}

// Only the sign of step counts, so each call moves one record. A row selection starts the move
// from its anchor and column 0, a column selection from the current record in its anchor column.
// Otherwise the edited column is kept, or column 0 if no cell is open.
void CGridModel::MoveRecordBy(int step) {
    int row = current_;
    int column = editColumn_ < 0 ? 0 : editColumn_;
    bool tookSelection = false;
    if (selection_.RowAnchor() != -1) {
        row = selection_.RowAnchor();
        column = 0;
        tookSelection = true;
    } else if (selection_.ColumnAnchor() != -1) {
        column = selection_.ColumnAnchor();
        tookSelection = true;
    }
    if (tookSelection)
        selection_.ClearSelection(GridSelection::kNone);
    const int last = GetRecordCount() - 1;
    // A plain move stops at the first or last record, but one that starts from a selection goes
    // on. With 10 records and row 9 selected, moving down gives next = 9, and the editor opens on
    // that same row.
    if (!tookSelection && (step > 0 ? row >= last : row <= 0))
        return;
    const int next = step > 0 ? std::min(row + 1, last) : std::max(row - 1, 0);
    if (EditCell(next, column, true))
        SetCurrentRecord(next);
}

void CGridModel::MoveRight() {
    if (selection_.RowAnchor() != -1) {
        const int row = selection_.RowAnchor();
        selection_.ClearSelection(GridSelection::kNone);
        // This is column 1, or column 0 in a grid of one column. If the column is fixed, EditCell
        // goes on to the first one that is not.
        EditCell(row, std::min(1, GetColumnCount() - 1), true);
        return;
    }
    if (selection_.ColumnAnchor() != -1) {
        const int column = selection_.ColumnAnchor();
        selection_.ClearSelection(GridSelection::kNone);
        // Past the last column EditCell wraps to column 0 of the next record, and on the last
        // record it stays in the last column.
        EditCell(current_, column + 1, true);
        return;
    }
    if (!IsEditing())
        return;
    // The very last cell has no successor. Without this stop EditCell would clamp back to it,
    // commit it and open it again.
    if (editColumn_ >= GetColumnCount() - 1 && editRow_ >= GetRecordCount() - 1)
        return;
    // The step may have wrapped to the next record, so editRow_ is read after the call, not before
    // it.
    if (EditCell(editRow_, editColumn_ + 1, true))
        SetCurrentRecord(editRow_);
}

void CGridModel::MoveLeft() {
    if (selection_.RowAnchor() != -1) {
        const int row = selection_.RowAnchor();
        selection_.ClearSelection(GridSelection::kNone);
        EditCell(row, 0, true);
        return;
    }
    if (selection_.ColumnAnchor() != -1) {
        const int column = selection_.ColumnAnchor();
        selection_.ClearSelection(GridSelection::kNone);
        EditCell(current_, column - 1, true);
        return;
    }
    if (!IsEditing())
        return;
    // The wrap to the previous record is done here because EditCell sends a fixed column forward
    // to the first non-fixed one, so a plain step left would bounce back. With five columns, two
    // of them fixed, a move left from row 3, column 2 opens row 2, column 4.
    if (editColumn_ <= FirstNonFixedColumn()) {
        if (editRow_ == 0)
            return;
        const int row = editRow_ - 1;
        if (EditCell(row, GetColumnCount() - 1, true))
            SetCurrentRecord(editRow_);
        return;
    }
    EditCell(editRow_, editColumn_ - 1, true);
}

// Moves the current record without opening an editor. The view follows by one row only when the
// record stands at its edge.
void CGridModel::MoveCurrentRecord(bool down) {
    if (current_ < 0)
        return;
    if (down) {
        if (current_ >= GetRecordCount() - 1)
            return;
        // With topRow_ 4 and 10 visible rows, row 13 is the last whole one, so leaving it
        // downwards makes row 5 the top.
        if (current_ == topRow_ + frame_.VisibleRows() - 1)
            ++topRow_;
        SetCurrentRecord(current_ + 1);
    } else {
        if (current_ == 0)
            return;
        if (current_ == topRow_)
            --topRow_;
        SetCurrentRecord(current_ - 1);
    }
    RecalcLayout();
}

void CGridModel::HandleKey(GridKey key, bool shift, bool ctrl, bool f3) {
    switch (key) {
        case GridKey::tab:
            // Tab and Shift+Tab share the paths of the right and left arrows, so they wrap between
            // records and leave selections in the same way.
            shift ? MoveLeft() : MoveRight();
            break;
        case GridKey::right:
            MoveRight();
            break;
        case GridKey::left:
            MoveLeft();
            break;
        case GridKey::down:
            MoveDown();
            break;
        case GridKey::up:
            MoveUp();
            break;
        case GridKey::home:
            selection_.ClearSelection(GridSelection::kRows);
            ScrollToRow(0);
            if (EditCell(0, 0, true))
                SetCurrentRecord(0);
            break;
        case GridKey::end: {
            selection_.ClearSelection(GridSelection::kRows);
            const int last = GetRecordCount() - 1;
            ScrollToRow(last);
            if (EditCell(last, GetColumnCount() - 1, true))
                SetCurrentRecord(last);
            RecalcLayout();
            break;
        }
        case GridKey::insert:
            // Ctrl+Insert is a copy, so it is taken before the style test and also works in a grid
            // that does not allow new records.
            if (ctrl) {
                Host().CopyRequested();
                break;
            }
            if (!(look_.GetStyle() & GS_INSERT))
                break;
            // The callback can veto the insertion. It is asked before the open edit is validated,
            // so a refusal brings up no message about invalid text.
            if (insertCheck_ && !insertCheck_(*this))
                break;
            // The open edit is settled first, so that no text lands in a record that moved.
            if (!ValidateCurrentEdit(true))
                break;
            Host().NotifyParentChange();
            selection_.ClearSelection(GridSelection::kRows);
            InsertNewRecord(f3);
            break;
        case GridKey::del:
            if (look_.GetStyle() & GS_DELETE)
                DeleteSelectedRecords();
            break;
        default:
            break;
    }
}

bool CGridModel::InsertNewRecord(bool before) {
    // Committing has to come before the insertion, because the open edit knows its record only by
    // row number.
    EndEdit();
    CGridRecord record;
    // The new record gets one empty field for each column, of that column's type, so field and
    // column indices match.
    for (const CColumn& column : columns_)
        record.AddEmptyField(column.GetType());
    // With no current record the new one goes to the end. With current record 4 it lands at 4 when
    // before is set, else at 5.
    const int at = current_ < 0 ? GetRecordCount() : before ? current_ : current_ + 1;
    records_.insert(records_.begin() + at, std::move(record));
    if (!IsRowWhollyVisible(at))
        topRow_ = at;
    // current_ is set directly and the host is told at the end. An insertion before record 4
    // leaves the number at 4 though the record is another one, and SetCurrentRecord would see no
    // change and stay silent.
    current_ = at;
    EditCell(at, 0, true);
    RecalcLayout();
    Host().CurrentRecordChanged(current_);
    return true;
}

void CGridModel::DeleteSelectedRecords() {
    if (selection_.RowAnchor() == -1)
        return;
    int first = 0, last = 0;
    selection_.GetSelectionRange(&first, &last, GridSelection::kRows);
    // The range and the anchor are read before the selection is cleared, since both are needed
    // afterwards.
    const int anchor = selection_.RowAnchor();
    selection_.ClearSelection(GridSelection::kNone);
    EndEdit();
    int index = first;
    // k counts the selected rows while index is the place in the shrinking list. An erased record
    // lets the next slide into index; a refused one is stepped over. For rows 3 to 5 with the
    // middle one refused, index 3 erases, 3 is refused, and 4 erases the old row 5.
    for (int k = first; k <= last && index < GetRecordCount(); ++k) {
        const bool allowed = CanDeleteRecord(records_[static_cast<std::size_t>(index)], index) &&
                             (!deleteCheck_ || deleteCheck_(*this, index));
        if (!allowed) {
            ++index;
            continue;
        }
        Host().NotifyParentChange();
        records_.erase(records_.begin() + index);
    }
    // When the last record has gone this gives -1, which stands for no current record, and no cell
    // is opened.
    current_ = std::min(anchor, GetRecordCount() - 1);
    if (current_ >= 0)
        EditCell(current_, 0, true);
    RecalcLayout();
    Host().CurrentRecordChanged(current_);
}

// ---- selections -----------------------------------------------------------------------------

void CGridModel::BeginRowSelection(int row, bool extend) {
    selection_.ClearSelection(GridSelection::kColumns);
    // Closing the editor sets editRow_ to -1, so the row is noted first. It serves as the anchor
    // when a selection is extended and none exists yet: with row 2 in edit, extending to row 6
    // selects rows 2 to 6.
    const int editedBefore = editRow_;
    // EditCell commits and closes the editor for -1, -1, but not while its text is invalid. Press
    // validates first for that reason.
    EditCell(-1, -1, false);
    const int anchor =
        extend ? (selection_.RowAnchor() != -1 ? selection_.RowAnchor() : editedBefore) : row;
    selection_.SelectRows(anchor == -1 ? row : anchor, row);
    SetCurrentRecord(selection_.RowAnchor());
}

void CGridModel::ExtendRowSelectionTo(int y) {
    if (selection_.RowAnchor() == -1)
        return;
    const int row = RowFromPoint(y);
    if (row < 0)
        return;
    // Dragging below the data area makes RowFromPoint answer with the first row that is not wholly
    // visible. Scrolling then brings that row in at the bottom: with topRow_ 0 and 10 visible
    // rows, row 10 makes topRow_ 1.
    if (y >= frame_.DataArea().top && row >= topRow_ + frame_.VisibleRows() &&
        frame_.VisibleRows() > 0) {
        topRow_ = row - frame_.VisibleRows() + 1;
        RecalcLayout();
    } else if (y < frame_.DataArea().top && row == topRow_ && topRow_ > 0) {
        --topRow_;
        RecalcLayout();
    }
    // The row is worked out again because the scroll above may have put another one under the same
    // y.
    selection_.ExtendRowsTo(RowFromPoint(y));
}

void CGridModel::BeginColumnSelection(int column) {
    selection_.ClearSelection(GridSelection::kRows);
    EditCell(-1, -1, false);
    selection_.SelectColumns(column, column);
}

void CGridModel::ExtendColumnSelectionTo(int x) {
    if (selection_.ColumnAnchor() == -1)
        return;
    // Over the selector no column is found, and the selection then extends to column 0.
    int column = ColumnFromPoint(x);
    if (column < 0)
        column = 0;
    if (x > frame_.DataArea().right && firstScrolled_ < GetColumnCount() - 1) {
        // The view scrolls right by one column per call, and only while the column reached is
        // still hidden or cut off at the right edge.
        const CRect cell = ColumnRect(column);
        if (cell.IsRectNull() || cell.right > frame_.DataArea().right)
            ++firstScrolled_;
    } else if (x < look_.SelectorWidth() && firstScrolled_ > FirstNonFixedColumn()) {
        --firstScrolled_;
    }
    RecalcLayout();
    selection_.ExtendColumnsTo(column);
}

// ---- the mouse ------------------------------------------------------------------------------

CGridModel::HitResult CGridModel::HitTest(int x, int y) const {
    HitResult result;
    const int H = look_.HeaderHeight(), S = look_.SelectorWidth();
    // The extra 3 pixels keep the right half of the last column's boundary within reach.
    if (y >= 0 && y < H && x >= S && x < std::min(TotalWidth(), frame_.DataArea().right) + 3) {
        if (look_.GetStyle() & GS_SIZECOLUMNS) {
            int boundary = S;
            for (int c = 0; c < GetColumnCount(); ++c) {
                if (!IsColumnShown(c))
                    continue;
                boundary += columns_[static_cast<std::size_t>(c)].GetWidth();
                // The grip takes 3 pixels on either side. With a selector of 19 and a first column
                // of 50 the boundary is 69, so x from 66 to 71 hits it. It is tested before the
                // header, so a press there sizes and does not select.
                if (boundary - 3 <= x && x < boundary + 3) {
                    result.hit = GridHit::ColumnBoundary;
                    result.column = c;
                    // Just right of the boundary a following column under 3 pixels wide is chosen
                    // instead, so that a column dragged shut can be pulled open again.
                    if (x > boundary && c + 1 < GetColumnCount() &&
                        columns_[static_cast<std::size_t>(c + 1)].GetWidth() < 3)
                        result.column = c + 1;
                    return result;
                }
            }
        }
        if (look_.GetStyle() & GS_SELECTCOLUMNS)
            result.hit = GridHit::Header;
        return result;
    }
    const int shownRows = std::min(topRow_ + frame_.VisibleRows(), GetRecordCount()) - topRow_;
    // One row more than the whole ones is counted, for the row cut off at the bottom, and the data
    // area limits the result.
    const int rowsBottom =
        std::min(H + std::max(shownRows + 1, 0) * look_.GetRowHeight(), frame_.DataArea().bottom);
    if (x >= 0 && x < S && y >= H && y < rowsBottom) {
        if (look_.GetStyle() & GS_SIZEROWS) {
            for (int r = topRow_; r < std::min(topRow_ + frame_.VisibleRows(), GetRecordCount());
                 ++r) {
                const int boundary = H + (r - topRow_ + 1) * look_.GetRowHeight();
                if (boundary - 3 <= y && y < boundary + 3) {
                    result.hit = GridHit::RowBoundary;
                    return result;
                }
            }
        }
        if (look_.GetStyle() & GS_SELECTROWS)
            result.hit = GridHit::Selector;
        return result;
    }
    if (x >= S && x < S + WidthFrom(firstScrolled_) && y >= H && y < H + HeightFrom(topRow_) &&
        y < frame_.DataArea().bottom)
        result.hit = GridHit::Cells;
    return result;
}

bool CGridModel::ClickCell(int x, int y) {
    const int row = RowFromPoint(y);
    int column = ColumnFromPoint(x);
    if (row < 0)
        return false;
    // A click on the row cut off at the bottom scrolls by one, so that its editor opens on a whole
    // row.
    if (!IsRowWhollyVisible(row) && row >= topRow_ + frame_.VisibleRows()) {
        ++topRow_;
        RecalcLayout();
    }
    if (!ValidateCurrentEdit(true))
        return false;
    selection_.ClearSelection(GridSelection::kNone);
    if (column == -1)
        column = editColumn_;
    if (!EditCell(row, column, false))
        return false;
    SetCurrentRecord(row);
    return true;
}

GridHit CGridModel::Press(int x, int y, bool shift) {
    const HitResult hit = HitTest(x, y);
    const int row = RowFromPoint(y);
    // Without records each press ends here, even one on a header.
    if (row < 0)
        return GridHit::None;
    switch (hit.hit) {
        case GridHit::Selector:
            // Invalid text keeps its editor open, and None tells the caller that no selection or
            // sizing has begun.
            if (!ValidateCurrentEdit(true))
                return GridHit::None;
            BeginRowSelection(row, shift);
            return hit.hit;
        case GridHit::Header: {
            if (!ValidateCurrentEdit(true))
                return GridHit::None;
            const int column = ColumnFromPoint(x);
            if (column >= 0)
                BeginColumnSelection(column);
            return hit.hit;
        }
        case GridHit::RowBoundary:
        case GridHit::ColumnBoundary:
            return ValidateCurrentEdit(true) ? hit.hit : GridHit::None;
        default:
            // Blank space below the last record or right of the last column also comes here, and
            // the point is clamped to that record or column.
            ClickCell(x, y);
            return GridHit::Cells;
    }
}

void CGridModel::FinishRowHeightDrag(int startY, int endY) {
    const int R = look_.GetRowHeight();
    // The new height must come to at least 3 pixels. With a height of 18 and startY 100, endY 85
    // gives 3, while 84 would give 2 and is ignored.
    if (endY != startY && startY - R + 2 < endY) {
        look_.SetRowHeight(endY + R - startY);
        RecalcLayout();
    }
}

void CGridModel::FinishColumnWidthDrag(int column, int startX, int endX) {
    CColumn* col = GetColumn(column);
    if (!col)
        return;
    // A width of 0 is allowed, but a negative one would wrap round in 16 bits. A 50 wide column
    // dragged from 120 can end at 70, not at 69.
    if (endX != startX && endX >= startX - col->GetWidth()) {
        col->SetWidth(static_cast<std::uint16_t>(col->GetWidth() + endX - startX));
        RecalcLayout();
    }
}

void CGridModel::AutoSizeColumn(int column,
                                const std::function<int(const std::string&, bool)>& measure) {
    CColumn* col = GetColumn(column);
    if (!col)
        return;
    int widest = 0;
    // Only rows on screen are measured, with the one cut off at the bottom, so the cost does not
    // grow with the record count.
    const int last = std::min(topRow_ + frame_.VisibleRows(), GetRecordCount() - 1);
    for (int r = topRow_; r <= last; ++r)
        if (auto text = records_[static_cast<std::size_t>(r)].GetFieldText(column))
            if (!text->empty())
                widest = std::max(widest, measure(*text, false));
    if (look_.ShowsHeader() && !col->GetTitle().empty())
        widest = std::max(widest, measure(col->GetTitle(), true));
    col->SetWidth(static_cast<std::uint16_t>(6 + widest));
}

CGridModel::CopyRange CGridModel::GetCopyRange() const {
    // The bounds are inclusive, and without a selection the whole grid is meant. With no records
    // lastRow is -1, which makes the range empty.
    CopyRange range{0, GetRecordCount() - 1, 0, GetColumnCount() - 1};
    int first = 0, last = 0;
    if (selection_.GetSelectionRange(&first, &last, GridSelection::kRows)) {
        range.firstRow = first;
        range.lastRow = last;
    } else if (selection_.GetSelectionRange(&first, &last, GridSelection::kColumns)) {
        range.firstColumn = first;
        range.lastColumn = last;
    }
    return range;
}

}  // namespace uikit
