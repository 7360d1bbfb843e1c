#pragma once

// The drawing wrapper of the graph windows: it either hands every call on to the context it
// wraps unchanged (pass-through) or keeps an anisotropic mapping of its own, converting every
// coordinate and size before handing the call on while the wrapped context stays in MM_TEXT
// (emulation). Fonts and pens are never rescaled, so text keeps its device size and stays
// upright under a y-up mapping.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/draw/DeviceContext.h"

namespace platform {

// The four pairs of an anisotropic mapping, converted with MulDiv.
struct CAnisotropicTracker {
    CSize m_viewportExt;
    CSize m_windowExt;
    CPoint m_viewportOrg;
    CPoint m_windowOrg;

    CPoint ToDevice(CPoint p) const;
    CPoint ToLogical(CPoint p) const;
    // Signed sizes handed to the device (widths, heights, spacing).
    std::int32_t WidthToDevice(std::int32_t w) const;
    std::int32_t HeightToDevice(std::int32_t h) const;
    // Sizes handed back: never negative.
    std::int32_t WidthToLogical(std::int32_t w) const;
    std::int32_t HeightToLogical(std::int32_t h) const;
};

class CAnisotropicDC : public CAnisotropicTracker {
public:
    // Emulation over `dc`, whose current mapping the tracker starts from. `dc` must outlive the
    // wrapper.
    explicit CAnisotropicDC(DeviceContext* dc);
    // Pass-through when `passThrough` is set, else emulation.
    CAnisotropicDC(DeviceContext* dc, bool passThrough);
    // Leaves the wrapped context as it is.
    virtual ~CAnisotropicDC() = default;
    CAnisotropicDC(const CAnisotropicDC&) = delete;
    CAnisotropicDC& operator=(const CAnisotropicDC&) = delete;

    bool IsPassThrough() const { return passThrough_; }
    // The wrapped context, for the callers that select objects into it directly.
    DeviceContext* GetSafeHdc() const { return dc_; }

    // --- Operations that derived wrappers may change ---------------------------------------
    virtual CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(CSize size) { return SetViewportExt(size.cx, size.cy); }
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(CSize size) { return SetWindowExt(size.cx, size.cy); }
    CPoint SetViewportOrg(CPoint p) { return SetViewportOrg(p.x, p.y); }
    // In emulation the tracker's viewport origin; answers the previous one.
    virtual CPoint SetViewportOrg(int x, int y);
    virtual bool TextOut(int x, int y, std::string_view text);
    virtual int DrawText(std::string_view text, CRect& rect, unsigned format);
    virtual bool ExtTextOut(int x, int y, unsigned options, const CRect* rect,
                            std::string_view text, const std::int32_t* spacing);
    virtual LogFont SelectObject(const LogFont& font);
    virtual int SetMapMode(int mode);
    virtual COLORREF SetTextColor(COLORREF color);
    virtual int SaveDC();
    virtual bool RestoreDC(int saved);

    // --- Mapped drawing ------------------------------------------------------------------------
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(CPoint p) { return SetWindowOrg(p.x, p.y); }
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    bool LineTo(int x, int y);
    bool LineTo(CPoint p) { return LineTo(p.x, p.y); }
    bool Rectangle(int left, int top, int right, int bottom);
    bool Rectangle(const CRect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    // False without drawing for no points.
    bool Polygon(const CPoint* points, int count);
    bool PatBlt(int x, int y, int cx, int cy, std::uint32_t rop);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FillSolidRect(const CRect& r, COLORREF color);
    void InvertRect(const CRect& rect);
    CSize GetTextExtent(std::string_view text) const;
    // False, leaving `metrics` as it was, when the wrapped context has none to give.
    bool GetTextMetrics(TextMetric& metrics) const;

    // --- Forwarded unchanged ---------------------------------------------------------------
    LogPen SelectObject(const LogPen& pen) { return dc_->SelectPen(pen); }
    LogBrush SelectObject(const LogBrush& brush) { return dc_->SelectBrush(brush); }
    bool IsPrinting() const { return dc_->IsPrinting(); }
    int GetDeviceCaps(int index) const { return dc_->GetDeviceCaps(index); }
    int SetBkMode(int mode) { return dc_->SetBkMode(mode); }
    COLORREF GetTextColor() const { return dc_->GetTextColor(); }
    unsigned GetTextAlign() const { return dc_->GetTextAlign(); }
    unsigned SetTextAlign(unsigned align) { return dc_->SetTextAlign(align); }
    int GetROP2() const { return dc_->GetROP2(); }
    int SetROP2(int rop) { return dc_->SetROP2(rop); }

    // The tracker's extents (not the wrapped context's).
    CSize GetViewportExt() const { return m_viewportExt; }
    CSize GetWindowExt() const { return m_windowExt; }

private:
    void CopyMappingOf(const DeviceContext& dc);

    DeviceContext* dc_;  // not owned
    bool passThrough_;
};

// +1 when logical y grows downward on the device, -1 when it grows upward.
int GetYAxisDirection(const DeviceContext& dc);
// A size in logical units to tenths of a millimetre, in place (truncated toward zero).
void LPtoLoMetric(const DeviceContext& dc, CSize& size);

}  // namespace platform
