/*
 * Changes the order, position, size and properties of a manager's graphs and keeps a bounded list
 * of undo elements. An editing method checks its arguments, pushes an element while the old state
 * still stands, changes the graphs and then has the manager lay out or repaint. Undo takes the
 * newest element and runs it with restoring_ set, which stops the editing methods from recording.
 * The graphs belong to the host's list, whose order decides stacking, so reordering moves the
 * owning pointers within it. Elements refer to graphs by ID.
 */
#include "graphs/model/LayoutEditor.h"

#include <algorithm>

#include "graphs/model/DataManager.h"
#include "graphs/model/UndoElements.h"

namespace graphs {

LayoutEditor::LayoutEditor(CDataManager& manager, LayoutEditorHost& host)
    : manager_(manager), host_(host) {}

// Defined where UndoElements.h is included, since destroying the queued elements needs their
// complete type.
LayoutEditor::~LayoutEditor() = default;

// Takes ownership. Past kUndoLimit the oldest elements are dropped from the front.
void LayoutEditor::PushUndo(std::unique_ptr<CUndoElement> element) {
    undo_.push_back(std::move(element));
    while (static_cast<int>(undo_.size()) > kUndoLimit) {
        undo_.pop_front();
    }
}

void LayoutEditor::ClearUndo() {
    undo_.clear();
}

void LayoutEditor::Undo() {
    if (undo_.empty()) {
        manager_.Beep();
        return;
    }
    // The element leaves the list before it runs, so the local pointer keeps it alive until Undo
    // returns.
    std::unique_ptr<CUndoElement> e = std::move(undo_.back());
    undo_.pop_back();
    restoring_ = true;
    // The view is scrolled back first, and the element then restores its state. The vertical
    // offset is negated for the bar: an offset of -120 is bar position 120.
    if (manager_.HorzScroll().HasHorzScrollBar()) {
        manager_.HorzScroll().DoScroll(ScrollCode::ThumbPosition, e->FirstVisible());
    }
    if (manager_.VertScroll().HasVertScrollBar()) {
        manager_.VertScroll().DoScroll(ScrollCode::ThumbPosition, -e->VertOffset());
    }
    e->Restore();
    restoring_ = false;
}

void LayoutEditor::SwapGraphs(CDatagram* a, CDatagram* b) {
    if (host_.Graphs().empty()) {
        return;
    }
    const int ia = host_.IndexOf(a);
    const int ib = host_.IndexOf(b);
    if (ia < 0 || ib < 0) {
        manager_.Beep();
        return;
    }
    if (!restoring_) {
        PushUndo(std::make_unique<CUndoSwap>(manager_, a->GetId(), b->GetId()));
    }
    std::swap(host_.Graphs()[static_cast<std::size_t>(ia)],
              host_.Graphs()[static_cast<std::size_t>(ib)]);
    // No record is passed, because the swap element already holds both IDs; the graphs get new
    // positions from their new order.
    Restack(nullptr);
}

// Stacks the graphs without gaps in list order, starting at the scroll offset so that the view
// stays scrolled. With offset -50 and heights 100 and 80, the tops are -50 and 50. Suppressed
// graphs are skipped and take no room.
void LayoutEditor::Restack(CUndoAllign* record) {
    int y = manager_.GetVertScroll();
    for (const auto& g : host_.Graphs()) {
        if (g->IsSuppressed()) {
            continue;
        }
        const CRect r = g->GetRect();
        // The rectangle is recorded before SetRect replaces it.
        if (record != nullptr) {
            record->Add(g->GetId(), r);
        }
        g->SetRect(r.left, y, r.Width(), r.Height());
        y += r.Height();
    }
    manager_.RecalcLayout();
    manager_.Redraw();
}

void LayoutEditor::AlignGraphs() {
    if (host_.Graphs().empty()) {
        return;
    }
    CUndoAllign* record = nullptr;
    if (!restoring_) {
        auto element = std::make_unique<CUndoAllign>(manager_, manager_.GetLayoutMode(), false);
        // The plain pointer stays valid after the push: ownership moves to the undo list but the
        // object does not, and Restack fills it there.
        record = element.get();
        PushUndo(std::move(element));
    }
    Restack(record);
}

void LayoutEditor::ResizeGraph(CDatagram* graph, int dy) {
    if (host_.Graphs().empty() || host_.IndexOf(graph) < 0) {
        return;
    }
    if (!restoring_) {
        PushUndo(std::make_unique<CUndoBottom>(manager_, graph->GetId(), dy));
    }
    // Graphs later in the list move by dy, whatever their position on screen, and suppressed ones
    // stay put. With dy 20 a height of 100 becomes 120 and the later tops grow by 20.
    bool after = false;
    for (const auto& g : host_.Graphs()) {
        const CRect r = g->GetRect();
        if (g.get() == graph) {
            g->SetRect(r.left, r.top, r.Width(), r.Height() + dy);
            after = true;
        } else if (after && !g->IsSuppressed()) {
            g->SetRect(r.left, r.top + dy, r.Width(), r.Height());
        }
    }
    manager_.UpdateLayout(true);
    manager_.Redraw();
}

// Moves one edge to `value`, so the graph's height changes while its neighbours keep their
// rectangles.
void LayoutEditor::SetGraphEdge(CDatagram* graph, int value, bool top) {
    if (host_.IndexOf(graph) < 0) {
        return;
    }
    const CRect r = graph->GetRect();
    if (!restoring_) {
        if (top) {
            PushUndo(std::make_unique<CUndoTop>(manager_, graph->GetId(), r.top));
        } else {
            PushUndo(std::make_unique<CUndoBottom>(manager_, graph->GetId(), r.bottom));
        }
    }
    CRect next = r;
    (top ? next.top : next.bottom) = value;
    graph->SetRect(next);
    if (manager_.Window() != nullptr) {
        manager_.Window()->InvalidateManager(nullptr);
        manager_.Window()->InvalidateClient(nullptr);
    }
    // Comes after SetRect, so that the trackers are worked out with the new rectangle in place.
    graph->ComputeTrackers();
}

void LayoutEditor::SetLayoutMode(int mode) {
    if (mode == manager_.GetLayoutMode()) {
        return;
    }
    CUndoAllign* record = nullptr;
    if (!restoring_) {
        // Made before StoreLayoutMode, while the manager still reports the old mode.
        auto element = std::make_unique<CUndoAllign>(manager_, manager_.GetLayoutMode(), true);
        record = element.get();
        PushUndo(std::move(element));
    }
    host_.StoreLayoutMode(mode);
    for (const auto& g : host_.Graphs()) {
        if (g->IsSelected()) {
            g->ComputeTrackers();
        }
    }
    if (host_.Graphs().empty()) {
        return;
    }
    // Mode 0 stacks the graphs anew and records their old rectangles; in another mode they stay
    // where they are.
    if (mode == 0) {
        Restack(record);
    } else {
        manager_.Redraw();
    }
}

void LayoutEditor::MoveSelectedGraphs(int dy) {
    if (host_.Graphs().empty()) {
        return;
    }
    if (!restoring_) {
        PushUndo(std::make_unique<CUndoMove>(manager_, dy, GetSelectedIDs()));
    }
    bool moved = false;
    for (const auto& g : host_.Graphs()) {
        if (!g->IsSelected() || g->IsSuppressed()) {
            continue;
        }
        const CRect r = g->GetRect();
        g->SetRect(r.left, r.top + dy, r.Width(), r.Height());
        // A graph moved above the current offset pulls the offset along: with offset -30 and a new
        // top of -50, it becomes -50.
        manager_.AdoptVertOffset(std::min(manager_.GetVertScroll(), r.top + dy));
        moved = true;
    }
    if (moved) {
        RefreshLayout();
    }
}

void LayoutEditor::RefreshLayout() {
    manager_.RecalcLayout();
    if (manager_.Window() != nullptr) {
        manager_.Window()->InvalidateManager(nullptr);
    }
    manager_.Redraw();
}

// Reorders the list in layout mode 1. A given graph goes first and the others follow in their old
// order. With null, the selected graphs go as a group to the start or the end: for A, B, C, D with
// B and D selected, toFront gives B, D, A, C and otherwise A, C, B, D.
void LayoutEditor::PrepareToMove(CDatagram* graph, bool toFront) {
    if (manager_.GetLayoutMode() != 1 || host_.Graphs().empty()) {
        return;
    }
    // Only a move that can happen is recorded: a graph of this manager, or selected graphs.
    const int index = graph != nullptr ? host_.IndexOf(graph) : -1;
    if ((graph != nullptr && index < 0) || (graph == nullptr && manager_.GetSelectedCount() == 0)) {
        return;
    }
    if (!restoring_) {
        // The order is read before pointers are moved out, as GetOrders dereferences each one.
        PushUndo(std::make_unique<CUndoOrder>(manager_, GetOrders()));
    }
    std::vector<std::unique_ptr<CDatagram>> order;
    order.reserve(host_.Graphs().size());
    if (graph != nullptr) {
        order.push_back(std::move(host_.Graphs()[static_cast<std::size_t>(index)]));
    }
    for (const bool selectedGroup : {toFront, !toFront}) {
        for (auto& g : host_.Graphs()) {
            // Pointers already moved are null and must be skipped before use. With a given graph
            // the first pass takes all the others, and the second finds nothing left.
            if (g != nullptr && (graph != nullptr || g->IsSelected() == selectedGroup)) {
                order.push_back(std::move(g));
            }
        }
    }
    host_.Graphs() = std::move(order);
    if (manager_.Window() != nullptr) {
        manager_.Window()->InvalidateClient(nullptr);
    }
}

std::vector<int> LayoutEditor::GetOrders() const {
    std::vector<int> ids;
    for (const auto& g : host_.Graphs()) {
        ids.push_back(g->GetId());
    }
    return ids;
}

// Puts the graphs in the order of `ids` without losing one: unknown and repeated IDs are passed
// over, and unlisted graphs follow in their old order. Graphs 1, 2, 3 with IDs 3, 9, 3 become 3,
// 1, 2.
bool LayoutEditor::SetOrders(const std::vector<int>& ids) {
    if (host_.Graphs().empty()) {
        return false;
    }
    std::vector<std::unique_ptr<CDatagram>> order;
    order.reserve(host_.Graphs().size());
    for (const int id : ids) {
        for (auto& g : host_.Graphs()) {
            if (g != nullptr && g->GetId() == id) {
                order.push_back(std::move(g));
                break;
            }
        }
    }
    for (auto& g : host_.Graphs()) {
        if (g != nullptr) {
            order.push_back(std::move(g));
        }
    }
    host_.Graphs() = std::move(order);
    if (manager_.Window() != nullptr) {
        manager_.Window()->InvalidateManager(nullptr);
        manager_.Window()->InvalidateClient(nullptr);
    }
    return true;
}

std::vector<int> LayoutEditor::GetSelectedIDs() const {
    std::vector<int> ids;
    for (const auto& g : host_.Graphs()) {
        if (g->IsSelected()) {
            ids.push_back(g->GetId());
        }
    }
    return ids;
}

// Makes the selection match the list exactly, so graphs not in it are deselected. SetSelected is
// called just for those that change.
void LayoutEditor::SelectByIDs(const std::vector<int>& ids) {
    for (const auto& g : host_.Graphs()) {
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

// Without graphs the values go to the defaults for new ones, with no undo element. Otherwise the
// axis and description settings reach every graph, while scale, colour, type and threshold reach
// just the targeted ones: all, the given graph, or the selection.
void LayoutEditor::ApplyProps(CDatagram* graph, const CGraphProps& props, bool all) {
    if (host_.Graphs().empty()) {
        if (IsOnOff(props.vertAxis)) {
            manager_.Settings().Defaults().vertAxis = props.vertAxis;
        }
        if (IsOnOff(props.scaleArea)) {
            manager_.Settings().Defaults().scaleArea = props.scaleArea;
        }
        if (IsOnOff(props.description)) {
            manager_.Settings().Defaults().description = props.description;
        }
        if ((props.color & kUnchangedColor) == 0) {
            manager_.Settings().Defaults().color = props.color;
        }
        if (props.type > 0) {
            manager_.Settings().Defaults().type = props.type;
        }
        if (props.thresholdSet) {
            manager_.Settings().Defaults().threshold = props.threshold;
            manager_.Settings().Defaults().thresholdSet = true;
        }
        return;
    }
    CUndoProp* record = nullptr;
    if (!restoring_) {
        // Takes the area flags before the two SetAreaFlag calls below change them.
        auto element = std::make_unique<CUndoProp>(manager_, manager_.Settings().AreaFlags());
        record = element.get();
        PushUndo(std::move(element));
    }
    manager_.Settings().SetAreaFlag(kVertArea, props.vertAxis);
    manager_.Settings().SetAreaFlag(kDescribeArea, props.description);
    std::array<int, kAreaSlots> local = manager_.Settings().AreaFlags();
    for (const auto& g : host_.Graphs()) {
        const bool targeted =
            all || (graph != nullptr ? g.get() == graph : (graph == nullptr && g->IsSelected()));
        // Read before DeleteAreas, for both the undo record and the rebuilt areas.
        const bool hasScale = g->HasArea(kScaleArea);
        if (record != nullptr) {
            // Untargeted graphs are recorded too, marked kAreasOnly, because their areas are also
            // rebuilt.
            record->Add({g->GetId(), targeted ? g->GetColor() : CUndoProp::kAreasOnly,
                         targeted ? g->GetType() : 0, hasScale});
        }
        // Set anew for each graph: one that is not targeted, or a value other than 0 and 1, keeps
        // the scale the graph had.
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
    manager_.RecalcLayout();
    manager_.Redraw();
    if (manager_.Window() != nullptr) {
        manager_.Window()->InvalidateManager(nullptr);
    }
}

// Passes ApplyProps a record that leaves colour, type, scale and threshold alone. An option other
// than 0 or 1 is replaced by the current flag: with 1 and 5, the axis is turned on and the
// description stays as it is.
void LayoutEditor::ApplyOptionsToAllGraphs(int vertAxis, int description) {
    CGraphProps props;
    props.color = kUnchangedColor;
    props.type = 0;
    props.scaleArea = 2;
    props.vertAxis = IsOnOff(vertAxis) ? vertAxis : manager_.Settings().GetAreaFlag(kVertArea);
    props.description =
        IsOnOff(description) ? description : manager_.Settings().GetAreaFlag(kDescribeArea);
    props.thresholdSet = false;
    ApplyProps(nullptr, props, true);
}

}  // namespace graphs
