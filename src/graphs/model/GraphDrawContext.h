#pragma once

// The record one drawing pass of a graph hands to each of its areas: where to draw, the graph
// and its manager, the rectangle, the horizontal view and scale, and whether y grows upward
// (the screen) or downward (a printer). Its conversions serve both directions. Also the
// position ruler that the scale areas and the manager's band draw.

#include <string_view>

#include "platform/draw/AnisotropicDC.h"

namespace graphs {

class CDatagram;
class CDataManager;

// Values to y against a fixed range, as CGraphDrawContext::ValueToY maps them; a drawing
// that maps many values takes the range once.
struct ValueMapper {
    double min = 0.0;
    double max = 0.0;
    int height = 0;
    int bottom = 0;
    bool yUp = true;

    int operator()(double v) const;
};

struct CGraphDrawContext {
    platform::CAnisotropicDC* pDC = nullptr;
    CDatagram* pGraph = nullptr;
    CDataManager* pManager = nullptr;
    CRect rect;
    int nFirstPos = 0;
    int nScale = 0;
    int nHeight = 0;
    bool bYUp = true;
    bool bDrawAll = true;

    // The pixel distance of n positions at this graph's horizontal factor.
    int PosToX(int n) const;
    // The positions in a pixel distance at this drawing's scale.
    int ScalePos(int pixels) const;
    // The y of a value against the graph chain's range.
    int ValueToY(double v) const { return Mapper()(v); }
    ValueMapper Mapper() const;
    int DirY(int d) const { return bYUp ? d : -d; }
    CRect AreaRectToDrawRect(const CRect& area) const;
    CSize GetTextExtent(std::string_view text) const { return pDC->GetTextExtent(text); }
};

// Draws the manager's position ruler into rect with the manager's font.
void DrawPositionRuler(CDataManager& manager, const CRect& rect, platform::CAnisotropicDC& dc,
                       bool yUp);
// Draws the ruler of a context (labels every step, or a letter per position when they fit).
void DrawRulerInto(const CGraphDrawContext& context);

// A colour a third lighter, palette-relative.
COLORREF LightenColor(COLORREF color);

}  // namespace graphs
