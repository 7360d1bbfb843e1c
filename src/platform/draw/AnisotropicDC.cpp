/*
 * Draws in logical coordinates on a wrapped device context by doing the window-to-viewport
 * arithmetic itself. The tracker holds the two extents and two origins; drawing calls turn points
 * and sizes into device units with them, and measurements that come back are turned into logical
 * units. For this the wrapped context has to hand device points on unchanged, which the origin
 * setters and SetMapMode see to. In pass-through mode the tracker is bypassed and coordinates go
 * to the wrapped context as given. Two free functions at the end answer questions about any
 * context's mapping.
 */
#include "platform/draw/AnisotropicDC.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/draw/Mapping.h"
#include "platform/draw/MulDiv.h"

namespace platform {

namespace {}  // namespace

// --- Tracker -----------------------------------------------------------------------------------

CPoint CAnisotropicTracker::ToDevice(CPoint p) const {
    // The window origin is taken off before scaling and the viewport origin added after it. With
    // window origin 100, window extent 1000, viewport extent 500 and viewport origin 20, x = 300
    // gives 200 * 500 / 1000 + 20 = 120.
    return {MulDiv(p.x - m_windowOrg.x, m_viewportExt.cx, m_windowExt.cx) + m_viewportOrg.x,
            MulDiv(p.y - m_windowOrg.y, m_viewportExt.cy, m_windowExt.cy) + m_viewportOrg.y};
}

CPoint CAnisotropicTracker::ToLogical(CPoint p) const {
    // The same steps backwards with the extents exchanged: 120 gives 100 * 1000 / 500 + 100 = 300.
    // Whole-number results mean that a point does not always survive the trip there and back
    // exactly.
    return {MulDiv(p.x - m_viewportOrg.x, m_windowExt.cx, m_viewportExt.cx) + m_windowOrg.x,
            MulDiv(p.y - m_viewportOrg.y, m_windowExt.cy, m_viewportExt.cy) + m_windowOrg.y};
}

std::int32_t CAnisotropicTracker::WidthToDevice(std::int32_t w) const {
    // Sizes take no origin. The sign is kept, so extents of opposite sign turn a positive size
    // negative.
    return MulDiv(w, m_viewportExt.cx, m_windowExt.cx);
}
std::int32_t CAnisotropicTracker::HeightToDevice(std::int32_t h) const {
    return MulDiv(h, m_viewportExt.cy, m_windowExt.cy);
}
std::int32_t CAnisotropicTracker::WidthToLogical(std::int32_t w) const {
    // Sizes going back lose their sign, because they serve as text measurements, which must stay
    // positive under a flipped axis too.
    return std::abs(MulDiv(w, m_windowExt.cx, m_viewportExt.cx));
}
std::int32_t CAnisotropicTracker::HeightToLogical(std::int32_t h) const {
    return std::abs(MulDiv(h, m_windowExt.cy, m_viewportExt.cy));
}

// --- Construction ------------------------------------------------------------------------------

CAnisotropicDC::CAnisotropicDC(DeviceContext* dc) : CAnisotropicDC(dc, false) {}

CAnisotropicDC::CAnisotropicDC(DeviceContext* dc, bool passThrough)
    : dc_(dc), passThrough_(passThrough) {
    // The wrapped context's mapping is the starting point, taken as a copy: later changes made
    // directly on that context do not reach the tracker. In this mode dc must not be null, as it
    // is read at once.
    if (!passThrough_) {
        CopyMappingOf(*dc_);
    }
}

void CAnisotropicDC::CopyMappingOf(const DeviceContext& dc) {
    m_viewportExt = dc.GetViewportExt();
    m_windowExt = dc.GetWindowExt();
    m_viewportOrg = dc.GetViewportOrg();
    m_windowOrg = dc.GetWindowOrg();
}

// --- Mapping -----------------------------------------------------------------------------------

CSize CAnisotropicDC::SetViewportExt(int cx, int cy) {
    if (passThrough_) {
        return dc_->SetViewportExt(cx, cy);
    }
    // The extent stays in the tracker and is not sent on; the wrapped context must not scale a
    // second time.
    return std::exchange(m_viewportExt, CSize{cx, cy});
}

CSize CAnisotropicDC::SetWindowExt(int cx, int cy) {
    if (passThrough_) {
        return dc_->SetWindowExt(cx, cy);
    }
    return std::exchange(m_windowExt, CSize{cx, cy});
}

CPoint CAnisotropicDC::SetViewportOrg(int x, int y) {
    if (passThrough_) {
        return dc_->SetViewportOrg(x, y);
    }
    // The tracker takes the origin; the wrapped context keeps passing device points on
    // unchanged (its window and viewport origins equal, as SetWindowOrg leaves them).
    const CPoint previous = std::exchange(m_viewportOrg, CPoint{x, y});
    // With both origins at 20, the wrapped context computes 120 - 20 + 20 = 120. Setting just one
    // of them would shift everything drawn.
    dc_->SetViewportOrg(x, y);
    dc_->SetWindowOrg(x, y);
    return previous;
}

CPoint CAnisotropicDC::SetWindowOrg(int x, int y) {
    if (passThrough_) {
        return dc_->SetWindowOrg(x, y);
    }
    m_windowOrg = {x, y};
    // The new origin must be stored first: its own offset is then zero, so this point is the
    // tracked viewport origin, and the wrapped window origin comes to equal it.
    const CPoint device = ToDevice({x, y});
    return ToLogical(dc_->SetWindowOrg(device.x, device.y));
}

int CAnisotropicDC::SetMapMode(int mode) {
    // Outside pass-through the requested mode is not used: the wrapped context gets MM_TEXT, one
    // unit to a pixel, and the scaling stays with the tracker's extents.
    return dc_->SetMapMode(passThrough_ ? mode : MM_TEXT);
}

// --- Forwarded in both modes -------------------------------------------------------------------

LogFont CAnisotropicDC::SelectObject(const LogFont& font) {
    // The font goes on as given in both modes; its sizes are not scaled by the tracker.
    return dc_->SelectFont(font);
}
COLORREF CAnisotropicDC::SetTextColor(COLORREF color) {
    return dc_->SetTextColor(color);
}
int CAnisotropicDC::SaveDC() {
    return dc_->SaveDC();
}
bool CAnisotropicDC::RestoreDC(int saved) {
    return dc_->RestoreDC(saved);
}

// --- Drawing -----------------------------------------------------------------------------------

CPoint CAnisotropicDC::MoveTo(int x, int y) {
    if (passThrough_) {
        return dc_->MoveTo(x, y);
    }
    // The previous position comes back in device units and is converted for the caller.
    return ToLogical(dc_->MoveTo(ToDevice({x, y})));
}

bool CAnisotropicDC::LineTo(int x, int y) {
    if (passThrough_) {
        return dc_->LineTo(x, y);
    }
    return dc_->LineTo(ToDevice({x, y}));
}

bool CAnisotropicDC::Rectangle(int left, int top, int right, int bottom) {
    if (passThrough_) {
        return dc_->Rectangle(left, top, right, bottom);
    }
    // Both corners are mapped as points, so shapes that share a logical edge share the same device
    // coordinate.
    const CPoint a = ToDevice({left, top});
    const CPoint b = ToDevice({right, bottom});
    return dc_->Rectangle(a.x, a.y, b.x, b.y);
}

bool CAnisotropicDC::Polygon(const CPoint* points, int count) {
    if (passThrough_) {
        return dc_->Polygon(points, count);
    }
    // The count is checked before it is cast below, where a negative one would become a huge size
    // to reserve.
    if (points == nullptr || count <= 0) {
        return false;
    }
    std::vector<CPoint> device;
    device.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        device.push_back(ToDevice(points[i]));
    }
    return dc_->Polygon(device.data(), count);
}

bool CAnisotropicDC::PatBlt(int x, int y, int cx, int cy, std::uint32_t rop) {
    if (passThrough_) {
        return dc_->PatBlt(x, y, cx, cy, rop);
    }
    const CPoint p = ToDevice({x, y});
    // Width and height keep their sign, so under a flipped axis the block still extends from the
    // mapped corner towards the mapped opposite side.
    return dc_->PatBlt(p.x, p.y, WidthToDevice(cx), HeightToDevice(cy), rop);
}

void CAnisotropicDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    if (passThrough_) {
        dc_->FillSolidRect(x, y, cx, cy, color);
        return;
    }
    const CPoint p = ToDevice({x, y});
    dc_->FillSolidRect(p.x, p.y, WidthToDevice(cx), HeightToDevice(cy), color);
}

void CAnisotropicDC::FillSolidRect(const CRect& r, COLORREF color) {
    // The overload called here tests for pass-through, so no test is needed before it.
    FillSolidRect(r.left, r.top, r.right - r.left, r.bottom - r.top, color);
}

void CAnisotropicDC::InvertRect(const CRect& rect) {
    if (passThrough_) {
        dc_->InvertRect(rect);
        return;
    }
    const CPoint a = ToDevice({rect.left, rect.top});
    const CPoint b = ToDevice({rect.right, rect.bottom});
    dc_->InvertRect({a.x, a.y, b.x, b.y});
}

// --- Text --------------------------------------------------------------------------------------

bool CAnisotropicDC::TextOut(int x, int y, std::string_view text) {
    if (passThrough_) {
        return dc_->TextOut(x, y, text);
    }
    const CPoint p = ToDevice({x, y});
    return dc_->TextOut(p.x, p.y, text);
}

int CAnisotropicDC::DrawText(std::string_view text, CRect& rect, unsigned format) {
    if (passThrough_) {
        return dc_->DrawText(text, rect, format);
    }
    // The mapped corners are put in order: a y-up mapping turns the rectangle over on the
    // device. The caller's rectangle is not written back.
    const CPoint a = ToDevice({rect.left, rect.top});
    const CPoint b = ToDevice({rect.right, rect.bottom});
    // If 100 logical units up come to -50 on the device, top 0 and bottom 100 map to 0 and -50 and
    // are exchanged to -50 and 0.
    CRect device{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return HeightToLogical(dc_->DrawText(text, device, format));
}

bool CAnisotropicDC::ExtTextOut(int x, int y, unsigned options, const CRect* rect,
                                std::string_view text, const std::int32_t* spacing) {
    if (passThrough_) {
        return dc_->ExtTextOut(x, y, options, rect, text, spacing);
    }
    const CPoint p = ToDevice({x, y});
    CRect device;
    if (rect != nullptr) {
        const CPoint a = ToDevice({rect->left, rect->top});
        const CPoint b = ToDevice({rect->right, rect->bottom});
        device = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    std::vector<std::int32_t> advances;
    if (spacing != nullptr) {
        advances.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            // The spacing array must hold an entry for each byte of text. Advances are distances,
            // so they are scaled without an origin.
            advances.push_back(WidthToDevice(spacing[i]));
        }
    }
    // A missing rectangle or spacing array stays null, so the wrapped context can tell it from one
    // that was given.
    return dc_->ExtTextOut(p.x, p.y, options, rect != nullptr ? &device : nullptr, text,
                           spacing != nullptr ? advances.data() : nullptr);
}

CSize CAnisotropicDC::GetTextExtent(std::string_view text) const {
    const CSize device = dc_->GetTextExtent(text);
    if (passThrough_) {
        return device;
    }
    return {WidthToLogical(device.cx), HeightToLogical(device.cy)};
}

bool CAnisotropicDC::GetTextMetrics(TextMetric& metrics) const {
    // Filled locally first, so the caller's metrics stay untouched when the call fails.
    TextMetric device;
    if (!dc_->GetTextMetrics(device)) {
        return false;
    }
    if (passThrough_) {
        metrics = device;
        return true;
    }
    // The whole structure is copied, then its lengths are overwritten in logical units; fields not
    // listed below keep the device's values.
    metrics = device;
    metrics.tmHeight = HeightToLogical(device.tmHeight);
    metrics.tmAscent = HeightToLogical(device.tmAscent);
    metrics.tmDescent = HeightToLogical(device.tmDescent);
    metrics.tmInternalLeading = HeightToLogical(device.tmInternalLeading);
    metrics.tmExternalLeading = HeightToLogical(device.tmExternalLeading);
    metrics.tmDigitizedAspectY = HeightToLogical(device.tmDigitizedAspectY);
    metrics.tmAveCharWidth = WidthToLogical(device.tmAveCharWidth);
    metrics.tmMaxCharWidth = WidthToLogical(device.tmMaxCharWidth);
    metrics.tmOverhang = WidthToLogical(device.tmOverhang);
    metrics.tmDigitizedAspectX = WidthToLogical(device.tmDigitizedAspectX);
    return true;
}

// --- Free functions ----------------------------------------------------------------------------

int GetYAxisDirection(const DeviceContext& dc) {
    // The result is 1 where y grows down the device and -1 where it grows up, as in the fixed
    // metric, English and twips modes.
    switch (dc.GetMapMode()) {
        case MM_TEXT:
            return 1;
        case MM_LOMETRIC:
        case MM_HIMETRIC:
        case MM_LOENGLISH:
        case MM_HIENGLISH:
        case MM_TWIPS:
            return -1;
        case MM_ISOTROPIC:
        case MM_ANISOTROPIC: {
            // The product has the sign of the scale without a division by a possibly zero extent,
            // and zero counts as downward. It needs 64 bits: 100000 * 100000 does not fit in 32.
            // Window 1000 with viewport -500 gives -1.
            const std::int64_t product =
                static_cast<std::int64_t>(dc.GetWindowExt().cy) * dc.GetViewportExt().cy;
            return product >= 0 ? 1 : -1;
        }
        default:
            return 1;
    }
}

void LPtoLoMetric(const DeviceContext& dc, CSize& size) {
    // Hundredths of a millimetre first: the fixed map modes convert against their own inch,
    // the others through device pixels at the device's dots per inch.
    const std::int32_t perInch = FixedModeUnitsPerInch(dc.GetMapMode());
    CSize himetric;
    if (perInch != 0) {
        // An inch is 2540 hundredths of a millimetre: at 1440 units per inch, 1440 becomes 2540
        // and ends as 254 tenths.
        himetric = {MulDiv(size.cx, 2540, perInch), MulDiv(size.cy, 2540, perInch)};
    } else {
        const CSize we = dc.GetWindowExt();
        const CSize ve = dc.GetViewportExt();
        // The magnitude alone is converted, since a flipped axis would otherwise reverse the sign
        // of the size. With equal extents at 96 dots per inch, 96 units give 96 pixels, then 2540.
        const std::int32_t dx = std::abs(MulDiv(size.cx, ve.cx, we.cx));
        const std::int32_t dy = std::abs(MulDiv(size.cy, ve.cy, we.cy));
        const std::int32_t hx = MulDiv(dx, 2540, dc.GetDeviceCaps(LOGPIXELSX));
        const std::int32_t hy = MulDiv(dy, 2540, dc.GetDeviceCaps(LOGPIXELSY));
        // The signs follow the logical size.
        himetric = {size.cx < 0 ? -hx : hx, size.cy < 0 ? -hy : hy};
    }
    // Division drops the remainder towards zero, so 2549 gives 254 and -2549 gives -254.
    size.cx = himetric.cx / 10;
    size.cy = himetric.cy / 10;
}

}  // namespace platform
