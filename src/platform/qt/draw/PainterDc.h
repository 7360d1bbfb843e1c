#pragma once

// The drawing context over a QPainter: windows, images, printers, PDF files and SVG pictures.
// It maps like every drawing context and hands the painter device pixels, with no transform on
// the painter, so text is always drawn upright. Fonts are matched by face, pixel height,
// weight, italic and underline; raster operations (XOR pens, inverted areas) work on raster
// devices (windows and images) and draw plainly elsewhere.

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <optional>

#include "platform/draw/MappedDc.h"

namespace platform {

class PainterDc final : public MappedDc {
public:
    // Draws with the painter, which must be active on its device and outlive the context.
    // `printing` is what IsPrinting answers.
    explicit PainterDc(QPainter& painter, bool printing = false);

    int GetDeviceCaps(int index) const override;
    bool IsPrinting() const override { return printing_; }

    // The Qt font of a font description in device units.
    QFont QtFont(const LogFont& deviceFont) const;

protected:
    void DevicePolyline(const std::vector<CPoint>& points, const LogPen& pen, int rop2) override;
    void DevicePolygon(const std::vector<CPoint>& points, const LogPen& pen, const LogBrush& brush,
                       int rop2) override;
    void DeviceRectangle(const CRect& rect, const LogPen& pen, const LogBrush& brush,
                         int rop2) override;
    void DeviceEllipse(const CRect& rect, const LogPen& pen, const LogBrush& brush,
                       int rop2) override;
    void DeviceFillRect(const CRect& rect, COLORREF color) override;
    void DevicePatBlt(const CRect& rect, const LogBrush& brush, std::uint32_t rop) override;
    void DeviceText(const TextRun& text) override;
    CSize DeviceTextExtent(const LogFont& font, std::string_view text) const override;
    TextMetric DeviceTextMetrics(const LogFont& font) const override;
    void DeviceClip(const std::optional<CRect>& clip) override;

private:
    // A font description's Qt font and its metrics on the device.
    struct DeviceFont {
        LogFont description;
        QFont font;
        QFontMetrics metrics;
    };
    // The last font asked for is kept: a picture measures and draws many texts in one font, and
    // matching a Qt font to a device costs more than the text.
    const DeviceFont& FontOnDevice(const LogFont& deviceFont) const;
    // Sets the painter's pen, brush and composition for a shape.
    void Prepare(const LogPen& pen, const LogBrush& brush, int rop2);
    bool IsRaster() const;
    // Draws a thin solid line along an axis as a filled rectangle; false for any other line.
    bool FillStraightLine(CPoint from, CPoint to, COLORREF color);

    QPainter& painter_;
    bool printing_;
    mutable std::optional<DeviceFont> lastFont_;
};

// A Qt colour of a COLORREF (the palette flag is ignored).
QColor ToQColor(COLORREF color);

}  // namespace platform
