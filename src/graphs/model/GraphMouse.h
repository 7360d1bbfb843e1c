#pragma once

// The graph manager's mouse: the graph and area that hold the mouse while a button is down, the
// automatic scrolling while a selection is dragged past the data area's edges, the splitter
// between the position band and the descriptions dragged in the manager window, and the clicks,
// moves and tips of the client window passed on to the graph under the pointer. The manager
// owns one, hands it itself as its GraphMouseHost, and hands the mouse out as `Mouse()`; the
// graphs are MouseGraphs to it.

#include <optional>
#include <string>

#include "graphs/model/GraphTypes.h"

namespace graphs {

class CArea;
class HorizontalScroll;
class LayoutEditor;
class ManagerWindow;
class ViewSettings;

// A graph as the mouse sees it: its rectangle, its selection, the data position under a point,
// and the clicks, moves and tips passed on to it.
class MouseGraph {
public:
    virtual ~MouseGraph() = default;

    // The rectangle in client coordinates of the client window (y down).
    virtual const CRect& GetRect() const = 0;
    virtual bool IsSelected() const = 0;
    // Selects or deselects the graph with the graphs chained to it.
    virtual void SetSelected(bool selected) = 0;
    // The data position at x (client coordinates) and y (up from the graph's bottom), or -1
    // outside the graph's areas.
    virtual int PositionAt(int x, int y) const = 0;
    // The input, at points relative to the graph's rectangle; `area` is the area holding the
    // mouse, or null.
    virtual bool OnLButtonDown(CArea* area, unsigned flags, int x, int y) = 0;
    virtual bool OnLButtonUp(CArea* area, unsigned flags, int x, int y) = 0;
    virtual bool OnMouseMove(CArea* area, unsigned flags, int x, int y) = 0;
    // The tip at a point (y up from the graph's bottom); false without one.
    virtual bool OnToolTip(std::string& text, int x, int y) = 0;
};

// What the mouse needs of the graph manager: its window, the horizontal scrolling, the view
// settings and the layout editing, the data area and the band row, the layout and the
// repainting, and its graphs: the one at a point and the selection clicks change.
class GraphMouseHost {
public:
    virtual ~GraphMouseHost() = default;

    // The window the manager is shown in; null without one.
    virtual ManagerWindow* Window() const = 0;
    virtual HorizontalScroll& HorzScroll() = 0;
    virtual ViewSettings& Settings() = 0;
    virtual LayoutEditor& Layout() = 0;
    // The data area's left edge and width in pixels.
    virtual int GetDataLeft() const = 0;
    virtual int GetZoomLevel() const = 0;
    // The row of the band under the graphs, in manager client coordinates.
    virtual CRect GetBandRow() const = 0;
    virtual bool IsSplitterEnabled() const = 0;
    virtual void RecalcLayout() = 0;
    virtual void Redraw() = 0;
    // Marks the band row and what lies under it for repainting.
    virtual void InvalidateBottomStrip() = 0;

    virtual int GetGraphCount() const = 0;
    // The graph at a client point (with `preferSelected`, a selected one first); null when
    // there is none.
    virtual MouseGraph* MouseGraphAt(int x, int y, bool preferSelected) const = 0;
    virtual void DeselectAll() = 0;
    // A click on the graph: a graph not selected becomes the selection (with Shift, it joins
    // it); a selected graph of several leaves it.
    virtual void SelectOnClick(MouseGraph* graph, unsigned flags) = 0;
};

class GraphMouse {
public:
    // The manager must outlive its mouse.
    explicit GraphMouse(GraphMouseHost& manager) : manager_(manager) {}
    GraphMouse(const GraphMouse&) = delete;
    GraphMouse& operator=(const GraphMouse&) = delete;

    // Forgets the capture, the auto-scroll and a splitter drag (the manager got a new window).
    void Reset();

    // --- Capture and auto-scroll -----------------------------------------------------------
    // Gives the mouse to a graph (and one of its areas); no one else gets it until it is
    // released with (nullptr, nullptr). Answers whether the capture was taken or released.
    bool SetMouseCapture(MouseGraph* graph, CArea* area);
    MouseGraph* GetCaptureGraph() const { return captureGraph_; }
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
    MouseGraph* HitGraph(CPoint& pt);
    // A tooltip at a client point: the text, or nothing.
    std::optional<std::string> ToolTipAt(int x, int y);

private:
    GraphMouseHost& manager_;
    MouseGraph* captureGraph_ = nullptr;
    CArea* captureArea_ = nullptr;
    int autoScroll_ = 0;  // -1 towards the start, 1 towards the end, 0 stopped
    int splitterDragStart_ = -1;
    bool splitterShown_ = false;
};

}  // namespace graphs
