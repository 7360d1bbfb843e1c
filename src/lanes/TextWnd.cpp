/*
 * Draws two kinds of lane, lanes of letters and rulers, on three targets: the screen, a printed
 * page and a copied picture. On screen PaintContent() does the work, the letters coming as ready
 * pixmaps from the host's cell store. Pages and pictures share DrawText() for letters and
 * DrawRuler() for rulers, with the draw mode choosing fonts, colours and offsets. There y grows
 * upwards, while on screen it grows downwards. PrintLane() and DrawForPicture() draw the lane's
 * content first and then hand over to CScrollWnd, whose result they return.
 */
#include "lanes/TextWnd.h"

#include <QPainter>

#include <algorithm>
#include <string>

#include "lanes/LaneHost.h"
#include "lanes/LetterCells.h"
#include "lanes/model/LaneView.h"
#include "platform/qt/draw/PainterDc.h"
#include "uikit/model/KitDrawing.h"

namespace lanes {

namespace {

// A ruler's base line stands a tenth of its height above its bottom on a page, and this many
// units above it in the picture.
constexpr double kPrintBaseLineShare = 0.1;
constexpr int kPictureBaseLine = 2;
// Numbered ticks on a page are a millimetre long.
constexpr int kPrintLongTick = 10;

// COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the value is converted
// through QColor rather than cast.
QRgb QtRgb(COLORREF color) {
    return platform::ToQColor(color).rgb();
}

COLORREF ColorOf(const QColor& color) {
    return RGB(static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
               static_cast<std::uint8_t>(color.blue()));
}

platform::LogFont RulerScreenFont() {
    platform::LogFont font;
    font.height = 15;
    font.weight = platform::FW_NORMAL;
    font.quality = 2;
    font.pitchAndFamily = 0x31;
    font.faceName = "Courier New";
    return font;
}

// Characters 3.4 mm high on a page.
platform::LogFont RulerPrintFont() {
    platform::LogFont font;
    font.height = -34;
    font.weight = platform::FW_NORMAL;
    font.quality = 2;
    font.pitchAndFamily = 0x22;
    font.faceName = "MS Sans Serif";
    return font;
}

}  // namespace

CTextWnd::CTextWnd(std::string title, int start, std::string text, QWidget* parent)
    : CScrollWnd(std::move(title), start, parent), text_(std::move(text)) {
    // Setting the font the lane already has is not idle: it measures the font and so gives the
    // lane its line height.
    CTextWnd::SetFont(GetFont(), false);
}

// Takes the font and the measured line height from another lane, which spares the probe image and
// painter that CTextWnd::SetFont() sets up. The other lane's line height must therefore belong to
// its current font.
CTextWnd::CTextWnd(std::string title, int start, std::string text, const CTextWnd& sameFont)
    : CScrollWnd(std::move(title), start, nullptr), text_(std::move(text)) {
    CScrollWnd::SetFont(sameFont.GetFont(), false);
    lineHeight_ = sameFont.lineHeight_;
    SetHeight(lineHeight_);
}

void CTextWnd::SetFont(const platform::LogFont& font, bool alsoPrint) {
    CScrollWnd::SetFont(font, alsoPrint);
    // Font metrics need a device context, so a one-pixel image stands behind the painter and
    // nothing is drawn on it. The image is declared first so that it outlives the painter.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    platform::PainterDc dc(painter);
    dc.SelectFont(font);
    platform::TextMetric metrics;
    dc.GetTextMetrics(metrics);
    lineHeight_ = metrics.tmHeight;
    // A font change replaces the height the lane had before.
    SetHeight(lineHeight_);
}

void CTextWnd::PaintContent(platform::DeviceContext&, QPainter& painter) {
    LaneHost* host = Host();
    if (host == nullptr) {
        return;
    }
    const QRect area = GetDataRect();
    painter.save();
    painter.setClipRect(area);
    const double z = GetZoom();
    const int f = GetFirstVisiblePos();
    // Columns advance by whole pixels, so the fraction of the zoom is dropped.
    const int whole = static_cast<int>(z);
    const int s = GetStart();
    const int e = GetEnd();
    const int stop = f + GetControlValue() + 1;
    const std::string_view text = GetText();
    const QRgb windowText = palette().color(QPalette::Text).rgb();
    const QRgb window = palette().color(QPalette::Base).rgb();
    int x = GetLeftMargin();
    // Only the columns that hold letters are visited; the others keep the background.
    const int from = std::max(f, s);
    // Skips the blank columns before the first letter: with the view at column 100, a lane
    // starting at 105 and 9 pixels a column, x moves 45 pixels to the right.
    x += (from - f) * whole;
    // A zoom below 1 makes the step 0; x would then never advance, so nothing is drawn. The walk
    // also ends at the lane's last letter or the area's right edge.
    for (int i = from; i < std::min(stop, e) && whole > 0 && x < area.right() + 1;
         ++i, x += whole) {
        const int index = i - s;
        const COLORREF fg = GetTextColorAt(index);
        const COLORREF bg = GetBackColorAt(index);
        const int wish = QueryColumnX(i);
        // Colours left at kNoColor are replaced by the palette's text and base colours before the
        // lookup, as the cell is requested with concrete colours.
        const QPixmap& cell =
            host->Cells().Cell(GetFont(), text[static_cast<std::size_t>(index)],
                               fg == kNoColor ? windowText : QtRgb(fg),
                               bg == kNoColor ? window : QtRgb(bg), whole, height());
        // A wish of -1 keeps the letter in its column. Any other is the wanted centre, measured
        // from column 0: at zoom 10, column 4 with a wish of 47 gives 47 - 40 - 5, a shift of 2
        // pixels to the right.
        const int offset = wish == -1 ? 0 : wish - static_cast<int>(z * i) - whole / 2;
        painter.drawPixmap(x + offset, 0, cell);
    }
    painter.restore();
}

CRulerWnd::CRulerWnd(COLORREF background, std::string title, int start, QWidget* parent)
    : CScrollWnd(std::move(title), start, parent), background_(background) {
    SetHeight(kRulerHeight);
    ModifyLaneStyle(kLaneShowsTitle, 0x4580);
    ModifyLaneStyle(0xF0000000, kBaseLine | kNumbers | kLongTicks);
    // The screen font is set without touching the print font, which has its own size in tenths of
    // a millimetre.
    SetFont(RulerScreenFont(), false);
    SetPrintFont(RulerPrintFont());
}

void CRulerWnd::PaintContent(platform::DeviceContext& dc, QPainter& painter) {
    if (background_ != kNoColor) {
        painter.fillRect(rect(), platform::ToQColor(background_));
    }
    const LaneHost* host = Host();
    const double z = GetZoom();
    const int f = GetFirstVisiblePos();
    // A ruler without a host still paints, with no data margin.
    const int x = host == nullptr ? 0 : host->View().GetDataMargin();
    const int length = GetLength();
    const int y0 = height() - 2;
    const platform::LogPen oldPen = dc.SelectPen({platform::PS_SOLID, 1, tickColor_});
    if (HasStyle(kBaseLine)) {
        uikit::DrawLine(dc, 0, y0, width(), y0);
    }
    if (HasStyle(kNumbers)) {
        dc.SelectFont(GetFont());
    }
    dc.SetTextColor(textColor_);
    dc.SetTextAlign(platform::TA_BOTTOM);
    dc.SetBkMode(platform::OPAQUE);
    // Labels are painted opaque, so they need a real colour behind them even when the ruler has no
    // background of its own.
    const QColor back =
        background_ == kNoColor ? palette().color(QPalette::Base) : platform::ToQColor(background_);
    dc.SetBkColor(RGB(static_cast<std::uint8_t>(back.red()),
                      static_cast<std::uint8_t>(back.green()),
                      static_cast<std::uint8_t>(back.blue())));
    // Measured after the font is selected, because the label width decides how far apart the
    // numbered marks stand. A length of 1000 is measured as "999", an empty alignment as "0".
    const int labelWidth = dc.GetTextExtent(std::to_string(std::max(length - 1, 0))).cx;
    const RulerSteps steps = GetLabelStep(z, labelWidth, ticks_);
    for (const RulerMark& mark : ScreenRulerMarks(z, f, x, width(), steps)) {
        // A mark with number 0 stands for an unnumbered position and gets the short tick only.
        if (mark.number == 0) {
            uikit::DrawLine(dc, mark.x, y0, mark.x, y0 - shortTick_);
            continue;
        }
        if (HasStyle(kNumbers)) {
            dc.TextOut(mark.x, y0 - 1, std::to_string(mark.number));
        }
        if (HasStyle(kLongTicks)) {
            uikit::DrawLine(dc, mark.x, y0, mark.x, y0 - longTick_);
        }
    }
    dc.SelectPen(oldPen);
}

}  // namespace lanes

namespace lanes {

COLORREF CTextWnd::LetterColor(int index, LaneDrawMode mode) const {
    // Pages have their own letter colours; screen and picture share the other set.
    const COLORREF color =
        mode == LaneDrawMode::print ? GetPrintTextColorAt(index) : GetTextColorAt(index);
    return color == kNoColor ? ColorOf(palette().color(QPalette::Text)) : color;
}

COLORREF CTextWnd::LetterBackground(int index, LaneDrawMode mode, COLORREF pageBackground) const {
    // On a page a letter without a background takes the one the device context had, not the
    // window's palette colour.
    if (mode == LaneDrawMode::print) {
        const COLORREF color = GetPrintBackColorAt(index);
        return color == kNoColor ? pageBackground : color;
    }
    const COLORREF color = GetBackColorAt(index);
    return color == kNoColor ? ColorOf(palette().color(QPalette::Base)) : color;
}

void CTextWnd::DrawText(platform::DeviceContext& dc, double columnWidth, int first, int count,
                        int x, int y, int height, LaneDrawMode mode) {
    const bool screen = mode == LaneDrawMode::screen;
    const int s = GetStart();
    const int e = GetEnd();
    // The screen gets one column more, for a column cut off at the right edge.
    const int stop = first + count + (screen ? 1 : 0);
    const int saved = dc.SaveDC();
    dc.SetTextAlign(platform::TA_CENTER);
    dc.SelectFont(mode == LaneDrawMode::print ? GetPrintFont() : GetFont());
    // Read before the loop, which changes the background colour for each letter.
    const COLORREF pageBackground = dc.GetBkColor();
    const int whole = static_cast<int>(columnWidth);
    const std::string_view text = GetText();
    // Columns without a letter draw nothing: the walk starts at the first letter.
    const int from = std::max(first, s);
    x += (from - first) * whole;
    for (int i = from; i < std::min(stop, e); ++i, x += whole) {
        const int index = i - s;
        // Screen cells extend down from y by adding the height, page and picture cells by
        // subtracting it.
        const CRect cell{x, y, static_cast<int>(columnWidth + x), screen ? y + height : y - height};
        dc.SetTextColor(LetterColor(index, mode));
        dc.SetBkColor(LetterBackground(index, mode, pageBackground));
        // Text is centred on x + d, so half a column width puts the letter in the middle of its
        // cell.
        int d = static_cast<int>(columnWidth / 2.0);
        if (mode == LaneDrawMode::print) {
            // The print wish is already an offset within the column. The other one counts from
            // column 0, so the column's left edge is taken off: width 10, column 4 and a wish of
            // 47 give d = 7 instead of 5.
            const int wish = QueryPrintColumnX(i);
            d = wish == -1 ? d : wish;
        } else if (const int wish = QueryColumnX(i); wish != -1) {
            d = wish - static_cast<int>(columnWidth * i);
        }
        // The opaque flag fills the whole cell with the background colour, and the clipped flag
        // keeps a wide letter from spilling into its neighbours.
        dc.ExtTextOut(x + d, y, platform::ETO_CLIPPED | platform::ETO_OPAQUE, &cell,
                      text.substr(static_cast<std::size_t>(index), 1), nullptr);
    }
    dc.RestoreDC(saved);
}

int CTextWnd::PrintLane(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                        const PrintLayout& layout) {
    // A lane of height 0 draws no letters but still goes through the base class, whose result the
    // caller needs to place the next lane.
    if (const int height = GetHeightMM(layout.pageHeight); height != 0) {
        DrawText(dc, layout.columnWidth, layout.firstColumn, layout.columnsPerSection,
                 layout.dataLeft, layout.y, height, LaneDrawMode::print);
    }
    return CScrollWnd::PrintLane(dc, info, layout);
}

int CTextWnd::DrawForPicture(platform::DeviceContext& dc, const CopyLayout& layout) {
    if (GetHeight() != 0) {
        DrawText(dc, layout.columnWidth, layout.firstColumn, layout.columns, layout.dataLeft,
                 layout.laneTop, GetHeight(), LaneDrawMode::picture);
    }
    return CScrollWnd::DrawForPicture(dc, layout);
}

void CRulerWnd::DrawRuler(platform::DeviceContext& dc, double columnWidth, int first, int count,
                          int x, int y, int height, LaneDrawMode mode) {
    const bool print = mode == LaneDrawMode::print;
    const int length = GetLength();
    const int saved = dc.SaveDC();
    // The last section may hold fewer columns than asked for, so the ruler ends soon after the
    // alignment: length 250, first 200 and count 60 give a width of 51 columns.
    const CRect ruler{x, y, x + static_cast<int>(std::min(count, length - first + 1) * columnWidth),
                      y - height};
    dc.SetTextColor(textColor_);
    dc.SelectPen({platform::PS_SOLID, 1, tickColor_});
    // Bottom lies below top, so the difference and the lift are negative and y0 ends up above the
    // bottom. For y = -200 and height 50, the bottom is -250, the lift -5 and y0 -245.
    const int lift = print ? static_cast<int>(kPrintBaseLineShare * (ruler.bottom - ruler.top))
                           : -kPictureBaseLine;
    const int y0 = ruler.bottom - lift;
    if (HasStyle(kBaseLine)) {
        uikit::DrawLine(dc, ruler.left, y0, ruler.right, y0);
    }
    if (HasStyle(kNumbers)) {
        dc.SelectFont(print ? GetPrintFont() : GetFont());
    }
    dc.SetBkMode(platform::TRANSPARENT);
    dc.SetBkColor(background_ == kNoColor ? ColorOf(palette().color(QPalette::Base)) : background_);
    const int labelWidth = dc.GetTextExtent(std::to_string(std::max(length - 1, 0))).cx;
    const RulerSteps steps = GetLabelStep(columnWidth, labelWidth, ticks_);
    const int longTick = print ? kPrintLongTick : longTick_;
    // Without a column width no marks can be placed; the base line above is drawn all the same.
    if (columnWidth != 0.0) {
        const PrintedRuler marks = PrintRulerMarks(columnWidth, first, count, length, x, steps);
        // The first number is aligned left and the last one right, so that both stay inside the
        // ruler's ends.
        dc.SetTextAlign(platform::TA_BOTTOM | platform::TA_LEFT);
        dc.TextOut(x, y0 + 1, std::to_string(marks.firstNumber));
        dc.SetTextAlign(platform::TA_BOTTOM | platform::TA_RIGHT);
        dc.TextOut(marks.endX, y0 + 1, std::to_string(marks.endNumber));
        dc.SetTextAlign(textAlign_ | platform::TA_BOTTOM);
        for (const RulerMark& mark : marks.marks) {
            dc.TextOut(mark.x, y0 + 1, std::to_string(mark.number));
            // The tick rises from the base line by adding, where the screen version subtracts.
            uikit::DrawLine(dc, mark.x, y0, mark.x, y0 + longTick);
        }
    }
    dc.RestoreDC(saved);
}

int CRulerWnd::PrintLane(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                         const PrintLayout& layout) {
    // The height is limited to the page height, whereas a picture below uses the lane's own
    // height.
    DrawRuler(dc, layout.columnWidth, layout.firstColumn, layout.columnsPerSection, layout.dataLeft,
              layout.y, GetHeightMM(layout.pageHeight), LaneDrawMode::print);
    return CScrollWnd::PrintLane(dc, info, layout);
}

int CRulerWnd::DrawForPicture(platform::DeviceContext& dc, const CopyLayout& layout) {
    DrawRuler(dc, layout.columnWidth, layout.firstColumn, layout.columns, layout.dataLeft,
              layout.laneTop, GetHeight(), LaneDrawMode::picture);
    return CScrollWnd::DrawForPicture(dc, layout);
}

}  // namespace lanes
