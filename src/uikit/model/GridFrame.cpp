/*
 * Divides the client area among grid, header and bars, and keeps both scroll bars' settings in
 * range. Fit must run before the scroll updates, which rely on its bar flags and visible row
 * count.
 */
#include "uikit/model/GridFrame.h"

#include <algorithm>

#include "uikit/model/GridLook.h"

namespace uikit {

namespace {

void ClampPosition(GridScrollInfo& info) {
    // The highest position leaves one full page up to max: 0 to 10 with page 4 stops at 7. It is
    // never below min, as std::clamp requires.
    const int top = std::max(info.min, info.max - std::max(info.page - 1, 0));
    info.pos = std::clamp(info.pos, info.min, top);
}

}  // namespace

int GridFrame::RecordBarHeight(std::uint32_t style) const {
    if (style & GS_RECORDBAR)
        return kRecordBarHeight;
    if (style & GS_HSCROLL)
        return chrome_.hscrollHeight;
    return 0;
}

void GridFrame::Fit(int clientWidth, int clientHeight, const GridLook& look, int totalWidth,
                    int totalHeight) {
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    const std::uint32_t style = look.GetStyle();
    const int barHeight = RecordBarHeight(style);
    for (int pass = 0; pass < 2; ++pass) {
        gridArea_ = {0, 0, clientWidth, clientHeight};
        // These flags come from the previous pass, or on the first pass from the last Fit.
        if (vNeeded_)
            gridArea_.right -= chrome_.vscrollWidth;
        if (barNeeded_)
            gridArea_.bottom -= barHeight;
        dataArea_ = gridArea_;
        // A header taller than the area leaves an empty data area, not an inverted one.
        dataArea_.top = std::min(gridArea_.top + look.HeaderHeight(), gridArea_.bottom);
        vNeeded_ = totalHeight > gridArea_.Height();
        hNeeded_ = totalWidth > gridArea_.Width() && gridArea_.Width() > 0 &&
                   (style & (GS_HSCROLL | GS_RECORDBAR)) != 0;
        barNeeded_ = (style & GS_RECORDBAR) != 0 || hNeeded_;
    }
    const int rowHeight = look.GetRowHeight();
    visibleRows_ = rowHeight ? std::max(dataArea_.Height(), 0) / rowHeight : 0;
}

int GridFrame::UpdateVScroll(int count, int topRow) {
    if (!vNeeded_)
        return topRow;
    if (topRow + visibleRows_ > count)
        topRow = std::max(count - visibleRows_, 0);
    vInfo_.page = std::max(visibleRows_ / 2, 1);
    vInfo_.min = 0;
    // Chosen so that the highest position is the last top row: 100 records with 20 visible give
    // page 10 and max 89, and clamping stops at 80.
    vInfo_.max = count - visibleRows_ + vInfo_.page - 1;
    vInfo_.pos = topRow == count - visibleRows_ ? vInfo_.max : topRow;
    ClampPosition(vInfo_);
    return topRow;
}

void GridFrame::SetVScrollPos(int pos) {
    vInfo_.pos = pos;
    ClampPosition(vInfo_);
}

void GridFrame::UpdateHScroll(const GridScrollInfo& info) {
    if (!hNeeded_)
        return;
    hInfo_ = info;
    ClampPosition(hInfo_);
}

}  // namespace uikit
