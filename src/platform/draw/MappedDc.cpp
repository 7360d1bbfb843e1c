/*
 * Carries out drawing calls given in logical units by converting them through state_.mapping and
 * passing device coordinates to the Device* calls. Pen, brush, font, colours, modes, current
 * position, clip and mapping all live in state_, so saving or restoring a context is one copy of
 * that value. Pen and font are kept in logical units and scaled at each use, so a mapping change
 * also affects objects selected before it. The text calls lay out their lines in device units and
 * meet in DrawDeviceLine.
 */
#include "platform/draw/MappedDc.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/draw/MulDiv.h"
#include "platform/draw/TextLines.h"

namespace platform {

// --- Mapping ----------------------------------------------------------------------------------

int MappedDc::SetMapMode(int mode) {
    // Read before SetMode changes it. A mode the mapping refuses is answered with 0, which is none
    // of the map modes.
    const int previous = state_.mapping.mode();
    return state_.mapping.SetMode(mode, DpiX(), DpiY()) ? previous : 0;
}

// This and the next three setters copy the old pair before overwriting it, so that a caller can
// hand the result back later to undo the change.
CSize MappedDc::SetWindowExt(int cx, int cy) {
    const CSize previous = state_.mapping.windowExt();
    state_.mapping.SetWindowExt({cx, cy});
    return previous;
}

CSize MappedDc::SetViewportExt(int cx, int cy) {
    const CSize previous = state_.mapping.viewportExt();
    state_.mapping.SetViewportExt({cx, cy});
    return previous;
}

CPoint MappedDc::SetWindowOrg(int x, int y) {
    const CPoint previous = state_.mapping.windowOrg();
    state_.mapping.SetWindowOrg({x, y});
    return previous;
}

CPoint MappedDc::SetViewportOrg(int x, int y) {
    const CPoint previous = state_.mapping.viewportOrg();
    state_.mapping.SetViewportOrg({x, y});
    return previous;
}

// --- Objects and modes ------------------------------------------------------------------------

LogPen MappedDc::SelectPen(const LogPen& pen) {
    // std::exchange stores the new value and returns the old one in one step; the setters below
    // work alike. Nothing is sent to the device here, as drawing reads state_ each time.
    return std::exchange(state_.pen, pen);
}
LogBrush MappedDc::SelectBrush(const LogBrush& brush) {
    return std::exchange(state_.brush, brush);
}
LogFont MappedDc::SelectFont(const LogFont& font) {
    return std::exchange(state_.font, font);
}
COLORREF MappedDc::SetTextColor(COLORREF color) {
    return std::exchange(state_.textColor, color);
}
COLORREF MappedDc::SetBkColor(COLORREF color) {
    return std::exchange(state_.bkColor, color);
}
int MappedDc::SetBkMode(int mode) {
    return std::exchange(state_.bkMode, mode);
}
unsigned MappedDc::SetTextAlign(unsigned align) {
    return std::exchange(state_.textAlign, align);
}
int MappedDc::SetROP2(int rop) {
    return std::exchange(state_.rop2, rop);
}

// Scales a font by the size of the extents alone, ignoring their signs, so a y-up mapping does not
// turn the height around. The sign of the height has a meaning of its own (character or cell
// height) and is put back afterwards: with a viewport extent of 200 over a window extent of -100,
// height -12 becomes -24.
LogFont MappedDc::DeviceFont(const LogFont& font) const {
    LogFont device = font;
    const CSize ve = state_.mapping.viewportExt();
    const CSize we = state_.mapping.windowExt();
    const std::int32_t height =
        std::abs(MulDiv(std::abs(font.height), std::abs(ve.cy), std::abs(we.cy)));
    device.height = font.height < 0 ? -height : height;
    device.width = std::abs(MulDiv(font.width, std::abs(ve.cx), std::abs(we.cx)));
    return device;
}

LogPen MappedDc::DevicePen() const {
    LogPen pen = state_.pen;
    // The width follows the x scale alone, so a line has one thickness in every direction even
    // when the axes are scaled differently. The selected pen itself stays in logical units, since
    // `pen` is a copy.
    pen.width = state_.mapping.WidthToDevice(pen.width);
    return pen;
}

// --- Saved states and clipping ----------------------------------------------------------------

int MappedDc::SaveDC() {
    saved_.push_back(state_);
    // The depth of the stack serves as the state's number, so the first is 1 and 0 never occurs.
    return static_cast<int>(saved_.size());
}

bool MappedDc::RestoreDC(int saved) {
    const int count = static_cast<int>(saved_.size());
    // Negative numbers count back from the newest state: with three saved, -1 means level 3 and -2
    // level 2. Zero and anything outside the stack fail below without touching the current state.
    const int level = saved < 0 ? count + 1 + saved : saved;
    if (level < 1 || level > count) {
        return false;
    }
    state_ = saved_[static_cast<std::size_t>(level - 1)];
    // The restored state leaves the stack together with the later ones: restoring level 2 of 3
    // keeps only level 1. The copy above has to come first, as this destroys its source.
    saved_.resize(static_cast<std::size_t>(level - 1));
    // The device is told its clip separately, so replacing state_ alone would leave the old clip
    // in force there.
    DeviceClip(state_.clip);
    return true;
}

void MappedDc::IntersectClipRect(const CRect& rect) {
    // The clip is stored in device coordinates, so it stays where it is when the mapping changes
    // later.
    CRect device = state_.mapping.RectToDevice(rect);
    if (state_.clip) {
        device.left = std::max(device.left, state_.clip->left);
        device.top = std::max(device.top, state_.clip->top);
        // The outer max keeps the right edge from falling left of the left one. An old clip from 0
        // to 10 and a new one from 20 to 30 give left 20 and right max(20, 10) = 20: an empty
        // rectangle, which is not the same as no clip at all.
        device.right = std::max(device.left, std::min(device.right, state_.clip->right));
        device.bottom = std::max(device.top, std::min(device.bottom, state_.clip->bottom));
    }
    state_.clip = device;
    DeviceClip(state_.clip);
}

void MappedDc::SelectNoClip() {
    state_.clip.reset();
    DeviceClip(state_.clip);
}

// --- Drawing ----------------------------------------------------------------------------------

CPoint MappedDc::MoveTo(int x, int y) {
    // The position is kept in logical units and converted when a line is drawn, so a mapping
    // change between MoveTo and LineTo moves the starting point too.
    return std::exchange(state_.position, CPoint{x, y});
}

bool MappedDc::LineTo(int x, int y) {
    const CPoint to{x, y};
    DevicePolyline({state_.mapping.ToDevice(state_.position), state_.mapping.ToDevice(to)},
                   DevicePen(), state_.rop2);
    state_.position = to;
    return true;
}

bool MappedDc::Polyline(const CPoint* points, int count) {
    // Fewer than two points make no line; the call fails before anything reaches the device.
    // Polygon has the same limit.
    if (points == nullptr || count < 2) {
        return false;
    }
    std::vector<CPoint> device;
    device.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        device.push_back(state_.mapping.ToDevice(points[i]));
    }
    DevicePolyline(device, DevicePen(), state_.rop2);
    return true;
}

bool MappedDc::Polygon(const CPoint* points, int count) {
    if (points == nullptr || count < 2) {
        return false;
    }
    std::vector<CPoint> device;
    device.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        device.push_back(state_.mapping.ToDevice(points[i]));
    }
    DevicePolygon(device, DevicePen(), state_.brush, state_.rop2);
    return true;
}

bool MappedDc::Rectangle(int left, int top, int right, int bottom) {
    DeviceRectangle(state_.mapping.RectToDevice({left, top, right, bottom}), DevicePen(),
                    state_.brush, state_.rop2);
    return true;
}

bool MappedDc::Ellipse(int left, int top, int right, int bottom) {
    DeviceEllipse(state_.mapping.RectToDevice({left, top, right, bottom}), DevicePen(),
                  state_.brush, state_.rop2);
    return true;
}

void MappedDc::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    // The far corner is added up in logical units before the conversion, so rectangles that share
    // a logical edge pass the same value for it and rounding opens no gap between them.
    DeviceFillRect(state_.mapping.RectToDevice({x, y, x + cx, y + cy}), color);
}

bool MappedDc::PatBlt(int x, int y, int cx, int cy, std::uint32_t rop) {
    DevicePatBlt(state_.mapping.RectToDevice({x, y, x + cx, y + cy}), state_.brush, rop);
    return true;
}

void MappedDc::InvertRect(const CRect& rect) {
    // DSTINVERT only flips what is on the device, so the brush passed along has no influence, and
    // a second call with the same rectangle brings the old picture back.
    DevicePatBlt(state_.mapping.RectToDevice(rect), state_.brush, DSTINVERT);
}

// --- Text -------------------------------------------------------------------------------------

CSize MappedDc::GetTextExtent(std::string_view text) const {
    // Measured with the scaled font and converted back, so the answer reflects the font that is
    // really drawn, including the rounding of its size.
    const CSize device = DeviceTextExtent(DeviceFont(state_.font), text);
    return {state_.mapping.WidthToLogical(device.cx), state_.mapping.HeightToLogical(device.cy)};
}

bool MappedDc::GetTextMetrics(TextMetric& metrics) const {
    const TextMetric device = DeviceTextMetrics(DeviceFont(state_.font));
    const Mapping& m = state_.mapping;
    // Copies everything first, so weight, style flags, pitch and character set, which are not
    // lengths, pass through unscaled. The lengths are then replaced, vertical ones by the y scale
    // and horizontal ones by the x scale.
    metrics = device;
    metrics.tmHeight = m.HeightToLogical(device.tmHeight);
    metrics.tmAscent = m.HeightToLogical(device.tmAscent);
    metrics.tmDescent = m.HeightToLogical(device.tmDescent);
    metrics.tmInternalLeading = m.HeightToLogical(device.tmInternalLeading);
    metrics.tmExternalLeading = m.HeightToLogical(device.tmExternalLeading);
    metrics.tmDigitizedAspectY = m.HeightToLogical(device.tmDigitizedAspectY);
    metrics.tmAveCharWidth = m.WidthToLogical(device.tmAveCharWidth);
    metrics.tmMaxCharWidth = m.WidthToLogical(device.tmMaxCharWidth);
    metrics.tmOverhang = m.WidthToLogical(device.tmOverhang);
    metrics.tmDigitizedAspectX = m.WidthToLogical(device.tmDigitizedAspectX);
    return true;
}

void MappedDc::DrawDeviceLine(CPoint topLeft, std::string_view text,
                              std::vector<std::int32_t> advances, const std::optional<CRect>& clip,
                              bool opaque) {
    TextRun run;
    run.topLeft = topLeft;
    run.text = std::string(text);
    run.font = DeviceFont(state_.font);
    run.color = state_.textColor;
    // The run has a background only in opaque mode; otherwise the field stays unset and the text
    // is drawn over what is there.
    if (opaque) {
        run.background = state_.bkColor;
    }
    run.advances = std::move(advances);
    run.clip = clip;
    DeviceText(run);
}

bool MappedDc::TextOut(int x, int y, std::string_view text) {
    // Without spacing the device's own text width counts, and without a rectangle there is neither
    // a fill nor a clip.
    return ExtTextOut(x, y, 0, nullptr, text, nullptr);
}

bool MappedDc::ExtTextOut(int x, int y, unsigned options, const CRect* rect, std::string_view text,
                          const std::int32_t* spacing) {
    const LogFont font = DeviceFont(state_.font);
    const bool updateCp = (state_.textAlign & TA_UPDATECP) != 0;
    // With TA_UPDATECP the current position replaces `x` and `y`, which are then ignored.
    const CPoint reference = state_.mapping.ToDevice(updateCp ? state_.position : CPoint{x, y});

    std::vector<std::int32_t> advances;
    std::int32_t width = 0;
    if (spacing != nullptr) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            advances.push_back(state_.mapping.WidthToDevice(spacing[i]));
            // The width is the sum of the converted advances, not the converted sum, so that the
            // alignment below matches the advances handed to the device despite rounding.
            width += advances.back();
        }
    } else {
        width = DeviceTextExtent(font, text).cx;
    }
    const TextMetric tm = DeviceTextMetrics(font);

    // The cell's top left corner on the device, from the alignment. The device's y always grows
    // downward, so the text stays upright whatever the mapping does.
    CPoint topLeft = reference;
    // The horizontal alignment takes bits 1 and 2 (TA_RIGHT 2, TA_CENTER 6).
    switch (state_.textAlign & TA_CENTER) {
        case TA_RIGHT:
            topLeft.x -= width;
            break;
        case TA_CENTER:
            topLeft.x -= width / 2;
            break;
        default:
            break;
    }
    // The vertical alignment takes bits 3 and 4 (TA_BOTTOM 8, TA_BASELINE 24). For a baseline at
    // device y 100 and an ascent of 10 the cell starts at 90.
    switch (state_.textAlign & TA_BASELINE) {
        case TA_BOTTOM:
            topLeft.y -= tm.tmHeight;
            break;
        case TA_BASELINE:
            topLeft.y -= tm.tmAscent;
            break;
        default:
            break;
    }

    std::optional<CRect> clip;
    if (rect != nullptr) {
        const CRect device = state_.mapping.RectToDevice(*rect);
        if ((options & ETO_OPAQUE) != 0) {
            // Filled before the text is drawn, or it would cover it. This fill depends on the
            // option alone, not on the background mode, which governs only the background of the
            // text run.
            DeviceFillRect(device, state_.bkColor);
        }
        if ((options & ETO_CLIPPED) != 0) {
            clip = device;
        }
    }
    DrawDeviceLine(topLeft, text, std::move(advances), clip, state_.bkMode == OPAQUE);
    if (updateCp) {
        // The current position moves by the text's width along the logical x axis.
        const CPoint end = state_.mapping.ToLogical({reference.x + width, reference.y});
        // Only x is written back; y keeps its exact logical value instead of going through device
        // units and back.
        state_.position.x = end.x;
    }
    return true;
}

int MappedDc::DrawText(std::string_view text, CRect& rect, unsigned format) {
    const LogFont font = DeviceFont(state_.font);
    const TextMetric tm = DeviceTextMetrics(font);
    // Lines are broken in device units, with the same scaled font that draws them. A mapping that
    // mirrors x may give a negative width, hence the abs.
    const std::vector<std::string_view> lines =
        DrawTextLines(text, format, std::abs(state_.mapping.RectToDevice(rect).Width()),
                      [&](std::string_view piece) { return DeviceTextExtent(font, piece).cx; });
    const std::int32_t lineHeight = tm.tmHeight;
    const std::int32_t height = lineHeight * static_cast<std::int32_t>(lines.size());

    if ((format & DT_CALCRECT) != 0) {
        std::int32_t width = 0;
        for (const std::string_view line : lines) {
            // The widest line sets the width, and each line adds one line height.
            width = std::max(width, DeviceTextExtent(font, line).cx);
        }
        const std::int32_t logicalWidth = state_.mapping.WidthToLogical(width);
        const std::int32_t logicalHeight = state_.mapping.HeightToLogical(height);
        // Right and bottom move along the logical axes, the way the mapping turns them.
        const CSize dir = state_.mapping.SizeToDevice({1, 1});
        rect.right = rect.left + logicalWidth;
        // Where the mapping turns y upward the bottom lies below the top in value: top 100 and
        // height 30 give bottom 70. Left and top are never changed.
        rect.bottom = rect.top + (dir.cy < 0 ? -logicalHeight : logicalHeight);
        return logicalHeight;
    }

    const CRect box = state_.mapping.RectToDevice(rect);
    std::int32_t top = box.top;
    if ((format & DT_SINGLELINE) != 0) {
        // Vertical placement applies to DT_SINGLELINE only; other text starts at the top of the
        // box. A line of height 12 in a box of height 20 is moved down by 4, and a line taller
        // than the box sticks out at both ends.
        if ((format & DT_VCENTER) != 0) {
            top = box.top + (box.Height() - height) / 2;
        } else if ((format & DT_BOTTOM) != 0) {
            top = box.bottom - height;
        }
    }
    const std::optional<CRect> clip =
        (format & DT_NOCLIP) != 0 ? std::nullopt : std::optional<CRect>(box);
    for (const std::string_view line : lines) {
        // Each line is measured and placed by itself, so centred or right-aligned lines of
        // different lengths start at different x. DT_CENTER wins when DT_RIGHT is set too.
        const std::int32_t width = DeviceTextExtent(font, line).cx;
        std::int32_t left = box.left;
        if ((format & DT_CENTER) != 0) {
            left = box.left + (box.Width() - width) / 2;
        } else if ((format & DT_RIGHT) != 0) {
            left = box.right - width;
        }
        DrawDeviceLine({left, top}, line, {}, clip, state_.bkMode == OPAQUE);
        top += lineHeight;
    }
    return state_.mapping.HeightToLogical(height);
}

}  // namespace platform
