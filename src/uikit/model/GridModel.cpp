/*
 * Holds the grid's columns and records, the current record and the one open edit, whose text stays
 * in editText_ until EndEdit writes it to the cell. EditCell is the hub: it validates the open
 * text, settles which cell is meant, scrolls it into view, commits the old edit and opens the new
 * one. The current record, the edited cell and the scroll position are plain indices, so they do
 * not follow a record when others are inserted or erased before it. The host is told of changes
 * through Host().
 */
#include "uikit/model/GridModel.h"

#include <algorithm>

namespace uikit {

CGridModel::CGridModel(GridHost* host) : host_(host) {}

CGridModel::DeleteCheck CGridModel::SetDeleteCallback(DeleteCheck check) {
    // The swap hands the former callback back to the caller, who can set it again later.
    std::swap(check, deleteCheck_);
    return check;
}

CGridModel::InsertCheck CGridModel::SetInsertCallback(InsertCheck check) {
    std::swap(check, insertCheck_);
    return check;
}

// ---- columns --------------------------------------------------------------------------------

void CGridModel::AddColumn(CColumn column) {
    columns_.push_back(std::move(column));
}

CColumn* CGridModel::GetColumn(int index) {
    return index >= 0 && index < GetColumnCount() ? &columns_[static_cast<std::size_t>(index)]
                                                  : nullptr;
}

const CColumn* CGridModel::GetColumn(int index) const {
    return index >= 0 && index < GetColumnCount() ? &columns_[static_cast<std::size_t>(index)]
                                                  : nullptr;
}

bool CGridModel::SetColumnFixed(int index, bool fix) {
    CColumn* column = GetColumn(index);
    if (!column)
        return false;
    if (fix) {
        // A column can be fixed only when all columns to its left are, so the fixed ones form one
        // run from column 0. FirstNonFixedColumn depends on that.
        for (int c = 0; c < index; ++c)
            if (!columns_[static_cast<std::size_t>(c)].fixed_)
                return column->fixed_;
        column->fixed_ = true;
        // Fixing a column twice must not save the face colour over the column's own, which is
        // needed when it is released.
        if (column->back_ != look_.GetFaceColor())
            column->savedBack_ = column->back_;
        column->back_ = look_.GetFaceColor();
        // An edit open in this column has to leave it, and EditCell moves it to the first column
        // that is not fixed.
        if (IsEditing())
            EditCell(editRow_, editColumn_, true);
        firstScrolled_ = std::max(firstScrolled_, FirstNonFixedColumn());
    } else {
        // The columns to the right are released too, or the run would have a gap. With columns 0
        // to 3 fixed, releasing 1 leaves only 0 fixed.
        for (int c = index; c < GetColumnCount(); ++c) {
            CColumn& col = columns_[static_cast<std::size_t>(c)];
            if (!col.fixed_)
                continue;
            col.fixed_ = false;
            col.back_ = col.savedBack_;
        }
    }
    return column->fixed_;
}

COLORREF CGridModel::GetColumnBackColor(int index) const {
    const CColumn* column = GetColumn(index);
    if (!column)
        return kGridWhite;
    return column->IsFixed() ? look_.GetFaceColor() : column->GetStoredBackColor();
}

int CGridModel::FirstNonFixedColumn() const {
    int c = 0;
    // If all columns are fixed the result equals the column count, so callers must check it before
    // using it as an index.
    while (c < GetColumnCount() && columns_[static_cast<std::size_t>(c)].IsFixed())
        ++c;
    return c;
}

// ---- records --------------------------------------------------------------------------------

bool CGridModel::InsertRecord(CGridRecord record, int where) {
    int at = GetRecordCount();
    switch (where) {
        case kInsertAfterCurrent:
            // Places relative to the current record need one; without it nothing is inserted. An
            // unlisted value of where appends.
            if (current_ < 0)
                return false;
            at = current_ + 1;
            break;
        case kInsertBeforeCurrent:
            if (current_ < 0)
                return false;
            at = current_;
            break;
        case kInsertAtStart:
            at = 0;
            break;
        default:
            break;
    }
    records_.insert(records_.begin() + at, std::move(record));
    return true;
}

CGridRecord* CGridModel::GetRecord(int index) {
    return index >= 0 && index < GetRecordCount() ? &records_[static_cast<std::size_t>(index)]
                                                  : nullptr;
}

const CGridRecord* CGridModel::GetRecord(int index) const {
    return index >= 0 && index < GetRecordCount() ? &records_[static_cast<std::size_t>(index)]
                                                  : nullptr;
}

// Finds the first record from start on whose field equals text exactly, or -1. The row given as
// skip is passed over, so a record can be searched for duplicates of itself.
int CGridModel::FindRecord(const std::string& text, int field, int skip, int start) const {
    if (start < 0)
        return -1;
    for (int r = start; r < GetRecordCount(); ++r) {
        if (r == skip)
            continue;
        const auto t = records_[static_cast<std::size_t>(r)].GetFieldText(field);
        if (t && *t == text)
            return r;
    }
    return -1;
}

const CField* CGridModel::GetField(int row, int column) const {
    const CGridRecord* record = GetRecord(row);
    if (!record || !GetColumn(column))
        return nullptr;
    return record->GetField(column);
}

std::optional<std::string> CGridModel::GetCellText(int row, int column) const {
    if (const CField* field = GetField(row, column))
        return field->GetText();
    // No value means that there is no such cell, which differs from a cell with empty text.
    return std::nullopt;
}

bool CGridModel::SetCellText(int row, int column, const std::string& text) {
    CGridRecord* record = GetRecord(row);
    CField* field = record && GetColumn(column) ? record->GetField(column) : nullptr;
    // False covers both a missing cell and an unchanged text. The comparison uses the text as
    // given, before it is normalized.
    if (!field || field->GetText() == text)
        return false;
    field->SetText(NormalizeGridText(field->GetType(), text));
    return true;
}

void CGridModel::DeleteAll() {
    records_.clear();
    columns_.clear();
}

void CGridModel::Reset() {
    // This commits a valid edit while its record still exists. Invalid text makes EditCell return
    // early, so CloseEditWindow then drops it before the records go.
    EditCell(-1, -1, false);
    CloseEditWindow();
    DeleteAll();
    topRow_ = 0;
    firstScrolled_ = 0;
    selection_.ClearSelection(GridSelection::kNone);
    current_ = -1;
    Host().CurrentRecordChanged(-1);
}

// ---- current record and editing -------------------------------------------------------------

void CGridModel::SetCurrentRecord(int row) {
    const int count = GetRecordCount();
    const int stored = count == 0 || row < 0 ? -1 : std::min(row, count - 1);
    // The host hears only of real changes, so callers may repeat the call after EditCell has
    // already made it.
    if (stored == current_)
        return;
    current_ = stored;
    Host().CurrentRecordChanged(current_);
}

bool CGridModel::ValidateEdit(int row, int column, bool showMessage) {
    // With nothing open there is nothing to refuse. Otherwise only integer and double columns are
    // parsed; text of other types passes.
    if (!IsEditing() || row == -1 || column == -1)
        return true;
    const CColumn* col = GetColumn(column);
    if (!col)
        return false;
    bool valid = true;
    if (col->GetType() == kGridInteger)
        valid = ParseGridInteger(editText_).has_value();
    if (col->GetType() == kGridDouble)
        valid = ParseGridDouble(editText_).has_value();
    if (!valid && showMessage)
        Host().ShowInvalidValue();
    return valid;
}

bool CGridModel::OfferEditText(const std::string& text) {
    if (!IsEditing())
        return false;
    if (text == editText_)
        return true;
    const CColumn* column = GetColumn(editColumn_);
    // A refusal by the column's check leaves editText_ as it was.
    if (column && column->GetValidate() &&
        !column->GetValidate()(*this, text, editColumn_, editRow_))
        return false;
    editText_ = text;
    Host().NotifyParentChange();
    return true;
}

void CGridModel::CloseEditWindow() {
    // A second call does nothing, so the host gets one EditClosed for each edit. The text is
    // dropped here without being stored.
    if (editRow_ == -1 && editColumn_ == -1)
        return;
    editRow_ = editColumn_ = -1;
    editText_.clear();
    Host().EditClosed();
}

void CGridModel::EndEdit() {
    if (IsEditing()) {
        // The copies give the three calls below the same values. The first runs before the record
        // changes and the last after it, even if the text was the same.
        const int row = editRow_, column = editColumn_;
        const std::string text = editText_;
        OnCellChanging(row, column, text);
        SetCellText(row, column, text);
        OnCellChanged(row, column, text);
    }
    CloseEditWindow();
}

bool CGridModel::EditCell(int row, int column, bool selectAll) {
    if (!ValidateEdit(editRow_, editColumn_, true))
        return false;
    const int columns = GetColumnCount();
    const int records = GetRecordCount();
    // A column past either end wraps to the neighbouring record. With five columns, (2, 5) becomes
    // (3, 0) and (2, -1) becomes (1, 4). At the last or first record it stops at the edge column
    // instead.
    if (column >= columns && columns > 0) {
        if (row < records - 1) {
            ++row;
            column = 0;
        } else {
            column = columns - 1;
        }
    } else if (column < 0) {
        if (row > 0) {
            --row;
            column = columns - 1;
        } else {
            column = 0;
        }
    }
    const auto fail = [&] {
        // Row -1 or a column out of range closes the edit, which is how callers end one on
        // purpose. A row past the end with a good column leaves it open.
        if (!(row != -1 && column != -1 && column >= 0 && column < columns))
            EndEdit();
        return false;
    };
    if (row < 0 || row >= records || column < 0 || column >= columns)
        return fail();
    if (columns_[static_cast<std::size_t>(column)].IsFixed()) {
        column = FirstNonFixedColumn();
        if (column >= columns)
            return fail();
    }
    // Bring the record into view.
    if (row > editRow_ && !IsRowWhollyVisible(row) && row >= topRow_) {
        // Going down, the row becomes the last whole one: with 10 visible rows, row 25 makes
        // topRow_ 16.
        topRow_ = std::max(row - frame_.VisibleRows() + (frame_.VisibleRows() != 0 ? 1 : 0), 0);
    } else if (row < topRow_) {
        topRow_ = row;
    } else if (row < editRow_ && row >= topRow_ + frame_.VisibleRows()) {
        topRow_ = row;
    }
    SetCurrentRecord(row);
    // Bring the column into view.
    const int fixedWidth =
        WidthFrom(columns) + look_.SelectorWidth();  // the fixed run and selector
    if (column >= firstScrolled_) {
        int right = fixedWidth - 1;
        for (int c = firstScrolled_; c <= column; ++c)
            right += columns_[static_cast<std::size_t>(c)].GetWidth();
        if (right > frame_.DataArea().right) {
            int first = FirstNonFixedColumn();
            // Looks for the leftmost start that shows the column whole. With a selector of 19,
            // five columns of 100, none fixed, and a right edge of 299, column 4 needs first = 3,
            // as 218 fits and 318 does not. A column too wide for the view becomes the first
            // itself.
            for (; first < column; ++first) {
                int r = fixedWidth - 1;
                for (int c = first; c <= column; ++c)
                    r += columns_[static_cast<std::size_t>(c)].GetWidth();
                if (r <= frame_.DataArea().right)
                    break;
            }
            firstScrolled_ = first;
        }
    } else {
        firstScrolled_ = column;
    }
    RecalcLayout();
    // The rectangle is taken after the layout, which may have moved the top row or first column.
    // If the cell has none, the result is still true though no editor opens.
    const CRect cell = CellRect(row, column);
    if (!GetField(row, column) || cell.IsRectNull())
        return true;
    EndEdit();
    editRow_ = row;
    editColumn_ = column;
    // The text is read after EndEdit, which may just have written to this same cell.
    editText_ = GetField(row, column)->GetText();
    Host().EditOpened(row, column, selectAll);
    return true;
}

bool CGridModel::GoToCell(int row, int column) {
    // Scrolling first puts the row at the top where possible; EditCell alone would scroll only as
    // far as needed.
    ScrollToRow(row);
    SetCurrentRecord(row);
    return EditCell(row, column, true);
}

}  // namespace uikit
