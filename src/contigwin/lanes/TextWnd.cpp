/*
 * Paints two kinds of lane over the same columns, both starting from the zoom and the first
 * visible position of the scroll lane they derive from. The text lane draws ready-made character
 * cells taken from the alignment control's cache, so it paints nothing without a control. The
 * ruler works out its label step first, then draws the marks that step gives, and needs the
 * control just for the data margin.
 */
#include "contigwin/lanes/TextWnd.h"

#include <QPainter>

#include <algorithm>
#include <string>

#include "contigwin/lanes/SorlCtrl.h"
#include "platform/qt/draw/PainterDc.h"
#include "uikit/model/KitDrawing.h"

namespace lanes {

namespace {

QRgb QtRgb(COLORREF color) {
    return platform::ToQColor(color).rgb();
}

}  // namespace

CTextWnd::CTextWnd(std::string title, int start, std::string text, QWidget* parent)
    : CScrollWnd(std::move(title), start, parent), text_(std::move(text)) {
    // The base constructor can't reach this class's SetFont override, so the lane height is
    // measured here.
    SetFont(GetFont());
}

void CTextWnd::SetFont(const platform::LogFont& font) {
    CScrollWnd::SetFont(font);
    // Text metrics need a device context, and a one-pixel image supplies one outside any paint
    // event.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    platform::PainterDc dc(painter);
    dc.SelectFont(font);
    platform::TextMetric metrics;
    dc.GetTextMetrics(metrics);
    SetHeight(metrics.tmHeight);
}

void CTextWnd::PaintContent(platform::DeviceContext&, QPainter& painter) {
    CSorlCtrl* ctrl = GetAlignmentCtrl();
    if (ctrl == nullptr) {
        return;
    }
    const QRect area = GetDataRect();
    painter.save();
    // Cells may be shifted or reach past the last whole column, so the clip keeps them inside the
    // data area.
    painter.setClipRect(area);
    const double z = GetZoom();
    const int f = GetFirstVisiblePos();
    // Cells are whole pixels wide; at a zoom below 1 this is 0 and the loop draws nothing.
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
    // With first visible column 10, start 13 and cells 8 wide, drawing begins at column 13, 24
    // pixels right of the margin. With start 5 it begins at column 10 with letter 5 and no shift.
    x += (from - f) * whole;
    for (int i = from; i < std::min(stop, e) && whole > 0 && x < area.right() + 1;
         ++i, x += whole) {
        const int index = i - s;
        const COLORREF fg = GetTextColorAt(index);
        const COLORREF bg = GetBackColorAt(index);
        const int wish = GetColumnX(i);
        const QPixmap& cell =
            ctrl->Cells().Cell(GetFont(), text[static_cast<std::size_t>(index)],
                               fg == kNoColor ? windowText : QtRgb(fg),
                               bg == kNoColor ? window : QtRgb(bg), whole, height());
        // A column X of -1 means no shift. Otherwise the cell moves by the distance from its
        // computed middle: zoom 8.5, column 10 and X 91 give 91 - 85 - 4 = 2.
        const int offset = wish == -1 ? 0 : wish - static_cast<int>(z * i) - whole / 2;
        painter.drawPixmap(x + offset, 0, cell);
    }
    painter.restore();
}

CRulerWnd::CRulerWnd(COLORREF background, std::string title, int start, QWidget* parent)
    : CScrollWnd(std::move(title), start, parent), background_(background) {
    SetHeight(kRulerHeight);
    ModifyLaneStyle(kLaneShowsTitle, 0x4580);
    // The top four bits become 0x70000000, the three parts that PaintContent tests for.
    ModifyLaneStyle(0xF0000000, kBaseLine | kNumbers | kLongTicks);
    platform::LogFont font;
    font.height = 15;
    font.quality = 2;
    font.pitchAndFamily = 0x31;
    font.faceName = "Courier New";
    SetFont(font);
}

void CRulerWnd::PaintContent(platform::DeviceContext& dc, QPainter& painter) {
    if (background_ != kNoColor) {
        painter.fillRect(rect(), platform::ToQColor(background_));
    }
    const CSorlCtrl* ctrl = GetAlignmentCtrl();
    const double z = GetZoom();
    const int f = GetFirstVisiblePos();
    const int x = ctrl == nullptr ? 0 : ctrl->GetDataMargin();
    const int length = GetLength();
    // At the height of 16 the base line lies at y 14, a long tick runs up to 12 and the numbers
    // stand on 13.
    const int y0 = height() - 2;
    const platform::LogPen oldPen = dc.SelectPen({platform::PS_SOLID, 1, tickColor_});
    if (HasStyle(kBaseLine)) {
        kit::DrawLine(dc, 0, y0, width(), y0);
    }
    if (HasStyle(kNumbers)) {
        dc.SelectFont(GetFont());
    }
    dc.SetTextColor(textColor_);
    dc.SetTextAlign(platform::TA_BOTTOM);
    dc.SetBkMode(platform::OPAQUE);
    // Numbers are drawn opaque, so their background must match the lane's or boxes would show
    // around them.
    const QColor back =
        background_ == kNoColor ? palette().color(QPalette::Base) : platform::ToQColor(background_);
    dc.SetBkColor(RGB(static_cast<std::uint8_t>(back.red()),
                      static_cast<std::uint8_t>(back.green()),
                      static_cast<std::uint8_t>(back.blue())));
    // An empty lane measures "0" instead of "-1".
    const int labelWidth = dc.GetTextExtent(std::to_string(std::max(length - 1, 0))).cx;
    const RulerSteps steps = GetLabelStep(z, labelWidth, ticks_);
    for (const RulerMark& mark : ScreenRulerMarks(z, f, x, width(), steps)) {
        // Number 0 marks a short tick, which gets neither a label nor a long tick.
        if (mark.number == 0) {
            kit::DrawLine(dc, mark.x, y0, mark.x, y0 - shortTick_);
            continue;
        }
        if (HasStyle(kNumbers)) {
            dc.TextOut(mark.x, y0 - 1, std::to_string(mark.number));
        }
        if (HasStyle(kLongTicks)) {
            kit::DrawLine(dc, mark.x, y0, mark.x, y0 - longTick_);
        }
    }
    // The caller's pen goes back before the context is handed back.
    dc.SelectPen(oldPen);
}

}  // namespace lanes
