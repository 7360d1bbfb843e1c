#pragma once

// The graph manager's vertical scrolling: the bar at the right of the graph area, shown while
// the stacked graphs are taller than the area, and the offset by which it moves every graph up.
// The manager owns one and hands it out as `VertScroll()`.

#include "graphs/model/GraphMath.h"
#include "graphs/model/GraphTypes.h"

namespace graphs {

class CDataManager;

class VerticalScroll {
public:
    // Pixels a line of the vertical bar scrolls.
    static constexpr int kLineStep = 2;

    explicit VerticalScroll(CDataManager& manager) : manager_(manager) {}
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
    CDataManager& manager_;
    ScrollState bar_;
    bool shown_ = false;
};

}  // namespace graphs
