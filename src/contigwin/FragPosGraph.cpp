/*
 * Draws a read's arrow in layers: the filled body, the filled triangular head if there is one,
 * then the dark and the light edge lines over them. Each line starts where the pen was left unless
 * it is moved first, so the order of the line steps matters. The colours come from one of two
 * sets, chosen by whether the arrow is selected.
 */
#include "contigwin/FragPosGraph.h"

#include <QColor>
#include <algorithm>
#include <vector>

namespace contigwin {

namespace {

constexpr COLORREF kNormalFill = RGB(206, 207, 206);
constexpr COLORREF kNormalLight = RGB(156, 154, 156);
constexpr COLORREF kNormalDark = RGB(99, 101, 99);
constexpr int kMaxHsvValue = 255;

// The colour with its HSV value scaled (the hue and saturation kept).
COLORREF ScaleValue(COLORREF color, double factor) {
    QColor c(GetRValue(color), GetGValue(color), GetBValue(color));
    int h = 0;
    int s = 0;
    int v = 0;
    c.getHsv(&h, &s, &v);
    // Capped at the largest value QColor takes: doubling 200 stops at 255, halving it gives 100.
    c.setHsv(h, s, std::min(kMaxHsvValue, static_cast<int>(v * factor)));
    return RGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue()));
}

platform::LogPen Pen(COLORREF color, bool dotted) {
    return {dotted ? platform::PS_DOT : platform::PS_SOLID, 0, color};
}

}  // namespace

CFragColors::CFragColors(COLORREF highlight)
    : normal_{kNormalFill, kNormalLight, kNormalDark},
      selected_{highlight, ScaleValue(highlight, 2.0), ScaleValue(highlight, 0.5)} {}

void DrawFragmentArrow(platform::DeviceContext& dc, const CRect& rect, const ArrowStyle& style,
                       const CFragColors& colors) {
    const ArrowColors& c = colors.Get(style.selected);
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right;
    const int b = rect.bottom;
    const int h2 = (b - t) / 2;
    // A read cut at the end it points to gets no head; its body then fills the whole rectangle.
    const bool headLeft = style.reversed && !style.clippedLeft;
    const bool headRight = !style.reversed && !style.clippedRight;
    CRect body = rect;
    CPoint a;  // the head's top, tip and bottom
    CPoint m;
    CPoint z;
    if (headLeft) {
        body.left = l + h2;
        a = {l + h2, t - 1};
        m = {l, t + h2};
        z = {l + h2, b};
    } else if (headRight) {
        // The head is half as long as the arrow is high: in a rectangle 100 wide and 20 high at
        // the origin, the body ends at 90 and the tip is at (100, 10).
        body.right = r - h2;
        a = {r - h2, t - 1};
        m = {r, t + h2};
        z = {r - h2, b};
    }
    const bool head = headLeft || headRight;
    dc.FillSolidRect(body, c.fill);
    if (head) {
        // No outline here, as the head's edges are drawn below in their own colours.
        const platform::LogPen oldPen = dc.SelectPen({platform::PS_NULL, 0, c.fill});
        const platform::LogBrush oldBrush = dc.SelectBrush({platform::BS_SOLID, c.fill, 0});
        dc.Polygon(std::vector<CPoint>{a, m, z});
        dc.SelectBrush(oldBrush);
        dc.SelectPen(oldPen);
    }
    const platform::LogPen oldPen = dc.SelectPen(Pen(c.dark, false));
    // The dark lines: bottom and right.
    if (headLeft) {
        dc.MoveTo(m.x + 1, m.y);
        dc.LineTo(z.x + 1, z.y - 1);
    } else {
        dc.MoveTo(l, b - 1);
    }
    if (headRight) {
        // Goes on from the bottom left corner, along the bottom and around the head; a second line
        // just inside thickens its lower edge.
        dc.LineTo(z.x, z.y - 1);
        dc.LineTo(m);
        dc.LineTo(a.x, a.y + 1);
        dc.MoveTo(m.x - 1, m.y);
        dc.LineTo(z.x, z.y - 2);
    } else {
        // Ends the bottom line begun above, then draws the right edge, dotted where the read is
        // cut.
        dc.LineTo(r - 1, b - 1);
        dc.SelectPen(Pen(c.dark, style.clippedRight));
        dc.LineTo(r - 1, t);
    }
    // The light lines: left, right inner and top.
    const COLORREF dots = style.selected ? CFragColors::kDotColor : c.light;
    if (headLeft) {
        dc.SelectPen(Pen(c.light, false));
        dc.MoveTo(a.x, a.y + 1);
        dc.LineTo(m);
        dc.LineTo(z.x, z.y - 1);
    } else {
        dc.SelectPen(style.clippedLeft ? Pen(dots, true) : Pen(c.light, false));
        dc.MoveTo(l + 1, t);
        dc.LineTo(l + 1, b - 2);
    }
    if (headRight) {
        dc.SelectPen(Pen(c.light, false));
        dc.MoveTo(m.x - 1, m.y);
        dc.LineTo(a.x - 1, a.y + 1);
    } else {
        dc.SelectPen(style.clippedRight ? Pen(dots, true) : Pen(c.light, false));
        dc.MoveTo(r - 2, b - 2);
        dc.LineTo(r - 2, t);
    }
    // The top line needs no move: both branches above left the pen at the top right, at height t,
    // and selecting a pen does not change that position.
    dc.SelectPen(Pen(c.light, false));
    if (headLeft) {
        dc.LineTo(a.x, a.y + 1);
    } else {
        dc.LineTo(l + 1, t);
    }
    dc.SelectPen(oldPen);
}

}  // namespace contigwin
