/*
 * Draws the parts of a graph and turns mouse drags over them into a range of selected positions.
 * Each Draw gets the device context, rectangle and value mapping from its context; CDataArea::Draw
 * first settles the baseline, then hands over to one routine per graph type, which walks the
 * visible positions through DataWalk. A drag runs through OnLButtonDown, OnMouseMove and
 * OnLButtonUp in that order, with its state in selecting_ and in the graph's mouse mode. Zoom,
 * scroll position and selection belong to the manager, which is reached through the attached
 * graph.
 */
#include "graphs/model/Areas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphs/model/ColumnTiling.h"
#include "graphs/model/DataManager.h"
#include "graphs/model/Datagram.h"
#include "graphs/model/WordWrap.h"
#include "platform/NumberText.h"

namespace graphs {

using platform::CAnisotropicDC;
using platform::ETO_CLIPPED;
using platform::LogBrush;
using platform::LogPen;

namespace {

constexpr int kDescriptionInset = 5;
// An upper limit, not a fixed height: DrawBoolean takes the area's height where that is smaller.
constexpr int kBooleanBarHeight = 50;

// Zero has a sign of its own, so a range from 0 to 5 (signs 0 and 1) counts as one whose limits
// differ in sign, while 2 to 5 does not.
int SignOf(double v) {
    return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

// Selects the graph's pen and brush into a context and selects the previous ones back.
class GraphPens {
public:
    // With selectPen false the context keeps its own pen, and the destructor leaves the pen alone
    // too; only the brush changes.
    GraphPens(CAnisotropicDC& dc, COLORREF color, bool selectPen) : dc_(dc), selectPen_(selectPen) {
        if (selectPen_) {
            oldPen_ = dc_.SelectObject(LogPen{platform::PS_SOLID, 1, color});
        }
        oldBrush_ = dc_.SelectObject(LogBrush{platform::BS_SOLID, color, 0});
    }
    ~GraphPens() {
        if (selectPen_) {
            dc_.SelectObject(oldPen_);
        }
        dc_.SelectObject(oldBrush_);
    }
    // A copy would select the previous pen and brush back a second time, so copying is ruled out.
    GraphPens(const GraphPens&) = delete;
    GraphPens& operator=(const GraphPens&) = delete;

private:
    CAnisotropicDC& dc_;
    bool selectPen_;
    LogPen oldPen_;
    LogBrush oldBrush_;
};

}  // namespace

// --- CArea ------------------------------------------------------------------------------------

bool CArea::Attach(CDatagram* graph) {
    // Only the pointer is kept; the graph stays owned by others and must outlive its use here.
    graph_ = graph;
    return true;
}

void CArea::SetRect(int left, int top, int right, int bottom) {
    rect_ = {left, top, right, bottom};
}

// A click in an area without range selection clears the selected range, given as -1, -1, and
// counts as handled even when there is nothing to clear.
bool CArea::OnLButtonDown(unsigned, int, int) {
    CDataManager* manager = graph_ != nullptr ? graph_->GetManager() : nullptr;
    if (manager != nullptr && manager->Selection().IsSelectionAllowed()) {
        manager->SetSelection(-1, -1);
    }
    return true;
}

bool CArea::OnLButtonUp(unsigned, int, int) {
    return false;
}

bool CArea::OnMouseMove(unsigned, int, int) {
    return false;
}

bool CArea::GetTipText(std::string&, int, int) {
    return false;
}

int CArea::HitTest(int, int) const {
    return -1;
}

// --- CScrollArea: range selection -------------------------------------------------------------

bool CScrollArea::Attach(CDatagram* graph) {
    // Attaching ends a drag that was under way, so later moves are ignored until the next button
    // press.
    selecting_ = false;
    return CArea::Attach(graph);
}

// Turns a window x into a position by taking off the area's left edge and adding the scroll
// position. Clicks beyond the data give the first or last position; without points the upper bound
// is held at 0, since clamp needs a range that is not reversed.
int CScrollArea::PositionAt(int x) const {
    const CDataManager& m = *graph_->GetManager();
    const int p = m.PixelToPos(x - rect_.left) + m.GetFirstVisible();
    return std::clamp(p, 0, std::max(m.GetPointCount() - 1, 0));
}

bool CScrollArea::OnLButtonDown(unsigned flags, int x, int) {
    CDataManager& m = *graph_->GetManager();
    if (!m.Selection().IsSelectionAllowed()) {
        return false;
    }
    // The capture comes before selecting_ is set, so a refused capture leaves no drag behind and
    // moves go on being ignored.
    if (!m.Mouse().SetMouseCapture(graph_, this)) {
        m.Beep();
        return false;
    }
    selecting_ = true;
    const int pos = PositionAt(x);
    int from = 0;
    int to = 0;
    m.GetSelection(&from, &to);
    // Mouse mode 2 moves the start of the range and mode 3 its end; with -1 neither end has been
    // chosen yet.
    const int mode = graph_->GetMouseMode();
    if (mode == 2) {
        from = pos;
    } else if (mode == 3) {
        to = pos;
    } else if (from != -1 && to != -1 && (flags & kMouseShift) != 0) {
        // Shift extends from the old start, which stays fixed. With 10 to 20 selected, a click at
        // 5 gives 5 to 10 and a click at 15 gives 10 to 15.
        if (pos <= from) {
            to = from;
            from = pos;
        } else {
            to = pos;
        }
    } else {
        from = to = pos;
    }
    m.SetSelection(from, to);
    return true;
}

bool CScrollArea::OnMouseMove(unsigned, int x, int) {
    if (!selecting_) {
        return false;
    }
    CDataManager& m = *graph_->GetManager();
    // The zoom level is the data width that CDataArea::SetRect passed on, so leaving the data on
    // either side starts scrolling that way, and coming back stops it.
    if (x < m.GetDataLeft()) {
        m.Mouse().StartAutoScroll(true);
    } else if (x > m.GetDataLeft() + m.GetZoomLevel() + 1) {
        m.Mouse().StartAutoScroll(false);
    } else {
        m.Mouse().StopAutoScroll();
    }
    const int pos = PositionAt(x);
    int from = 0;
    int to = 0;
    m.GetSelection(&from, &to);
    int mode = graph_->GetMouseMode();
    // The first move away from the start decides which end the drag moves, and the graph remembers
    // it. From a click at 10, a move to 8 sets mode 2 and gives 8 to 10; a move to 12 sets mode 3
    // and gives 10 to 12.
    if (from != -1 && mode == -1) {
        if (pos < from) {
            mode = 2;
        } else if (pos > from) {
            mode = 3;
        }
        graph_->SetMouseMode(mode);
    }
    if (mode == 2) {
        from = pos;
    } else {
        to = pos;
    }
    m.SetSelection(from, to);
    return false;
}

bool CScrollArea::OnLButtonUp(unsigned, int, int) {
    if (!selecting_) {
        return false;
    }
    CDataManager& m = *graph_->GetManager();
    // The drag ends only when the capture is really given back; otherwise selecting_ stays set and
    // the next button release tries again.
    if (m.Mouse().SetMouseCapture(nullptr, nullptr)) {
        selecting_ = false;
    } else {
        m.Beep();
    }
    // Back to undecided, so that the next drag picks its end anew.
    graph_->SetMouseMode(-1);
    return true;
}

// --- Scale, vertical axis and description -----------------------------------------------------

void CScaleArea::Draw(CGraphDrawContext* context) {
    if (graph_->IsSuppressed()) {
        return;
    }
    DrawRulerInto(*context);
}

std::string CVertArea::FormatLimit(bool upper) const {
    const double v = upper ? graph_->GetMax() : graph_->GetMin();
    // printf's "%+3.3g ", in the one convention of every number the program shows.
    constexpr int kDigits = 3;
    constexpr int kWidth = 3;
    // The labels are right-aligned against the axis, so the blank at the end keeps the digits off
    // the line.
    return platform::FormatNumber(v, {platform::NumberStyle::general, kDigits, true, kWidth}) + " ";
}

// Tests each label's lower edge against the upper edge of the next one below; edges that just meet
// do not overlap. With y upward, an upper label at 100 of height 12 ends at 88, so a zero label at
// 90 is dropped and one at 80 stays.
AxisLabelsShown ResolveAxisLabels(int upperY, int upperH, int zeroY, int zeroH, bool zeroWanted,
                                  int lowerY, bool yUp) {
    // "a lies below b" in the drawing's direction.
    const auto below = [yUp](int a, int b) { return yUp ? a < b : a > b; };
    const auto down = [yUp](int y, int h) { return yUp ? y - h : y + h; };
    AxisLabelsShown shown;
    shown.zero = zeroWanted;
    if (shown.zero && below(down(upperY, upperH), zeroY)) {
        shown.zero = false;
    }
    if (shown.zero && below(down(zeroY, zeroH), lowerY)) {
        shown.zero = false;
    }
    // When the limits themselves collide, both go. The zero label is gone by then as well, since
    // no room is left between them for it to pass both tests above.
    if (below(down(upperY, upperH), lowerY)) {
        shown.upper = false;
        shown.lower = false;
    }
    return shown;
}

void CVertArea::Draw(CGraphDrawContext* context) {
    if (graph_->IsSuppressed()) {
        return;
    }
    CAnisotropicDC& dc = *context->pDC;
    const CRect& r = context->rect;
    dc.MoveTo(r.right, r.top);
    dc.LineTo(r.right, r.bottom);
    // A Boolean graph shows only on and off, so it gets the axis line but no range labels.
    if (graph_->GetType() == kTypeBoolean) {
        return;
    }
    const std::string upper = FormatLimit(true);
    const std::string lower = FormatLimit(false);
    const std::string zero = "0 ";
    const CSize upperSize = dc.GetTextExtent(upper);
    const CSize lowerSize = dc.GetTextExtent(lower);
    const CSize zeroSize = dc.GetTextExtent(zero);
    const int upperY = r.top;
    // Labels are placed by their top edge, so the lower one starts one text height above the
    // bottom; DirY turns the height into a step upward in the drawing's direction.
    const int lowerY = r.bottom + context->DirY(lowerSize.cy);
    const int zeroY = context->ValueToY(0.0);
    // Zero gets a label of its own only where the limits differ in sign; with both on one side it
    // lies outside the range.
    const bool zeroWanted = SignOf(graph_->GetMax()) != SignOf(graph_->GetMin());
    const AxisLabelsShown shown = ResolveAxisLabels(upperY, upperSize.cy, zeroY, zeroSize.cy,
                                                    zeroWanted, lowerY, context->bYUp);
    const auto rightAligned = [&](const std::string& text, const CSize& size, int y) {
        dc.ExtTextOut(r.right - size.cx, y, ETO_CLIPPED, &r, text, nullptr);
    };
    if (shown.upper) {
        rightAligned(upper, upperSize, upperY);
    }
    if (shown.lower) {
        rightAligned(lower, lowerSize, lowerY);
    }
    if (shown.zero) {
        rightAligned(zero, zeroSize, zeroY);
    }
}

void CDescribeArea::Draw(CGraphDrawContext* context) {
    if (graph_->IsSuppressed()) {
        return;
    }
    CAnisotropicDC& dc = *context->pDC;
    const CRect& r = context->rect;
    const CRect inner{r.left + kDescriptionInset, r.top, r.right - kDescriptionInset, r.bottom};
    const auto widthOf = [&dc](std::string_view text) { return dc.GetTextExtent(text).cx; };
    int y = r.top;
    for (const std::string& line : WrapTitle(graph_->GetTitle(), inner.Width(), widthOf)) {
        const CSize size = dc.GetTextExtent(line);
        // Centres the line: 60 wide in 100 starts 20 in. A line wider than the box would start
        // left of it, so it is held at the left edge and loses its end to the clipping instead.
        const int x = std::max(inner.left, inner.left + (inner.Width() - size.cx) / 2);
        dc.ExtTextOut(x, y, ETO_CLIPPED, &inner, line, nullptr);
        // Subtracting the upward step moves down one line, whichever way y runs.
        y -= context->DirY(size.cy);
    }
}

// --- CDataArea --------------------------------------------------------------------------------

void CDataArea::SetRect(int left, int top, int right, int bottom) {
    // The manager holds one zoom level and one data left edge for all its graphs, so placing this
    // area changes them for every graph. Without a graph or manager only the rectangle is stored.
    CArea::SetRect(left, top, right, bottom);
    CDataManager* m = graph_ != nullptr ? graph_->GetManager() : nullptr;
    if (m != nullptr) {
        m->SetZoomLevel(std::abs(right - left));
        m->SetDataLeft(left);
    }
}

void CDataArea::Invalidate() {
    graph_->GetManager()->Selection().AddInvalidBand(graph_->GetRect(), rect_.top, rect_.bottom);
}

bool CDataArea::GetTipText(std::string& text, int x, int y) {
    text.clear();
    if (graph_ == nullptr) {
        return false;
    }
    // A suppressed graph answers with the value of the graph it depends on, at the same place
    // inside the data area.
    CDatagram* source = graph_->IsSuppressed() ? graph_->GetDependedOn() : graph_;
    return source->GetValueText(text, x - rect_.left, y - rect_.top);
}

// Unlike PositionAt, this does not clamp: an x outside the visible positions gives -1. Both ends
// of the visible range count as hits.
int CDataArea::HitTest(int x, int) const {
    const CDataManager& m = *graph_->GetManager();
    const int first = m.GetFirstVisible();
    const int p = m.PixelToPos(x - rect_.left) + first;
    if (first <= p && p <= m.PixelToPos(rect_.Width()) + first) {
        return p;
    }
    return -1;
}

void CDataArea::Draw(CGraphDrawContext* context) {
    CAnisotropicDC& dc = *context->pDC;
    const CRect& r = context->rect;
    const double max = graph_->GetMax();
    const double min = graph_->GetMin();
    // Bars start at zero where the range reaches it, else at the edge nearest to zero: values from
    // 2 to 8 stand on the bottom, values from -8 to -2 hang from the top. A range that is all zero
    // also takes the top.
    if (SignOf(max) != SignOf(min)) {
        baseline_ = context->ValueToY(0.0);
    } else if (max > 0.0) {
        baseline_ = r.bottom;
    } else {
        baseline_ = r.top;
    }
    const int first = context->nFirstPos;
    const int lead = graph_->GetLeadingBlanks();
    const int end = graph_->GetPointCount() - graph_->GetTrailingBlanks();
    const int visibleEnd = first + context->ScalePos(std::abs(r.Width()));
    // True when the data's start or end is in view, or when the view begins inside the data. The
    // last test is needed for a view lying wholly within: with data from 100 to 200 and a view
    // from 120 to 150, neither end is visible.
    const bool overlap = (lead >= first && lead <= visibleEnd) ||
                         (end >= first && end <= visibleEnd) || (first >= lead && first <= end);
    if (overlap) {
        switch (graph_->GetType()) {
            case kTypeBoolean:
                DrawBoolean(context);
                break;
            case kTypeLinear:
                DrawLinear(context);
                break;
            case kTypeBar: {
                // A device of more colours than a palette holds answers -1.
                constexpr int kMonochromeColors = 2;
                const int colours = dc.GetDeviceCaps(platform::NUMCOLORS);
                const bool monochromePrinter =
                    dc.IsPrinting() && colours > 0 && colours <= kMonochromeColors;
                // DrawBars tells its spans apart by a lighter shade of the colour, which a printer
                // of two colours cannot show, so such a printer gets the filled outline at any
                // scale.
                if (context->nScale >= graph_->GetPointCount() || monochromePrinter) {
                    DrawBarsFilled(context);
                } else {
                    DrawBars(context);
                }
                break;
            }
            default:
                break;
        }
    }
    // The line comes after the drawing because DrawBoolean moves the baseline to the middle of the
    // area, and so that it lies on top of the bars.
    dc.MoveTo(r.left, baseline_);
    dc.LineTo(r.right, baseline_);
    // Records the painted strip with the selection, as Invalidate does.
    if (context->bDrawAll) {
        graph_->GetManager()->Selection().AddInvalidBand(graph_->GetRect(), rect_.top,
                                                         rect_.bottom);
    }
}

namespace {

// The walk over the visible positions of a data area.
struct DataWalk {
    const CGraphDrawContext& c;
    const CDatagram& g;
    ValueMapper toY;
    int first;
    int start;
    int stop;  // exclusive position index counted from first

    // Positions count from the first visible one, without the blanks at either end of the data.
    // With first 100, 120 leading blanks, data up to 500 and 200 positions in view, start is 20
    // and stop is 200. The stop may lie at or before the start when no data is visible, so callers
    // test for that before they read a value.
    DataWalk(const CGraphDrawContext& context, const CDatagram& graph, bool toDataEnd)
        : c(context), g(graph), toY(context.Mapper()), first(context.nFirstPos) {
        const int lead = graph.GetLeadingBlanks();
        const int end = graph.GetPointCount() - graph.GetTrailingBlanks();
        start = std::max(lead - first, 0);
        const int limit =
            toDataEnd ? end
                      : std::min(end, first + context.ScalePos(std::abs(context.rect.Width())));
        stop = limit - first;
    }
    // Held at the right edge, so that a position partly outside the area does not draw beyond it.
    // DrawBars relies on this to notice that it has reached the edge.
    int X(int i) const { return std::min(c.rect.left + c.PosToX(i), c.rect.right); }
    int Y(int i) const { return toY(g.GetValue(first + i)); }
};

// One pixel column of a bar graph: its x and the lowest and highest y of its positions.
struct BarColumn {
    int x;
    int low;
    int high;
};

// Whether bars may be filled as rectangles on the device: only where a logical pixel is a device
// pixel, so that the rectangles hold the very pixels the one-pixel lines would.
bool CanTileColumns(const CAnisotropicDC& dc) {
    // The heights are compared without their sign, since a mapping with y upward still has pixels
    // of equal size.
    const CSize viewport = dc.GetViewportExt();
    const CSize window = dc.GetWindowExt();
    return !dc.IsPassThrough() && !dc.IsPrinting() && viewport.cx == window.cx &&
           std::abs(viewport.cy) == std::abs(window.cy);
}

// The device span of the line from (x, from) to (x, to), both ends included.
ColumnSpan DeviceSpan(const CAnisotropicDC& dc, int x, int from, int to) {
    const CPoint a = dc.ToDevice({x, from});
    const CPoint b = dc.ToDevice({x, to});
    // The mapping may turn y over, so the ends are put in order again; a ColumnSpan needs top <=
    // bottom.
    return {a.x, std::min(a.y, b.y), std::max(a.y, b.y)};
}

// The bars of `columns` filled straight into the device: first every bar from the baseline,
// then the lighter spans over them, as the lines drawn column by column would leave them.
void TileBars(CAnisotropicDC& dc, const std::vector<BarColumn>& columns, int baseline,
              COLORREF color, COLORREF light) {
    std::vector<ColumnSpan> bars;
    std::vector<ColumnSpan> spans;
    bars.reserve(columns.size());
    spans.reserve(columns.size());
    for (const BarColumn& c : columns) {
        bars.push_back(DeviceSpan(dc, c.x, baseline, c.low));
        // A column whose positions share one y has no lighter part.
        if (c.low != c.high) {
            spans.push_back(DeviceSpan(dc, c.x, c.low, c.high));
        }
    }
    // The spans are already in device pixels, so they go to the device itself and not through the
    // mapping a second time.
    platform::DeviceContext& device = *dc.GetSafeHdc();
    for (const CRect& tile : TileColumns(bars)) {
        device.FillSolidRect(tile, color);
    }
    // The lighter spans must come second. For values below the baseline the bar runs past them:
    // with the baseline at 50, low 20 and high 40, the bar covers 20 to 50 and the span then takes
    // 20 to 40, leaving the full colour from 40 to 50.
    for (const CRect& tile : TileColumns(spans)) {
        device.FillSolidRect(tile, light);
    }
}

}  // namespace

// Draws all bars as one closed step outline, with two corners per position at its value, so that
// neighbouring bars show no line between them.
void CDataArea::DrawBarsFilled(CGraphDrawContext* context) {
    CAnisotropicDC& dc = *context->pDC;
    const DataWalk walk(*context, *graph_, false);
    if (walk.start >= walk.stop) {
        return;
    }
    std::vector<CPoint> points;
    // One corner on the baseline, two for each position and two to close the outline: 4 positions
    // make 11 points.
    points.reserve(static_cast<std::size_t>(2 * (walk.stop - walk.start) + 3));
    points.push_back({walk.X(walk.start), baseline_});
    for (int i = walk.start; i < walk.stop; ++i) {
        const int y = walk.Y(i);
        points.push_back({walk.X(i), y});
        points.push_back({walk.X(i + 1), y});
    }
    points.push_back({walk.X(walk.stop), baseline_});
    points.push_back({walk.X(walk.start), baseline_});
    const GraphPens pens(dc, graph_->GetColor(), !dc.IsPrinting());
    dc.Polygon(points.data(), static_cast<int>(points.size()));
}

void CDataArea::DrawBars(CGraphDrawContext* context) {
    CAnisotropicDC& dc = *context->pDC;
    const DataWalk walk(*context, *graph_, true);
    if (walk.start >= walk.stop) {
        return;
    }
    // Each pixel column holds a bar from the baseline to the lowest value of its positions and a
    // lighter span from there to the highest.
    std::vector<BarColumn> columns;
    const CRect& r = context->rect;
    BarColumn column{walk.X(walk.start), walk.Y(walk.start), walk.Y(walk.start)};
    // Positions that fall on the same x are merged: with y values 40, 55 and 30 in one column, low
    // is 30 and high is 55. A new x finishes the column before it.
    for (int i = walk.start + 1; i < walk.stop; ++i) {
        const int xi = walk.X(i);
        const int yi = walk.Y(i);
        if (xi == column.x) {
            column.low = std::min(column.low, yi);
            column.high = std::max(column.high, yi);
            continue;
        }
        columns.push_back(column);
        // The walk runs to the end of the data, so it must stop here; otherwise all the positions
        // beyond the edge would be looked at.
        if (xi >= r.right) {
            break;
        }
        column = {xi, yi, yi};
    }
    // The last column is still pending when the loop runs out, but is already stored when it broke
    // off at the right edge; the test on x keeps it from being added twice.
    if (columns.empty() || columns.back().x != column.x) {
        columns.push_back(column);
    }
    const COLORREF color = graph_->GetColor();
    const COLORREF light = LightenColor(color);
    if (CanTileColumns(dc)) {
        TileBars(dc, columns, baseline_, color, light);
        return;
    }
    const GraphPens pens(dc, color, true);
    const LogPen lightPen{platform::PS_SOLID, 1, light};
    // The lighter line is drawn over the bar's line, in the same order as in TileBars, and the
    // bar's pen is selected back for the next column.
    for (const BarColumn& c : columns) {
        dc.MoveTo(c.x, baseline_);
        dc.LineTo(c.x, c.low);
        if (c.low != c.high) {
            const LogPen old = dc.SelectObject(lightPen);
            dc.MoveTo(c.x, c.low);
            dc.LineTo(c.x, c.high);
            dc.SelectObject(old);
        }
    }
}

void CDataArea::DrawLinear(CGraphDrawContext* context) {
    CAnisotropicDC& dc = *context->pDC;
    const DataWalk walk(*context, *graph_, false);
    if (walk.start >= walk.stop) {
        return;
    }
    const GraphPens pens(dc, graph_->GetColor(), true);
    // Puts each point in the middle of its position: at 9 pixels a position the line is shifted by
    // 4.
    const int half = context->PosToX(1) / 2;
    dc.MoveTo(walk.X(walk.start) + half, walk.Y(walk.start));
    for (int i = walk.start + 1; i < walk.stop; ++i) {
        dc.LineTo(walk.X(i) + half, walk.Y(i));
    }
}

void CDataArea::DrawBoolean(CGraphDrawContext* context) {
    CAnisotropicDC& dc = *context->pDC;
    const CRect& r = context->rect;
    // Works for y in either direction, as the difference carries its own sign. Draw uses the new
    // baseline for its line after this returns.
    baseline_ = r.top + (r.bottom - r.top) / 2;
    const int bar = std::min(std::abs(r.Height()), kBooleanBarHeight);
    const DataWalk walk(*context, *graph_, false);
    const GraphPens pens(dc, graph_->GetColor(), !dc.IsPrinting());
    const double threshold = graph_->GetThreshold();
    // The index at which the current run of positions above the threshold began, or -1 outside a
    // run. Each run becomes one rectangle: on at 3, 4 and 5 and off at 6 draws from X(3) to X(6).
    int runStart = -1;
    for (int i = walk.start; i < walk.stop; ++i) {
        // A value equal to the threshold counts as off.
        const bool on = graph_->GetValue(walk.first + i) > threshold;
        if (on && runStart < 0) {
            runStart = i;
        } else if (!on && runStart >= 0) {
            dc.Rectangle(walk.X(runStart), baseline_ - bar / 2, walk.X(i), baseline_ + bar / 2);
            runStart = -1;
        }
    }
    // A run that reaches the end of the walk meets no "off" position, so it is closed here.
    if (runStart >= 0) {
        dc.Rectangle(walk.X(runStart), baseline_ - bar / 2, walk.X(walk.stop), baseline_ + bar / 2);
    }
}

}  // namespace graphs
