#include "graphs/model/DataManager.h"

#include <algorithm>
#include <cstdlib>

#include "graphs/model/UndoElements.h"

namespace graphs {

using platform::CAnisotropicDC;

namespace {

platform::LogFont FontOfSpec(const std::string& spec) {
    platform::CFont font;
    platform::CreateFontFromSpec(font, spec);
    return font.GetLogFont();
}

// The font of the graphs' descriptions.
constexpr const char* kDescriptionFontSpec = "Small Fonts;11;0;0;0";

}  // namespace

CDataManager::CDataManager() {
    descriptionFont_ = FontOfSpec(kDescriptionFontSpec);
    currentFont_ = descriptionFont_;
}

CDataManager::~CDataManager() {
    for (auto& g : graphs_) {
        g->SetManager(nullptr);
    }
    layout_.ClearUndo();
    graphs_.clear();
}

bool CDataManager::Create(ManagerWindow* window, int pointCount, int bandHeight) {
    descriptionFont_ = FontOfSpec(kDescriptionFontSpec);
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
    mouse_.Reset();
    layoutMode_ = 1;
    selectionStyle_ = 0;
    autoFit_ = 0;
    layoutEditable_ = true;
    horzStep_ = 1;
    descriptionWidth_ = 80;
    selectionAllowed_ = splitterEnabled_ = showTrackers_ = frameShown_ = true;
    keepEndInView_ = showSizeBars_ = true;
    ResetAreaFlags();
    window_ = window;
    bandHeight_ = bandHeight;
    horzShown_ = false;
    vertScroll_.Hide(false);
    window_->SetScrollBar(ScrollBarKind::Horizontal, horzBar_, false, {});
    window_->SetScrollBar(ScrollBarKind::Vertical, vertScroll_.VertBar(), false, {});
    return true;
}

// --- Settings ---------------------------------------------------------------------------------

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
    if (mouse_.GetCaptureGraph() == graph) {
        mouse_.SetMouseCapture(nullptr, nullptr);
    }
    if (window_ != nullptr) {
        if (graphs_.empty()) {
            ResetView();
        } else if (layoutMode_ == 0) {
            layout_.Restack(nullptr);
        } else {
            vertOffset_ = GetMinTop();
            layout_.RefreshLayout();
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
    horzShown_ = false;
    horzBar_.pos = 0;
    vertScroll_.Hide(true);
    window_->SetScrollBar(ScrollBarKind::Horizontal, horzBar_, false, {});
    window_->SetScrollBar(ScrollBarKind::Vertical, vertScroll_.VertBar(), false, {});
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

// --- Graph list, continued -------------------------------------------------------------------

bool CDataManager::SetGraphs(std::vector<std::unique_ptr<CDatagram>> graphs,
                             std::vector<std::unique_ptr<CDatagram>>* detached) {
    if (window_ == nullptr) {
        return false;
    }
    if (graphs_.empty()) {
        ResetAreaFlags();
        areaFlags_[kDataArea] = 1;
    }
    if (detached != nullptr) {
        for (auto& g : graphs_) {
            detached->push_back(std::move(g));
        }
        graphs_.clear();
        mouse_.SetMouseCapture(nullptr, nullptr);
    }
    layout_.ClearUndo();
    const CSize client = window_->ClientSize();
    for (auto& owned : graphs) {
        if (owned == nullptr) {
            continue;
        }
        CDatagram* g = owned.get();
        g->SetManager(this);
        const bool hasData = g->HasValues();
        if (!hasData) {
            g->Init({0, 0, client.cx, kNewGraphHeight});
            g->SetId(nextGraphId_++);
            const int height = client.cy > 0 && graphs_.empty() ? client.cy : kNewGraphHeight;
            if (graphs_.empty()) {
                g->SetRect(0, vertOffset_, client.cx, height);
                g->SetSelected(true);
            } else {
                g->SetRect(0, graphs_.back()->GetRect().bottom, client.cx, kNewGraphHeight);
            }
        }
        graphs_.push_back(std::move(owned));
        g->Recalc();
    }
    if (layoutMode_ == 0 && !graphs_.empty()) {
        layout_.AlignGraphs();
    } else {
        RecalcLayout();
        Redraw();
    }
    const CRect row = GetBandRow();
    window_->InvalidateManager(&row);
    return true;
}

}  // namespace graphs
