#include "uikit/model/GridModel.h"

#include <algorithm>

namespace uikit {

namespace {

// The smaller of two values compared as unsigned numbers, as the scroll code compares them.
int MinUnsigned(int a, int b) {
    return static_cast<unsigned>(a) < static_cast<unsigned>(b) ? a : b;
}

void ClampPosition(GridScrollInfo& info) {
    const int top = std::max(info.min, info.max - std::max(info.page - 1, 0));
    info.pos = std::clamp(info.pos, info.min, top);
}

}  // namespace

platform::LogFont GridDefaultFont() {
    platform::LogFont font;
    font.height = -10;
    font.weight = platform::FW_NORMAL;
    font.quality = 2;
    font.pitchAndFamily = 0x22;
    font.charSet = 0;
    font.faceName = "MS Sans Serif";
    return font;
}

CGridModel::CGridModel(GridHost* host)
    : host_(host), headerFont_(GridDefaultFont()), cellFont_(GridDefaultFont()) {}

std::uint32_t CGridModel::SetStyle(std::uint32_t style) {
    const std::uint32_t old = style_;
    style_ = style;
    return old;
}

std::uint32_t CGridModel::ModifyStyle(std::uint32_t remove, std::uint32_t add) {
    style_ = (style_ & ~remove) | add;
    return style_;
}

CGridModel::DeleteCheck CGridModel::SetDeleteCallback(DeleteCheck check) {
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
        for (int c = 0; c < index; ++c)
            if (!columns_[static_cast<std::size_t>(c)].fixed_)
                return column->fixed_;
        column->fixed_ = true;
        if (column->back_ != face_)
            column->savedBack_ = column->back_;
        column->back_ = face_;
        if (IsEditing())
            EditCell(editRow_, editColumn_, true);
        firstScrolled_ = std::max(firstScrolled_, FirstNonFixedColumn());
    } else {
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
    return column->IsFixed() ? face_ : column->GetStoredBackColor();
}

int CGridModel::FirstNonFixedColumn() const {
    int c = 0;
    while (c < GetColumnCount() && columns_[static_cast<std::size_t>(c)].IsFixed())
        ++c;
    return c;
}

// ---- records --------------------------------------------------------------------------------

bool CGridModel::InsertRecord(CGridRecord record, int where) {
    int at = GetRecordCount();
    switch (where) {
        case kInsertAfterCurrent:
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
    return std::nullopt;
}

bool CGridModel::SetCellText(int row, int column, const std::string& text) {
    CGridRecord* record = GetRecord(row);
    CField* field = record && GetColumn(column) ? record->GetField(column) : nullptr;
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
    EditCell(-1, -1, false);
    CloseEditWindow();
    DeleteAll();
    topRow_ = 0;
    firstScrolled_ = 0;
    rowAnchor_ = rowEnd_ = columnAnchor_ = columnEnd_ = -1;
    current_ = -1;
    Host().CurrentRecordChanged(-1);
}

// ---- geometry -------------------------------------------------------------------------------

int CGridModel::WidthFrom(int column) const {
    int width = 0;
    for (int c = 0; c < GetColumnCount(); ++c) {
        const CColumn& col = columns_[static_cast<std::size_t>(c)];
        if (c >= column || col.IsFixed())
            width += col.GetWidth();
    }
    return width;
}

int CGridModel::HeightFrom(int row) const {
    return (GetRecordCount() - row) * rowHeight_;
}

bool CGridModel::IsColumnShown(int column) const {
    const CColumn* col = GetColumn(column);
    return col && (col->IsFixed() || column >= firstScrolled_);
}

int CGridModel::ColumnLeft(int column) const {
    if (!IsColumnShown(column))
        return -1;
    int x = SelectorWidth();
    for (int c = 0; c < column; ++c)
        if (IsColumnShown(c))
            x += columns_[static_cast<std::size_t>(c)].GetWidth();
    return x;
}

CRect CGridModel::CellRect(int row, int column) const {
    if (row < 0 || row >= GetRecordCount() || row < topRow_ || row > topRow_ + visibleRows_ ||
        !IsColumnShown(column))
        return {};
    const int left = ColumnLeft(column);
    const int top = HeaderHeight() + (row - topRow_) * rowHeight_;
    return {left, top, left + GetColumn(column)->GetWidth() - 1, top + rowHeight_ - 1};
}

CRect CGridModel::RowRect(int row) const {
    if (row < 0 || row >= GetRecordCount())
        return {};
    const int top = HeaderHeight() + (row - topRow_) * rowHeight_;
    return {0, top, std::min(SelectorWidth() + WidthFrom(firstScrolled_) - 1, dataArea_.right),
            top + rowHeight_};
}

CRect CGridModel::ColumnRect(int column) const {
    if (!IsColumnShown(column))
        return {};
    const int left = ColumnLeft(column);
    return {left, 0, left + GetColumn(column)->GetWidth(),
            std::min(HeaderHeight() + HeightFrom(topRow_), dataArea_.bottom)};
}

int CGridModel::RowFromPoint(int y) const {
    const int count = GetRecordCount();
    if (count == 0 || rowHeight_ == 0)
        return -1;
    if (y < dataArea_.top)
        return topRow_;
    if (y >= dataArea_.bottom)
        return std::max(std::min(topRow_ + visibleRows_, count - 1), 0);
    return std::min(topRow_ + (y - HeaderHeight()) / rowHeight_, count - 1);
}

int CGridModel::ColumnFromPoint(int x) const {
    const int count = GetColumnCount();
    if (count == 0)
        return -1;
    if (x >= SelectorWidth() + WidthFrom(firstScrolled_))
        return count - 1;
    for (int c = 0; c < count; ++c) {
        if (!IsColumnShown(c))
            continue;
        const int left = ColumnLeft(c);
        if (x >= left && x < left + columns_[static_cast<std::size_t>(c)].GetWidth())
            return c;
    }
    return -1;
}

int CGridModel::LastFullyVisibleColumn() const {
    const int count = GetColumnCount();
    if (count == 0)
        return -1;
    int x = SelectorWidth();
    for (int c = 0; c < FirstNonFixedColumn(); ++c)
        x += columns_[static_cast<std::size_t>(c)].GetWidth();
    int found = count - 1;
    bool passed = false;
    for (int c = std::max(firstScrolled_, FirstNonFixedColumn()); c < count; ++c) {
        x += columns_[static_cast<std::size_t>(c)].GetWidth();
        if (x - 1 > dataArea_.right) {
            found = c;
            passed = true;
            break;
        }
    }
    if (passed)
        found = std::max(found - 1, 0);
    return found;
}

bool CGridModel::IsRowWhollyVisible(int row) const {
    return row >= topRow_ && row < topRow_ + visibleRows_;
}

// ---- layout and scrolling -------------------------------------------------------------------

int CGridModel::RecordBarHeight() const {
    if (style_ & GS_RECORDBAR)
        return kRecordBarHeight;
    if (style_ & GS_HSCROLL)
        return chrome_.hscrollHeight;
    return 0;
}

void CGridModel::RecalcLayout(int clientWidth, int clientHeight) {
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    const int barHeight = RecordBarHeight();
    for (int pass = 0; pass < 2; ++pass) {
        gridArea_ = {0, 0, clientWidth, clientHeight};
        if (vNeeded_)
            gridArea_.right -= chrome_.vscrollWidth;
        if (barNeeded_)
            gridArea_.bottom -= barHeight;
        dataArea_ = gridArea_;
        dataArea_.top = std::min(gridArea_.top + HeaderHeight(), gridArea_.bottom);
        vNeeded_ = TotalHeight() > gridArea_.Height();
        hNeeded_ = TotalWidth() > gridArea_.Width() && gridArea_.Width() > 0 &&
                   (style_ & (GS_HSCROLL | GS_RECORDBAR)) != 0;
        barNeeded_ = (style_ & GS_RECORDBAR) != 0 || hNeeded_;
    }
    visibleRows_ = rowHeight_ ? std::max(dataArea_.Height(), 0) / rowHeight_ : 0;

    while (topRow_ > 0 && (GetRecordCount() - topRow_ + 1) * rowHeight_ < dataArea_.Height())
        --topRow_;
    if (firstScrolled_ > GetColumnCount())
        firstScrolled_ = 0;
    while (firstScrolled_ > FirstNonFixedColumn() &&
           WidthFrom(firstScrolled_) +
                   columns_[static_cast<std::size_t>(firstScrolled_ - 1)].GetWidth() +
                   SelectorWidth() <
               dataArea_.Width())
        --firstScrolled_;
    UpdateVScrollInfo();
    UpdateHScrollInfo();
}

void CGridModel::UpdateVScrollInfo() {
    if (!vNeeded_)
        return;
    const int count = GetRecordCount();
    if (topRow_ + visibleRows_ > count)
        topRow_ = std::max(count - visibleRows_, 0);
    vInfo_.page = std::max(visibleRows_ / 2, 1);
    vInfo_.min = 0;
    vInfo_.max = count - visibleRows_ + vInfo_.page - 1;
    vInfo_.pos = topRow_ == count - visibleRows_ ? vInfo_.max : topRow_;
    ClampPosition(vInfo_);
}

void CGridModel::UpdateHScrollInfo() {
    if (!hNeeded_)
        return;
    hInfo_.min = FirstNonFixedColumn();
    hInfo_.max = GetColumnCount() - 1;
    hInfo_.page = std::max(LastFullyVisibleColumn() - firstScrolled_ + 1, 1);
    hInfo_.pos = firstScrolled_;
    ClampPosition(hInfo_);
}

void CGridModel::ScrollToRow(int row) {
    if (GetRecordCount() == 0 || row < 0 || row >= GetRecordCount())
        return;
    topRow_ = row;
    RecalcLayout();
}

void CGridModel::ScrollToColumn(int column) {
    if (GetRecordCount() == 0 || !GetColumn(column))
        return;
    firstScrolled_ = column;
    RecalcLayout();
}

bool IsGridKey(GridKey key) {
    switch (key) {
        case GridKey::tab:
        case GridKey::left:
        case GridKey::right:
        case GridKey::up:
        case GridKey::down:
        case GridKey::home:
        case GridKey::end:
        case GridKey::insert:
        case GridKey::del:
            return true;
        default:
            return false;
    }
}

GridKey EditHandsOn(GridKey key, bool ctrl, bool atStart, bool atEnd) {
    switch (key) {
        case GridKey::up:
        case GridKey::down:
        case GridKey::tab:
        case GridKey::insert:
            return key;
        case GridKey::home:
        case GridKey::end:
            return ctrl ? key : GridKey::none;
        case GridKey::left:
            return atStart ? key : GridKey::none;
        case GridKey::right:
            return atEnd ? key : GridKey::none;
        default:
            return GridKey::none;
    }
}

void CGridModel::VScroll(GridScroll code, int thumb) {
    const GridScrollInfo info = vInfo_;
    int next = info.pos;
    switch (code) {
        case GridScroll::LineUp:
            next = std::max(info.pos - 1, 0);
            break;
        case GridScroll::LineDown:
            next = MinUnsigned(info.max - info.page + 1, info.pos + 1);
            break;
        case GridScroll::PageUp:
            next = std::min(std::max(info.min, info.pos - info.page), topRow_);
            break;
        case GridScroll::PageDown:
            next = std::max(MinUnsigned(info.max - info.page + 1, info.pos + info.page), topRow_);
            break;
        case GridScroll::ThumbPosition:
        case GridScroll::ThumbTrack:
            if (thumb == topRow_)
                return;
            next = thumb;
            break;
        default:
            return;
    }
    topRow_ = std::max(next, 0);
    vInfo_.pos = topRow_;
    ClampPosition(vInfo_);
    FinishScroll();
}

void CGridModel::HScroll(GridScroll code, int thumb) {
    const GridScrollInfo info = hInfo_;
    int next = firstScrolled_;
    switch (code) {
        case GridScroll::LineUp:
            next = std::max(info.pos - 1, FirstNonFixedColumn());
            break;
        case GridScroll::LineDown:
            next = MinUnsigned(info.max - info.page + 1, info.pos + 1);
            break;
        case GridScroll::PageUp:
            next = std::min(std::max(info.min, info.pos - info.page), firstScrolled_);
            break;
        case GridScroll::PageDown:
            next = std::max(MinUnsigned(info.max - info.page + 1, info.pos + info.page),
                            firstScrolled_);
            break;
        case GridScroll::ThumbPosition:
        case GridScroll::ThumbTrack:
            next = thumb;
            break;
        default:
            return;
    }
    firstScrolled_ = std::clamp(next, FirstNonFixedColumn(), std::max(GetColumnCount() - 1, 0));
    FinishScroll();
}

void CGridModel::FinishScroll() {
    UpdateVScrollInfo();
    UpdateHScrollInfo();
}

void CGridModel::MouseWheel(int delta) {
    if (!vNeeded_ || delta == 0)
        return;
    VScroll(delta < 0 ? GridScroll::LineDown : GridScroll::LineUp);
}

// ---- current record and editing -------------------------------------------------------------

void CGridModel::SetCurrentRecord(int row) {
    const int count = GetRecordCount();
    const int stored = count == 0 || row < 0 ? -1 : std::min(row, count - 1);
    if (stored == current_)
        return;
    current_ = stored;
    Host().CurrentRecordChanged(current_);
}

bool CGridModel::ValidateEdit(int row, int column, bool showMessage) {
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
    if (column && column->GetValidate() &&
        !column->GetValidate()(*this, text, editColumn_, editRow_))
        return false;
    editText_ = text;
    Host().NotifyParentChange();
    return true;
}

void CGridModel::CloseEditWindow() {
    if (editRow_ == -1 && editColumn_ == -1)
        return;
    editRow_ = editColumn_ = -1;
    editText_.clear();
    Host().EditClosed();
}

void CGridModel::EndEdit() {
    if (IsEditing()) {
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
        topRow_ = std::max(row - visibleRows_ + (visibleRows_ != 0 ? 1 : 0), 0);
    } else if (row < topRow_) {
        topRow_ = row;
    } else if (row < editRow_ && row >= topRow_ + visibleRows_) {
        topRow_ = row;
    }
    SetCurrentRecord(row);
    // Bring the column into view.
    const int fixedWidth = WidthFrom(columns) + SelectorWidth();  // the fixed run and selector
    if (column >= firstScrolled_) {
        int right = fixedWidth - 1;
        for (int c = firstScrolled_; c <= column; ++c)
            right += columns_[static_cast<std::size_t>(c)].GetWidth();
        if (right > dataArea_.right) {
            int first = FirstNonFixedColumn();
            for (; first < column; ++first) {
                int r = fixedWidth - 1;
                for (int c = first; c <= column; ++c)
                    r += columns_[static_cast<std::size_t>(c)].GetWidth();
                if (r <= dataArea_.right)
                    break;
            }
            firstScrolled_ = first;
        }
    } else {
        firstScrolled_ = column;
    }
    RecalcLayout();
    const CRect cell = CellRect(row, column);
    if (!GetField(row, column) || cell.IsRectNull())
        return true;
    EndEdit();
    editRow_ = row;
    editColumn_ = column;
    editText_ = GetField(row, column)->GetText();
    Host().EditOpened(row, column, selectAll);
    return true;
}

bool CGridModel::GoToCell(int row, int column) {
    ScrollToRow(row);
    SetCurrentRecord(row);
    return EditCell(row, column, true);
}

// ---- keys -----------------------------------------------------------------------------------

void CGridModel::MoveDown() {
    int row = current_;
    int column = editColumn_ < 0 ? 0 : editColumn_;
    bool tookSelection = false;
    if (rowAnchor_ != -1) {
        row = rowAnchor_;
        column = 0;
        tookSelection = true;
    } else if (columnAnchor_ != -1) {
        column = columnAnchor_;
        tookSelection = true;
    }
    if (tookSelection)
        ClearSelection(0);
    if (!tookSelection && row >= GetRecordCount() - 1)
        return;
    const int next = std::min(row + 1, GetRecordCount() - 1);
    if (EditCell(next, column, true))
        SetCurrentRecord(next);
}

void CGridModel::MoveUp() {
    int row = current_;
    int column = editColumn_ < 0 ? 0 : editColumn_;
    bool tookSelection = false;
    if (rowAnchor_ != -1) {
        row = rowAnchor_;
        column = 0;
        tookSelection = true;
    } else if (columnAnchor_ != -1) {
        column = columnAnchor_;
        tookSelection = true;
    }
    if (tookSelection)
        ClearSelection(0);
    if (!tookSelection && row <= 0)
        return;
    const int next = std::max(row - 1, 0);
    if (EditCell(next, column, true))
        SetCurrentRecord(next);
}

void CGridModel::MoveRight() {
    if (rowAnchor_ != -1) {
        const int row = rowAnchor_;
        ClearSelection(0);
        EditCell(row, std::min(1, GetColumnCount() - 1), true);
        return;
    }
    if (columnAnchor_ != -1) {
        const int column = columnAnchor_;
        ClearSelection(0);
        EditCell(current_, column + 1, true);
        return;
    }
    if (!IsEditing())
        return;
    if (editColumn_ >= GetColumnCount() - 1 && editRow_ >= GetRecordCount() - 1)
        return;
    if (EditCell(editRow_, editColumn_ + 1, true))
        SetCurrentRecord(editRow_);
}

void CGridModel::MoveLeft() {
    if (rowAnchor_ != -1) {
        const int row = rowAnchor_;
        ClearSelection(0);
        EditCell(row, 0, true);
        return;
    }
    if (columnAnchor_ != -1) {
        const int column = columnAnchor_;
        ClearSelection(0);
        EditCell(current_, column - 1, true);
        return;
    }
    if (!IsEditing())
        return;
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

void CGridModel::MoveCurrentRecord(bool down) {
    if (current_ < 0)
        return;
    if (down) {
        if (current_ >= GetRecordCount() - 1)
            return;
        if (current_ == topRow_ + visibleRows_ - 1)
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
            ClearSelection(1);
            ScrollToRow(0);
            if (EditCell(0, 0, true))
                SetCurrentRecord(0);
            break;
        case GridKey::end: {
            ClearSelection(1);
            const int last = GetRecordCount() - 1;
            ScrollToRow(last);
            if (EditCell(last, GetColumnCount() - 1, true))
                SetCurrentRecord(last);
            RecalcLayout();
            break;
        }
        case GridKey::insert:
            if (ctrl) {
                Host().CopyRequested();
                break;
            }
            if (!(style_ & GS_INSERT))
                break;
            if (insertCheck_ && !insertCheck_(*this))
                break;
            // The open edit is settled first, so that no text lands in a record that moved.
            if (!ValidateCurrentEdit(true))
                break;
            Host().NotifyParentChange();
            ClearSelection(1);
            InsertNewRecord(f3);
            break;
        case GridKey::del:
            if (style_ & GS_DELETE)
                DeleteSelectedRecords();
            break;
        default:
            break;
    }
}

bool CGridModel::InsertNewRecord(bool before) {
    EndEdit();
    CGridRecord record;
    for (const CColumn& column : columns_)
        record.AddEmptyField(column.GetType());
    const int at = current_ < 0 ? GetRecordCount() : before ? current_ : current_ + 1;
    records_.insert(records_.begin() + at, std::move(record));
    if (!IsRowWhollyVisible(at))
        topRow_ = at;
    current_ = at;
    EditCell(at, 0, true);
    RecalcLayout();
    Host().CurrentRecordChanged(current_);
    return true;
}

void CGridModel::DeleteSelectedRecords() {
    if (rowAnchor_ == -1)
        return;
    int first = 0, last = 0;
    GetSelectionRange(&first, &last, 1);
    const int anchor = rowAnchor_;
    ClearSelection(0);
    EndEdit();
    int index = first;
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
    current_ = std::min(anchor, GetRecordCount() - 1);
    if (current_ >= 0)
        EditCell(current_, 0, true);
    RecalcLayout();
    Host().CurrentRecordChanged(current_);
}

// ---- selections -----------------------------------------------------------------------------

int CGridModel::GetSelectionType() const {
    if (rowAnchor_ != -1)
        return 1;
    if (columnAnchor_ != -1)
        return 2;
    return 0;
}

bool CGridModel::GetSelectionRange(int* first, int* last, int type) const {
    const int a = type == 1 ? rowAnchor_ : columnAnchor_;
    const int e = type == 1 ? rowEnd_ : columnEnd_;
    if (a == -1)
        return false;
    *first = std::min(a, e);
    *last = std::max(a, e);
    return true;
}

void CGridModel::ClearSelection(int type) {
    if (type == 0 || type == 1)
        rowAnchor_ = rowEnd_ = -1;
    if (type == 0 || type == 2)
        columnAnchor_ = columnEnd_ = -1;
}

void CGridModel::BeginRowSelection(int row, bool extend) {
    ClearSelection(2);
    const int editedBefore = editRow_;
    EditCell(-1, -1, false);
    const int anchor = extend ? (rowAnchor_ != -1 ? rowAnchor_ : editedBefore) : row;
    rowAnchor_ = anchor == -1 ? row : anchor;
    rowEnd_ = row;
    SetCurrentRecord(rowAnchor_);
}

void CGridModel::ExtendRowSelectionTo(int y) {
    if (rowAnchor_ == -1)
        return;
    const int row = RowFromPoint(y);
    if (row < 0)
        return;
    if (y >= dataArea_.top && row >= topRow_ + visibleRows_ && visibleRows_ > 0) {
        topRow_ = row - visibleRows_ + 1;
        RecalcLayout();
    } else if (y < dataArea_.top && row == topRow_ && topRow_ > 0) {
        --topRow_;
        RecalcLayout();
    }
    rowEnd_ = RowFromPoint(y);
}

void CGridModel::BeginColumnSelection(int column) {
    ClearSelection(1);
    EditCell(-1, -1, false);
    columnAnchor_ = columnEnd_ = column;
}

void CGridModel::ExtendColumnSelectionTo(int x) {
    if (columnAnchor_ == -1)
        return;
    int column = ColumnFromPoint(x);
    if (column < 0)
        column = 0;
    if (x > dataArea_.right && firstScrolled_ < GetColumnCount() - 1) {
        const CRect cell = ColumnRect(column);
        if (cell.IsRectNull() || cell.right > dataArea_.right)
            ++firstScrolled_;
    } else if (x < SelectorWidth() && firstScrolled_ > FirstNonFixedColumn()) {
        --firstScrolled_;
    }
    RecalcLayout();
    columnEnd_ = column;
}

// ---- the mouse ------------------------------------------------------------------------------

CGridModel::HitResult CGridModel::HitTest(int x, int y) const {
    HitResult result;
    const int H = HeaderHeight(), S = SelectorWidth();
    if (y >= 0 && y < H && x >= S && x < std::min(TotalWidth(), dataArea_.right) + 3) {
        if (style_ & GS_SIZECOLUMNS) {
            int boundary = S;
            for (int c = 0; c < GetColumnCount(); ++c) {
                if (!IsColumnShown(c))
                    continue;
                boundary += columns_[static_cast<std::size_t>(c)].GetWidth();
                if (boundary - 3 <= x && x < boundary + 3) {
                    result.hit = GridHit::ColumnBoundary;
                    result.column = c;
                    if (x > boundary && c + 1 < GetColumnCount() &&
                        columns_[static_cast<std::size_t>(c + 1)].GetWidth() < 3)
                        result.column = c + 1;
                    return result;
                }
            }
        }
        if (style_ & GS_SELECTCOLUMNS)
            result.hit = GridHit::Header;
        return result;
    }
    const int shownRows = std::min(topRow_ + visibleRows_, GetRecordCount()) - topRow_;
    const int rowsBottom = std::min(H + std::max(shownRows + 1, 0) * rowHeight_, dataArea_.bottom);
    if (x >= 0 && x < S && y >= H && y < rowsBottom) {
        if (style_ & GS_SIZEROWS) {
            for (int r = topRow_; r < std::min(topRow_ + visibleRows_, GetRecordCount()); ++r) {
                const int boundary = H + (r - topRow_ + 1) * rowHeight_;
                if (boundary - 3 <= y && y < boundary + 3) {
                    result.hit = GridHit::RowBoundary;
                    return result;
                }
            }
        }
        if (style_ & GS_SELECTROWS)
            result.hit = GridHit::Selector;
        return result;
    }
    if (x >= S && x < S + WidthFrom(firstScrolled_) && y >= H && y < H + HeightFrom(topRow_) &&
        y < dataArea_.bottom)
        result.hit = GridHit::Cells;
    return result;
}

bool CGridModel::ClickCell(int x, int y) {
    const int row = RowFromPoint(y);
    int column = ColumnFromPoint(x);
    if (row < 0)
        return false;
    if (!IsRowWhollyVisible(row) && row >= topRow_ + visibleRows_) {
        ++topRow_;
        RecalcLayout();
    }
    if (!ValidateCurrentEdit(true))
        return false;
    ClearSelection(0);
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
    if (row < 0)
        return GridHit::None;
    switch (hit.hit) {
        case GridHit::Selector:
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
            ClickCell(x, y);
            return GridHit::Cells;
    }
}

void CGridModel::FinishRowHeightDrag(int startY, int endY) {
    const int R = rowHeight_;
    if (endY != startY && startY - R + 2 < endY) {
        rowHeight_ = endY + R - startY;
        RecalcLayout();
    }
}

void CGridModel::FinishColumnWidthDrag(int column, int startX, int endX) {
    CColumn* col = GetColumn(column);
    if (!col)
        return;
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
    const int last = std::min(topRow_ + visibleRows_, GetRecordCount() - 1);
    for (int r = topRow_; r <= last; ++r)
        if (auto text = records_[static_cast<std::size_t>(r)].GetFieldText(column))
            if (!text->empty())
                widest = std::max(widest, measure(*text, false));
    if (showHeader_ && !col->GetTitle().empty())
        widest = std::max(widest, measure(col->GetTitle(), true));
    col->SetWidth(static_cast<std::uint16_t>(6 + widest));
}

CGridModel::CopyRange CGridModel::GetCopyRange() const {
    CopyRange range{0, GetRecordCount() - 1, 0, GetColumnCount() - 1};
    int first = 0, last = 0;
    if (GetSelectionRange(&first, &last, 1)) {
        range.firstRow = first;
        range.lastRow = last;
    } else if (GetSelectionRange(&first, &last, 2)) {
        range.firstColumn = first;
        range.lastColumn = last;
    }
    return range;
}

}  // namespace uikit
