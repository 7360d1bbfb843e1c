#pragma once

// A drawing context that does its own mapping: it keeps the mapping and every selected object
// and mode, converts each call to device units with the Windows rounding, and hands device
// coordinates to its surface (the derived class). Text is placed by its alignment in device
// space and always drawn upright, whichever way the mapping turns the axes. Fonts and pen widths
// follow the mapping's scale.

#include <optional>
#include <string>
#include <vector>

#include "platform/draw/DeviceContext.h"
#include "platform/draw/Mapping.h"

namespace platform {

class MappedDc : public DeviceContext {
public:
    using DeviceContext::FillSolidRect;
    using DeviceContext::LineTo;
    using DeviceContext::MoveTo;
    using DeviceContext::Polygon;
    using DeviceContext::Rectangle;

    int SetMapMode(int mode) override;
    int GetMapMode() const override { return state_.mapping.mode(); }
    CSize SetWindowExt(int cx, int cy) override;
    CSize SetViewportExt(int cx, int cy) override;
    CPoint SetWindowOrg(int x, int y) override;
    CPoint SetViewportOrg(int x, int y) override;
    CSize GetWindowExt() const override { return state_.mapping.windowExt(); }
    CSize GetViewportExt() const override { return state_.mapping.viewportExt(); }
    CPoint GetWindowOrg() const override { return state_.mapping.windowOrg(); }
    CPoint GetViewportOrg() const override { return state_.mapping.viewportOrg(); }
    CPoint LPtoDP(CPoint p) const override { return state_.mapping.ToDevice(p); }
    CPoint DPtoLP(CPoint p) const override { return state_.mapping.ToLogical(p); }

    LogPen SelectPen(const LogPen& pen) override;
    LogBrush SelectBrush(const LogBrush& brush) override;
    LogFont SelectFont(const LogFont& font) override;
    LogFont GetCurrentFont() const override { return state_.font; }
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF GetTextColor() const override { return state_.textColor; }
    COLORREF SetBkColor(COLORREF color) override;
    COLORREF GetBkColor() const override { return state_.bkColor; }
    int SetBkMode(int mode) override;
    unsigned SetTextAlign(unsigned align) override;
    unsigned GetTextAlign() const override { return state_.textAlign; }
    int SetROP2(int rop) override;
    int GetROP2() const override { return state_.rop2; }

    int SaveDC() override;
    bool RestoreDC(int saved) override;
    void IntersectClipRect(const CRect& rect) override;
    void SelectNoClip() override;

    CPoint MoveTo(int x, int y) override;
    bool LineTo(int x, int y) override;
    bool Polyline(const CPoint* points, int count) override;
    bool Polygon(const CPoint* points, int count) override;
    bool Rectangle(int left, int top, int right, int bottom) override;
    bool Ellipse(int left, int top, int right, int bottom) override;
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) override;
    bool PatBlt(int x, int y, int cx, int cy, std::uint32_t rop) override;
    void InvertRect(const CRect& rect) override;

    bool TextOut(int x, int y, std::string_view text) override;
    bool ExtTextOut(int x, int y, unsigned options, const CRect* rect, std::string_view text,
                    const std::int32_t* spacing) override;
    int DrawText(std::string_view text, CRect& rect, unsigned format) override;
    CSize GetTextExtent(std::string_view text) const override;
    bool GetTextMetrics(TextMetric& metrics) const override;

    // What the surface is handed: everything in device units.
    struct TextRun {
        CPoint topLeft;    // of the first character cell
        std::string text;  // Windows-1252
        LogFont font;      // height and width in device units
        COLORREF color = 0;
        std::optional<COLORREF> background;  // filled behind the cells when set
        std::vector<std::int32_t> advances;  // per byte; empty for the font's own advances
        std::optional<CRect> clip;           // the text is cut to it when set
    };

protected:
    MappedDc() = default;

    // --- The surface: device units, upright text ---------------------------------------------
    // Pens of width 0 are one pixel wide. A hollow brush or null pen draws nothing.
    virtual void DevicePolyline(const std::vector<CPoint>& points, const LogPen& pen, int rop2) = 0;
    virtual void DevicePolygon(const std::vector<CPoint>& points, const LogPen& pen,
                               const LogBrush& brush, int rop2) = 0;
    virtual void DeviceRectangle(const CRect& rect, const LogPen& pen, const LogBrush& brush,
                                 int rop2) = 0;
    virtual void DeviceEllipse(const CRect& rect, const LogPen& pen, const LogBrush& brush,
                               int rop2) = 0;
    virtual void DeviceFillRect(const CRect& rect, COLORREF color) = 0;
    // PATCOPY fills with the brush, PATINVERT xors the brush colour in, DSTINVERT inverts.
    virtual void DevicePatBlt(const CRect& rect, const LogBrush& brush, std::uint32_t rop) = 0;
    virtual void DeviceText(const TextRun& text) = 0;
    // Measures in device units with a font of device size.
    virtual CSize DeviceTextExtent(const LogFont& font, std::string_view text) const = 0;
    virtual TextMetric DeviceTextMetrics(const LogFont& font) const = 0;
    // The clipping rectangle in device units; none for no clipping.
    virtual void DeviceClip(const std::optional<CRect>& clip) = 0;

    // The font with its height and width in device units.
    LogFont DeviceFont(const LogFont& font) const;
    const Mapping& mapping() const { return state_.mapping; }
    // The fixed map modes need the device's resolution.
    int DpiX() const { return GetDeviceCaps(LOGPIXELSX); }
    int DpiY() const { return GetDeviceCaps(LOGPIXELSY); }

private:
    struct State {
        Mapping mapping;
        LogPen pen;
        LogBrush brush;
        LogFont font;
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        unsigned textAlign = TA_LEFT | TA_TOP;
        int rop2 = R2_COPYPEN;
        std::optional<CRect> clip;  // device units
        CPoint position;            // logical units
    };

    LogPen DevicePen() const;
    // Draws one line of text with its cell's top left corner at a device point.
    void DrawDeviceLine(CPoint topLeft, std::string_view text, std::vector<std::int32_t> advances,
                        const std::optional<CRect>& clip, bool opaque);

    State state_;
    std::vector<State> saved_;
};

}  // namespace platform
