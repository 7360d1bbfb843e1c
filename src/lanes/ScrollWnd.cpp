/*
 * Forms the common base of the lanes: it answers geometry questions from the host control's view,
 * paints the selection over the lane's content and turns mouse input into drags. The host is the
 * parent widget; without one, the accessors fall back to neutral values and most actions do
 * nothing. Column positions pass through View() for both painting and hit tests, so the two agree.
 * A selection is either the control's shared column range or, in block mode, the lane's own
 * ownRange_, and GetSelection picks between them. Mouse moves set resizeHot_, which the next press
 * reads.
 */
#include "lanes/ScrollWnd.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

#include "lanes/LaneHost.h"
#include "lanes/LetterCells.h"
#include "lanes/SorlStyle.h"
#include "lanes/model/ColumnSelection.h"
#include "lanes/model/LaneList.h"
#include "lanes/model/LaneView.h"
#include "lanes/model/TipText.h"
#include "platform/print/PrintJob.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/draw/PainterDc.h"
#include "uikit/model/KitDrawing.h"

namespace lanes {

namespace {

constexpr COLORREF kRangeMarkColor = RGB(50, 50, 50);
constexpr int kLaneFontHeight = 16;

platform::LogFont LaneFont() {
    platform::LogFont font;
    font.height = kLaneFontHeight;
    font.weight = platform::FW_NORMAL;
    font.quality = 2;
    font.pitchAndFamily = 0x31;
    font.faceName = "Courier New";
    return font;
}

}  // namespace

// A parent that is no LaneHost leaves host_ null, which the methods below allow for.
CScrollWnd::CScrollWnd(std::string title, int start, QWidget* parent)
    : QWidget(parent),
      host_(dynamic_cast<LaneHost*>(parent)),
      title_(std::move(title)),
      start_(start) {
    // Qt does not clear the background for an opaque widget, so paintEvent has to fill the whole
    // lane itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves must arrive with no button held too, since they set the resize cursor and resizeHot_
    // before a press.
    setMouseTracking(true);
    // The call is qualified because an override in a derived class could not run during
    // construction.
    CScrollWnd::SetFont(LaneFont(), true);
}

CScrollWnd::~CScrollWnd() = default;

// Returns the style before the change, unlike ModifyLaneStyle, which returns the new one.
unsigned CScrollWnd::SetLaneStyle(unsigned style) {
    const unsigned old = style_;
    style_ = style;
    return old;
}

unsigned CScrollWnd::ModifyLaneStyle(unsigned remove, unsigned add) {
    // Removal comes first, so a bit named in both arguments ends up set.
    style_ = (style_ & ~remove) | add;
    return style_;
}

void CScrollWnd::SetDisplayMode(unsigned group) {
    if ((group & (style_ & kGroupMask)) != 0) {
        return;
    }
    // All group bits are cleared so that the lane is in the new group alone. The style must change
    // before ReinsertPane, because the host files the lane by its group.
    ModifyLaneStyle(kGroupMask, group);
    if (LaneHost* host = Host()) {
        host->ReinsertPane(this);
    }
}

void CScrollWnd::SetFont(const platform::LogFont& font, bool alsoPrint) {
    font_ = font;
    if (alsoPrint) {
        printFont_ = font;
        // Printing measures in tenths of a millimetre: at 96 dpi a height of 16 pixels is 16 / 96
        // inch, about 42 units.
        printFont_.height = TenthMillimetresY(font.height);
    }
}

std::string CScrollWnd::FitTextWithEllipsis(const platform::DeviceContext& dc,
                                            std::string_view text, int width) {
    // Measures with the font now selected in dc, so the caller must select the drawing font first.
    return lanes::FitTextWithEllipsis(
        text, width, [&dc](std::string_view part) { return dc.GetTextExtent(part).cx; });
}

int CScrollWnd::TenthMillimetresX(int pixels) const {
    return uikit::PixelsToTenthMillimetres(pixels, logicalDpiX());
}

int CScrollWnd::TenthMillimetresY(int pixels) const {
    return uikit::PixelsToTenthMillimetres(pixels, logicalDpiY());
}

// The height in tenths of a millimetre; a hidden lane takes no room, and a cap of -1 means no
// limit.
int CScrollWnd::GetHeightMM(int cap) const {
    if (!IsLaneVisible()) {
        return 0;
    }
    const int height = TenthMillimetresY(GetHeight());
    return cap == -1 ? height : std::min(height, cap);
}

int CScrollWnd::GetCharWidth() const {
    // The tiny image exists only to give the painter a device; nothing is drawn on it.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    platform::PainterDc dc(painter);
    dc.SelectFont(font_);
    platform::TextMetric metrics;
    dc.GetTextMetrics(metrics);
    return metrics.tmAveCharWidth;
}

int CScrollWnd::GetResidueNumber(int column) const {
    return lanes::ResidueNumber(Content(), column);
}

void CScrollWnd::NormalizeRange(int& a, int& b) const {
    lanes::NormalizeRange(Content(), a, b);
}

std::string CScrollWnd::GetSelectedText() const {
    const HalfOpenRange range = GetSelection();
    return SelectedText(Content(), std::string(GetText()), range.start, range.end);
}

std::string CScrollWnd::FormatLaneText(int first, int count, const RtfColors* rtf) const {
    return lanes::FormatLaneText(Content(), std::string(GetText()), first, count, rtf);
}

CSorlCtrl* CScrollWnd::GetAlignmentCtrl() const {
    return host_ == nullptr ? nullptr : host_->AlignmentCtrl();
}

double CScrollWnd::GetZoom() const {
    const LaneHost* host = Host();
    // The scale is the width of a column in pixels, as the products with column numbers below
    // show.
    return host == nullptr ? 0.0 : host->View().GetScale();
}

int CScrollWnd::GetFirstVisiblePos() const {
    const LaneHost* host = Host();
    return host == nullptr ? 0 : host->View().GetFirstColumn();
}

int CScrollWnd::GetControlValue() const {
    const LaneHost* host = Host();
    return host == nullptr ? 0 : host->View().GetVisibleColumns();
}

int CScrollWnd::GetLeftMargin() const {
    const LaneHost* host = Host();
    return host == nullptr ? 0 : host->View().GetDataMargin();
}

int CScrollWnd::GetColumnsWidth(int width) const {
    return Host() == nullptr ? width - GetLeftMargin() : LaneView::ColumnsWidth(width);
}

int CScrollWnd::GetLength() const {
    const LaneHost* host = Host();
    return host == nullptr ? 0 : host->GetLength();
}

// Collects the host's scale, first column, margin and length afresh at each call, so it should be
// taken again after a scroll or zoom.
ColumnView CScrollWnd::View() const {
    return {GetZoom(), GetFirstVisiblePos(), GetLeftMargin(), GetLength()};
}

QRect CScrollWnd::GetDataRect() const {
    const LaneHost* host = Host();
    if (host == nullptr) {
        return {};
    }
    // In the lane's own coordinates: the width is that of the control's data area, the height the
    // lane's.
    return {0, 0, host->DataRect().width(), height()};
}

int CScrollWnd::PositionFromX(int x) const {
    return lanes::PositionFromX(View(), x);
}

int CScrollWnd::PositionFromXClamped(int x) const {
    return lanes::PositionFromXClamped(View(), x);
}

int CScrollWnd::QueryColumnX(int column) const {
    const LaneHost* host = Host();
    return host == nullptr ? -1 : host->BroadcastToPanes(column);
}

int CScrollWnd::QueryPrintColumnX(int column) const {
    const int x = QueryColumnX(column);
    if (x == -1) {
        return -1;
    }
    // Takes off the column's distance from column 0. At a scale of 10, column 5 wanted at pixel 80
    // gives 80 - 50 = 30 pixels, which is then converted for the printer.
    return TenthMillimetresX(x - static_cast<int>(GetZoom() * column));
}

// Prints the title and the residue number only. The height is returned even when nothing is drawn,
// because the caller needs it to place what follows.
int CScrollWnd::PrintLane(platform::DeviceContext& dc, const platform::CPrintInfo&,
                          const PrintLayout& layout) {
    const int h = GetHeightMM(layout.pageHeight);
    const LaneHost* host = Host();
    if (host == nullptr || h == 0) {
        return h;
    }
    const int saved = dc.SaveDC();
    // With right alignment the x passed to TextOut is the text's right edge, so names and numbers
    // end flush at their columns.
    dc.SetTextAlign(platform::TA_RIGHT);
    if (HasStyle(kLaneShowsTitle)) {
        // With the name's right edge at 500 and a left margin of 100, the title gets 400 units
        // before it is shortened.
        const int width = layout.nameRight - host->GetPrintLeftMargin();
        dc.TextOut(layout.nameRight, layout.y, FitTextWithEllipsis(dc, GetTitle(), width));
    }
    if (HasStyle(kLaneShowsNumber) && !host->HasStyle(kStyleFit)) {
        dc.TextOut(layout.labelRight, layout.y,
                   LaneNumberLabel(GetResidueNumber(layout.firstColumn), true));
    }
    dc.RestoreDC(saved);
    return h;
}

// The counterpart of PrintLane for a copied picture, in pixels. Names start at x 0 here, so
// nameWidth serves both as the right edge and as the room for the title.
int CScrollWnd::DrawForPicture(platform::DeviceContext& dc, const CopyLayout& layout) {
    const int h = GetHeight();
    const LaneHost* host = Host();
    if (host == nullptr || h == 0) {
        return h;
    }
    const int saved = dc.SaveDC();
    dc.SetBkMode(platform::TRANSPARENT);
    dc.SetTextAlign(platform::TA_RIGHT);
    if (HasStyle(kLaneShowsTitle)) {
        dc.TextOut(layout.nameWidth, layout.laneTop,
                   FitTextWithEllipsis(dc, GetTitle(), layout.nameWidth));
    }
    if (HasStyle(kLaneShowsNumber) && !host->HasStyle(kStyleFit)) {
        dc.TextOut(layout.labelWidth, layout.laneTop,
                   LaneNumberLabel(GetResidueNumber(layout.firstColumn), false));
    }
    dc.RestoreDC(saved);
    return h;
}

HalfOpenRange CScrollWnd::GetSelection() const {
    const LaneHost* host = Host();
    if (host == nullptr) {
        return {};
    }
    // In block mode each lane has its own range; otherwise all lanes share the control's column
    // range.
    return host->HasStyle(kStyleBlockSelect) ? GetLaneSelection() : host->Columns().Range();
}

bool CScrollWnd::HasLaneSelection() const {
    const LaneHost* host = Host();
    const HalfOpenRange own = GetLaneSelection();
    // True only in block mode and for a range that is not empty, so a lane showing the shared
    // column selection answers false.
    return host != nullptr && host->HasStyle(kStyleBlockSelect) && own.start != kNoColumn &&
           own.end != kNoColumn && own.start != own.end;
}

void CScrollWnd::ShowSelection(bool selected) {
    if (HasStyle(kLaneNotSelectable) || selected == selected_) {
        return;
    }
    // A non-empty block selection survives deselecting, and PaintSelection goes on inverting it.
    // Any other own range is dropped.
    if (!selected && !HasLaneSelection()) {
        ownRange_ = {};
    }
    selected_ = selected;
    update();
}

// The normalized ends are written back through a and b, so the caller sees the range that was
// stored.
void CScrollWnd::SetLaneSelection(int& a, int& b, bool redraw) {
    NormalizeRange(a, b);
    ownRange_ = {a, b};
    if (redraw) {
        update();
    }
}

void CScrollWnd::RedrawSelection() {
    // Clears the lane's own range as well as repainting, so a block selection is gone afterwards.
    ownRange_ = {};
    update();
}

std::string CScrollWnd::GetToolText(QPoint point) const {
    const LaneHost* host = Host();
    if (host == nullptr) {
        return {};
    }
    return host->Tips().Text(LaneId(), PositionFromXClamped(point.x()), point.x(), point.y());
}

bool CScrollWnd::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        // The host is cached, so it must be looked up again when the lane moves to another parent.
        // The event still goes on to QWidget below.
        host_ = dynamic_cast<LaneHost*>(parentWidget());
    }
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::string text = RelaysTips() ? GetToolText(help->pos()) : std::string();
    if (text.empty()) {
        QToolTip::hideText();
        // An ignored tip event is offered to the parent widget, which may have a tip of its own.
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), platform::qt::FromAnsi(text), this);
    }
    return true;
}

void CScrollWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    platform::PainterDc dc(painter);
    // Content comes before the selection, because inversion and the XOR lines work on the pixels
    // already there.
    PaintContent(dc, painter);
    PaintSelection(dc);
}

void CScrollWnd::PaintContent(platform::DeviceContext&, QPainter&) {}

void CScrollWnd::PaintSelection(platform::DeviceContext& dc) {
    const LaneHost* host = Host();
    if (host == nullptr) {
        return;
    }
    const HalfOpenRange range = GetSelection();
    // A selected lane shows the current range; an unselected one is inverted only for its own
    // block selection.
    if ((selected_ || HasLaneSelection()) && !HasStyle(kLaneNoInversion) &&
        range.start != kNoColumn && range.end != kNoColumn) {
        int a = range.start;
        int b = range.end;
        NormalizeRange(a, b);
        if (a != kNoColumn) {
            ColumnView view = View();
            // Columns scrolled out at the left are cut off. For range 3 to 8 with first column 5,
            // columns 5 to 8 are inverted; for range 1 to 3, both edges fall on column 5 and the
            // rectangle is empty.
            const int lo = std::max(std::min(a, b), view.first);
            const int hi = std::max(a, b);
            const int left = ColumnX(view, lo);
            const int right = ColumnX(view, std::max(hi, lo));
            dc.InvertRect(CRect{left, 0, right, height()});
        }
    }
    ColumnView whole = View();
    whole.margin = host->View().GetDataMargin();
    const bool marks = !host->HasStyle(kStyleNoRangeMarks) && !host->HasStyle(kStyleBlockSelect);
    if (marks && range.start != kNoColumn && range.end != kNoColumn) {
        const platform::LogPen oldPen = dc.SelectPen({platform::PS_SOLID, 1, kRangeMarkColor});
        // XOR keeps the marks visible on any content: over white, 50 gives 255 ^ 50 = 205, a light
        // grey line.
        const int oldRop = dc.SetROP2(platform::R2_XORPEN);
        const int start = ColumnXWhole(whole, range.start);
        uikit::DrawLine(dc, start, 0, start, height());
        // An empty range (where a click put the insertion point) is one mark: a second one over
        // it would take it away again.
        if (range.end != range.start) {
            const int end = ColumnXWhole(whole, range.end);
            uikit::DrawLine(dc, end, 0, end, height());
        }
        dc.SetROP2(oldRop);
        dc.SelectPen(oldPen);
    }
    if (host->Columns().Caret() != kNoColumn) {
        // The button colour is XORed too, so a light face gives a dark caret on white: 240 yields
        // 255 ^ 240 = 15.
        const QColor face = palette().color(QPalette::Button);
        const platform::LogPen oldPen = dc.SelectPen(
            {platform::PS_SOLID, 1,
             RGB(static_cast<std::uint8_t>(face.red()), static_cast<std::uint8_t>(face.green()),
                 static_cast<std::uint8_t>(face.blue()))});
        const int oldRop = dc.SetROP2(platform::R2_XORPEN);
        const int x = ColumnXWhole(whole, host->Columns().Caret());
        uikit::DrawLine(dc, x, 0, x, height());
        dc.SetROP2(oldRop);
        dc.SelectPen(oldPen);
    }
}

bool CScrollWnd::RelaysTips() const {
    const LaneHost* host = Host();
    return host != nullptr && tipTool_ && !host->HasStyle(kStyleNoTips) && !HasStyle(kLaneNoTips);
}

void CScrollWnd::FollowTip(QPoint point, QPoint global) {
    const LaneHost* host = Host();
    // RelaysTips must be tested first, since it also establishes that the host is not null. A tip
    // is only moved while one is already showing, never opened here.
    if (!RelaysTips() || !host->HasStyle(kStyleTipsFollow) || !QToolTip::isVisible()) {
        return;
    }
    const std::string text = GetToolText(point);
    if (!text.empty()) {
        QToolTip::showText(global, platform::qt::FromAnsi(text), this);
    }
}

void CScrollWnd::mouseMoveEvent(QMouseEvent* event) {
    LaneHost* host = Host();
    const QPoint p = event->position().toPoint();
    FollowTip(p, event->globalPosition().toPoint());
    // A running drag takes the move for itself, so the cursor and resizeHot_ stay as they were and
    // no move is reported. The point is mapped because the drags work in the control's
    // coordinates.
    if (host != nullptr && (host->Drag().IsColumnDrag() || host->Drag().IsBandActive())) {
        host->Drag().TrackMouse(mapToParent(p), event->modifiers());
        return;
    }
    resizeHot_ = false;
    const HalfOpenRange range = GetSelection();
    // Half a column on either side of an end counts as grabbing it: 6 pixels at a scale of 12.
    const int grab = static_cast<int>(GetZoom() / 2.0);
    if (range.start != kNoColumn && range.end != kNoColumn && range.start != range.end) {
        const ColumnView view = View();
        resizeHot_ = std::abs(p.x() - ColumnX(view, range.start)) <= grab ||
                     std::abs(p.x() - ColumnX(view, range.end)) <= grab;
    }
    setCursor(resizeHot_ ? Qt::SizeHorCursor : Qt::ArrowCursor);
    if (host != nullptr) {
        host->ReportMouseMoved(LaneId(), p.x(), p.y(), PositionFromXClamped(p.x()));
    }
}

void CScrollWnd::mousePressEvent(QMouseEvent* event) {
    LaneHost* host = Host();
    if (host == nullptr || event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint p = event->position().toPoint();
    // PositionFromX counts from the first visible column here, so a result of 3 with first column
    // 20 means column 23.
    int c = GetFirstVisiblePos() + PositionFromX(p.x());
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    if (resizeHot_) {
        if (host->HasStyle(kStyleBlockSelect)) {
            HalfOpenRange own = GetLaneSelection();
            // Dragging moves the range's end, so a press on the start passes the ends swapped: for
            // 10 to 20, a press at 10 passes 20 and 10, and 20 stays put.
            if (c == own.start) {
                SetLaneSelection(own.end, own.start, false);
            } else if (c == own.end) {
                SetLaneSelection(own.start, own.end, false);
            }
        } else {
            const HalfOpenRange range = host->Columns().Range();
            if (c == range.start) {
                host->Columns().SetRange(range.end, range.start);
            } else if (c == range.end) {
                host->Columns().SetRange(range.start, range.end);
            }
        }
        host->Drag().BeginRangeSelect(this);
        return;
    }
    if (!host->HasStyle(kStyleNoColumnSelect)) {
        if (shift) {
            host->Drag().NormalizeSelection(c);
            // ExtendSelection returns true when there was nothing to extend; the shift click then
            // goes on as a plain one and may start a caret drag.
            if (!host->Drag().ExtendSelection(c)) {
                return;
            }
        }
        if (!host->HasStyle(kStyleNoClickDrag)) {
            host->Drag().BeginCaretDrag(c);
        }
        return;
    }
    if (!host->HasStyle(kStyleBlockSelect)) {
        return;
    }
    if (!shift) {
        host->Drag().BeginBlockSelect(c, mapToParent(p), this);
    } else if (HasLaneSelection()) {
        // The old range is copied before the end is overwritten, because the report needs both the
        // old and the new end. The start stays as the anchor.
        const HalfOpenRange own = GetLaneSelection();
        ownRange_.end = c;
        update();
        host->ReportSelectionChanged(LaneId(), own.end, c);
    }
}

void CScrollWnd::mouseReleaseEvent(QMouseEvent* event) {
    LaneHost* host = Host();
    if (host == nullptr || event->button() != Qt::LeftButton) {
        return;
    }
    // Qt sends the release to the lane that got the press, even if the pointer has left it. Both
    // kinds of drag are ended, so the lane need not know which one was running.
    host->Drag().EndDrag();
    host->Drag().EndBlockSelect();
}

// Replaces Qt's default, which would treat the double click as another press and could start a
// drag.
void CScrollWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    if (LaneHost* host = Host()) {
        const QPoint p = event->position().toPoint();
        host->ReportDoubleClicked(LaneId(), p.x(), p.y());
    }
}

}  // namespace lanes
