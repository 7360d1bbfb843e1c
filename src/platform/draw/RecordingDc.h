#pragma once

// A drawing context for tests: it maps like every other one and records what reaches the
// device, in device units, with fixed-pitch text measures (FixedPitchFont.h) unless it is given
// a measurer (a test that checks where texts end in a real font passes one of Qt's fonts). Its
// device capabilities are those of a 96-dot screen of 1024 by 768 pixels unless the test sets
// others.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/MappedDc.h"
#include "platform/draw/TextMeasurer.h"

namespace platform {

class RecordingDc final : public MappedDc {
public:
    struct Op {
        enum class Kind { polyline, polygon, rectangle, ellipse, fill, patblt, text, clip };
        Kind kind;
        std::vector<CPoint> points;  // polyline and polygon
        CRect rect;                  // rectangle, ellipse, fill, patblt, clip; text: its cell
        LogPen pen;
        LogBrush brush;
        COLORREF color = 0;     // fill, text
        std::uint32_t rop = 0;  // patblt; the pen's ROP2 for lines and shapes
        TextRun text;           // text
        bool clipOff = false;   // clip: no clipping
    };

    RecordingDc();
    // Measures the texts, and the cells it records for them, with `measurer`.
    explicit RecordingDc(std::shared_ptr<const TextMeasurer> measurer);

    // A device capability to answer (LOGPIXELSX, HORZRES, ...).
    void SetDeviceCaps(int index, int value) { caps_[index] = value; }
    void SetPrinting(bool printing) { printing_ = printing; }

    int GetDeviceCaps(int index) const override;
    bool IsPrinting() const override { return printing_; }

    const std::vector<Op>& ops() const { return ops_; }
    void Clear() { ops_.clear(); }
    // One line per operation, such as "line 0,0 10,-20" or "text 5,5 \"Page 1\" h=-16".
    std::vector<std::string> Log() const;
    // The texts drawn, in order.
    std::vector<std::string> Texts() const;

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
    std::shared_ptr<const TextMeasurer> measurer_;
    std::map<int, int> caps_;
    bool printing_ = false;
    std::vector<Op> ops_;
};

}  // namespace platform
