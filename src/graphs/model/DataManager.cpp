#include "graphs/model/DataManager.h"

#include <algorithm>
#include <cstdlib>

#include "graphs/model/UndoElements.h"
#include "platform/draw/MulDiv.h"

namespace graphs {

using platform::CAnisotropicDC;
using platform::MulDiv;

namespace {

constexpr int kSplitterWidth = 4;
constexpr int kSplitterMargin = 2;
constexpr int kHatchFrameThickness = 3;

// The device mapping: one logical unit per pixel, y down, origin at the top left.
void ResetMapping(CAnisotropicDC& dc) {
    dc.SetMapMode(platform::MM_TEXT);
    dc.SetViewportExt(1, 1);
    dc.SetWindowExt(1, 1);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
}

platform::LogFont FontOfSpec(const std::string& spec) {
    platform::CFont font;
    platform::CreateFontFromSpec(font, spec);
    return font.GetLogFont();
}

}  // namespace

CDataManager::CDataManager() {
    descriptionFont_ = FontOfSpec(fontSpec_);
    currentFont_ = descriptionFont_;
}

CDataManager::~CDataManager() {
    for (auto& g : graphs_) {
        g->SetManager(nullptr);
    }
    undo_.clear();
    graphs_.clear();
}

bool CDataManager::Create(ManagerWindow* window, int pointCount, int bandHeight) {
    descriptionFont_ = FontOfSpec(fontSpec_);
    currentFont_ = descriptionFont_;
    if (window_ != nullptr || window == nullptr) {
        return window_ != nullptr;
    }
    scale_ = 1000;
    pointCount_ = std::max(pointCount, 0);
    firstVisible_ = 0;
    dataWidth_ = dataLeft_ = 0;
    vertOffset_ = 0;
    selFrom_ = selTo_ = -1;
    captureGraph_ = nullptr;
    captureArea_ = nullptr;
    autoScroll_ = 0;
    layoutMode_ = 1;
    selectionStyle_ = 0;
    autoFit_ = 0;
    layoutEditable_ = true;
    horzStep_ = 1;
    vertStep_ = 2;
    descriptionWidth_ = 80;
    splitterDragStart_ = -1;
    selectionAllowed_ = splitterEnabled_ = showTrackers_ = frameShown_ = true;
    keepEndInView_ = showSizeBars_ = true;
    ResetAreaFlags();
    window_ = window;
    bandHeight_ = bandHeight;
    horzShown_ = vertShown_ = false;
    window_->SetScrollBar(ScrollBarKind::Horizontal, horzBar_, false, {});
    window_->SetScrollBar(ScrollBarKind::Vertical, vertBar_, false, {});
    return true;
}

// --- Settings ---------------------------------------------------------------------------------

void CDataManager::SetFontSpec(const std::string& spec) {
    fontSpec_ = spec;
    if (window_ != nullptr) {
        descriptionFont_ = FontOfSpec(spec);
        currentFont_ = descriptionFont_;
        window_->InvalidateManager(nullptr);
    }
}

platform::LogFont CDataManager::SetFont(const platform::LogFont& font) {
    const platform::LogFont old = currentFont_;
    currentFont_ = font;
    return old;
}

void CDataManager::ResetAreaFlags() {
    areaFlags_ = {1, defaults_.vertAxis, defaults_.scaleArea, defaults_.description};
}

void CDataManager::SetAreaFlag(int index, int value) {
    if (index >= 0 && index < kAreaSlots) {
        areaFlags_[static_cast<std::size_t>(index)] = value;
    }
}

void CDataManager::ExchangeDefaults(CGraphProps& props, bool set) {
    if (set) {
        defaults_ = props;
    } else {
        props = defaults_;
    }
}

void CDataManager::GetSelection(int* from, int* to) const {
    *from = selFrom_;
    *to = selTo_;
}

void CDataManager::SetAutoFit(int autoFit) {
    autoFit_ = autoFit;
    if (autoFit == 1 && window_ != nullptr) {
        window_->InvalidateManager(nullptr);
        RecalcLayout();
    }
}

void CDataManager::EnableSelection(bool allowed) {
    if (allowed != selectionAllowed_) {
        selectionAllowed_ = allowed;
        Redraw();
    }
}

void CDataManager::SetBandStyle(bool splitter) {
    if (splitter != splitterEnabled_) {
        splitterEnabled_ = splitter;
        if (window_ != nullptr) {
            const CRect row = GetBandRow();
            window_->InvalidateManager(&row);
        }
    }
}

char CDataManager::GetPositionChar(int pos) const {
    if (letters_.empty() || pos < 0 || pos >= pointCount_ ||
        pos >= static_cast<int>(letters_.size())) {
        return ' ';
    }
    return letters_[static_cast<std::size_t>(pos)];
}

int CDataManager::PosToPixel(int n) const {
    return graphs::PosToPixel(n, scale_, pointCount_);
}

int CDataManager::PixelToPos(int px) const {
    return graphs::PixelToPos(px, scale_, pointCount_);
}

void CDataManager::Beep() {
    if (window_ != nullptr) {
        window_->Beep();
    }
}

void CDataManager::Redraw() {
    if (window_ != nullptr) {
        window_->Redraw();
        OnScrolled();
    }
}

// --- Graph list -------------------------------------------------------------------------------

bool CDataManager::AddGraph(std::unique_ptr<CDatagram> graph) {
    if (window_ == nullptr || graph == nullptr) {
        return false;
    }
    const int w = window_->ClientSize().cx;
    CDatagram* g = graph.get();
    g->SetManager(this);
    const bool first = graphs_.empty();
    if (first) {
        ResetAreaFlags();
        areaFlags_[kDataArea] = 1;
    }
    g->Init({0, 0, w, kNewGraphHeight});
    g->SetId(nextGraphId_++);
    graphs_.push_back(std::move(graph));
    if (first) {
        g->SetRect(0, 0, w, kNewGraphHeight);
        g->SetSelected(true);
    } else {
        const int bottom = graphs_[graphs_.size() - 2]->GetRect().bottom;
        g->SetRect(0, bottom, w, kNewGraphHeight);
    }
    RecalcLayout();
    const CRect r = g->GetRect();
    window_->InvalidateClient(&r);
    return true;
}

int CDataManager::IndexOf(const CDatagram* graph) const {
    for (std::size_t i = 0; i < graphs_.size(); ++i) {
        if (graphs_[i].get() == graph) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::unique_ptr<CDatagram> CDataManager::RemoveGraph(CDatagram* graph, bool deleteIt, bool* found) {
    const int index = IndexOf(graph);
    if (found != nullptr) {
        *found = index >= 0;
    }
    if (index < 0) {
        return nullptr;
    }
    std::unique_ptr<CDatagram> owned = std::move(graphs_[static_cast<std::size_t>(index)]);
    graphs_.erase(graphs_.begin() + index);
    graph->LeaveChain();
    if (captureGraph_ == graph) {
        SetMouseCapture(nullptr, nullptr);
    }
    if (window_ != nullptr) {
        if (graphs_.empty()) {
            ResetView();
        } else if (layoutMode_ == 0) {
            Restack(nullptr);
        } else {
            vertOffset_ = GetMinTop();
            RefreshLayout();
        }
    }
    if (deleteIt) {
        owned.reset();
    }
    return owned;
}

void CDataManager::ResetView() {
    dataWidth_ = 0;
    firstVisible_ = 0;
    selFrom_ = selTo_ = -1;
    horzShown_ = vertShown_ = false;
    horzBar_.pos = vertBar_.pos = 0;
    window_->SetScrollBar(ScrollBarKind::Horizontal, horzBar_, false, {});
    window_->SetScrollBar(ScrollBarKind::Vertical, vertBar_, false, {});
    Redraw();
    window_->InvalidateManager(nullptr);
}

CDatagram* CDataManager::FindGraphByID(int id) const {
    for (const auto& g : graphs_) {
        if (g->GetId() == id) {
            return g.get();
        }
    }
    return nullptr;
}

bool CDataManager::ForEachGraph(CDatagram* graph, const std::function<bool(CDatagram&)>& callback,
                                bool all) {
    std::vector<CDatagram*> targets;
    for (const auto& g : graphs_) {
        if (all || (graph != nullptr ? g.get() == graph : g->IsSelected())) {
            targets.push_back(g.get());
        }
    }
    for (CDatagram* g : targets) {
        if (IndexOf(g) >= 0 && !callback(*g)) {
            return false;
        }
    }
    return true;
}

std::vector<CDatagram*> CDataManager::CollectGraphs(bool selectedOnly) {
    std::vector<CDatagram*> list;
    ForEachGraph(
        nullptr,
        [&](CDatagram& g) {
            list.push_back(&g);
            return true;
        },
        !selectedOnly);
    return list;
}

int CDataManager::GetMinTop() const {
    if (graphs_.empty()) {
        return 0;
    }
    int top = graphs_.front()->GetRect().top;
    for (const auto& g : graphs_) {
        top = std::min(top, g->GetRect().top);
    }
    return top;
}

int CDataManager::GetStackHeight() const {
    if (graphs_.empty()) {
        return 0;
    }
    int bottom = 0;
    for (const auto& g : graphs_) {
        bottom = std::max(bottom, g->GetRect().bottom);
    }
    return bottom - vertOffset_;
}

CDatagram* CDataManager::GraphAt(int x, int y, const CDatagram* after) const {
    bool skipping = after != nullptr;
    for (const auto& g : graphs_) {
        if (skipping) {
            skipping = g.get() != after;
            continue;
        }
        if (g->PtInRect(x, y)) {
            return g.get();
        }
    }
    return nullptr;
}

CDatagram* CDataManager::GraphAtPreferSelected(int x, int y, const CDatagram* after) const {
    for (const bool selected : {true, false}) {
        bool skipping = after != nullptr;
        for (const auto& g : graphs_) {
            if (skipping) {
                skipping = g.get() != after;
                continue;
            }
            if (g->IsSelected() == selected && g->PtInRect(x, y)) {
                return g.get();
            }
        }
    }
    return nullptr;
}

void CDataManager::DeselectAll() {
    bool changed = false;
    for (const auto& g : graphs_) {
        if (g->IsSelected()) {
            g->SetSelected(false);
            changed = true;
        }
    }
    if (changed && window_ != nullptr) {
        window_->InvalidateClient(nullptr);
    }
}

int CDataManager::GetSelectedCount() const {
    return static_cast<int>(std::count_if(graphs_.begin(), graphs_.end(),
                                          [](const auto& g) { return g->IsSelected(); }));
}

void CDataManager::SelectOnClick(CDatagram* graph, unsigned flags) {
    if ((flags & kMouseShift) == 0 && !graph->IsSelected()) {
        DeselectAll();
    }
    const bool select = !(graph->IsSelected() && GetSelectedCount() > 1);
    if (graph->IsSelected() != select) {
        graph->SetSelected(select);
        if (window_ != nullptr) {
            window_->InvalidateClient(nullptr);
        }
    }
}

// --- Geometry and layout ----------------------------------------------------------------------

CRect CDataManager::GetGraphArea() const {
    if (window_ == nullptr) {
        return {};
    }
    const CSize client = window_->ClientSize();
    CRect r{0, 0, client.cx, client.cy};
    if (frameShown_) {
        r.bottom -= bandHeight_;
        if (horzShown_) {
            r.bottom -= window_->HorzBarHeight();
        }
        if (vertShown_) {
            r.right -= window_->VertBarWidth();
        }
    }
    return r;
}

CRect CDataManager::GetBandRect() const {
    const CRect area = GetGraphArea();
    return {dataLeft_, area.bottom, dataLeft_ + dataWidth_, area.bottom + bandHeight_};
}

CRect CDataManager::GetBandRow() const {
    CRect row = GetBandRect();
    row.left = 0;
    row.right = window_ != nullptr ? window_->ClientSize().cx : 0;
    return row;
}

void CDataManager::InvalidateBottomStrip() {
    if (window_ == nullptr) {
        return;
    }
    CRect strip = GetBandRow();
    strip.bottom = window_->ClientSize().cy;
    window_->InvalidateManager(&strip);
}

void CDataManager::PlaceScrollBars() {
    const CSize client = window_->ClientSize();
    const CRect area = GetGraphArea();
    const int barHeight = window_->HorzBarHeight();
    const CRect horz{dataLeft_, client.cy - barHeight, dataLeft_ + dataWidth_, client.cy};
    const CRect vert{area.right, area.top, area.right + window_->VertBarWidth(), area.bottom};
    window_->SetScrollBar(ScrollBarKind::Horizontal, horzBar_, horzShown_ && frameShown_, horz);
    window_->SetScrollBar(ScrollBarKind::Vertical, vertBar_, vertShown_ && frameShown_, vert);
}

void CDataManager::LayoutGraphsTo(int width) {
    for (const auto& g : graphs_) {
        if (!g->IsSuppressed()) {
            const CRect r = g->GetRect();
            g->SetRect(r.left, r.top, width, r.Height());
        }
    }
}

void CDataManager::RecalcLayout() {
    UpdateLayout(true);
}

void CDataManager::UpdateLayout(bool laysOutGraphs) {
    if (window_ == nullptr) {
        return;
    }
    if (graphs_.empty()) {
        dataWidth_ = 0;
    }
    bool fitted = false;
    constexpr int kMostRounds = 8;  // the bars settle within a few rounds
    for (int round = 0; round < kMostRounds; ++round) {
        const bool horzBefore = horzShown_;
        const bool vertBefore = vertShown_;
        const CRect r = GetGraphArea();
        window_->PlaceClient(r);
        if (laysOutGraphs || round > 0) {
            LayoutGraphsTo(r.Width());
        }
        ShowHorzScrollBar(dataWidth_ < scale_);
        ShowVertScrollBar(GetStackHeight() > r.Height());
        if (horzBefore != horzShown_ || vertBefore != vertShown_) {
            continue;
        }
        if (autoFit_ == 1 && !fitted) {
            fitted = true;
            if (scale_ != dataWidth_) {
                scale_ = dataWidth_;
                continue;
            }
        }
        break;
    }
    if (fitted) {
        Redraw();
    }
}

void CDataManager::ShowHorzScrollBar(bool show) {
    if (window_ == nullptr) {
        return;
    }
    horzShown_ = show;
    if (!show) {
        firstVisible_ = 0;
        horzBar_.pos = 0;
        PlaceScrollBars();
        Redraw();
        return;
    }
    horzBar_.max = pointCount_;
    int page = PixelToPos(dataWidth_);
    page = horzStep_ * (page / horzStep_);
    horzBar_.page = page > 0 ? page : horzStep_;
    horzBar_.pos = firstVisible_;
    if (keepEndInView_ && pointCount_ - horzBar_.pos < horzBar_.page) {
        OnScroll(ScrollCode::ThumbPosition, pointCount_ - horzBar_.page);
    }
    PlaceScrollBars();
}

void CDataManager::ShowVertScrollBar(bool show) {
    if (window_ == nullptr) {
        return;
    }
    vertShown_ = show;
    if (!show) {
        vertBar_.pos = 0;
        PlaceScrollBars();
        SetVertOffset(0);
        return;
    }
    const int stack = GetStackHeight();
    vertBar_.max = stack;
    vertBar_.page = GetGraphArea().Height();
    vertBar_.pos = -vertOffset_;
    if (stack + vertOffset_ < vertBar_.page) {
        DoScroll(ScrollCode::ThumbPosition, std::max(0, stack - vertBar_.page));
    }
    PlaceScrollBars();
}

// --- Scrolling --------------------------------------------------------------------------------

void CDataManager::OnScroll(ScrollCode code, int pos) {
    if (window_ == nullptr) {
        return;
    }
    const int next = NextScrollPosition(code, pos, horzBar_, horzStep_, true);
    if (next == horzBar_.pos) {
        return;
    }
    firstVisible_ = next;
    horzBar_.pos = next;
    Redraw();
    PlaceScrollBars();
    const CRect row = GetBandRow();
    window_->InvalidateManager(&row);
}

void CDataManager::DoScroll(ScrollCode code, int pos) {
    if (window_ == nullptr) {
        return;
    }
    const int next = NextScrollPosition(code, pos, vertBar_, vertStep_, false);
    if (next == vertBar_.pos && next == -vertOffset_) {
        return;
    }
    vertBar_.pos = next;
    PlaceScrollBars();
    if (next != -vertOffset_) {
        SetVertOffset(-next);
    }
}

void CDataManager::SetVertOffset(int offset) {
    if (graphs_.empty() || offset == vertOffset_) {
        return;
    }
    const int d = offset - vertOffset_;
    vertOffset_ = offset;
    for (const auto& g : graphs_) {
        if (!g->IsSuppressed()) {
            const CRect r = g->GetRect();
            g->SetRect(r.left, r.top + d, r.Width(), r.Height());
        }
    }
    Redraw();
}

int CDataManager::SetScale(int scale, bool scrollToSelection) {
    if (!restoring_ && scale != scale_) {
        PushUndo(std::make_unique<CUndoScale>(*this, scale_));
    }
    scale_ = scale;
    UpdateLayout(true);
    Redraw();
    if (scrollToSelection) {
        OnScroll(ScrollCode::ThumbPosition, selFrom_);
    }
    InvalidateBottomStrip();
    return scale_;
}

// --- Painting ---------------------------------------------------------------------------------

void CDataManager::PrepareDC(CAnisotropicDC* dc, const CDatagram* graph) {
    CRect r;
    if (graph != nullptr) {
        r = graph->GetRect();
    } else if (window_ != nullptr) {
        const CSize client = window_->ClientSize();
        r = {0, 0, client.cx, client.cy};
    }
    if (screenOutput_) {
        dc->SetMapMode(platform::MM_ANISOTROPIC);
    }
    if (std::abs(r.Width()) > 0 && std::abs(r.Height()) > 0) {
        dc->SetViewportExt(r.Width(), -r.Height());
        dc->SetWindowExt(r.Width(), r.Height());
    }
    dc->SetBkMode(platform::TRANSPARENT);
    dc->SetWindowOrg(r.left, r.bottom);
}

void CDataManager::DrawRuler(const CRect& rect, CAnisotropicDC* dc) {
    DrawPositionRuler(*this, rect, *dc, true);
}

void CDataManager::PaintClient(CAnisotropicDC* dc) {
    if (window_ == nullptr || graphs_.empty()) {
        return;
    }
    const CRect area = GetGraphArea();
    const CRect client{0, 0, area.Width(), area.Height()};
    bands_ = std::make_unique<CBandList>(GetGraphCount());
    const auto paint = [&](CDatagram& g) {
        const CRect r = g.GetRect();
        if (r.left < client.right && client.left < r.right && r.top < client.bottom &&
            client.top < r.bottom) {
            g.Paint(dc);
        }
    };
    if (layoutMode_ == 0) {
        for (const auto& g : graphs_) {
            paint(*g);
        }
    } else {
        for (auto it = graphs_.rbegin(); it != graphs_.rend(); ++it) {
            paint(**it);
        }
    }
    DrawSelection(dc);
    bands_.reset();
    if (!overlays_.empty()) {
        ResetMapping(*dc);
        const platform::LogBrush old = dc->SelectObject(kInvertBrush);
        constexpr int t = kHatchFrameThickness;
        for (const OverlayBand& o : overlays_) {
            const CRect& r = o.rect;
            if (!o.frame) {
                dc->PatBlt(r.left, r.top, r.Width(), r.Height(), platform::PATINVERT);
                continue;
            }
            dc->PatBlt(r.left + t, r.top, r.Width() - 2 * t, t, platform::PATINVERT);
            dc->PatBlt(r.right - t, r.top, t, r.Height(), platform::PATINVERT);
            dc->PatBlt(r.left + t, r.bottom - t, r.Width() - 2 * t, t, platform::PATINVERT);
            dc->PatBlt(r.left, r.top, t, r.Height(), platform::PATINVERT);
        }
        dc->SelectObject(old);
    }
    ResetMapping(*dc);
    PaintClientOverlays(dc);
}

void CDataManager::PaintFrame(CAnisotropicDC* dc) {
    if (window_ == nullptr) {
        return;
    }
    const CSize client = window_->ClientSize();
    ResetMapping(*dc);
    if (graphs_.empty()) {
        dc->FillSolidRect(0, 0, client.cx, client.cy, kWindowColor);
        return;
    }
    // The client window covers the graph area and paints it itself; a derived manager may keep
    // a strip above it.
    const CRect area = GetGraphArea();
    if (area.top > 0) {
        dc->FillSolidRect(0, 0, client.cx, area.top, kWindowColor);
    }
    dc->FillSolidRect(area.right, 0, client.cx - area.right, area.bottom, kWindowColor);
    dc->FillSolidRect(area.left, area.bottom, client.cx - area.left, client.cy - area.bottom,
                      kButtonFaceColor);
    const platform::LogPen shadow{platform::PS_SOLID, 0, kButtonShadowColor};
    const platform::LogPen highlight{platform::PS_SOLID, 0, kButtonHighlightColor};
    platform::LogPen old = dc->SelectObject(shadow);
    dc->MoveTo(area.left - 1, area.bottom);
    dc->LineTo(client.cx - 1, area.bottom);
    dc->LineTo(client.cx - 1, client.cy - 1);
    dc->SelectObject(highlight);
    dc->LineTo(area.left - 1, client.cy - 1);
    dc->LineTo(area.left - 1, area.bottom);
    dc->SelectObject(platform::LogPen{platform::PS_SOLID, 0, kBlack});
    const CRect b = GetBandRect();
    dc->MoveTo(b.left - 1, client.cy);
    dc->LineTo(b.left - 1, b.top);
    dc->MoveTo(b.right, client.cy);
    dc->LineTo(b.right, b.top);
    dc->SelectObject(old);
    if (splitterShown_) {
        const CRect s = GetSplitterRect();
        dc->SelectObject(kInvertBrush);
        dc->PatBlt(s.left, s.top, s.Width(), s.Height(), platform::PATINVERT);
    }
    if (!frameShown_) {
        return;
    }
    CRect ruler = b;
    ruler.top = client.cy - b.top - MulDiv(bandHeight_, 2, 7);
    ruler.bottom = client.cy - b.bottom + 1;
    PrepareDC(dc, nullptr);
    DrawRuler(ruler, dc);
}

void CDataManager::AddInvalidBand(const CDatagram* graph, int top, int bottom) {
    if (bands_ == nullptr || !screenOutput_ || window_ == nullptr) {
        return;
    }
    const int offset = GetGraphArea().Height() - graph->GetRect().bottom;
    bands_->AddMerged(top + offset, bottom + offset);
}

void CDataManager::CollectBands(CAnisotropicDC* dc) {
    bands_ = std::make_unique<CBandList>(GetGraphCount());
    for (const auto& g : graphs_) {
        PrepareDC(dc, g.get());
        g->InvalidateAreas();
    }
}

// --- Selection range --------------------------------------------------------------------------

void CDataManager::SetSelection(int from, int to) {
    const bool newReversed = to < from;
    const bool oldReversed = selTo_ < selFrom_;
    const bool unchanged = (from == -1 && to == -1) || (from == selFrom_ && to == selTo_);
    const bool toChanged = to != selTo_;
    if (selectionStyle_ == 1 && newReversed != oldReversed) {
        if (!unchanged) {
            EnsureSelectionEndVisible(toChanged);
        }
        selFrom_ = from;
        selTo_ = to;
        Redraw();
        bands_.reset();
        return;
    }
    const SelectionView view{firstVisible_, scale_, pointCount_, dataLeft_, dataWidth_};
    const ColumnRun old = SelectionPixelSpan(selFrom_, selTo_, view);
    selFrom_ = from;
    selTo_ = to;
    if (graphs_.empty() || window_ == nullptr) {
        return;
    }
    if (!unchanged && EnsureSelectionEndVisible(toChanged)) {
        return;
    }
    const ColumnRun now = SelectionPixelSpan(from, to, view);
    const int l = dataLeft_;
    const int r = dataLeft_ + dataWidth_;
    const auto clamp = [&](int x) { return std::clamp(x, l, std::max(l, r)); };
    const ColumnRepaint repaint = ChangedHighlightColumns(clamp(l + old.x1), clamp(l + old.x2),
                                                          clamp(l + now.x1), clamp(l + now.x2), l);
    Redraw();
    for (const ColumnRun& run : repaint.runs) {
        InvalidateColumns(run.x1, run.x2);
    }
    if (repaint.redrawAgain) {
        Redraw();
    }
}

void CDataManager::InvalidateColumns(int x1, int x2) {
    const CRect area = GetGraphArea();
    const CRect columns{std::min(x1, x2), 0, std::max(x1, x2), area.Height()};
    window_->InvalidateClient(&columns);
}

bool CDataManager::EnsureSelectionEndVisible(bool toEnd) {
    const SelectionView view{firstVisible_, scale_, pointCount_, dataLeft_, dataWidth_};
    const std::optional<int> first = FirstVisibleShowing(toEnd ? selTo_ : selFrom_, view);
    if (!first) {
        return false;
    }
    OnScroll(ScrollCode::ThumbPosition, *first);
    return true;
}

bool CDataManager::IsInSelection(int pos) const {
    return std::min(selFrom_, selTo_) <= pos && pos <= std::max(selFrom_, selTo_);
}

void CDataManager::XorBands(CAnisotropicDC* dc, const std::vector<ColumnRun>& runs) {
    PrepareDC(dc, nullptr);
    const CRect area = GetGraphArea();
    dc->SetWindowOrg(0, area.Height());
    const platform::LogBrush old = dc->SelectObject(kInvertBrush);
    for (int i = 0; i < bands_->GetCount(); ++i) {
        const CBandList::Band& b = bands_->GetAt(i);
        if (!b.used) {
            continue;
        }
        for (const ColumnRun& run : runs) {
            dc->PatBlt(run.x1, b.low, run.x2 - run.x1, std::abs(b.high - b.low),
                       platform::PATINVERT);
        }
    }
    dc->SelectObject(old);
}

void CDataManager::DrawSelection(CAnisotropicDC* dc) {
    if (bands_ == nullptr || !selectionAllowed_ || !HasSelection()) {
        return;
    }
    const SelectionView view{firstVisible_, scale_, pointCount_, dataLeft_, dataWidth_};
    XorBands(dc, SelectionHighlightRuns(selFrom_, selTo_, selectionStyle_ == 1, view));
}

void CDataManager::SetSelectionStyle(int style) {
    if (style == selectionStyle_) {
        return;
    }
    selectionStyle_ = style;
    // The highlight is painted with the graphs; a reversed pair looks different in each style.
    if (selTo_ < selFrom_) {
        Redraw();
    }
}

void CDataManager::WrapSelection() {
    if (!HasSelection()) {
        Beep();
        return;
    }
    if (selectionStyle_ == 1 && selTo_ < selFrom_) {
        firstVisible_ = 0;
        SetScale(dataWidth_, false);
        RecalcLayout();
        return;
    }
    const CRect area = GetGraphArea();
    const WrappedView view = FitSelection(std::min(selFrom_, selTo_), std::max(selFrom_, selTo_),
                                          area.Width(), pointCount_);
    SetScale(view.scale, false);
    firstVisible_ = view.firstVisible;
    RecalcLayout();
}

// --- Mouse ------------------------------------------------------------------------------------

bool CDataManager::SetMouseCapture(CDatagram* graph, CArea* area) {
    if (graph == nullptr && area == nullptr) {
        captureGraph_ = nullptr;
        captureArea_ = nullptr;
        if (window_ != nullptr) {
            window_->CaptureMouse(false);
        }
        return true;
    }
    if (captureGraph_ != nullptr || captureArea_ != nullptr) {
        return false;
    }
    captureGraph_ = graph;
    captureArea_ = area;
    if (window_ != nullptr) {
        window_->CaptureMouse(true);
    }
    return true;
}

void CDataManager::StartAutoScroll(bool towardsStart) {
    if (!horzShown_ || window_ == nullptr) {
        return;
    }
    if (autoScroll_ == 0) {
        window_->SetAutoScrollTimer(true);
    }
    autoScroll_ = towardsStart ? -1 : 1;
}

void CDataManager::StopAutoScroll() {
    if (autoScroll_ != 0 && window_ != nullptr) {
        window_->SetAutoScrollTimer(false);
    }
    autoScroll_ = 0;
}

void CDataManager::OnAutoScrollTimer(CPoint cursor) {
    int x = 0;
    if (autoScroll_ < 0) {
        OnScroll(ScrollCode::LineUp, 0);
        x = dataLeft_ - 1;
    } else {
        OnScroll(ScrollCode::LineDown, 0);
        x = dataLeft_ + dataWidth_ + 2;
    }
    if (captureGraph_ != nullptr) {
        ClientMouseMove(0, {x, cursor.y});
    }
}

int CDataManager::GetPositionAtCursor() const {
    if (window_ == nullptr || graphs_.empty()) {
        return -1;
    }
    const std::optional<CPoint> cursor = window_->CursorPosition();
    const CSize client = window_->ClientSize();
    if (!cursor || cursor->x < 0 || cursor->x > client.cx || cursor->y < 0 ||
        cursor->y > client.cy) {
        return -1;
    }
    const CDatagram* g = GraphAt(cursor->x, cursor->y);
    if (g == nullptr) {
        return -1;
    }
    const int y = g->GetRect().bottom - cursor->y;
    const CArea* a = g->AreaAt(cursor->x, y);
    return a != nullptr ? a->HitTest(cursor->x, y) : -1;
}

CRect CDataManager::GetSplitterRect() {
    const CRect row = GetBandRow();
    const int clientRight = window_->ClientSize().cx;
    const int offset = areaFlags_[kVertArea] != 0 ? rulerOffset_ : 0;
    descriptionWidth_ = LimitDescriptionWidth(descriptionWidth_, clientRight, offset);
    const int x = areaFlags_[kDescribeArea] == 0
                      ? clientRight - kSplitterMargin
                      : clientRight - descriptionWidth_ - kSplitterMargin;
    return {x, row.top + 1, x + kSplitterWidth, row.bottom};
}

namespace {

bool Contains(const CRect& r, int x, int y) {
    return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

}  // namespace

void CDataManager::OnManagerMouseMove(int x, int y) {
    if (window_ == nullptr) {
        return;
    }
    if (splitterDragStart_ == -1) {
        const bool over = splitterEnabled_ && Contains(GetSplitterRect(), x, y);
        window_->SetCursorShape(over ? CursorShape::SizeWE : CursorShape::Arrow);
        return;
    }
    const int clientWidth = window_->ClientSize().cx;
    bool describedNow = false;
    if (x < clientWidth && areaFlags_[kDescribeArea] == 0) {
        areaFlags_[kDescribeArea] = 1;
        describedNow = true;
    }
    descriptionWidth_ = clientWidth - x - kSplitterMargin;
    GetSplitterRect();
    if (describedNow) {
        ApplyOptionsToAllGraphs(2, 1);
    }
    const CRect row = GetBandRow();
    window_->InvalidateManager(&row);
    window_->SetCursorShape(CursorShape::SizeWE);
}

void CDataManager::OnManagerButtonDown(int x, int y) {
    if (window_ == nullptr || !splitterEnabled_ || !Contains(GetSplitterRect(), x, y)) {
        return;
    }
    splitterShown_ = true;
    splitterDragStart_ = descriptionWidth_;
    window_->CaptureMouse(true);
    const CRect row = GetBandRow();
    window_->InvalidateManager(&row);
}

void CDataManager::OnManagerButtonUp() {
    if (splitterDragStart_ == -1 || window_ == nullptr) {
        return;
    }
    splitterShown_ = false;
    if (descriptionWidth_ != splitterDragStart_) {
        RecalcLayout();
        Redraw();
    }
    InvalidateBottomStrip();
    window_->CaptureMouse(false);
    splitterDragStart_ = -1;
}

void CDataManager::OnRightButtonDown(int x, int y) {
    CDatagram* g = GraphAt(x, y);
    if (g == nullptr || g->IsSelected()) {
        return;
    }
    DeselectAll();
    g->SetSelected(true);
    if (window_ != nullptr) {
        window_->InvalidateClient(nullptr);
    }
}

void CDataManager::OnWheel(int delta, bool zoomModifier) {
    if (window_ == nullptr) {
        return;
    }
    window_->HideTip();
    if (zoomModifier) {
        if (autoFit_ != 1) {
            SetScale(WheelZoomScale(scale_, delta), false);
        }
        return;
    }
    const ScrollCode code = delta <= 0 ? ScrollCode::LineDown : ScrollCode::LineUp;
    if (vertShown_) {
        DoScroll(code, 0);
    } else if (horzShown_) {
        OnScroll(code, 0);
    }
}

CDatagram* CDataManager::HitGraph(CPoint& pt) {
    CDatagram* g = captureGraph_ != nullptr ? captureGraph_ : GraphAtPreferSelected(pt.x, pt.y);
    if (g != nullptr) {
        pt.x -= g->GetRect().left;
        pt.y -= g->GetRect().top;
    }
    return g;
}

void CDataManager::ClientButtonDown(unsigned flags, CPoint pt) {
    if (window_ != nullptr) {
        window_->HideTip();
    }
    CDatagram* g = HitGraph(pt);
    if (g == nullptr) {
        DeselectAll();
        return;
    }
    SelectOnClick(g, flags);
    g->OnLButtonDown(captureArea_, flags, pt.x, pt.y);
}

void CDataManager::ClientButtonUp(unsigned flags, CPoint pt) {
    CDatagram* g = HitGraph(pt);
    if (g == nullptr) {
        return;
    }
    StopAutoScroll();
    g->OnLButtonUp(captureArea_, flags, pt.x, pt.y);
}

void CDataManager::ClientMouseMove(unsigned flags, CPoint pt) {
    CDatagram* g = HitGraph(pt);
    if (g == nullptr) {
        if (window_ != nullptr) {
            window_->SetCursorShape(CursorShape::Arrow);
        }
        return;
    }
    g->OnMouseMove(captureArea_, flags, pt.x, pt.y);
}

std::optional<std::string> CDataManager::ToolTipAt(int x, int y) {
    CDatagram* g = GraphAt(x, y);
    if (g == nullptr) {
        return std::nullopt;
    }
    std::string text;
    const CRect r = g->GetRect();
    if (!g->OnToolTip(text, x - r.left, r.Height() - (y - r.top)) || text.empty()) {
        return std::nullopt;
    }
    return text;
}

// --- Drag feedback ----------------------------------------------------------------------------

void CDataManager::ToggleOverlay(const OverlayBand& band) {
    const auto it = std::find(overlays_.begin(), overlays_.end(), band);
    if (it != overlays_.end()) {
        overlays_.erase(it);
    } else {
        overlays_.push_back(band);
    }
    if (window_ != nullptr) {
        window_->InvalidateClient(nullptr);
    }
}

CRect CDataManager::GraphFrameInClient(const CDatagram& graph, const CRect& local) const {
    const CRect r = graph.GetRect();
    return {r.left + local.left, r.bottom - local.top, r.left + local.right,
            r.bottom - local.bottom};
}

void CDataManager::DrawMoveFeedback(int dy) {
    bool any = false;
    CRect frame;
    for (const auto& g : graphs_) {
        if (!g->IsSelected()) {
            continue;
        }
        const CRect r = g->GetRect();
        const CRect moved{r.left, r.top + dy, r.right, r.bottom + dy};
        if (!any) {
            frame = moved;
            any = true;
        } else {
            frame = {std::min(frame.left, moved.left), std::min(frame.top, moved.top),
                     std::max(frame.right, moved.right), std::max(frame.bottom, moved.bottom)};
        }
    }
    if (any) {
        ToggleOverlay({frame, true});
    }
}

}  // namespace graphs
