/*
 * Turns the device-level calls of a drawing context into a list of operations that a test can read
 * back. Each drawing or clipping override appends one entry to ops_, leaving the fields its kind
 * does not use empty or zero, so the list keeps the order of the calls. Text sizes and metrics
 * come from the measurer, capabilities from a small table. Log and Texts only read the list, so
 * they can be called repeatedly between drawing calls.
 */
#include "platform/draw/RecordingDc.h"

#include <sstream>
#include <utility>

namespace platform {

namespace {

// No space after the comma, so that spaces in a log line separate whole points: {10, -20} gives
// "10,-20".
std::string Pt(CPoint p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}
std::string Rc(const CRect& r) {
    return Pt({r.left, r.top}) + " " + Pt({r.right, r.bottom});
}

}  // namespace

RecordingDc::RecordingDc() : RecordingDc(std::make_shared<FixedPitchMeasurer>()) {}

// The measurer must not be null: drawing a text, its extent and its metrics all call through it
// without a check.
RecordingDc::RecordingDc(std::shared_ptr<const TextMeasurer> measurer)
    : measurer_(std::move(measurer)) {
    // The same figures as the defaults of ReferenceDevice, so both contexts describe the same
    // screen until SetDeviceCaps changes an entry.
    caps_ = {{HORZSIZE, 271}, {VERTSIZE, 203},  {HORZRES, 1024},
             {VERTRES, 768},  {LOGPIXELSX, 96}, {LOGPIXELSY, 96}};
}

int RecordingDc::GetDeviceCaps(int index) const {
    const auto it = caps_.find(index);
    // An index that was never set answers 0, and asking for it adds no entry.
    return it == caps_.end() ? 0 : it->second;
}

void RecordingDc::DevicePolyline(const std::vector<CPoint>& points, const LogPen& pen, int rop2) {
    // The values are positional and follow the order of Op's fields, so a field inserted into Op
    // shifts them in every override here.
    Op op{Op::Kind::polyline, points, {}, pen, {}, 0, static_cast<std::uint32_t>(rop2), {}, false};
    ops_.push_back(std::move(op));
}

void RecordingDc::DevicePolygon(const std::vector<CPoint>& points, const LogPen& pen,
                                const LogBrush& brush, int rop2) {
    Op op{
        Op::Kind::polygon, points, {}, pen, brush, 0, static_cast<std::uint32_t>(rop2), {}, false};
    ops_.push_back(std::move(op));
}

void RecordingDc::DeviceRectangle(const CRect& rect, const LogPen& pen, const LogBrush& brush,
                                  int rop2) {
    ops_.push_back({Op::Kind::rectangle,
                    {},
                    rect,
                    pen,
                    brush,
                    0,
                    static_cast<std::uint32_t>(rop2),
                    {},
                    false});
}

void RecordingDc::DeviceEllipse(const CRect& rect, const LogPen& pen, const LogBrush& brush,
                                int rop2) {
    ops_.push_back(
        {Op::Kind::ellipse, {}, rect, pen, brush, 0, static_cast<std::uint32_t>(rop2), {}, false});
}

void RecordingDc::DeviceFillRect(const CRect& rect, COLORREF color) {
    ops_.push_back({Op::Kind::fill, {}, rect, {}, {}, color, 0, {}, false});
}

void RecordingDc::DevicePatBlt(const CRect& rect, const LogBrush& brush, std::uint32_t rop) {
    ops_.push_back({Op::Kind::patblt, {}, rect, {}, brush, 0, rop, {}, false});
}

void RecordingDc::DeviceText(const TextRun& text) {
    const CSize extent = measurer_->Extent(text.font, text.text);
    // The recorded cell runs from the top left by the measured extent: a text at 5,5 measuring 48
    // by 16 gets the rectangle 5,5 to 53,21.
    Op op{Op::Kind::text,
          {},
          {text.topLeft.x, text.topLeft.y, text.topLeft.x + extent.cx, text.topLeft.y + extent.cy},
          {},
          {},
          text.color,
          0,
          text,
          false};
    ops_.push_back(std::move(op));
}

CSize RecordingDc::DeviceTextExtent(const LogFont& font, std::string_view text) const {
    return measurer_->Extent(font, text);
}

TextMetric RecordingDc::DeviceTextMetrics(const LogFont& font) const {
    return measurer_->Metrics(font);
}

void RecordingDc::DeviceClip(const std::optional<CRect>& clip) {
    // No clipping is recorded as an empty rectangle with clipOff set; the flag tells it apart from
    // a clip to a rectangle that is really empty.
    ops_.push_back({Op::Kind::clip, {}, clip.value_or(CRect{}), {}, {}, 0, 0, {}, !clip});
}

// Pens, brushes, colours and raster operations are left out of the lines; a test that checks those
// has to read ops().
std::vector<std::string> RecordingDc::Log() const {
    std::vector<std::string> lines;
    for (const Op& op : ops_) {
        std::ostringstream line;
        switch (op.kind) {
            case Op::Kind::polyline:
            case Op::Kind::polygon:
                line << (op.kind == Op::Kind::polyline ? "line" : "polygon");
                for (const CPoint p : op.points) {
                    line << " " << Pt(p);
                }
                break;
            case Op::Kind::rectangle:
                line << "rectangle " << Rc(op.rect);
                break;
            case Op::Kind::ellipse:
                line << "ellipse " << Rc(op.rect);
                break;
            case Op::Kind::fill:
                line << "fill " << Rc(op.rect);
                break;
            case Op::Kind::patblt:
                line << "patblt " << Rc(op.rect);
                break;
            case Op::Kind::text:
                line << "text " << Pt(op.text.topLeft) << " \"" << op.text.text
                     << "\" h=" << op.text.font.height;
                break;
            case Op::Kind::clip:
                line << (op.clipOff ? std::string("clip off") : "clip " + Rc(op.rect));
                break;
        }
        lines.push_back(line.str());
    }
    return lines;
}

std::vector<std::string> RecordingDc::Texts() const {
    std::vector<std::string> texts;
    for (const Op& op : ops_) {
        if (op.kind == Op::Kind::text) {
            texts.push_back(op.text.text);
        }
    }
    return texts;
}

}  // namespace platform
