/*
 * Carries out device-level drawing, with GDI-style pens, brushes, raster operations and fonts, on
 * a QPainter. Outlined shapes go through Prepare, which turns the pen, brush and operation into
 * painter state; fills and text set the state they need themselves. The painter is shared and
 * keeps its composition mode between calls, so each drawing path sets the mode it relies on. Text
 * drawing and measuring both take their font from FontOnDevice, so measured and drawn sizes agree.
 */
#include "platform/qt/draw/PainterDc.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "platform/qt/draw/Win1252.h"

namespace platform {

namespace {

QPolygon ToQPolygon(const std::vector<CPoint>& points) {
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const CPoint p : points) {
        polygon.append(QPoint(p.x, p.y));
    }
    return polygon;
}

}  // namespace

QColor ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Shapes are drawn without antialiasing so that they cover whole pixels; FillStraightLine takes
// its short cut only while that hint is off. Text keeps its smoothing.
PainterDc::PainterDc(QPainter& painter, bool printing) : painter_(painter), printing_(printing) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

int PainterDc::GetDeviceCaps(int index) const {
    const QPaintDevice* device = painter_.device();
    // A painter that isn't active has no device; it reports 0, as does an index not listed below.
    if (device == nullptr) {
        return 0;
    }
    switch (index) {
        case HORZSIZE:
            return device->widthMM();
        case VERTSIZE:
            return device->heightMM();
        case HORZRES:
            return device->width();
        case VERTRES:
            return device->height();
        case LOGPIXELSX:
            return device->logicalDpiX();
        case LOGPIXELSY:
            return device->logicalDpiY();
        case NUMCOLORS:
            return -1;  // more than a palette's worth
        default:
            return 0;
    }
}

// Tells whether the device holds pixels that a drawing can be combined with. The XOR and invert
// modes are used only on such devices; others, such as an SVG generator, get ordinary painting.
bool PainterDc::IsRaster() const {
    const QPaintDevice* device = painter_.device();
    return device != nullptr &&
           (device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap ||
            device->devType() == QInternal::Widget);
}

// Builds a Qt font whose size in device pixels matches the requested height. Height 0 gives 13
// pixels, and -16 gives 16 directly.
QFont PainterDc::QtFont(const LogFont& deviceFont) const {
    QFont font(qtdraw::FromWin1252(deviceFont.faceName));
    font.setStyleStrategy(QFont::PreferMatch);
    // A negative height is the characters' height, a positive one the cell's (the characters
    // and their internal leading); Qt's pixel size is the former.
    int pixels = 13;
    if (deviceFont.height < 0) {
        pixels = -deviceFont.height;
    } else if (deviceFont.height > 0) {
        // Tries the cell height as the pixel size, then scales by the ratio of wanted to resulting
        // height. With a height of 20 whose trial font measures 24, the size is 20 * 20 / 24 =
        // 16.67, rounded to 17.
        font.setPixelSize(deviceFont.height);
        const QFontMetrics metrics(font, painter_.device());
        pixels = std::max(
            1, static_cast<int>(std::lround(static_cast<double>(deviceFont.height) *
                                            deviceFont.height / std::max(1, metrics.height()))));
    }
    // QFont rejects pixel sizes below 1.
    font.setPixelSize(std::max(1, pixels));
    // Weight 0 leaves Qt's default. Qt 6 uses the same scale as the request, so the number is only
    // clamped: 950 becomes 900.
    if (deviceFont.weight > 0) {
        font.setWeight(static_cast<QFont::Weight>(std::clamp(deviceFont.weight, 100, 900)));
    }
    font.setItalic(deviceFont.italic != 0);
    font.setUnderline(deviceFont.underline != 0);
    font.setStrikeOut(deviceFont.strikeOut != 0);
    return font;
}

// Keeps the font and metrics of the last description, because building them for each run of text
// is costly. The returned reference holds until a call with a different description replaces the
// entry, so don't keep it across such a call.
const PainterDc::DeviceFont& PainterDc::FontOnDevice(const LogFont& deviceFont) const {
    if (!lastFont_ || !(lastFont_->description == deviceFont)) {
        QFont font = QtFont(deviceFont);
        QFontMetrics metrics(font, painter_.device());
        lastFont_.emplace(DeviceFont{deviceFont, std::move(font), std::move(metrics)});
    }
    return *lastFont_;
}

// Sets pen, brush and composition mode on every call, so nothing is left over from the previous
// shape.
void PainterDc::Prepare(const LogPen& pen, const LogBrush& brush, int rop2) {
    if (pen.style == PS_NULL) {
        painter_.setPen(Qt::NoPen);
    } else {
        QPen qpen(ToQColor(pen.color));
        // Qt draws a pen of width 0 as one device pixel whatever the transform, so widths of 1 or
        // less become 0.
        qpen.setWidth(pen.width <= 1 ? 0 : pen.width);
        qpen.setStyle(pen.style == PS_DASH  ? Qt::DashLine
                      : pen.style == PS_DOT ? Qt::DotLine
                                            : Qt::SolidLine);
        painter_.setPen(qpen);
    }
    switch (brush.style) {
        case BS_NULL:
            painter_.setBrush(Qt::NoBrush);
            break;
        case BS_HATCHED:
            painter_.setBrush(QBrush(ToQColor(brush.color), Qt::DiagCrossPattern));
            break;
        default:
            painter_.setBrush(QBrush(ToQColor(brush.color)));
            break;
    }
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    // Operations other than XOR and NOT, and both of these on a device without pixels, fall back
    // to plain painting.
    if (IsRaster()) {
        if (rop2 == R2_XORPEN) {
            mode = QPainter::RasterOp_SourceXorDestination;
        } else if (rop2 == R2_NOT) {
            mode = QPainter::RasterOp_NotDestination;
        }
    }
    painter_.setCompositionMode(mode);
}

// Returns false without drawing when the line is slanted, is a single point or would be
// antialiased; the caller must then draw it the usual way.
bool PainterDc::FillStraightLine(CPoint from, CPoint to, COLORREF color) {
    // A thin solid line along an axis is a one-pixel-wide rectangle: filled as one, it costs a
    // span instead of a pixel-by-pixel walk, with the pixels the line would get.
    if (from.x != to.x && from.y != to.y) {
        return false;
    }
    if (painter_.renderHints().testFlag(QPainter::Antialiasing) || from == to) {
        return false;
    }
    // The ends may come in either order, so they are sorted first. QRect built from two corners
    // includes both: (6,5) to (2,5) fills the five pixels from x = 2 to 6.
    const int left = std::min(from.x, to.x);
    const int top = std::min(from.y, to.y);
    const int right = std::max(from.x, to.x);
    const int bottom = std::max(from.y, to.y);
    // An earlier shape may have left an XOR or invert mode behind, and fillRect obeys the mode.
    // Pen and brush don't matter here, so Prepare isn't needed.
    if (painter_.compositionMode() != QPainter::CompositionMode_SourceOver) {
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    painter_.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), ToQColor(color));
    return true;
}

void PainterDc::DevicePolyline(const std::vector<CPoint>& points, const LogPen& pen, int rop2) {
    // The short cut fits only a plain overwriting line of one pixel; dashes, wider pens, other
    // operations and longer polylines need the painter's own stroking.
    if (points.size() == 2 && pen.style == PS_SOLID && pen.width <= 1 && rop2 == R2_COPYPEN &&
        FillStraightLine(points[0], points[1], pen.color)) {
        return;
    }
    Prepare(pen, {BS_NULL, 0, 0}, rop2);
    painter_.drawPolyline(ToQPolygon(points));
}

void PainterDc::DevicePolygon(const std::vector<CPoint>& points, const LogPen& pen,
                              const LogBrush& brush, int rop2) {
    Prepare(pen, brush, rop2);
    painter_.drawPolygon(ToQPolygon(points));
}

// drawRect with a one-pixel pen covers one pixel more than the width and height it is given, so
// both are reduced by one: left 10 and right 20 give width 9, and the outline runs from 10 to 19.
// An empty rectangle is held at 0 rather than going negative.
void PainterDc::DeviceRectangle(const CRect& rect, const LogPen& pen, const LogBrush& brush,
                                int rop2) {
    Prepare(pen, brush, rop2);
    // The outline lies inside the rectangle, whose right and bottom edges are outside.
    painter_.drawRect(
        QRect(rect.left, rect.top, std::max(0, rect.Width() - 1), std::max(0, rect.Height() - 1)));
}

// Reduced by one pixel each way for the same reason as the rectangle.
void PainterDc::DeviceEllipse(const CRect& rect, const LogPen& pen, const LogBrush& brush,
                              int rop2) {
    Prepare(pen, brush, rop2);
    painter_.drawEllipse(
        QRect(rect.left, rect.top, std::max(0, rect.Width() - 1), std::max(0, rect.Height() - 1)));
}

void PainterDc::DeviceFillRect(const CRect& rect, COLORREF color) {
    // A previous shape may have left another mode set. No outline is drawn here, so the rectangle
    // keeps its full width and height.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(color));
}

// Fills an area by raster operation. BLACKNESS and WHITENESS replace the brush's colour, and
// DSTINVERT ignores it because the result depends only on what is already there. On a device
// without pixels, PATINVERT becomes an ordinary fill.
void PainterDc::DevicePatBlt(const CRect& rect, const LogBrush& brush, std::uint32_t rop) {
    const QRect area(rect.left, rect.top, rect.Width(), rect.Height());
    QColor color = ToQColor(brush.color);
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    if (rop == BLACKNESS) {
        color = Qt::black;
    } else if (rop == WHITENESS) {
        color = Qt::white;
    } else if (IsRaster() && rop == PATINVERT) {
        mode = QPainter::RasterOp_SourceXorDestination;
    } else if (IsRaster() && rop == DSTINVERT) {
        mode = QPainter::RasterOp_NotDestination;
    } else if (rop == DSTINVERT) {
        return;  // nothing to invert on a device that keeps no pixels
    }
    painter_.setCompositionMode(mode);
    painter_.fillRect(area, color);
    // Puts the mode back so that an XOR or invert doesn't reach whatever is painted next.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void PainterDc::DeviceText(const TextRun& text) {
    const DeviceFont& device = FontOnDevice(text.font);
    const QFont& font = device.font;
    const QFontMetrics& metrics = device.metrics;
    const QString string = qtdraw::FromWin1252(text.text);
    // Font, pen and the narrowed clip are for this run alone; the restore at the end brings back
    // the clip DeviceClip set.
    painter_.save();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (text.clip) {
        // Intersecting keeps the text inside the clip already in force instead of replacing it.
        painter_.setClipRect(
            QRect(text.clip->left, text.clip->top, text.clip->Width(), text.clip->Height()),
            Qt::IntersectClip);
    }
    painter_.setFont(font);
    painter_.setPen(ToQColor(text.color));
    // drawText places the baseline, while the run gives the top of the cell: a top of 100 with an
    // ascent of 12 draws at 112.
    const int baseline = text.topLeft.y + metrics.ascent();
    if (text.advances.empty()) {
        if (text.background) {
            painter_.fillRect(QRect(text.topLeft.x, text.topLeft.y,
                                    metrics.horizontalAdvance(string), metrics.height()),
                              ToQColor(*text.background));
        }
        painter_.drawText(QPoint(text.topLeft.x, baseline), string);
    } else {
        // Given advances place each character on its own, overriding the font's widths: from x =
        // 10, advances of 8 and 6 put the letters at 10 and 18. The index isn't checked, so
        // `advances` needs an entry for each character of the converted string.
        int x = text.topLeft.x;
        for (qsizetype i = 0; i < string.size(); ++i) {
            const int advance = text.advances[static_cast<std::size_t>(i)];
            if (text.background) {
                painter_.fillRect(QRect(x, text.topLeft.y, advance, metrics.height()),
                                  ToQColor(*text.background));
            }
            painter_.drawText(QPoint(x, baseline), QString(string[i]));
            x += advance;
        }
    }
    painter_.restore();
}

// The height comes from the font alone, so an empty text still has the height of a line.
CSize PainterDc::DeviceTextExtent(const LogFont& font, std::string_view text) const {
    const QFontMetrics& metrics = FontOnDevice(font).metrics;
    return {metrics.horizontalAdvance(qtdraw::FromWin1252(text)), metrics.height()};
}

// Sizes are measured from the Qt font, while weight, style flags, pitch and character set are
// copied from the request, not from the font Qt matched.
TextMetric PainterDc::DeviceTextMetrics(const LogFont& font) const {
    const DeviceFont& device = FontOnDevice(font);
    const QFont& qfont = device.font;
    const QFontMetrics& metrics = device.metrics;
    TextMetric tm;
    tm.tmHeight = metrics.height();
    tm.tmAscent = metrics.ascent();
    tm.tmDescent = metrics.descent();
    // The part of the cell above the character height: a cell of 19 with a pixel size of 16 leaves
    // 3. Held at 0 for fonts whose cell is smaller than their pixel size.
    tm.tmInternalLeading = std::max(0, metrics.height() - qfont.pixelSize());
    tm.tmExternalLeading = std::max(0, metrics.leading());
    tm.tmAveCharWidth = metrics.averageCharWidth();
    tm.tmMaxCharWidth = metrics.maxWidth();
    tm.tmWeight = font.weight;
    tm.tmDigitizedAspectX = GetDeviceCaps(LOGPIXELSX);
    tm.tmDigitizedAspectY = GetDeviceCaps(LOGPIXELSY);
    tm.tmItalic = font.italic;
    tm.tmUnderlined = font.underline;
    tm.tmStruckOut = font.strikeOut;
    tm.tmPitchAndFamily = font.pitchAndFamily;
    tm.tmCharSet = font.charSet;
    return tm;
}

// Replaces the previous clip rather than narrowing it; without a rectangle, clipping is turned off
// altogether.
void PainterDc::DeviceClip(const std::optional<CRect>& clip) {
    if (clip) {
        painter_.setClipRect(QRect(clip->left, clip->top, clip->Width(), clip->Height()));
    } else {
        painter_.setClipping(false);
    }
}

}  // namespace platform
