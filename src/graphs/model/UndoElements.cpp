/*
 * Takes recorded layout changes back by replaying their opposite through the manager and its
 * Layout(). The base constructor copies the view at creation, so an element has to be made before
 * its change is applied for that copy to show the earlier state. Restore does the element's own
 * work first and then calls the base Restore.
 */
#include "graphs/model/UndoElements.h"

#include "graphs/model/DataManager.h"

namespace graphs {

CUndoElement::CUndoElement(CDataManager& manager)
    : manager_(manager),
      layoutMode_(manager.GetLayoutMode()),
      firstVisible_(manager.GetFirstVisible()),
      vertOffset_(manager.GetVertScroll()) {}

bool CUndoBottom::Restore() {
    CDatagram* g = manager_.FindGraphByID(id_);
    if (g == nullptr) {
        return false;
    }
    // The recorded mode, not the current one, tells what value_ holds: when stacked, a height
    // change of 30 is undone by resizing by -30.
    if (LayoutMode() == 0) {
        manager_.Layout().ResizeGraph(g, -value_);
    } else {
        manager_.Layout().SetGraphEdge(g, value_, false);
    }
    return CUndoElement::Restore();
}

bool CUndoTop::Restore() {
    CDatagram* g = manager_.FindGraphByID(id_);
    if (g == nullptr) {
        return false;
    }
    manager_.Layout().SetGraphEdge(g, oldTop_, true);
    return CUndoElement::Restore();
}

bool CUndoOrder::Restore() {
    return manager_.Layout().SetOrders(ids_) && CUndoElement::Restore();
}

bool CUndoScale::Restore() {
    return manager_.SetScale(oldScale_, false) != 0 && CUndoElement::Restore();
}

bool CUndoMove::Restore() {
    // MoveSelectedGraphs acts on the selection, so the graphs that were moved have to be selected
    // again first.
    manager_.Layout().SelectByIDs(ids_);
    manager_.Layout().MoveSelectedGraphs(-dy_);
    return CUndoElement::Restore();
}

bool CUndoSwap::Restore() {
    CDatagram* first = manager_.FindGraphByID(first_);
    CDatagram* second = manager_.FindGraphByID(second_);
    if (first == nullptr || second == nullptr) {
        return false;
    }
    manager_.Layout().SwapGraphs(first, second);
    return CUndoElement::Restore();
}

// The slots are filled by position but read through kVertArea and kDescribeArea, so those
// constants and this order have to agree.
CUndoProp::CUndoProp(CDataManager& manager, const std::array<int, kAreaSlots>& areaFlags)
    : CUndoElement(manager),
      areaFlags_{1, areaFlags[kVertArea] != 0 ? 1 : 0, 0, areaFlags[kDescribeArea] != 0 ? 1 : 0} {}

bool CUndoProp::Restore() {
    bool found = false;
    std::array<int, kAreaSlots> local{};
    for (const Entry& e : entries_) {
        CDatagram* g = manager_.FindGraphByID(e.id);
        if (g == nullptr) {
            continue;
        }
        // The shared flags go back once, at the first graph still present; if none is left, they
        // stay as they are.
        if (!found) {
            manager_.Settings().SetAreaFlag(kVertArea, areaFlags_[kVertArea] == 1 ? 1 : 0);
            manager_.Settings().SetAreaFlag(kDescribeArea, areaFlags_[kDescribeArea] == 1 ? 1 : 0);
            for (int i = 0; i < kAreaSlots; ++i) {
                local[static_cast<std::size_t>(i)] = manager_.Settings().GetAreaFlag(i);
            }
            found = true;
        }
        // The scale area is recorded per graph, so it replaces the flag copied from the settings.
        local[kScaleArea] = e.scaleArea ? 1 : 0;
        g->DeleteAreas();
        g->CreateAreas(local);
        if (e.color != kAreasOnly) {
            if (e.color != kUnchangedColor) {
                g->SetColor(e.color);
            }
            if (e.type != 0) {
                g->SetType(e.type);
            }
        }
    }
    manager_.RecalcLayout();
    if (ManagerWindow* w = manager_.Window()) {
        w->InvalidateManager(nullptr);
        w->InvalidateClient(nullptr);
    }
    return CUndoElement::Restore() && found;
}

bool CUndoAllign::Restore() {
    // The mode goes back first, so that whatever this does to the graphs' rectangles, the recorded
    // ones set below win.
    if (restoreMode_) {
        manager_.Layout().SetLayoutMode(modeToRestore_);
    }
    for (const Entry& e : rects_) {
        if (CDatagram* g = manager_.FindGraphByID(e.id)) {
            g->SetRect(e.rect);
        }
    }
    manager_.AdoptVertOffset(manager_.GetMinTop());
    manager_.RecalcLayout();
    if (ManagerWindow* w = manager_.Window()) {
        w->InvalidateManager(nullptr);
        w->InvalidateClient(nullptr);
    }
    return CUndoElement::Restore();
}

}  // namespace graphs
