#pragma once

// The drawing context every window, printer page and picture of the program draws through,
// shaped like the Windows one: a mapping from logical to device units, selected pen, brush and
// font, colours and modes, saved states, and drawing and text calls in logical units. Text is
// Windows-1252 bytes. Backends: a context that maps itself and hands device coordinates to a
// surface (MappedDc: the recording fake, the QPainter backend) and the Windows metafile
// recorder, which keeps the calls as records.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/draw/DrawTypes.h"

namespace platform {

class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    // --- Mapping (each returns the previous value) -----------------------------------------
    virtual int SetMapMode(int mode) = 0;
    virtual int GetMapMode() const = 0;
    virtual CSize SetWindowExt(int cx, int cy) = 0;
    virtual CSize SetViewportExt(int cx, int cy) = 0;
    virtual CPoint SetWindowOrg(int x, int y) = 0;
    virtual CPoint SetViewportOrg(int x, int y) = 0;
    virtual CSize GetWindowExt() const = 0;
    virtual CSize GetViewportExt() const = 0;
    virtual CPoint GetWindowOrg() const = 0;
    virtual CPoint GetViewportOrg() const = 0;
    virtual CPoint LPtoDP(CPoint p) const = 0;
    virtual CPoint DPtoLP(CPoint p) const = 0;

    // --- Objects, colours and modes (each returns the previous value) ----------------------
    virtual LogPen SelectPen(const LogPen& pen) = 0;
    virtual LogBrush SelectBrush(const LogBrush& brush) = 0;
    virtual LogFont SelectFont(const LogFont& font) = 0;
    virtual LogFont GetCurrentFont() const = 0;
    virtual COLORREF SetTextColor(COLORREF color) = 0;
    virtual COLORREF GetTextColor() const = 0;
    virtual COLORREF SetBkColor(COLORREF color) = 0;
    virtual COLORREF GetBkColor() const = 0;
    virtual int SetBkMode(int mode) = 0;
    virtual unsigned SetTextAlign(unsigned align) = 0;
    virtual unsigned GetTextAlign() const = 0;
    virtual int SetROP2(int rop) = 0;
    virtual int GetROP2() const = 0;

    // --- Saved states and clipping ----------------------------------------------------------
    // The new state's number (1 for the first), 0 on failure.
    virtual int SaveDC() = 0;
    // A positive number restores that state (and drops the later ones), -1 the last one.
    virtual bool RestoreDC(int saved) = 0;
    // Narrows the clipping region to the rectangle (logical units).
    virtual void IntersectClipRect(const CRect& rect) = 0;
    // Removes every clipping.
    virtual void SelectNoClip() = 0;

    // --- Drawing ----------------------------------------------------------------------------
    // The previous current position.
    virtual CPoint MoveTo(int x, int y) = 0;
    virtual bool LineTo(int x, int y) = 0;
    virtual bool Polyline(const CPoint* points, int count) = 0;
    virtual bool Polygon(const CPoint* points, int count) = 0;
    virtual bool Rectangle(int left, int top, int right, int bottom) = 0;
    virtual bool Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) = 0;
    virtual bool PatBlt(int x, int y, int cx, int cy, std::uint32_t rop) = 0;
    virtual void InvertRect(const CRect& rect) = 0;

    // --- Text -------------------------------------------------------------------------------
    virtual bool TextOut(int x, int y, std::string_view text) = 0;
    // `spacing`, when given, holds one advance per byte of the text.
    virtual bool ExtTextOut(int x, int y, unsigned options, const CRect* rect,
                            std::string_view text, const std::int32_t* spacing) = 0;
    // The height of the text drawn (logical units); with DT_CALCRECT nothing is drawn and the
    // rectangle's right and bottom are set to fit the text.
    virtual int DrawText(std::string_view text, CRect& rect, unsigned format) = 0;
    // Logical units, never negative.
    virtual CSize GetTextExtent(std::string_view text) const = 0;
    virtual bool GetTextMetrics(TextMetric& metrics) const = 0;

    // --- Device ----------------------------------------------------------------------------
    virtual int GetDeviceCaps(int index) const = 0;
    virtual bool IsPrinting() const = 0;

    // --- Conveniences -----------------------------------------------------------------------
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    bool LineTo(CPoint p) { return LineTo(p.x, p.y); }
    bool Rectangle(const CRect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    bool Polygon(const std::vector<CPoint>& points) {
        return Polygon(points.data(), static_cast<int>(points.size()));
    }
    void FillSolidRect(const CRect& r, COLORREF color) {
        FillSolidRect(r.left, r.top, r.Width(), r.Height(), color);
    }
};

}  // namespace platform
