#pragma once

// The graph manager's vertical scrolling: the bar at the right of the graph area, shown while
// the stacked graphs are taller than the area, and the offset by which it moves every graph up.
// The manager owns one, hands it itself as its VertScrollHost, and hands the scrolling out as
// `VertScroll()`.

#include "graphs/model/GraphMath.h"
#include "graphs/model/GraphTypes.h"

namespace graphs {

// What the vertical scrolling needs of the graph manager: its window, the graph area, the
// stack's height, the offset and the moving of the graphs, the bars' placing and the repainting.
class VertScrollHost {
public:
    virtual ~VertScrollHost() = default;

    virtual bool HasWindow() const = 0;
    virtual CRect GetGraphArea() const = 0;
    virtual int GetGraphCount() const = 0;
    // The height of the stacked graphs.
    virtual int GetStackHeight() const = 0;
    // The offset by which the graphs are moved up (0 or less).
    virtual int GetVertScroll() const = 0;
    // Takes a vertical offset without moving the graphs.
    virtual void AdoptVertOffset(int offset) = 0;
    // Moves every graph that is not suppressed by dy pixels (down for a positive dy).
    virtual void MoveGraphsBy(int dy) = 0;
    virtual void PlaceScrollBars() = 0;
    virtual void Redraw() = 0;
};

class VerticalScroll {
public:
    // Pixels a line of the vertical bar scrolls.
    static constexpr int kLineStep = 2;

    // The manager must outlive its scrolling.
    explicit VerticalScroll(VertScrollHost& manager) : manager_(manager) {}
    VerticalScroll(const VerticalScroll&) = delete;
    VerticalScroll& operator=(const VerticalScroll&) = delete;

    bool HasVertScrollBar() const { return shown_; }
    const ScrollState& VertBar() const { return bar_; }
    int GetVertScrollStep() const { return kLineStep; }
    // Hides the bar without placing it; with `atTop` its position goes back to the top too.
    void Hide(bool atTop);
    // Shows the bar over the stack's height (scrolling back when the stack's end came into the
    // area), or hides it and puts the graphs back at the top.
    void ShowVertScrollBar(bool show);
    void DoScroll(ScrollCode code, int pos);
    // Moves every graph by the change of the offset and repaints.
    void SetVertOffset(int offset);

private:
    VertScrollHost& manager_;
    ScrollState bar_;
    bool shown_ = false;
};

}  // namespace graphs
