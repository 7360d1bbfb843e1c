/*
 * Lays a sequence out as a column of ribbons of equal symbol count, and scrolls, paints and
 * exports it. GetRibbon builds ribbons on demand and caches them; a setting that alters their
 * content drops them through Relayout, which measures and places them afresh. A placement is
 * computed first, then recorded in view_ and mirrored into the scroll bars. Moving a bar calls
 * back into this class, so layoutBusy_ is held while the code itself sets the bars, and the
 * callbacks return at once.
 */
#include "seqviewer/SeqManager.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "platform/qt/draw/PainterDc.h"
#include "seqviewer/DrawParams.h"
#include "seqviewer/LaneWriter.h"
#include "seqviewer/Ribbon.h"
#include "seqviewer/model/ViewerOutput.h"

namespace SequenceViewer {

namespace {

// Times the layout is tried again while showing or hiding a scroll bar changes the view.
constexpr int kLayoutRounds = 4;

// The widest of the visible ribbons, down to the first one that passes the view's bottom.
int WidestVisibleRibbon(CSeqManager& viewer, int viewHeight) {
    int widest = 0;
    int y = 0;
    for (const int s : viewer.View().VisibleStarts()) {
        const std::shared_ptr<CRibbon> ribbon = viewer.GetRibbon(s);
        widest = std::max(widest, ribbon->Width());
        y += ribbon->Height();
        if (y > viewHeight) {
            break;
        }
    }
    return widest;
}

// The caret's rectangle in the view; empty when the caret is not shown: none is placed, its
// ribbon is out of sight, or the window does not have the focus.
QRect CaretRectIn(CSeqManager& viewer) {
    const ViewerCaret& caret = viewer.Caret();
    const CaretSpot spot = caret.Spot();
    // The range test comes before GetRibbon, so a caret scrolled out of sight does not cause its
    // ribbon to be built.
    if (!caret.IsPlaced() || !viewer.IsFocused() || spot.ribbonStart < viewer.View().TopStart() ||
        spot.ribbonStart > viewer.View().BottomStart()) {
        return {};
    }
    const CRect r = viewer.GetRibbon(spot.ribbonStart)->CaretRect(spot.offset);
    // QRect's corner is inclusive while the CRect's right and bottom are exclusive: left 10 and
    // right 12 must become columns 10 to 11, two pixels wide.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

COLORREF ToColorRef(const QColor& colour) {
    return RGB(static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
               static_cast<std::uint8_t>(colour.blue()));
}

}  // namespace

// A context for measuring text outside painting: a painter on a small image.
class CSeqManager::Measurer {
public:
    Measurer()
        : image_(1, 1, QImage::Format_ARGB32_Premultiplied), painter_(&image_), dc_(painter_) {}
    platform::DeviceContext& dc() { return dc_; }

private:
    // The order of these members matters: the painter needs the image and the context needs the
    // painter. They are destroyed in reverse, so the painter ends before its image goes.
    QImage image_;
    QPainter painter_;
    platform::PainterDc dc_;
};

CSeqManager::CSeqManager(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // With the as-needed policy an empty range keeps a bar hidden until a layout finds that it
    // must scroll.
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setRange(0, 0);
    // PaintView fills the whole background itself, so Qt need not do it first.
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
}

CSeqManager::~CSeqManager() = default;

// Resets the state without laying out or repainting; the ribbons are built when a later layout or
// paint asks for them.
void CSeqManager::Create(int length, int ribbonWidth) {
    view_.Reset(length, ribbonWidth);
    modes_.ResetStrandsAndGroups();
    changeCount_ = 0;
    caret_.Reset();
    cache_.Clear();
}

platform::DeviceContext& CSeqManager::MeasuringContext() const {
    // Made on first use and then kept. The number margin is measured at that moment, so code that
    // relies on NumberMargin calls this beforehand.
    if (!measurer_) {
        measurer_ = std::make_unique<Measurer>();
        fonts_.MeasureNumberMargin(measurer_->dc());
    }
    return measurer_->dc();
}

bool CSeqManager::GetSymbolParams(int position, SymbolParams& params) const {
    return ApplyItemsAt(propList_, position, params);
}

// --- Selection ---------------------------------------------------------------------------------

void CSeqManager::GetSelection(int& from, int& to) const {
    from = caret_.Selection().from;
    to = caret_.Selection().to;
}

void CSeqManager::SetSelection(int from, int to) {
    // Select answers with a position only when the caret has to move; the repaint below happens
    // either way, since the highlight may have changed without it.
    if (const std::optional<int> caret = caret_.Select(from, to, GetLength(), IsCircular())) {
        MoveCaret(*caret, false);
    }
    viewport()->update();
}

bool CSeqManager::IsInSelection(int position) const {
    return caret_.IsInSelection(position, IsCircular());
}

lanes::HalfOpenRange CSeqManager::SelectionAsHalfOpen() const {
    const SelectionState& selection = caret_.Selection();
    if (!selection.HasSelection() || (IsCircular() && selection.to < selection.from)) {
        return {};
    }
    return lanes::ToHalfOpen({selection.from, selection.to});
}

// --- Layout -------------------------------------------------------------------------------------

std::shared_ptr<CRibbon> CSeqManager::GetRibbon(int position) {
    const int length = GetLength();
    if (length == 0) {
        return nullptr;
    }
    if (position >= length && !IsCircular()) {
        position = length - 1;
    }
    // The ribbon's start is the cache key, so positions in the same ribbon share one entry: at 60
    // symbols a ribbon, positions 120 to 179 all lead to 120. The clamp also lets a caret position
    // after the last symbol find the last ribbon.
    const int start = view_.Grid().Start(std::clamp(position, 0, length - 1));
    if (auto cached = cache_.Find(start)) {
        return cached;
    }
    platform::DeviceContext& dc = MeasuringContext();
    auto ribbon = std::make_shared<CRibbon>(*this);
    ribbon->Build(start, view_.Grid().SymbolsAt(start), dc);
    return cache_.Insert(start, std::move(ribbon));
}

int CSeqManager::WholeRibbonWidth() {
    // The first ribbon is a full one whenever any is.
    const std::shared_ptr<CRibbon> first = GetRibbon(0);
    if (!first || first->Width() == 0) {
        return 0;
    }
    // The view scrolls sideways unless it is wider than the ribbon and its spare.
    return first->Width() + kHorizontalSpare + 1 + 2 * frameWidth() +
           verticalScrollBar()->sizeHint().width();
}

void CSeqManager::Relayout(bool redraw) {
    // The cache is emptied first, because the layout takes its heights and widths from GetRibbon
    // and would otherwise measure ribbons built with the old settings.
    cache_.Clear();
    RecalcLayout(viewport()->width(), viewport()->height());
    if (redraw) {
        viewport()->update();
    }
}

bool CSeqManager::SetTopRibbon(int index) {
    // Heights are fetched through the callback, so just the ribbons the placement asks about are
    // built, not the whole sequence.
    const VerticalPlacement placement =
        PlaceVertically(view_.Grid(), index, viewport()->height(),
                        [this](int start) { return GetRibbon(start)->Height(); });
    view_.Place(placement);
    cache_.SetVisibleCount(view_.VisibleCount());
    // Setting the bar calls scrollContentsBy before returning, which would start another
    // placement. The old flag is restored rather than cleared because RecalcLayout and
    // scrollContentsBy come here with it already set.
    const bool wasBusy = layoutBusy_;
    layoutBusy_ = true;
    QScrollBar* bar = verticalScrollBar();
    if (placement.scrolls) {
        // The bar counts ribbons, not pixels: with 100 ribbons of which 8 fit, it runs from 0 to
        // 92, and 92 shows the last page.
        bar->setRange(0, view_.Grid().Count() - placement.fitCount);
        bar->setPageStep(placement.fitCount + 1);
        bar->setSingleStep(1);
        bar->setValue(placement.topIndex);
    } else {
        bar->setRange(0, 0);
    }
    layoutBusy_ = wasBusy;
    return placement.scrolls;
}

bool CSeqManager::HorizontalShift(int pixels) {
    const HorizontalPlacement placement = PlaceHorizontally(
        pixels, WidestVisibleRibbon(*this, viewport()->height()), viewport()->width());
    view_.Place(placement);
    const bool wasBusy = layoutBusy_;
    layoutBusy_ = true;
    QScrollBar* bar = horizontalScrollBar();
    if (placement.scrolls) {
        // This bar counts pixels: an extent of 1000 in a view 800 wide leaves shifts from 0 to
        // 200.
        bar->setRange(0, placement.extent - viewport()->width());
        bar->setPageStep(viewport()->width());
        bar->setSingleStep(1);
        bar->setValue(placement.shift);
    } else {
        bar->setRange(0, 0);
    }
    layoutBusy_ = wasBusy;
    viewport()->update();
    return placement.scrolls;
}

void CSeqManager::RecalcLayout(int /*cx*/, int /*cy*/) {
    // Showing or hiding a bar resizes the viewport, and the resize event leads back here in the
    // middle of a layout; that inner call must do nothing, as the loop below picks up the new
    // size.
    if (layoutBusy_) {
        return;
    }
    layoutBusy_ = true;
    // A vertical bar narrows the view, which may call for a horizontal bar, which lowers the view
    // in turn. The rounds go on until the size holds still, and their limit ends the case where
    // the bars keep changing each other.
    for (int round = 0; round < kLayoutRounds; ++round) {
        const QSize before = viewport()->size();
        const bool vertical = SetTopRibbon(view_.TopIndex());
        const bool horizontal = HorizontalShift(view_.Shift());
        if (viewport()->size() == before && vertical == view_.HasVerticalBar() &&
            horizontal == view_.HasHorizontalBar()) {
            break;
        }
    }
    // The rectangles are set after the loop, when the top ribbon and the view's width are final.
    CalcRibbonRects(viewport()->width());
    layoutBusy_ = false;
}

// Stacks the visible ribbons from the view's top without gaps, each as wide as the view. It must
// run again after the top ribbon changes, since SetTopRibbon leaves the rectangles alone.
void CSeqManager::CalcRibbonRects(int width) {
    int y = 0;
    for (const int s : view_.VisibleStarts()) {
        const std::shared_ptr<CRibbon> ribbon = GetRibbon(s);
        ribbon->SetRect(CRect{0, y, width, y + ribbon->Height()});
        y += ribbon->Height();
    }
}

void CSeqManager::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    RecalcLayout(event->size().width(), event->size().height());
}

// The deltas are ignored: the bars' values are compared with the recorded top and shift, and only
// the direction that differs is placed again.
void CSeqManager::scrollContentsBy(int /*dx*/, int /*dy*/) {
    if (layoutBusy_) {
        return;
    }
    layoutBusy_ = true;
    const int vertical = verticalScrollBar()->value();
    if (vertical != view_.TopIndex()) {
        SetTopRibbon(vertical);
        CalcRibbonRects(viewport()->width());
    }
    const int horizontal = horizontalScrollBar()->value();
    if (horizontal != view_.Shift()) {
        HorizontalShift(horizontal);
    }
    layoutBusy_ = false;
    viewport()->update();
}

void CSeqManager::wheelEvent(QWheelEvent* event) {
    const int step = event->angleDelta().y() > 0 ? -1 : 1;
    // The vertical bar takes the wheel when both are shown. A step is one ribbon there but one
    // pixel on the horizontal bar, and the new value takes effect through scrollContentsBy.
    QScrollBar* bar = view_.HasVerticalBar()
                          ? verticalScrollBar()
                          : (view_.HasHorizontalBar() ? horizontalScrollBar() : nullptr);
    if (bar != nullptr) {
        bar->setValue(bar->value() + step);
    }
    event->accept();
}

void CSeqManager::UpdateView() {
    viewport()->update();
}

void CSeqManager::EnsureRibbonVisible(const CRibbon& ribbon, int offset) {
    const int start = ribbon.Start();
    const int width = view_.Grid().Width();
    if (start < view_.TopStart()) {
        // A ribbon above the view becomes the top one: start 120 at width 60 is index 2.
        SetTopRibbon(start / width);
    } else if (start > view_.BottomStart()) {
        // A ribbon below becomes the bottom one by moving the top as far as the bottom has to
        // move: with starts 0 to 180 shown and width 60, start 240 gives (240 - 180) / 60, top
        // index 1.
        SetTopRibbon((start - (view_.BottomStart() - view_.TopStart())) / width);
    }
    if (view_.BottomStart() > view_.TopStart()) {
        // The highest top at which the ribbon is still entirely visible.
        int y = 0;
        int top = start;
        // The bottom ribbon may be cut off, so heights are added upwards from the wanted ribbon
        // until the view is full. With ribbons 50 high, a view of 180, width 60 and start 240,
        // three fit and the top must be at least 120. A ribbon higher than the view ends the loop
        // at once and goes to the top itself.
        for (int s = start; s >= 0; s -= width) {
            const int height = GetRibbon(s)->Height();
            if (y + height > viewport()->height()) {
                break;
            }
            y += height;
            top = s;
        }
        if (top > view_.TopStart()) {
            SetTopRibbon(top / width);
        }
    }
    if (view_.HasHorizontalBar()) {
        // Symbol positions are counted from the end of the number margin, while the shift counts
        // from the ribbon's left edge, so the margin is added before they are compared.
        const int left = ribbon.GetSymbolX(offset, false) + NumberMargin();
        const int right = ribbon.GetSymbolX(offset, true) + NumberMargin();
        if (right > view_.Shift() + viewport()->width()) {
            // The extra pixel keeps the symbol's right edge inside the view: an edge at 900 in a
            // view 800 wide gives a shift of 101.
            HorizontalShift(right - viewport()->width() + 1);
        } else if (left < view_.Shift()) {
            // Back to the left, the view keeps the position numbers in sight where it can.
            HorizontalShift(std::max(0, left - NumberMargin()));
        }
    }
    CalcRibbonRects(viewport()->width());
    viewport()->update();
}

bool CSeqManager::IsPositionVisible(int position) const {
    return view_.IsPositionVisible(position);
}

// --- Drawing ------------------------------------------------------------------------------------

ViewerColours CSeqManager::Colours() const {
    const QPalette& colours = palette();
    return {ToColorRef(colours.color(QPalette::Highlight)),
            ToColorRef(colours.color(QPalette::HighlightedText)),
            ToColorRef(colours.color(QPalette::Base))};
}

void CSeqManager::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    {
        // The block ends the context's life before the caret is drawn with the painter directly.
        platform::PainterDc dc(painter);
        PaintView(dc);
    }
    // The caret is drawn last, inverting what lies under it.
    const QRect caret = CaretRectIn(*this);
    if (!caret.isEmpty()) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(caret, Qt::white);
    }
}

void CSeqManager::PaintView(platform::DeviceContext& dc) {
    const CRect view{0, 0, viewport()->width(), viewport()->height()};
    dc.FillSolidRect(view, Colours().window);
    CDrawParams params(dc, view);
    Draw(params);
}

void CSeqManager::Draw(CDrawParams& params) {
    platform::DeviceContext& dc = params.dc();
    MeasuringContext();  // the number margin
    const int previousMode = dc.SetBkMode(platform::TRANSPARENT);
    // The origin moves by the shift, so ribbons draw in their own unshifted coordinates.
    const CPoint origin = dc.SetWindowOrg(view_.Shift(), dc.GetWindowOrg().y);
    const int viewHeight = params.rect.Height();
    // The right edge moves by the same amount: at a shift of 200, a view 800 wide is covered up to
    // 1000, which lands on its last column.
    const int right = params.rect.right + view_.Shift();
    int y = params.rect.top;
    const RibbonGrid& grid = view_.Grid();
    // Runs until the view is full or the sequence ends, so a ribbon cut off by the bottom edge is
    // still drawn.
    for (int s = view_.TopStart(); y < viewHeight && s < grid.Length(); s += grid.Width()) {
        const std::shared_ptr<CRibbon> ribbon = GetRibbon(s);
        CDrawParams ribbonParams(dc, CRect{0, y, right, y + ribbon->Height()});
        ribbon->Draw(ribbonParams);
        y += ribbon->Height();
    }
    // The caller's origin and background mode are put back, since the context is not owned here.
    dc.SetWindowOrg(origin.x, origin.y);
    dc.SetBkMode(previousMode);
}

// --- Export ------------------------------------------------------------------------------------

void CSeqManager::WriteRTFHeader(CLaneWriter& writer) const {
    // The colours are registered before the head is written, because RtfHead takes the colour
    // table from what the writer holds by then.
    for (const COLORREF colour : RtfColourTable(propList_)) {
        writer.AddColour(colour);
    }
    writer.Write(RtfHead(writer.Colours()));
}

platform::Result<std::string> CSeqManager::SaveToMemory(int format, bool selectionOnly) {
    return ViewerExport(*this).ToMemory(format, selectionOnly);
}

platform::Status CSeqManager::SaveToFile(const std::string& path, int format, bool selectionOnly,
                                         platform::qt::WaitCursor& wait) {
    return ViewerExport(*this).ToFile(path, format, selectionOnly, wait);
}

platform::Status CSeqManager::CopyToClipboard(bool selectionOnly) {
    return ViewerExport(*this).ToClipboard(selectionOnly);
}

platform::Status CSeqManager::CopyTextToClipboard() {
    return ViewerExport(*this).SymbolsToClipboard();
}

CLaneWriter CSeqManager::Writer(std::string& sink, std::uint16_t format) const {
    return CLaneWriter(*this, sink, format);
}

bool CSeqManager::WriteRibbon(int start, CLaneWriter& writer) {
    return GetRibbon(start)->WriteText(writer);
}

// --- Display settings --------------------------------------------------------------------------

bool CSeqManager::SetTwoLinesMode(bool on) {
    const bool previous = modes_.IsTwoLines();
    // The setter tells whether the mode really changed, so repeating the current one does not
    // rebuild the ribbons.
    if (modes_.SetTwoLines(on)) {
        Relayout(true);
    }
    return previous;
}

int CSeqManager::SetGroupBy(int symbols) {
    const int previous = modes_.GroupBy();
    // An empty cache means that there are no ribbons to replace; the new grouping is then just
    // stored, without a counted change or a layout.
    const bool built = cache_.Size() > 0;
    if (modes_.SetGroupBy(symbols) && built) {
        AddChange(1);
        Relayout(true);
    }
    return previous;
}

void CSeqManager::SetRibbonWide(int symbols) {
    // At least one symbol a ribbon: Draw and EnsureRibbonVisible step by the width, and the latter
    // divides by it.
    symbols = std::max(symbols, 1);
    if (symbols == view_.Grid().Width()) {
        return;
    }
    // As in SetGroupBy, a width set while no ribbon is cached is neither counted as a change nor
    // laid out.
    const bool built = cache_.Size() > 0;
    view_.SetWidth(symbols);
    if (built) {
        AddChange(1);
        Relayout(true);
    }
}

void CSeqManager::SetTranslateMode(int mode) {
    if (modes_.SetTranslateMode(mode)) {
        Relayout(true);
    }
}

void CSeqManager::SetTopology(int topology) {
    if (modes_.SetTopology(topology)) {
        viewport()->update();
    }
}

// --- Sequence and changes ----------------------------------------------------------------------

bool CSeqManager::OnSequenceEdit(int position, int count, SequenceEdit edit) {
    OnEdit(propList_, position, count, edit);
    // The view still holds the length from before the edit, so the count is applied here: removing
    // 5 of 100 symbols leaves 95.
    int length = GetLength();
    if (edit == SequenceEdit::remove) {
        length -= count;
        caret_.AfterRemoval(position, count);
    } else {
        length += count;
    }
    view_.SetLengthAfterEdit(length);
    // The cached ribbons hold symbols from before the edit. They are only dropped here; no layout
    // or repaint follows from this method.
    cache_.Clear();
    return true;
}

void CSeqManager::SetLength(int length) {
    view_.SetLength(length);
    Relayout(true);
}

void CSeqManager::AddChange(int delta) {
    // The count never falls below 0: a delta of -3 on a count of 1 gives 0.
    changeCount_ = std::max(changeCount_ + delta, 0);
}

int CSeqManager::GetSymbols(int position, int count, std::string& symbols) const {
    const int length = GetLength();
    int copied = 0;
    // Copies in pieces that end at the sequence's end. For 5 symbols from position 8 of a circular
    // 10, the first piece is 8 and 9, position 10 then wraps to 0, and 0 to 2 complete the 5. A
    // count above the length goes round again.
    while (count > 0 && length > 0) {
        if (position < 0 || position >= length) {
            if (!IsCircular()) {
                break;
            }
            // The second remainder handles negative positions, as C++ keeps the sign: -3 % 10 is
            // -3, and adding 10 gives 7.
            position = ((position % length) + length) % length;
        }
        const int piece = std::min(count, length - position);
        const std::size_t before = symbols.size();
        if (!GetText(position, position + piece, symbols)) {
            break;
        }
        const int got = static_cast<int>(symbols.size() - before);
        copied += got;
        // A piece that came back short ends the copy, since going on would join symbols that are
        // not neighbours.
        if (got < piece) {
            break;
        }
        position += piece;
        count -= piece;
    }
    return copied;
}

}  // namespace SequenceViewer
