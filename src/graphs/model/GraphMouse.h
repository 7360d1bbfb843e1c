#pragma once

// The graph manager's mouse: the graph and area that hold the mouse while a button is down, the
// automatic scrolling while a selection is dragged past the data area's edges, the splitter
// between the position band and the descriptions dragged in the manager window, and the clicks,
// moves and tips of the client window passed on to the graph under the pointer. The manager
// owns one and hands it out as `Mouse()`.

#include <optional>
#include <string>

#include "graphs/model/GraphTypes.h"

namespace graphs {

class CArea;
class CDataManager;
class CDatagram;

class GraphMouse {
public:
    explicit GraphMouse(CDataManager& manager) : manager_(manager) {}
    GraphMouse(const GraphMouse&) = delete;
    GraphMouse& operator=(const GraphMouse&) = delete;

    // Forgets the capture, the auto-scroll and a splitter drag (the manager got a new window).
    void Reset();

    // --- Capture and auto-scroll -----------------------------------------------------------
    // Gives the mouse to a graph (and one of its areas); no one else gets it until it is
    // released with (nullptr, nullptr). Answers whether the capture was taken or released.
    bool SetMouseCapture(CDatagram* graph, CArea* area);
    CDatagram* GetCaptureGraph() const { return captureGraph_; }
    CArea* GetCaptureArea() const { return captureArea_; }
    void StartAutoScroll(bool towardsStart);
    void StopAutoScroll();
    // A tick of the auto-scroll timer: a line scrolled, and the drag moved to the edge passed.
    void OnAutoScrollTimer(CPoint cursorInClient);
    // The data position under the mouse cursor, or -1 outside every data area.
    int GetPositionAtCursor() const;

    // --- The splitter in the manager window ------------------------------------------------
    CRect GetSplitterRect();
    void OnManagerMouseMove(int x, int y);
    void OnManagerButtonDown(int x, int y);
    void OnManagerButtonUp();
    bool IsSplitterDragging() const { return splitterDragStart_ != -1; }
    // Whether the splitter is drawn inverted (while it is dragged).
    bool HasSplitterOverlay() const { return splitterShown_; }

    // --- The client window's input ---------------------------------------------------------
    // Selects the graph under a right click alone; the window passes the click on.
    void OnRightButtonDown(int x, int y);
    void ClientButtonDown(unsigned flags, CPoint pt);
    void ClientButtonUp(unsigned flags, CPoint pt);
    void ClientMouseMove(unsigned flags, CPoint pt);
    // The graph that takes input at a client point (the capturing one first), with the point
    // made relative to its rectangle.
    CDatagram* HitGraph(CPoint& pt);
    // A tooltip at a client point: the text, or nothing.
    std::optional<std::string> ToolTipAt(int x, int y);

private:
    CDataManager& manager_;
    CDatagram* captureGraph_ = nullptr;
    CArea* captureArea_ = nullptr;
    int autoScroll_ = 0;  // -1 towards the start, 1 towards the end, 0 stopped
    int splitterDragStart_ = -1;
    bool splitterShown_ = false;
};

}  // namespace graphs
