// The record grid's geometry, layout and scrolling: where each row and column lies, which
// bars the client size needs, and the moves of the two scroll bars and the wheel.

#include <algorithm>

#include "uikit/model/GridModel.h"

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
}  // namespace uikit
