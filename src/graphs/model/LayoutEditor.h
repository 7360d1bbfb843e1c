#pragma once

// The graph manager's layout editing: graphs swapped, restacked, resized, moved, brought to the
// front or sent to the back, the layout mode (stacked or overlapped), graph properties applied,
// and the undo list that takes each of these changes back (the last ten). The manager owns one
// and hands it out as `Layout()`; the undo elements replay their change through it. The editing
// uses the manager's public face, and reorders its graphs and sets its layout mode through the
// LayoutEditorHost the manager hands it.

#include <deque>
#include <memory>
#include <vector>

#include "graphs/model/GraphTypes.h"

namespace graphs {

class CDataManager;
class CDatagram;
class CUndoAllign;
class CUndoElement;

// What the layout editing needs of the graph manager besides its public face: the list of its
// graphs, which the editing reorders, and the layout mode, which it sets.
class LayoutEditorHost {
public:
    virtual ~LayoutEditorHost() = default;

    // The graphs in list order; the editing reorders them, and adds or removes none.
    virtual std::vector<std::unique_ptr<CDatagram>>& Graphs() = 0;
    // The graph's place in the list, or -1 when the graph is not the manager's.
    virtual int IndexOf(const CDatagram* graph) const = 0;
    // Keeps the layout mode (0 stacked, 1 overlapped); nothing is laid out or repainted.
    virtual void StoreLayoutMode(int mode) = 0;
};

class LayoutEditor {
public:
    static constexpr int kUndoLimit = 10;

    // The manager must outlive its editing; `host` is the manager too.
    LayoutEditor(CDataManager& manager, LayoutEditorHost& host);
    ~LayoutEditor();
    LayoutEditor(const LayoutEditor&) = delete;
    LayoutEditor& operator=(const LayoutEditor&) = delete;

    // --- The undo list ---------------------------------------------------------------------
    void PushUndo(std::unique_ptr<CUndoElement> element);
    int GetUndoCount() const { return static_cast<int>(undo_.size()); }
    void ClearUndo();
    // Takes the last change back (a beep when there is none).
    void Undo();
    // Whether an undo is replaying a change (nothing is recorded meanwhile).
    bool IsRestoring() const { return restoring_; }

    // --- Layout changes, each recorded for undo --------------------------------------------
    void SwapGraphs(CDatagram* a, CDatagram* b);
    void AlignGraphs();
    void Restack(CUndoAllign* record);
    void ResizeGraph(CDatagram* graph, int dy);
    void SetGraphEdge(CDatagram* graph, int value, bool top);
    void SetLayoutMode(int mode);
    void MoveSelectedGraphs(int dy);
    void RefreshLayout();
    void PrepareToMove(CDatagram* graph, bool toFront);
    void SendToBack(CDatagram* graph) { PrepareToMove(graph, false); }
    void BringToFront(CDatagram* graph) { PrepareToMove(graph, true); }
    std::vector<int> GetOrders() const;
    bool SetOrders(const std::vector<int>& ids);
    std::vector<int> GetSelectedIDs() const;
    void SelectByIDs(const std::vector<int>& ids);

    // --- Graph properties ------------------------------------------------------------------
    void ApplyProps(CDatagram* graph, const CGraphProps& props, bool all);
    void ApplyOptionsToAllGraphs(int vertAxis, int description);

private:
    CDataManager& manager_;
    LayoutEditorHost& host_;
    std::deque<std::unique_ptr<CUndoElement>> undo_;
    bool restoring_ = false;
};

}  // namespace graphs
