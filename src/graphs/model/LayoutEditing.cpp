// The graph manager's layout editing: swapping, restacking, resizing, moving and reordering
// graphs, the layout modes, applying graph properties, and the undo list that takes each
// change back.

#include <algorithm>

#include "graphs/model/DataManager.h"
#include "graphs/model/UndoElements.h"

namespace graphs {

void CDataManager::PushUndo(std::unique_ptr<CUndoElement> element) {
    undo_.push_back(std::move(element));
    while (static_cast<int>(undo_.size()) > kUndoLimit) {
        undo_.pop_front();
    }
}

void CDataManager::Undo() {
    if (undo_.empty()) {
        Beep();
        return;
    }
    std::unique_ptr<CUndoElement> e = std::move(undo_.back());
    undo_.pop_back();
    restoring_ = true;
    if (horzShown_) {
        OnScroll(ScrollCode::ThumbPosition, e->FirstVisible());
    }
    if (vertShown_) {
        DoScroll(ScrollCode::ThumbPosition, -e->VertOffset());
    }
    e->Restore();
    restoring_ = false;
}

void CDataManager::SwapGraphs(CDatagram* a, CDatagram* b) {
    if (graphs_.empty()) {
        return;
    }
    const int ia = IndexOf(a);
    const int ib = IndexOf(b);
    if (ia < 0 || ib < 0) {
        Beep();
        return;
    }
    if (!restoring_) {
        PushUndo(std::make_unique<CUndoSwap>(*this, a->GetId(), b->GetId()));
    }
    std::swap(graphs_[static_cast<std::size_t>(ia)], graphs_[static_cast<std::size_t>(ib)]);
    Restack(nullptr);
}

void CDataManager::Restack(CUndoAllign* record) {
    int y = vertOffset_;
    for (const auto& g : graphs_) {
        if (g->IsSuppressed()) {
            continue;
        }
        const CRect r = g->GetRect();
        if (record != nullptr) {
            record->Add(g->GetId(), r);
        }
        g->SetRect(r.left, y, r.Width(), r.Height());
        y += r.Height();
    }
    RecalcLayout();
    Redraw();
}

void CDataManager::AlignGraphs() {
    if (graphs_.empty()) {
        return;
    }
    CUndoAllign* record = nullptr;
    if (!restoring_) {
        auto element = std::make_unique<CUndoAllign>(*this, layoutMode_, false);
        record = element.get();
        PushUndo(std::move(element));
    }
    Restack(record);
}

void CDataManager::ResizeGraph(CDatagram* graph, int dy) {
    if (graphs_.empty() || IndexOf(graph) < 0) {
        return;
    }
    if (!restoring_) {
        PushUndo(std::make_unique<CUndoBottom>(*this, graph->GetId(), dy));
    }
    bool after = false;
    for (const auto& g : graphs_) {
        const CRect r = g->GetRect();
        if (g.get() == graph) {
            g->SetRect(r.left, r.top, r.Width(), r.Height() + dy);
            after = true;
        } else if (after && !g->IsSuppressed()) {
            g->SetRect(r.left, r.top + dy, r.Width(), r.Height());
        }
    }
    UpdateLayout(true);
    Redraw();
}

void CDataManager::SetGraphEdge(CDatagram* graph, int value, bool top) {
    if (IndexOf(graph) < 0) {
        return;
    }
    const CRect r = graph->GetRect();
    if (!restoring_) {
        if (top) {
            PushUndo(std::make_unique<CUndoTop>(*this, graph->GetId(), r.top));
        } else {
            PushUndo(std::make_unique<CUndoBottom>(*this, graph->GetId(), r.bottom));
        }
    }
    CRect next = r;
    (top ? next.top : next.bottom) = value;
    graph->SetRect(next);
    if (window_ != nullptr) {
        window_->InvalidateManager(nullptr);
        window_->InvalidateClient(nullptr);
    }
    graph->ComputeTrackers();
}

void CDataManager::SetLayoutMode(int mode) {
    if (mode == layoutMode_) {
        return;
    }
    CUndoAllign* record = nullptr;
    if (!restoring_) {
        auto element = std::make_unique<CUndoAllign>(*this, layoutMode_, true);
        record = element.get();
        PushUndo(std::move(element));
    }
    layoutMode_ = mode;
    for (const auto& g : graphs_) {
        if (g->IsSelected()) {
            g->ComputeTrackers();
        }
    }
    if (graphs_.empty()) {
        return;
    }
    if (mode == 0) {
        Restack(record);
    } else {
        Redraw();
    }
}

void CDataManager::MoveSelectedGraphs(int dy) {
    if (graphs_.empty()) {
        return;
    }
    if (!restoring_) {
        PushUndo(std::make_unique<CUndoMove>(*this, dy, GetSelectedIDs()));
    }
    bool moved = false;
    for (const auto& g : graphs_) {
        if (!g->IsSelected() || g->IsSuppressed()) {
            continue;
        }
        const CRect r = g->GetRect();
        g->SetRect(r.left, r.top + dy, r.Width(), r.Height());
        vertOffset_ = std::min(vertOffset_, r.top + dy);
        moved = true;
    }
    if (moved) {
        RefreshLayout();
    }
}

void CDataManager::RefreshLayout() {
    RecalcLayout();
    if (window_ != nullptr) {
        window_->InvalidateManager(nullptr);
    }
    Redraw();
}

void CDataManager::PrepareToMove(CDatagram* graph, bool toFront) {
    if (layoutMode_ != 1 || graphs_.empty()) {
        return;
    }
    // Only a move that can happen is recorded: a graph of this manager, or selected graphs.
    const int index = graph != nullptr ? IndexOf(graph) : -1;
    if ((graph != nullptr && index < 0) || (graph == nullptr && GetSelectedCount() == 0)) {
        return;
    }
    if (!restoring_) {
        PushUndo(std::make_unique<CUndoOrder>(*this, GetOrders()));
    }
    std::vector<std::unique_ptr<CDatagram>> order;
    order.reserve(graphs_.size());
    if (graph != nullptr) {
        order.push_back(std::move(graphs_[static_cast<std::size_t>(index)]));
    }
    for (const bool selectedGroup : {toFront, !toFront}) {
        for (auto& g : graphs_) {
            if (g != nullptr && (graph != nullptr || g->IsSelected() == selectedGroup)) {
                order.push_back(std::move(g));
            }
        }
    }
    graphs_ = std::move(order);
    if (window_ != nullptr) {
        window_->InvalidateClient(nullptr);
    }
}

std::vector<int> CDataManager::GetOrders() const {
    std::vector<int> ids;
    for (const auto& g : graphs_) {
        ids.push_back(g->GetId());
    }
    return ids;
}

bool CDataManager::SetOrders(const std::vector<int>& ids) {
    if (graphs_.empty()) {
        return false;
    }
    std::vector<std::unique_ptr<CDatagram>> order;
    order.reserve(graphs_.size());
    for (const int id : ids) {
        for (auto& g : graphs_) {
            if (g != nullptr && g->GetId() == id) {
                order.push_back(std::move(g));
                break;
            }
        }
    }
    for (auto& g : graphs_) {
        if (g != nullptr) {
            order.push_back(std::move(g));
        }
    }
    graphs_ = std::move(order);
    if (window_ != nullptr) {
        window_->InvalidateManager(nullptr);
        window_->InvalidateClient(nullptr);
    }
    return true;
}

std::vector<int> CDataManager::GetSelectedIDs() const {
    std::vector<int> ids;
    for (const auto& g : graphs_) {
        if (g->IsSelected()) {
            ids.push_back(g->GetId());
        }
    }
    return ids;
}

void CDataManager::SelectByIDs(const std::vector<int>& ids) {
    for (const auto& g : graphs_) {
        const bool select = std::find(ids.begin(), ids.end(), g->GetId()) != ids.end();
        if (g->IsSelected() != select) {
            g->SetSelected(select);
        }
    }
}

namespace {

bool IsOnOff(int v) {
    return v == 0 || v == 1;
}

}  // namespace

void CDataManager::ApplyProps(CDatagram* graph, const CGraphProps& props, bool all) {
    if (graphs_.empty()) {
        if (IsOnOff(props.vertAxis)) {
            defaults_.vertAxis = props.vertAxis;
        }
        if (IsOnOff(props.scaleArea)) {
            defaults_.scaleArea = props.scaleArea;
        }
        if (IsOnOff(props.description)) {
            defaults_.description = props.description;
        }
        if ((props.color & kUnchangedColor) == 0) {
            defaults_.color = props.color;
        }
        if (props.type > 0) {
            defaults_.type = props.type;
        }
        if (props.thresholdSet) {
            defaults_.threshold = props.threshold;
            defaults_.thresholdSet = true;
        }
        return;
    }
    CUndoProp* record = nullptr;
    if (!restoring_) {
        auto element = std::make_unique<CUndoProp>(*this, areaFlags_);
        record = element.get();
        PushUndo(std::move(element));
    }
    areaFlags_[kVertArea] = props.vertAxis;
    areaFlags_[kDescribeArea] = props.description;
    std::array<int, kAreaSlots> local = areaFlags_;
    for (const auto& g : graphs_) {
        const bool targeted =
            all || (graph != nullptr ? g.get() == graph : (graph == nullptr && g->IsSelected()));
        const bool hasScale = g->HasArea(kScaleArea);
        if (record != nullptr) {
            record->Add({g->GetId(), targeted ? g->GetColor() : CUndoProp::kAreasOnly,
                         targeted ? g->GetType() : 0, hasScale});
        }
        local[kScaleArea] = targeted && IsOnOff(props.scaleArea) ? props.scaleArea : hasScale;
        g->DeleteAreas();
        g->CreateAreas(local);
        if (!targeted) {
            continue;
        }
        if ((props.color & kUnchangedColor) == 0) {
            g->SetColor(props.color);
        }
        if (props.type > 0) {
            g->SetType(props.type);
        }
        if (props.thresholdSet) {
            g->SetThreshold(props.threshold);
        }
    }
    RecalcLayout();
    Redraw();
    if (window_ != nullptr) {
        window_->InvalidateManager(nullptr);
    }
}

void CDataManager::ApplyOptionsToAllGraphs(int vertAxis, int description) {
    CGraphProps props;
    props.color = kUnchangedColor;
    props.type = 0;
    props.scaleArea = 2;
    props.vertAxis = IsOnOff(vertAxis) ? vertAxis : areaFlags_[kVertArea];
    props.description = IsOnOff(description) ? description : areaFlags_[kDescribeArea];
    props.thresholdSet = false;
    ApplyProps(nullptr, props, true);
}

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
        SetMouseCapture(nullptr, nullptr);
    }
    undo_.clear();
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
        AlignGraphs();
    } else {
        RecalcLayout();
        Redraw();
    }
    const CRect row = GetBandRow();
    window_->InvalidateManager(&row);
    return true;
}

}  // namespace graphs
