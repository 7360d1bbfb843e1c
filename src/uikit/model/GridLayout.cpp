// The record grid's geometry, layout and scrolling: where each row and column lies, which
// bars the client size needs, and the moves of the two scroll bars and the wheel.

#include <algorithm>

#include "uikit/model/GridModel.h"

namespace uikit {

namespace {

// The smaller of two values compared as unsigned numbers, as the scroll code compares them.
int MinUnsigned(int a, int b) {
    // A negative number turns into a very large one here, so -2 and 5 give 5, where std::min would
    // give -2.
    return static_cast<unsigned>(a) < static_cast<unsigned>(b) ? a : b;
}

}  // namespace

// ---- geometry -------------------------------------------------------------------------------

int CGridModel::WidthFrom(int column) const {
    // Fixed columns count whatever the argument. WidthFrom(GetColumnCount()) is therefore the
    // width of the fixed columns alone, which EditCell uses.
    int width = 0;
    for (int c = 0; c < GetColumnCount(); ++c) {
        const CColumn& col = columns_[static_cast<std::size_t>(c)];
        if (c >= column || col.IsFixed())
            width += col.GetWidth();
    }
    return width;
}

int CGridModel::HeightFrom(int row) const {
    return (GetRecordCount() - row) * look_.GetRowHeight();
}

bool CGridModel::IsColumnShown(int column) const {
    const CColumn* col = GetColumn(column);
    // This tells only that the column is not scrolled off to the left. It may still lie beyond the
    // right edge.
    return col && (col->IsFixed() || column >= firstScrolled_);
}

int CGridModel::ColumnLeft(int column) const {
    if (!IsColumnShown(column))
        return -1;
    int x = look_.SelectorWidth();
    // Columns that are scrolled off take no room. With a selector of 19, a fixed column of 50 and
    // column 1 hidden, column 2 starts at 69.
    for (int c = 0; c < column; ++c)
        if (IsColumnShown(c))
            x += columns_[static_cast<std::size_t>(c)].GetWidth();
    return x;
}

CRect CGridModel::CellRect(int row, int column) const {
    // The row just after the wholly visible ones is let through, since part of it may show at the
    // bottom.
    if (row < 0 || row >= GetRecordCount() || row < topRow_ ||
        row > topRow_ + frame_.VisibleRows() || !IsColumnShown(column))
        return {};
    const int left = ColumnLeft(column);
    const int top = look_.HeaderHeight() + (row - topRow_) * look_.GetRowHeight();
    // Right and bottom are the last pixels inside the cell, unlike those of RowRect and
    // ColumnRect. With header and rows of 18 and topRow_ 5, row 7 runs from 54 to 71.
    return {left, top, left + GetColumn(column)->GetWidth() - 1, top + look_.GetRowHeight() - 1};
}

CRect CGridModel::RowRect(int row) const {
    if (row < 0 || row >= GetRecordCount())
        return {};
    const int top = look_.HeaderHeight() + (row - topRow_) * look_.GetRowHeight();
    return {
        0, top,
        std::min(look_.SelectorWidth() + WidthFrom(firstScrolled_) - 1, frame_.DataArea().right),
        top + look_.GetRowHeight()};
}

CRect CGridModel::ColumnRect(int column) const {
    if (!IsColumnShown(column))
        return {};
    const int left = ColumnLeft(column);
    return {left, 0, left + GetColumn(column)->GetWidth(),
            std::min(look_.HeaderHeight() + HeightFrom(topRow_), frame_.DataArea().bottom)};
}

int CGridModel::RowFromPoint(int y) const {
    const int count = GetRecordCount();
    // These are the only cases that give -1, and the second also guards the division below. Any
    // other y is clamped to a record.
    if (count == 0 || look_.GetRowHeight() == 0)
        return -1;
    if (y < frame_.DataArea().top)
        return topRow_;
    // Below the data area the answer is the first row after the whole ones, or the last record.
    // ExtendRowSelectionTo relies on this to know when to scroll.
    if (y >= frame_.DataArea().bottom)
        return std::max(std::min(topRow_ + frame_.VisibleRows(), count - 1), 0);
    // With a header and rows of 18 and topRow_ 5, y = 60 gives 5 + 42 / 18 = 7.
    return std::min(topRow_ + (y - look_.HeaderHeight()) / look_.GetRowHeight(), count - 1);
}

int CGridModel::ColumnFromPoint(int x) const {
    const int count = GetColumnCount();
    if (count == 0)
        return -1;
    if (x >= look_.SelectorWidth() + WidthFrom(firstScrolled_))
        return count - 1;
    for (int c = 0; c < count; ++c) {
        if (!IsColumnShown(c))
            continue;
        const int left = ColumnLeft(c);
        // A column of width 0 has no pixel of its own, so it is never found here.
        if (x >= left && x < left + columns_[static_cast<std::size_t>(c)].GetWidth())
            return c;
    }
    return -1;
}

int CGridModel::LastFullyVisibleColumn() const {
    const int count = GetColumnCount();
    if (count == 0)
        return -1;
    int x = look_.SelectorWidth();
    for (int c = 0; c < FirstNonFixedColumn(); ++c)
        x += columns_[static_cast<std::size_t>(c)].GetWidth();
    int found = count - 1;
    bool passed = false;
    // Fixed columns are already in x, so the walk starts at the first scrolled one and stops at
    // the first that passes the right edge. The column before that is the answer.
    for (int c = std::max(firstScrolled_, FirstNonFixedColumn()); c < count; ++c) {
        x += columns_[static_cast<std::size_t>(c)].GetWidth();
        if (x - 1 > frame_.DataArea().right) {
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
    return row >= topRow_ && row < topRow_ + frame_.VisibleRows();
}

// ---- layout and scrolling -------------------------------------------------------------------

void CGridModel::RecalcLayout(int clientWidth, int clientHeight) {
    // The frame is fitted first, because the loops below measure against the data area it leaves.
    frame_.Fit(clientWidth, clientHeight, look_, TotalWidth(), TotalHeight());
    const CRect& dataArea = frame_.DataArea();
    // Pulls the rows down while one more would fit above them. With 20 records of 18 and a data
    // height of 200, a topRow_ of 15 falls to 9, since 11 rows take 198 and 12 would take 216.
    while (topRow_ > 0 &&
           (GetRecordCount() - topRow_ + 1) * look_.GetRowHeight() < dataArea.Height())
        --topRow_;
    // After columns have been removed the index may lie past the end. It must be brought back
    // before the loop reads the column in front of it.
    if (firstScrolled_ > GetColumnCount())
        firstScrolled_ = 0;
    while (firstScrolled_ > FirstNonFixedColumn() &&
           WidthFrom(firstScrolled_) +
                   columns_[static_cast<std::size_t>(firstScrolled_ - 1)].GetWidth() +
                   look_.SelectorWidth() <
               dataArea.Width())
        --firstScrolled_;
    // The bars come last, since they report the top row and first column settled above.
    UpdateVScrollInfo();
    UpdateHScrollInfo();
}

void CGridModel::UpdateVScrollInfo() {
    // The frame's answer becomes the new top row, so the bar and the view agree.
    topRow_ = frame_.UpdateVScroll(GetRecordCount(), topRow_);
}

void CGridModel::UpdateHScrollInfo() {
    // The bar counts columns, not pixels, and leaves the fixed ones out of its range. The page is
    // at least 1 even when the first scrolled column is itself too wide: with firstScrolled_ 3 and
    // a last whole column of 2 the sum gives 0.
    frame_.UpdateHScroll({FirstNonFixedColumn(), GetColumnCount() - 1,
                          std::max(LastFullyVisibleColumn() - firstScrolled_ + 1, 1),
                          firstScrolled_});
}

void CGridModel::ScrollToRow(int row) {
    if (GetRecordCount() == 0 || row < 0 || row >= GetRecordCount())
        return;
    // The row goes to the top, but near the end of the list RecalcLayout may move the top back up
    // to fill the view.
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

// Tells which keys an open editor passes on to the grid; none means that it keeps the key. Left
// and right leave the text only at its ends, Home and End only with Ctrl. Delete stays with the
// text, so it does not remove records from there.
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
    const GridScrollInfo info = frame_.VScrollInfo();
    int next = info.pos;
    switch (code) {
        case GridScroll::LineUp:
            next = std::max(info.pos - 1, 0);
            break;
        case GridScroll::LineDown:
            // The last position is max - page + 1. With a max of 99 and a page of 10 that is 90,
            // where a further step down changes nothing.
            next = MinUnsigned(info.max - info.page + 1, info.pos + 1);
            break;
        case GridScroll::PageUp:
            // The comparison with topRow_ makes sure that paging up cannot move the view down.
            // PageDown has the mirror of this test.
            next = std::min(std::max(info.min, info.pos - info.page), topRow_);
            break;
        case GridScroll::PageDown:
            next = std::max(MinUnsigned(info.max - info.page + 1, info.pos + info.page), topRow_);
            break;
        case GridScroll::ThumbPosition:
        case GridScroll::ThumbTrack:
            // Tracking can repeat the same position, and then there is nothing to update.
            if (thumb == topRow_)
                return;
            next = thumb;
            break;
        default:
            return;
    }
    topRow_ = std::max(next, 0);
    frame_.SetVScrollPos(topRow_);
    FinishScroll();
}

void CGridModel::HScroll(GridScroll code, int thumb) {
    const GridScrollInfo info = frame_.HScrollInfo();
    int next = firstScrolled_;
    switch (code) {
        // Both bars share the same codes, so here LineUp is one column to the left and LineDown
        // one to the right.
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
    if (!frame_.VScrollNeeded() || delta == 0)
        return;
    // One call scrolls one row whatever the size of delta, since only its sign is used.
    VScroll(delta < 0 ? GridScroll::LineDown : GridScroll::LineUp);
}
}  // namespace uikit
