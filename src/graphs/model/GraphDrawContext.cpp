/*
 * Converts positions and values to drawing coordinates and draws the position ruler from them.
 * DrawPositionRuler fills a context from the manager and selects its font, then DrawRulerInto
 * measures text in that font and chooses between a letter per position and numbered ticks. Both
 * directions of the y axis are handled, according to bYUp.
 */
#include "graphs/model/GraphDrawContext.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "graphs/model/DataManager.h"
#include "graphs/model/Datagram.h"
#include "graphs/model/GraphMath.h"
#include "graphs/model/GraphTypes.h"
#include "platform/draw/MulDiv.h"

namespace graphs {

using platform::MulDiv;

namespace {

constexpr double kFlatRange = 1e-06;
constexpr int kTickLength = 2;

}  // namespace

int CGraphDrawContext::PosToX(int n) const {
    const int factor = pGraph != nullptr ? pGraph->GetHorzFactor() : 1;
    return pManager->PosToPixel(n) * factor;
}

// A context whose scale differs from the manager's converts in proportion, nScale being the pixels
// that all positions take: 50 pixels at scale 100 with 200 positions give 100.
int CGraphDrawContext::ScalePos(int pixels) const {
    if (pManager->GetScale() == nScale) {
        return pManager->PixelToPos(pixels);
    }
    return MulDiv(pixels, pManager->GetPointCount(), nScale);
}

// Without a graph the range is 0 to 0, which the mapper treats as flat. The height is made
// absolute because its sign depends on the y direction.
ValueMapper CGraphDrawContext::Mapper() const {
    ValueMapper m;
    m.max = pGraph != nullptr ? pGraph->GetMax() : 0.0;
    m.min = pGraph != nullptr ? pGraph->GetMin() : 0.0;
    m.height = std::abs(rect.Height());
    m.bottom = rect.bottom;
    m.yUp = bYUp;
    return m;
}

// A value of 15 in a range of 10 to 20 over 100 pixels lies 50 from the bottom. A flat range puts
// every value on the bottom and avoids dividing by zero; values outside the range are not clamped.
int ValueMapper::operator()(double v) const {
    int c = 0;
    if (std::fabs(max - min) > kFlatRange) {
        c = static_cast<int>(height * (v - min) / (max - min));
    }
    return yUp ? bottom + c : bottom - c;
}

// With y down, heights above the graph's bottom become client coordinates: for a bottom of 300, a
// top of 80 and a bottom of 20 become 220 and 280.
CRect CGraphDrawContext::AreaRectToDrawRect(const CRect& area) const {
    if (bYUp) {
        return area;
    }
    const int graphBottom = pGraph != nullptr ? pGraph->GetRect().bottom : rect.bottom;
    return {area.left, graphBottom - area.top, area.right, graphBottom - area.bottom};
}

void DrawRulerInto(const CGraphDrawContext& context) {
    platform::CAnisotropicDC& dc = *context.pDC;
    const CRect& r = context.rect;
    const int first = context.nFirstPos;
    const int count = context.pManager->GetPointCount();
    const CSize m = dc.GetTextExtent("M");
    const int w = m.cx + 1;
    const int lineY = r.top - context.DirY(m.cy / 4);
    const int width = r.Width();

    // Letters are used when every position has a cell of w pixels, with half a cell of slack: at w
    // 9 and width 100, ScalePos may give at most 10.
    if (width + w / 2 >= w * (context.ScalePos(width) + 1)) {
        int x = r.left;
        for (int i = 0; x < r.right && first + i < count; ++i) {
            const char letter = static_cast<char>(std::toupper(
                static_cast<unsigned char>(context.pManager->GetPositionChar(first + i))));
            // Centres the letter between the edges of its position. The loop tests the previous x,
            // so the last letter may pass the right edge, where clipping cuts it.
            x = r.left + (context.PosToX(i) + context.PosToX(i + 1)) / 2 - m.cx / 2;
            dc.ExtTextOut(x, lineY, platform::ETO_CLIPPED, &r, std::string_view(&letter, 1),
                          nullptr);
        }
        return;
    }

    platform::TextMetric metrics;
    dc.GetTextMetrics(metrics);
    const int step = RulerStep([&](int s) { return context.PosToX(s); }, metrics.tmMaxCharWidth);
    // Starts at or before the first visible position. Labels show p + 1, so p drops by one to give
    // round numbers: first 25 and step 10 give p 19, label 20.
    int p = (first / step) * step;
    bool firstLabel = true;
    if (p != 0) {
        --p;
        firstLabel = false;
    }
    const int firstX = context.PosToX(first);
    const platform::LogPen tickPen{platform::PS_DASH, 0, kBlack};
    while (p < count) {
        const std::string label = std::to_string(p + 1);
        const int labelWidth = dc.GetTextExtent(label).cx;
        // Position 0 has its label start at the tick; the others are centred on theirs.
        const int lw = p == 0 ? 0 : labelWidth;
        const int labelX = r.left + context.PosToX(p) - firstX - lw / 2;
        const int tickX = labelX + lw / 2;
        if (r.left <= tickX && tickX <= r.right) {
            // The label of a tick near an end of the ruler moves inside rather than lose digits.
            if (const std::optional<int> left =
                    WholeLabelLeft(labelX, labelWidth, r.left, r.right)) {
                dc.ExtTextOut(*left, lineY, platform::ETO_CLIPPED, &r, label, nullptr);
            }
            const platform::LogPen old = dc.SelectObject(tickPen);
            dc.MoveTo(tickX, r.top);
            dc.LineTo(tickX, r.top - context.DirY(kTickLength));
            dc.SelectObject(old);
        }
        // After label 1, a step of 10 takes p from 0 to 9, so the labels run 1, 10, 20 and not 1,
        // 11, 21.
        if (step >= 10 && firstLabel) {
            --p;
        }
        p += step;
        firstLabel = false;
        if (labelX > r.right) {
            break;
        }
    }
}

void DrawPositionRuler(CDataManager& manager, const CRect& rect, platform::CAnisotropicDC& dc,
                       bool yUp) {
    CGraphDrawContext context;
    context.pDC = &dc;
    context.pManager = &manager;
    context.rect = rect;
    context.nFirstPos = manager.GetFirstVisible();
    context.nScale = manager.GetScale();
    context.bYUp = yUp;
    context.bDrawAll = true;
    const platform::LogFont old = dc.SelectObject(manager.GetFont());
    DrawRulerInto(context);
    dc.SelectObject(old);
}

// Each channel grows by a third, capped at 255: 90 becomes 120, 240 becomes 255, and black stays
// black.
COLORREF LightenColor(COLORREF color) {
    const auto lighten = [](int c) {
        return static_cast<std::uint8_t>(std::min(MulDiv(c, 4, 3), 255));
    };
    return PaletteRgb(lighten(GetRValue(color)), lighten(GetGValue(color)),
                      lighten(GetBValue(color)));
}

}  // namespace graphs
