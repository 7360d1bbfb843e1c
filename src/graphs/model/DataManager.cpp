/*
 * Owns the graphs of one window in list order and keeps what they share: scale, scroll position,
 * selection, mouse capture, fonts and layout. Create must give it a window first, as AddGraph and
 * SetGraphs refuse to work without one. Changes to the list go on to the layout, which places the
 * graphs anew, and then to the window, which is told what to repaint. Graphs point back to their
 * manager, so the destructor cuts that link before it lets them go.
 */
#include "graphs/model/DataManager.h"

#include <algorithm>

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
    // The graphs lose their link first, so that none can call back into a manager half torn down.
    // The undo elements go while the graphs still exist.
    for (auto& g : graphs_) {
        g->SetManager(nullptr);
    }
    layout_.ClearUndo();
    graphs_.clear();
}

bool CDataManager::Create(ManagerWindow* window, int pointCount, int bandHeight) {
    descriptionFont_ = FontOfSpec(kDescriptionFontSpec);
    currentFont_ = descriptionFont_;
    // A second call keeps the first window and all state but the fonts, and returns true; a null
    // window without an earlier one gives false.
    if (window_ != nullptr || window == nullptr) {
        return window_ != nullptr;
    }
    scale_ = 1000;
    pointCount_ = std::max(pointCount, 0);
    firstVisible_ = 0;
    dataWidth_ = dataLeft_ = 0;
    vertOffset_ = 0;
    selection_.Reset();
    mouse_.Reset();
    layoutMode_ = 1;
    autoFit_ = 0;
    splitterEnabled_ = true;
    settings_.Reset();
    window_ = window;
    bandHeight_ = bandHeight;
    horzScroll_.Reset(false);
    vertScroll_.Hide(false);
    window_->SetScrollBar(ScrollBarKind::Horizontal, horzScroll_.HorzBar(), false, {});
    window_->SetScrollBar(ScrollBarKind::Vertical, vertScroll_.VertBar(), false, {});
    return true;
}

// --- Settings ---------------------------------------------------------------------------------

platform::LogFont CDataManager::SetFont(const platform::LogFont& font) {
    // The old font goes back to the caller, who can use it to restore the setting.
    const platform::LogFont old = currentFont_;
    currentFont_ = font;
    return old;
}

void CDataManager::SetAutoFit(int autoFit) {
    autoFit_ = autoFit;
    // Only the value 1 lays the graphs out at once; other values are just stored.
    if (autoFit == 1 && window_ != nullptr) {
        window_->InvalidateManager(nullptr);
        RecalcLayout();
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
    // The letters may be fewer than the points, so both limits are tested; a position without a
    // letter gives a blank.
    if (letters_.empty() || pos < 0 || pos >= pointCount_ ||
        pos >= static_cast<int>(letters_.size())) {
        return ' ';
    }
    return letters_[static_cast<std::size_t>(pos)];
}

int CDataManager::PosToPixel(int n) const {
    // The namespace is spelled out because the member of the same name hides the free function.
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
    // The graph is passed by value, so one that is refused here is destroyed on return.
    if (window_ == nullptr || graph == nullptr) {
        return false;
    }
    const int w = window_->ClientSize().cx;
    CDatagram* g = graph.get();
    g->SetManager(this);
    const bool first = graphs_.empty();
    // The first graph of an empty list starts with fresh area flags, with only the data area
    // switched on here, and becomes the selected one.
    if (first) {
        settings_.ResetAreaFlags();
        settings_.SetAreaFlag(kDataArea, 1);
    }
    g->Init({0, 0, w, kNewGraphHeight});
    g->SetId(nextGraphId_++);
    graphs_.push_back(std::move(graph));
    if (first) {
        g->SetRect(0, 0, w, kNewGraphHeight);
        g->SetSelected(true);
    } else {
        // The new graph is already in the list, so the one above it is second from the end. If
        // that ends at 300, the new one starts at 300.
        const int bottom = graphs_[graphs_.size() - 2]->GetRect().bottom;
        g->SetRect(0, bottom, w, kNewGraphHeight);
    }
    RecalcLayout();
    // Read only now, since the layout may have moved or resized the graph.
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

// Gives the graph back to the caller, or destroys it when deleteIt is set. The result is null both
// then and for a graph not in the list, so `found` is what tells the two apart.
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
    // The mouse must not go on holding a graph that is about to leave.
    if (mouse_.GetCaptureGraph() == graph) {
        mouse_.SetMouseCapture(nullptr, nullptr);
    }
    if (window_ != nullptr) {
        if (graphs_.empty()) {
            ResetView();
        } else if (layoutMode_ == 0) {
            layout_.Restack(nullptr);
        } else {
            // The top of the stack may have been the removed graph, so the offset is taken again
            // from those left before the layout uses it.
            vertOffset_ = GetMinTop();
            layout_.RefreshLayout();
        }
    }
    // Destruction comes last, because `graph` is still used above.
    if (deleteIt) {
        owned.reset();
    }
    return owned;
}

// Needs a window, which RemoveGraph has tested before it calls this for an emptied list.
void CDataManager::ResetView() {
    dataWidth_ = 0;
    firstVisible_ = 0;
    selection_.Clear();
    horzScroll_.Hide(true);
    vertScroll_.Hide(true);
    window_->SetScrollBar(ScrollBarKind::Horizontal, horzScroll_.HorzBar(), false, {});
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
    // Picks the graphs first and calls afterwards, so that a callback may change the list or the
    // selection without upsetting the loop. With `all` every graph is taken, else the given one,
    // or the selected ones when `graph` is null.
    std::vector<CDatagram*> targets;
    for (const auto& g : graphs_) {
        if (all || (graph != nullptr ? g.get() == graph : g->IsSelected())) {
            targets.push_back(g.get());
        }
    }
    for (CDatagram* g : targets) {
        // A graph removed by an earlier callback is skipped; its pointer is only compared, not
        // followed. The first callback to return false ends the walk.
        if (IndexOf(g) >= 0 && !callback(*g)) {
            return false;
        }
    }
    return true;
}

bool CDataManager::ForEachGraphRect(bool all,
                                    const std::function<bool(CDatagram&, const CRect&)>& callback) {
    return ForEachGraph(
        nullptr, [&](CDatagram& g) { return callback(g, g.GetRect()); }, all);
}

int CDataManager::GetMinTop() const {
    if (graphs_.empty()) {
        return 0;
    }
    // Starts from a real graph and not from 0, as all tops may lie below 0 or above it once the
    // stack has been scrolled.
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
    // Measured from the scrolled top: with the offset at -50 and the lowest bottom at 250, the
    // stack is 300 high.
    return bottom - vertOffset_;
}

void CDataManager::MoveGraphsBy(int dy) {
    for (const auto& g : graphs_) {
        // Suppressed graphs stay where they are.
        if (!g->IsSuppressed()) {
            const CRect r = g->GetRect();
            g->SetRect(r.left, r.top + dy, r.Width(), r.Height());
        }
    }
}

CDatagram* CDataManager::GraphAt(int x, int y, const CDatagram* after) const {
    // With `after` given, the search resumes behind that graph, so a caller can step through
    // graphs lying over each other at one point. An `after` that is not in the list finds nothing.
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
    // Two passes over the list: an unselected graph is found only when no selected one holds the
    // point. Each pass skips up to `after` afresh.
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

MouseGraph* CDataManager::MouseGraphAt(int x, int y, bool preferSelected) const {
    return preferSelected ? GraphAtPreferSelected(x, y) : GraphAt(x, y);
}

void CDataManager::DeselectAll() {
    bool changed = false;
    for (const auto& g : graphs_) {
        if (g->IsSelected()) {
            g->SetSelected(false);
            changed = true;
        }
    }
    // One repaint for all, and none when nothing was selected.
    if (changed && window_ != nullptr) {
        window_->InvalidateClient(nullptr);
    }
}

std::vector<CRect> CDataManager::SelectedGraphRects() const {
    std::vector<CRect> rects;
    for (const auto& g : graphs_) {
        if (g->IsSelected()) {
            rects.push_back(g->GetRect());
        }
    }
    return rects;
}

int CDataManager::GetSelectedCount() const {
    return static_cast<int>(std::count_if(graphs_.begin(), graphs_.end(),
                                          [](const auto& g) { return g->IsSelected(); }));
}

void CDataManager::SelectOnClick(MouseGraph* graph, unsigned flags) {
    // A plain click on an unselected graph replaces the selection, while Shift adds to it.
    if ((flags & kMouseShift) == 0 && !graph->IsSelected()) {
        DeselectAll();
    }
    // A click on a selected graph deselects it unless it is the only one. With A and B selected, a
    // click on A leaves B; a further click on B changes nothing, so a click never empties the
    // selection.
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
    selection_.Select(from, to);
}

// --- Graph list, continued -------------------------------------------------------------------

bool CDataManager::SetGraphs(std::vector<std::unique_ptr<CDatagram>> graphs,
                             std::vector<std::unique_ptr<CDatagram>>* detached) {
    if (window_ == nullptr) {
        return false;
    }
    // Tested before the old graphs are handed over, so replacing a list that was not empty keeps
    // its area flags.
    if (graphs_.empty()) {
        settings_.ResetAreaFlags();
        settings_.SetAreaFlag(kDataArea, 1);
    }
    // With `detached` the old graphs move to the caller, still in order; without it they stay and
    // the new ones are appended.
    if (detached != nullptr) {
        for (auto& g : graphs_) {
            detached->push_back(std::move(g));
        }
        // Moving out leaves null entries behind, which the other methods would follow, so the list
        // is emptied. The capture may refer to one of the graphs handed over and is dropped as
        // well.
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
        // A graph that brings values keeps its number and rectangle; an empty one is set up here
        // like a new graph.
        if (!hasData) {
            g->Init({0, 0, client.cx, kNewGraphHeight});
            g->SetId(nextGraphId_++);
            // The first graph fills the window's height if that is known, and starts at the
            // current scroll offset.
            const int height = client.cy > 0 && graphs_.empty() ? client.cy : kNewGraphHeight;
            if (graphs_.empty()) {
                g->SetRect(0, vertOffset_, client.cx, height);
                g->SetSelected(true);
            } else {
                // The graph is not in the list yet, so back() is the one above it, unlike in
                // AddGraph.
                g->SetRect(0, graphs_.back()->GetRect().bottom, client.cx, kNewGraphHeight);
            }
        }
        graphs_.push_back(std::move(owned));
        g->Recalc();
    }
    // Layout mode 0 has the graphs aligned by the layout; the other modes need a new layout and a
    // redraw.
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
