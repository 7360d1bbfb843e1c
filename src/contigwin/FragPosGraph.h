#pragma once

// The arrow that stands for one placed read in the contig graph: its colours (plain, and for
// the chosen read the system highlight with a lighter top-left and a darker bottom-right edge)
// and its drawing, the head at the end the read points to unless the read is cut there, a cut
// end drawn dotted. The graph draws it on the screen, in pictures and on printed pages.

#include "platform/Geometry.h"
#include "platform/draw/DeviceContext.h"

namespace contigwin {

struct ArrowColors {
    COLORREF fill = 0;
    COLORREF light = 0;  // top and left lines
    COLORREF dark = 0;   // bottom and right lines
};

// The colours of plain and chosen arrows; the chosen ones come from the highlight colour.
class CFragColors {
public:
    explicit CFragColors(COLORREF highlight);
    const ArrowColors& Get(bool selected) const { return selected ? selected_ : normal_; }
    // The dotted edge of a chosen arrow.
    static constexpr COLORREF kDotColor = RGB(255, 255, 255);

private:
    ArrowColors normal_;
    ArrowColors selected_;
};

// How one arrow is drawn.
struct ArrowStyle {
    bool reversed = false;
    bool selected = false;
    bool clippedLeft = false;
    bool clippedRight = false;
};

// Draws the arrow into the rectangle (device-like units, y down).
void DrawFragmentArrow(platform::DeviceContext& dc, const CRect& rect, const ArrowStyle& style,
                       const CFragColors& colors);

}  // namespace contigwin
