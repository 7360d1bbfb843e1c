#pragma once

// The context one ribbon or lane draws into: the drawing context, the rectangle being drawn
// (the ribbon's, then each lane's) and the direction in which lanes stack. Text offsets inside
// the rectangle count from its edge with the smaller y.

#include <cstdint>
#include <string_view>

#include "platform/draw/DeviceContext.h"

namespace SequenceViewer {

class CDrawParams {
public:
    // Lanes stack downward (top .. top + height) unless `downward` is false.
    CDrawParams(platform::DeviceContext& dc, const CRect& area, bool downward = true)
        : rect(area), direction(downward ? 1 : 0), dc_(&dc) {}

    platform::DeviceContext& dc() const { return *dc_; }

    // Draws text at (r.left + x, y + the edge of r with the smaller y) with the options, cut to
    // r when asked; `widths` holds one advance per byte when given.
    void TextInRect(int x, int y, const CRect& r, std::string_view text, unsigned options,
                    const std::int32_t* widths) const {
        dc_->ExtTextOut(r.left + x, y + (direction == 1 ? r.top : r.bottom), options, &r, text,
                        widths);
    }
    // v in the stacking direction.
    int Signed(int v) const { return direction == 1 ? v : -v; }
    // Whether y lies between from and to, in the stacking direction.
    bool IsInside(int y, int from, int to) const {
        return direction == 1 ? from <= y && y <= to : to <= y && y <= from;
    }
    bool IsInside(int y, const CRect& r) const { return IsInside(y, r.top, r.bottom); }

    CRect rect;
    int direction;

private:
    platform::DeviceContext* dc_;
};

// The integer midpoint of a and b.
inline int Midpoint(int a, int b) {
    return (a + b) / 2;
}

}  // namespace SequenceViewer
