#pragma once

// The record grid's frame over its window's client area: the grid area left by the vertical
// scroll bar and the record bar, the data area under the header, which bars show, how many rows
// fit and the two scroll bars' settings. The grid model fits it to the client size and its
// content and keeps the bars in step with its scrolling.

#include <cstdint>

#include "platform/Geometry.h"

namespace uikit {

class GridLook;

// A scroll bar's settings as the grid sets them; the position is held within min..max-page+1.
struct GridScrollInfo {
    int min = 0;
    int max = 0;
    int page = 1;
    int pos = 0;
};

// The window chrome the layout needs.
struct GridChrome {
    int vscrollWidth = 16;   // width of the vertical scroll bar
    int hscrollHeight = 16;  // height of a horizontal scroll bar
};

class GridFrame {
public:
    static constexpr int kRecordBarHeight = 17;

    void SetChrome(const GridChrome& chrome) { chrome_ = chrome; }

    // Fits the areas and bars to a client area for content of the given total width and height
    // (the selector and header included). Which bars show depends on the areas they leave, so
    // the fit runs twice.
    void Fit(int clientWidth, int clientHeight, const GridLook& look, int totalWidth,
             int totalHeight);
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }

    // Left/top to right/bottom as the grid paints them.
    const CRect& GridArea() const { return gridArea_; }
    const CRect& DataArea() const { return dataArea_; }
    bool VScrollNeeded() const { return vNeeded_; }
    bool HScrollNeeded() const { return hNeeded_; }
    // The strip under the table: the record bar, or else the horizontal scroll bar a style asks
    // for; 0 for neither.
    int RecordBarHeight(std::uint32_t style) const;
    int VisibleRows() const { return visibleRows_; }

    const GridScrollInfo& VScrollInfo() const { return vInfo_; }
    const GridScrollInfo& HScrollInfo() const { return hInfo_; }
    // Sets the vertical bar over `count` records shown from `topRow` when the bar shows, and
    // returns the top row, moved up so that no rows are missing below the last record.
    int UpdateVScroll(int count, int topRow);
    // The vertical bar's position after a scroll, held within the bar's range.
    void SetVScrollPos(int pos);
    // Sets the horizontal bar when it shows; the position is held within the range.
    void UpdateHScroll(const GridScrollInfo& info);

private:
    GridChrome chrome_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    CRect gridArea_;
    CRect dataArea_;
    bool vNeeded_ = false;
    bool hNeeded_ = false;
    bool barNeeded_ = false;
    int visibleRows_ = 0;
    GridScrollInfo vInfo_;
    GridScrollInfo hInfo_;
};

}  // namespace uikit
