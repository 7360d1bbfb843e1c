/*
 * Keeps one graph's values, limits and areas, and handles its layout, drawing and mouse drags.
 * SetRect stores the client rectangle and passes it through OnSize to Layout, which divides it
 * among the areas that Draw later paints and AreaAt searches. The stored rectangle has y growing
 * downward, while areas, trackers and mouse handlers use a local y growing upward from the graph's
 * bottom edge. Graphs can be chained to a head, sharing its rectangle, selection and value range.
 * A mouse press picks a mode, moves update the feedback for that mode, and the release applies the
 * result through the manager's layout editor.
 */
#include "graphs/model/Datagram.h"

#include <algorithm>
#include <cmath>

#include "graphs/model/DataManager.h"
#include "platform/NumberText.h"
#include "platform/draw/MulDiv.h"

namespace graphs {

using platform::CAnisotropicDC;
using platform::MulDiv;

namespace {

// Limits closer together than this count as a flat range, which ComputeLimits opens towards zero.
constexpr double kOpenRange = 1e-05;
constexpr int kTrackerSize = 6;
constexpr int kSizeBarHeight = 5;
constexpr int kSmallestGraph = 50;
constexpr int kNarrowestData = 50;
constexpr int kWindowBottomMargin = 3;
constexpr int kResizeLineHeight = 3;
constexpr int kEdgeZoneBefore = 5;
constexpr int kEdgeZoneAfter = 6;
constexpr int kEdgeZoneWidth = 10;

}  // namespace

CDatagram::CDatagram(std::string title) : title_(std::move(title)) {}

CDatagram::~CDatagram() {
    // A chained graph comes out of this with no successor, so the loop below finds nothing and its
    // former chain lives on. For a head the call returns at once and the loop collects the whole
    // chain.
    LeaveChain();
    // A head takes its chain with it: the graphs of the chain are unlinked first, so that no
    // walk meets a graph being deleted.
    std::vector<CDatagram*> tail;
    for (CDatagram* g = nextDepended_; g != nullptr;) {
        CDatagram* next = g->nextDepended_;
        g->dependedOn_ = nullptr;
        g->nextDepended_ = nullptr;
        tail.push_back(g);
        g = next;
    }
    nextDepended_ = nullptr;
    // Without a manager the chained graphs are only unlinked. With one, each is deleted through
    // the list that owns it, and its own destructor then finds both links null.
    if (manager_ != nullptr) {
        for (CDatagram* g : tail) {
            manager_->RemoveGraph(g, true);
        }
    }
}

// Every chained graph points straight at the head, not at its predecessor, so the predecessor has
// to be found by walking from the head. In a chain A, B, C, taking out B links A to C. A head is
// left as it is.
void CDatagram::LeaveChain() {
    if (dependedOn_ == nullptr) {
        return;
    }
    CDatagram* before = dependedOn_;
    while (before->nextDepended_ != nullptr && before->nextDepended_ != this) {
        before = before->nextDepended_;
    }
    if (before->nextDepended_ == this) {
        before->nextDepended_ = nextDepended_;
    }
    dependedOn_ = nullptr;
    nextDepended_ = nullptr;
}

// An index outside the stored values reads as 0.0, which also covers a graph that stores none.
double CDatagram::GetValue(int index) const {
    if (index < 0 || index >= static_cast<int>(values_.size())) {
        return 0.0;
    }
    return values_[static_cast<std::size_t>(index)];
}

void CDatagram::ResetData() {
    values_.clear();
    hasValues_ = false;
    minimum_ = maximum_ = 0.0;
    minIndex_ = maxIndex_ = -1;
    type_ = 0;
    color_ = 0;
    empty_ = false;
    factor_ = 1;
}

// Needs a manager, since the area flags and the property defaults come from its settings.
// ResetData has to run first, because it zeroes the type and color that the defaults then fill in.
bool CDatagram::Init(const CRect& rect) {
    ResetData();
    const auto points = static_cast<std::size_t>(std::max(GetPointCount(), 0));
    if (KeepsValues()) {
        values_.assign(points, 0.0);
    }
    hasValues_ = points > 0;
    std::array<int, kAreaSlots> flags{};
    for (int i = 0; i < kAreaSlots; ++i) {
        flags[static_cast<std::size_t>(i)] = manager_->Settings().GetAreaFlag(i);
    }
    const bool created = CreateAreas(flags);
    rect_ = rect;
    CGraphProps defaults;
    manager_->Settings().ExchangeDefaults(defaults, false);
    type_ = defaults.type;
    color_ = defaults.color;
    threshold_ = defaults.threshold;
    selected_ = false;
    mouseMode_ = -1;
    // The selection was cleared just above, so force stands in for it and the tracker rectangles
    // are ready before the graph is first selected.
    if (ShouldShowTrackers(true)) {
        ComputeTrackers();
    }
    return created;
}

std::unique_ptr<CArea> CDatagram::MakeArea(int slot) const {
    switch (slot) {
        case kVertArea:
            return std::make_unique<CVertArea>();
        case kScaleArea:
            return std::make_unique<CScaleArea>();
        case kDescribeArea:
            return std::make_unique<CDescribeArea>();
        default:
            return std::make_unique<CDataArea>();
    }
}

// The data area is created whatever its flag says; the other three depend on theirs. After a
// failed attach the remaining areas are still created and stored, but not attached, and the result
// is false.
bool CDatagram::CreateAreas(const std::array<int, kAreaSlots>& flags) {
    // The vertical axis first, then the data, the scale and the description: each is attached
    // while every earlier attach succeeded.
    bool attached = true;
    for (const int slot : {kVertArea, kDataArea, kScaleArea, kDescribeArea}) {
        if (slot != kDataArea && flags[static_cast<std::size_t>(slot)] == 0) {
            continue;
        }
        auto& area = areas_[static_cast<std::size_t>(slot)];
        area = MakeArea(slot);
        if (attached) {
            attached = area->Attach(this);
        }
    }
    return attached;
}

// The mouse keeps a bare pointer to the capturing area, so a capture held by one of these areas is
// released before they are destroyed.
void CDatagram::DeleteAreas() {
    if (manager_ != nullptr) {
        for (auto& area : areas_) {
            if (area != nullptr && manager_->Mouse().GetCaptureArea() == area.get()) {
                manager_->Mouse().SetMouseCapture(nullptr, nullptr);
            }
        }
    }
    for (auto& area : areas_) {
        area.reset();
    }
}

bool CDatagram::Recalc() {
    SetEmpty();
    ClearEmpty();
    return true;
}

bool CDatagram::SetEmpty() {
    empty_ = true;
    return true;
}

void CDatagram::SetValues(std::vector<double> values) {
    // The list is fitted to the manager's point count: 3 values for 5 points gain two zeros, and
    // surplus values are cut off. Without a manager the count is 0 and nothing is kept.
    values.resize(static_cast<std::size_t>(std::max(GetPointCount(), 0)), 0.0);
    values_ = std::move(values);
    hasValues_ = !values_.empty();
    ComputeLimits();
}

// The limits are not recomputed here, so blanks set after SetValues take effect only at the next
// ComputeLimits.
void CDatagram::SetBlanks(int leading, int trailing) {
    leading_ = std::max(leading, 0);
    trailing_ = std::max(trailing, 0);
}

// Scans the positions between the leading and trailing blanks. An index of -1 marks that no value
// was taken yet, so the first one replaces the old limit without being compared. If the blanks
// cover everything, the previous limits stay and both indexes remain -1.
void CDatagram::ComputeLimits() {
    minIndex_ = maxIndex_ = -1;
    const int end = GetPointCount() - trailing_;
    for (int p = leading_; p < end; ++p) {
        const double v = GetValue(p);
        if (minIndex_ < 0 || v < minimum_) {
            minimum_ = v;
            minIndex_ = p;
        }
        if (maxIndex_ < 0 || v > maximum_) {
            maximum_ = v;
            maxIndex_ = p;
        }
    }
    // A flat graph gets zero as its other limit: a constant 5 gives 0 to 5, a constant -3 gives -3
    // to 0, and all zeros stay at 0 to 0. The indexes still name the position that was found, even
    // where the limit was replaced.
    if (std::fabs(maximum_ - minimum_) < kOpenRange) {
        if (maximum_ < 0.0) {
            maximum_ = 0.0;
        } else {
            minimum_ = 0.0;
        }
    }
}

void CDatagram::SetLimits(double minimum, double maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

// A chain shares one value range, so a chained graph asks its head, and the head takes the largest
// maximum along the chain. The loop reads the fields directly; calling GetMax on a chained graph
// would lead back to the head without end.
double CDatagram::GetMax() const {
    if (dependedOn_ != nullptr) {
        return dependedOn_->GetMax();
    }
    double max = maximum_;
    for (const CDatagram* g = nextDepended_; g != nullptr; g = g->nextDepended_) {
        max = std::max(max, g->maximum_);
    }
    return max;
}

double CDatagram::GetMin() const {
    if (dependedOn_ != nullptr) {
        return dependedOn_->GetMin();
    }
    double min = minimum_;
    for (const CDatagram* g = nextDepended_; g != nullptr; g = g->nextDepended_) {
        min = std::min(min, g->minimum_);
    }
    return min;
}

int CDatagram::GetPointCount() const {
    return manager_ != nullptr ? manager_->GetPointCount() : 0;
}

int CDatagram::SetType(int type) {
    const int old = type_;
    type_ = type;
    return old;
}

void CDatagram::SetColor(COLORREF color) {
    color_ = color | kPaletteFlag;
}

void CDatagram::PrepareDC(CAnisotropicDC* dc) {
    manager_->PrepareDC(dc, this);
}

// --- Layout -----------------------------------------------------------------------------------

void CDatagram::Layout(CAnisotropicDC* dc, const CRect& r, bool yUp) {
    // The axis width and the scale height are measured from text, so the manager's font must be
    // selected before the extent is taken. It is put back at the end.
    const platform::LogFont old = dc->SelectObject(manager_->GetFont());
    const CSize e = dc->GetTextExtent("+999.999");
    int left = HasArea(kVertArea) ? r.left + e.cx : r.left;
    const int description =
        HasArea(kDescribeArea) ? factor_ * manager_->Settings().GetDescriptionWidth() : 0;
    int right = r.left + std::abs(r.Width()) - description;
    // When the data area would be too narrow, the missing width is taken from the two margins in
    // proportion to their widths. With r from 0 to 100, left 40 and right 70, 20 pixels are
    // missing: 11 come from the left and 9 from the right, giving 29 to 79. Both sides stop at the
    // edges of r.
    if (right - left < kNarrowestData) {
        const int missing = kNarrowestData - (right - left);
        const int d = MulDiv(missing, left - r.left, (left - r.left) + (r.right - right));
        const int e2 = missing - d;
        left = std::max(r.left, left - d);
        right = std::min(r.right, right + e2);
    }
    // The scale gets one and a half text heights, so a text height of 16 reserves 24.
    const int scaleHeight = HasArea(kScaleArea) ? MulDiv(e.cy, 3, 2) : 0;
    // With y upward the bottom is the smaller coordinate, so making room for the scale means
    // adding to it.
    const int dataBottom = yUp ? r.bottom + scaleHeight : r.bottom - scaleHeight;
    // The offset is kept in the settings shared by all graphs, so the graph laid out last
    // determines it.
    manager_->Settings().SetRulerOffset(left);
    if (CArea* a = GetArea(kDescribeArea)) {
        a->SetRect(right, r.top, r.right, r.bottom);
    }
    if (CArea* a = GetArea(kVertArea)) {
        a->SetRect(0, r.top, left, dataBottom);
    }
    if (CArea* a = GetArea(kScaleArea)) {
        a->SetRect(left, dataBottom, right, r.bottom);
    }
    if (CArea* a = GetArea(kDataArea)) {
        a->SetRect(left, r.top, right, dataBottom);
    }
    dc->SelectObject(old);
}

// Does nothing until the manager has a window, because measuring the text needs that window's
// device context.
void CDatagram::OnSize(int cx, int cy) {
    if (manager_ == nullptr || !manager_->HasWindow()) {
        return;
    }
    if (ShouldShowTrackers(false)) {
        ComputeTrackers();
    }
    const int bottom = manager_->Settings().GetShowSizeBar() ? kSizeBarHeight : 0;
    // Upward coordinates: the top is the height, and the bottom is 0 or just above the size bar. A
    // graph of 300 by 200 with the bar gives 0, 200, 300, 5.
    const CRect local{0, cy, cx, bottom};
    CAnisotropicDC& dc = manager_->Window()->MeasuringDc();
    Layout(&dc, local, true);
}

void CDatagram::SetRect(const CRect& rect) {
    SetRect(rect.left, rect.top, rect.Width(), rect.Height());
}

// Applies the rectangle to this graph and those after it in the chain, so a whole chain is moved
// by calling it on the head.
void CDatagram::SetRect(int x, int y, int cx, int cy) {
    for (CDatagram* g = this; g != nullptr; g = g->nextDepended_) {
        g->rect_ = {x, y, x + cx, y + cy};
        g->OnSize(cx, cy);
    }
}

// The right and bottom edges are excluded, so of two graphs that touch, only one claims the shared
// border.
bool CDatagram::PtInRect(int x, int y) const {
    return rect_.left <= x && x < rect_.right && rect_.top <= y && y < rect_.bottom;
}

// Takes local coordinates. Area rectangles may have their top above or below their bottom in
// value, so the two are ordered first. All edges are included, and on a shared edge the area in
// the lower slot wins.
CArea* CDatagram::AreaAt(int x, int y) const {
    for (const auto& area : areas_) {
        if (area == nullptr) {
            continue;
        }
        const CRect r = area->GetRect();
        const int low = std::min(r.top, r.bottom);
        const int high = std::max(r.top, r.bottom);
        if (r.left <= x && x <= r.right && low <= y && y <= high) {
            return area.get();
        }
    }
    return nullptr;
}

int CDatagram::PositionAt(int x, int y) const {
    const CArea* a = AreaAt(x, y);
    return a != nullptr ? a->HitTest(x, y) : -1;
}

bool CDatagram::HasArea(int i) const {
    return i >= 0 && i < kAreaSlots && areas_[static_cast<std::size_t>(i)] != nullptr;
}

CArea* CDatagram::GetArea(int i) const {
    return HasArea(i) ? areas_[static_cast<std::size_t>(i)].get() : nullptr;
}

// --- Chains and selection ---------------------------------------------------------------------

bool CDatagram::AttachDepended(CDatagram* g) {
    // A graph that already belongs to a chain, as a member or as a head, is refused. This keeps
    // chains one level deep, with every member pointing at the head, which LeaveChain and GetMax
    // rely on.
    if (g == nullptr || g == this || IsSuppressed() || g->dependedOn_ != nullptr ||
        g->nextDepended_ != nullptr) {
        return false;
    }
    CDatagram* last = this;
    while (last->nextDepended_ != nullptr) {
        last = last->nextDepended_;
    }
    last->nextDepended_ = g;
    g->dependedOn_ = this;
    // The new graph has no successor, so these two calls affect it alone and bring it into line
    // with the head.
    g->SetRect(rect_);
    g->SetSelected(selected_);
    return true;
}

void CDatagram::SetSelected(bool selected) {
    for (CDatagram* g = this; g != nullptr; g = g->nextDepended_) {
        g->selected_ = selected;
        if (!g->IsSuppressed()) {
            g->ComputeTrackers();
        }
    }
}

// --- Drawing ----------------------------------------------------------------------------------

void CDatagram::Paint(CAnisotropicDC* dc) {
    CGraphDrawContext context;
    context.pDC = dc;
    context.pGraph = this;
    context.pManager = manager_;
    context.rect = rect_;
    context.nFirstPos = manager_->GetFirstVisible();
    context.nScale = manager_->GetScale();
    context.nHeight = rect_.Height();
    context.bYUp = true;
    context.bDrawAll = true;
    PrepareDC(dc);
    Draw(&context);
}

void CDatagram::Draw(CGraphDrawContext* context) {
    CAnisotropicDC& dc = *context->pDC;
    const platform::LogFont oldFont = dc.SelectObject(manager_->GetFont());
    // An empty graph is painted over in the window color, border included, and its areas are not
    // drawn.
    if (empty_) {
        const platform::LogPen oldPen =
            dc.SelectObject(platform::LogPen{platform::PS_SOLID, 0, kWindowColor});
        const platform::LogBrush oldBrush =
            dc.SelectObject(platform::LogBrush{platform::BS_SOLID, kWindowColor, 0});
        dc.Rectangle(context->rect);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldFont);
        return;
    }
    for (const auto& area : areas_) {
        if (area == nullptr) {
            continue;
        }
        // Each area draws with its own copy of the context, so what it changes there does not
        // reach the next area.
        CGraphDrawContext areaContext = *context;
        areaContext.rect =
            context->bDrawAll ? context->AreaRectToDrawRect(area->GetRect()) : area->GetRect();
        area->Draw(&areaContext);
    }
    if (context->bDrawAll) {
        if (manager_->GetLayoutMode() == 0 && manager_->Settings().GetShowSizeBar()) {
            const CRect bar = GetSizeBarRect();
            const platform::LogBrush old =
                dc.SelectObject(platform::LogBrush{platform::BS_SOLID, kButtonFaceColor, 0});
            // The bar runs from y 1 to y 5 in upward coordinates, so the fill starts at its bottom
            // and is given the positive difference, 4, as its height.
            dc.FillSolidRect(bar.left, bar.bottom, bar.Width(), bar.top - bar.bottom,
                             kButtonFaceColor);
            dc.SelectObject(old);
        }
        DrawTrackers(*context);
    }
    dc.SelectObject(oldFont);
}

void CDatagram::InvalidateAreas() {
    for (const auto& area : areas_) {
        if (area != nullptr) {
            area->Invalidate();
        }
    }
}

void CDatagram::Scroll(int delta) {
    for (const auto& area : areas_) {
        if (area != nullptr) {
            area->Scroll(delta);
        }
    }
}

// --- Trackers ---------------------------------------------------------------------------------

void CDatagram::ComputeTrackers() {
    const int w = rect_.Width();
    const int h = rect_.Height();
    const int s = kTrackerSize;
    // The order matters: TrackerHit takes the first three as handles of the top edge and the last
    // three as handles of the bottom edge. For a graph of 100 by 80 the middle top handle spans x
    // 47 to 53 and y 74 to 80.
    trackers_ = {CRect{0, h, s, h - s},
                 CRect{w / 2 - s / 2, h, w / 2 + s / 2, h - s},
                 CRect{w - s, h, w, h - s},
                 CRect{0, s, s, 0},
                 CRect{w / 2 - s / 2, s, w / 2 + s / 2, 0},
                 CRect{w - s, s, w, 0}};
}

bool CDatagram::ShouldShowTrackers(bool force) const {
    return manager_ != nullptr && manager_->Settings().GetShowTrackers() && !IsSuppressed() &&
           (selected_ || force);
}

// The handles are painted by inverting what lies beneath them, and are left out when the output is
// not the screen.
void CDatagram::DrawTrackers(const CGraphDrawContext& context) {
    if (!ShouldShowTrackers(false) || !manager_->Settings().IsScreenOutput()) {
        return;
    }
    CAnisotropicDC& dc = *context.pDC;
    const platform::LogBrush old = dc.SelectObject(kInvertBrush);
    for (const CRect& t : trackers_) {
        dc.PatBlt(t.left, t.bottom, t.Width(), std::abs(t.Height()), platform::PATINVERT);
    }
    dc.SelectObject(old);
}

// The empty rectangle means there is no bar; IsOnSizeBar tests for it before comparing
// coordinates.
CRect CDatagram::GetSizeBarRect() const {
    if (manager_ == nullptr || !manager_->Settings().GetShowSizeBar()) {
        return {};
    }
    return {0, kSizeBarHeight, rect_.Width(), 1};
}

namespace {

bool InUpwardRect(const CRect& r, int x, int y) {
    return r.left <= x && x < r.right && r.bottom <= y && y < r.top;
}

}  // namespace

// Answers 2 for the start edge of the selected range, 3 for its end edge and -1 for neither. These
// values are used directly as mouse modes.
int CDatagram::SelectionEdgeHit(int x, int) const {
    const CDataManager& m = *manager_;
    int from = 0;
    int to = 0;
    m.GetSelection(&from, &to);
    if (m.Mouse().GetPositionAtCursor() == -1 || from == -1 || to == -1 || !HasArea(kDataArea)) {
        return -1;
    }
    const int s = std::min(from, to);
    const int e = std::max(from, to);
    const int f = m.GetFirstVisible();
    const int a = GetArea(kDataArea)->GetRect().left;
    // Clamping a zone that lies wholly outside the graph leaves its lower end above its upper end,
    // so it matches no x. An x1 of -100 gives 0 to -90, while -3 still gives 0 to 7.
    const auto zone = [&](int x1) {
        return std::pair{std::max(x1, 0), std::min(x1 + kEdgeZoneWidth, rect_.Width())};
    };
    const auto start = zone(a + m.PosToPixel(s - f) - kEdgeZoneBefore);
    // The end edge is the left side of the position after the last selected one, hence e + 1.
    const auto end = zone(a + m.PosToPixel(e + 1 - f) - kEdgeZoneAfter);
    // The start is tested first, so it wins when a narrow selection makes the two zones overlap.
    // With a start edge at pixel 140 the zone is 135 to 145, both ends included.
    if (start.first <= x && x <= start.second) {
        return 2;
    }
    if (end.first <= x && x <= end.second) {
        return 3;
    }
    return -1;
}

// Answers 0 for a top handle, 1 for a bottom handle, 2 or 3 for a selection edge and -1 for
// nothing. Handles take precedence over selection edges. The edges are looked for, and the cursor
// shape set, only when noCursor is false and the layout is editable.
int CDatagram::TrackerHit(int x, int y, bool noCursor) {
    int hit = -1;
    if (selected_ && manager_->Settings().GetShowTrackers()) {
        for (std::size_t i = 0; i < trackers_.size(); ++i) {
            if (InUpwardRect(trackers_[i], x, y)) {
                hit = i < 3 ? 0 : 1;
                break;
            }
        }
    }
    if (noCursor || !manager_->Settings().IsLayoutEditable()) {
        return hit;
    }
    if (hit == -1 && manager_->Selection().IsSelectionAllowed()) {
        const int edge = SelectionEdgeHit(x, y);
        if (edge != -1) {
            hit = edge;
        }
    }
    ManagerWindow* w = manager_->Window();
    if (w != nullptr) {
        w->SetCursorShape(hit == 0 || hit == 1   ? CursorShape::SizeNS
                          : hit == 2 || hit == 3 ? CursorShape::SizeWE
                                                 : CursorShape::Arrow);
    }
    return hit;
}

// True means the point is on the size bar. Otherwise the result is false and edge, which may be
// null, receives 2, 3 or -1 from SelectionEdgeHit. The cursor shape is set in either case.
bool CDatagram::IsOnSizeBar(int x, int y, int* edge) {
    if (edge != nullptr) {
        *edge = -1;
    }
    ManagerWindow* w = manager_->Window();
    const CRect bar = GetSizeBarRect();
    if (!bar.IsRectNull() && InUpwardRect(bar, x, y)) {
        if (w != nullptr) {
            w->SetCursorShape(CursorShape::SizeNS);
        }
        return true;
    }
    const int hit = manager_->Selection().IsSelectionAllowed() ? SelectionEdgeHit(x, y) : -1;
    if (hit != -1 && edge != nullptr) {
        *edge = hit;
    }
    if (w != nullptr) {
        w->SetCursorShape(hit != -1 ? CursorShape::SizeWE : CursorShape::Arrow);
    }
    return false;
}

// --- Mouse ------------------------------------------------------------------------------------

bool CDatagram::ToAreaDown(unsigned flags, int x, int y) {
    CArea* a = AreaAt(x, y);
    return a != nullptr && a->OnLButtonDown(flags, x, y);
}

bool CDatagram::ToAreaUp(unsigned flags, int x, int y) {
    CArea* a = AreaAt(x, y);
    return a != nullptr && a->OnLButtonUp(flags, x, y);
}

bool CDatagram::ToAreaMove(unsigned flags, int x, int y) {
    CArea* a = AreaAt(x, y);
    return a != nullptr && a->OnMouseMove(flags, x, y);
}

bool CDatagram::OnLButtonDown(CArea* area, unsigned flags, int x, int y) {
    // The incoming y counts down from the graph's top, and everything below this point expects it
    // to count up from the bottom: in a graph 200 high, 30 becomes 170. The move and release
    // handlers turn it in the same way.
    y = rect_.Height() - y;
    if (area != nullptr) {
        return area->OnLButtonDown(flags, x, y);
    }
    return manager_->GetLayoutMode() == 0 ? StackedButtonDown(flags, x, y)
                                          : FreeButtonDown(flags, x, y);
}

bool CDatagram::OnMouseMove(CArea* area, unsigned flags, int x, int y) {
    y = rect_.Height() - y;
    if (area != nullptr) {
        return area->OnMouseMove(flags, x, y);
    }
    return manager_->GetLayoutMode() == 0 ? StackedMouseMove(flags, x, y)
                                          : FreeMouseMove(flags, x, y);
}

bool CDatagram::OnLButtonUp(CArea* area, unsigned flags, int x, int y) {
    y = rect_.Height() - y;
    bool result = false;
    if (area != nullptr) {
        result = area->OnLButtonUp(flags, x, y);
    } else {
        result = manager_->GetLayoutMode() == 0 ? StackedButtonUp(flags, x, y)
                                                : FreeButtonUp(flags, x, y);
    }
    // The mode is cleared only after the handlers, which read it to know which drag is ending.
    mouseMode_ = -1;
    return result;
}

// The graph's outline while one edge is dragged, in local upward coordinates. Mode 0 moves the top
// to y; any other mode moves the bottom.
CRect CDatagram::EdgeFrame(int y) const {
    CRect frame{0, rect_.Height(), rect_.Width(), 0};
    if (mouseMode_ == 0) {
        frame.top = y;
    } else {
        frame.bottom = y;
    }
    return frame;
}

// Answers null outside the client window, over no graph, and over this graph itself, so a swap
// always has a different partner.
CDatagram* CDatagram::GraphUnderPoint(int x, int y) const {
    const CSize client = manager_->Window()->ClientSize();
    const int cy = rect_.bottom - y;
    if (x < 0 || x >= client.cx || cy < 0 || cy >= client.cy) {
        return nullptr;
    }
    CDatagram* g = manager_->GraphAt(x, cy);
    return g != this ? g : nullptr;
}

// Limits the dragged bottom edge in client coordinates and answers a local y again. With the graph
// from 100 to 300, a y of 180 means client 120, is raised to 150 and comes back as 150, a graph 50
// high. The limit at the bottom of the graph area is applied last, so it wins if both cannot hold.
int CDatagram::ClampResizeY(int y) const {
    const int clientBottom = manager_->GetGraphArea().bottom;
    int c = rect_.bottom - y;
    if (c < rect_.top + kSmallestGraph) {
        c = rect_.top + kSmallestGraph;
    }
    if (c <= 0) {
        c = 0;
    }
    if (c >= clientBottom - kWindowBottomMargin) {
        c = clientBottom - kWindowBottomMargin;
    }
    return rect_.bottom - c;
}

// Keeps the dragged edge at least 50 pixels from the opposite one, then inside the graph area.
// With the graph's bottom at client 300, a y of 320 lies above the client's top and becomes 300,
// which is client 0.
int CDatagram::ClampTrackY(int y, int mode) const {
    if (mode == 0) {
        y = std::max(y, kSmallestGraph);
    } else {
        y = std::min(y, rect_.Height() - kSmallestGraph);
    }
    const int clientBottom = manager_->GetGraphArea().bottom;
    const int c = rect_.bottom - y;
    if (c <= 0) {
        return rect_.bottom;
    }
    if (c >= clientBottom - kWindowBottomMargin) {
        return rect_.bottom - (clientBottom - kWindowBottomMargin);
    }
    return y;
}

namespace {

// A band across a graph at a graph-local y, in client coordinates.
CRect ResizeLine(const CRect& graph, int y) {
    const int top = graph.bottom - y;
    return {graph.left, top, graph.right + 1, top + kResizeLineHeight};
}

}  // namespace

// The size bar is tried first. If selecting is not allowed in an editable layout, the press
// instead starts a drag that swaps this graph with another. Any other press goes to the area under
// the point.
bool CDatagram::StackedButtonDown(unsigned flags, int x, int y) {
    const bool editable = manager_->Settings().IsLayoutEditable();
    if (editable && IsOnSizeBar(x, y, nullptr)) {
        manager_->Mouse().SetMouseCapture(this, nullptr);
        mouseMode_ = 4;
        // From here on press_ holds the y of the line now on the screen, not simply the place of
        // the press; the move and release handlers need it to remove that line.
        press_ = {x, y};
        manager_->Feedback().ToggleOverlay({ResizeLine(rect_, y), false});
        return true;
    }
    if (!manager_->Selection().IsSelectionAllowed() && editable) {
        mouseMode_ = 5;
        manager_->Mouse().SetMouseCapture(this, nullptr);
        return true;
    }
    mouseMode_ = TrackerHit(x, y, false);
    return ToAreaDown(flags, x, y);
}

bool CDatagram::StackedMouseMove(unsigned flags, int x, int y) {
    const bool editable = manager_->Settings().IsLayoutEditable();
    ManagerWindow* w = manager_->Window();
    if (mouseMode_ == 5 && editable) {
        w->SetCursorShape(GraphUnderPoint(x, y) != nullptr ? CursorShape::MoveOver
                                                           : CursorShape::MoveNoTarget);
        return false;
    }
    if (mouseMode_ == 4 && editable) {
        if (y != press_.y) {
            const int clamped = ClampResizeY(y);
            // Toggling the line at its old place takes it away, and the second toggle shows it at
            // the new one. The clamped y is stored because that is where the line was drawn.
            manager_->Feedback().ToggleOverlay({ResizeLine(rect_, press_.y), false});
            manager_->Feedback().ToggleOverlay({ResizeLine(rect_, clamped), false});
            press_ = {x, clamped};
        }
        return false;
    }
    int edge = -1;
    IsOnSizeBar(x, y, &edge);
    if (edge == -1 || edge == 2 || edge == 3) {
        return ToAreaMove(flags, x, y);
    }
    return false;
}

bool CDatagram::StackedButtonUp(unsigned flags, int x, int y) {
    const bool editable = manager_->Settings().IsLayoutEditable();
    if (mouseMode_ == 5 && editable) {
        // The partner is looked up before the swap, while this graph's rectangle still matches the
        // coordinates of the release.
        CDatagram* other = GraphUnderPoint(x, y);
        manager_->Mouse().SetMouseCapture(nullptr, nullptr);
        if (other != nullptr) {
            manager_->Layout().SwapGraphs(this, other);
        }
        return true;
    }
    if (mouseMode_ == 4 && editable) {
        manager_->Mouse().SetMouseCapture(nullptr, nullptr);
        manager_->Feedback().ToggleOverlay({ResizeLine(rect_, press_.y), false});
        // Local y grows upward, so the sign is turned: a line dropped 40 pixels below the graph's
        // bottom has y -40 and passes 40.
        manager_->Layout().ResizeGraph(this, -press_.y);
        return true;
    }
    return ToAreaUp(flags, x, y);
}

// A press on a handle drags that edge. Elsewhere, if selecting is not allowed, it moves the
// selected graphs together; otherwise the area under the point gets it.
bool CDatagram::FreeButtonDown(unsigned flags, int x, int y) {
    mouseMode_ = TrackerHit(x, y, false);
    if (!manager_->Settings().IsLayoutEditable()) {
        return ToAreaDown(flags, x, y);
    }
    if (mouseMode_ == 0 || mouseMode_ == 1) {
        manager_->Mouse().SetMouseCapture(this, nullptr);
        press_ = {x, y};
        manager_->Feedback().ToggleOverlay({GraphFrameInClient(*this, EdgeFrame(y)), true});
        return true;
    }
    if (!manager_->Selection().IsSelectionAllowed()) {
        // The move applies to the selected graphs, so the pressed graph has to be among them.
        if (!selected_) {
            SetSelected(true);
        }
        manager_->Window()->SetCursorShape(CursorShape::MoveOver);
        mouseMode_ = 5;
        manager_->Mouse().SetMouseCapture(this, nullptr);
        // moveStartY_ stays fixed for the whole drag, while press_ follows the mouse. Their
        // difference is the offset in client pixels: starting at 100 and now at 130 gives -30,
        // which is upward.
        moveStartY_ = y;
        press_ = {x, y};
        manager_->Feedback().DrawMoveFeedback(0);
        return true;
    }
    return ToAreaDown(flags, x, y);
}

bool CDatagram::FreeMouseMove(unsigned flags, int x, int y) {
    const bool editable = manager_->Settings().IsLayoutEditable();
    if (mouseMode_ == 5 && editable) {
        // The first call repeats the offset drawn last and so removes it; the second draws the new
        // one. This is why press_ is updated only afterwards.
        manager_->Feedback().DrawMoveFeedback(moveStartY_ - press_.y);
        manager_->Feedback().DrawMoveFeedback(moveStartY_ - y);
        manager_->Window()->SetCursorShape(CursorShape::MoveOver);
        press_ = {x, y};
        return false;
    }
    if ((mouseMode_ == 0 || mouseMode_ == 1) && editable) {
        if (y != press_.y) {
            const int clamped = ClampTrackY(y, mouseMode_);
            manager_->Feedback().ToggleOverlay(
                {GraphFrameInClient(*this, EdgeFrame(press_.y)), true});
            manager_->Feedback().ToggleOverlay(
                {GraphFrameInClient(*this, EdgeFrame(clamped)), true});
            press_ = {x, clamped};
        }
        return false;
    }
    const int hit = TrackerHit(x, y, false);
    if (hit == -1 || hit == 2 || hit == 3) {
        return ToAreaMove(flags, x, y);
    }
    return false;
}

bool CDatagram::FreeButtonUp(unsigned flags, int x, int y) {
    const bool editable = manager_->Settings().IsLayoutEditable();
    if (mouseMode_ == 5 && editable) {
        // The offset comes from press_, the last point drawn, and not from the release point, so
        // the graphs land where the feedback showed them.
        const int dy = moveStartY_ - press_.y;
        manager_->Feedback().DrawMoveFeedback(dy);
        manager_->Mouse().SetMouseCapture(nullptr, nullptr);
        manager_->Layout().MoveSelectedGraphs(dy);
        return true;
    }
    if ((mouseMode_ == 0 || mouseMode_ == 1) && editable) {
        // The frame is computed from rect_, so it must be removed before SetGraphEdge can change
        // the rectangle.
        manager_->Feedback().ToggleOverlay({GraphFrameInClient(*this, EdgeFrame(press_.y)), true});
        manager_->Mouse().SetMouseCapture(nullptr, nullptr);
        manager_->Layout().SetGraphEdge(this, rect_.bottom - press_.y, mouseMode_ == 0);
        return true;
    }
    return ToAreaUp(flags, x, y);
}

bool CDatagram::OnToolTip(std::string& text, int x, int y) {
    CArea* a = AreaAt(x, y);
    return a != nullptr && a->GetTipText(text, x, y);
}

// Takes x in pixels of the data area and appends to the text, on a new line if it already holds
// something. Outside the range of positions it answers false and leaves the text alone.
bool CDatagram::GetValueText(std::string& text, int x, int) {
    const CDataManager& m = *manager_;
    const int first = m.GetFirstVisible();
    int p = m.PixelToPos(x) + first;
    if (p < 0 || p >= m.GetPointCount()) {
        return false;
    }
    // At a small scale several positions share a pixel and each gets a line: if 10, 11 and 12 all
    // fall on x, three lines are added. The first position is written without the pixel test,
    // since x may lie inside a wide position rather than at its start.
    do {
        if (!text.empty()) {
            text += "\r\n";
        }
        // " %c(%d): %g", the value in the one convention of every number the program shows.
        text += ' ';
        text += m.GetPositionChar(p);
        text += "(" + std::to_string(p) + "): " + platform::FormatNumber(GetValue(p));
        ++p;
    } while (p < m.GetPointCount() && m.PosToPixel(p - first) == x);
    return true;
}

// Turns a local upward rectangle into client coordinates by measuring from the graph's bottom. For
// a graph from 100 to 300, local top 200 and bottom 0 become 100 and 300.
CRect GraphFrameInClient(const CDatagram& graph, const CRect& local) {
    const CRect r = graph.GetRect();
    return {r.left + local.left, r.bottom - local.top, r.left + local.right,
            r.bottom - local.bottom};
}

}  // namespace graphs
