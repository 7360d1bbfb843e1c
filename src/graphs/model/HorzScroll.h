#pragma once

// The graph manager's horizontal scrolling: the bar under the data area, shown while the data
// area is narrower than the scale, which scrolls the first visible position in steps of whole
// positions. The manager owns one, hands it itself as its HorzScrollHost, and hands the
// scrolling out as `HorzScroll()`.

#include "graphs/model/GraphMath.h"
#include "graphs/model/GraphTypes.h"

namespace graphs {

class ManagerWindow;

// What the horizontal scrolling needs of the graph manager: its window, the positions and the
// first one shown, the data area's width, the bars' placing and the repainting.
class HorzScrollHost {
public:
    virtual ~HorzScrollHost() = default;

    virtual bool HasWindow() const = 0;
    // The window the manager is shown in; null without one.
    virtual ManagerWindow* Window() const = 0;
    virtual int GetPointCount() const = 0;
    virtual int GetFirstVisible() const = 0;
    virtual void SetFirstVisible(int first) = 0;
    // The data area's width in pixels.
    virtual int GetZoomLevel() const = 0;
    virtual int PixelToPos(int px) const = 0;
    // The row of the band under the graphs, in manager client coordinates.
    virtual CRect GetBandRow() const = 0;
    virtual void PlaceScrollBars() = 0;
    virtual void Redraw() = 0;
};

class HorizontalScroll {
public:
    // The manager must outlive its scrolling.
    explicit HorizontalScroll(HorzScrollHost& manager) : manager_(manager) {}
    HorizontalScroll(const HorizontalScroll&) = delete;
    HorizontalScroll& operator=(const HorizontalScroll&) = delete;

    // Hides the bar without placing it and puts back the step a new manager has; with
    // `atStart` its position goes back to 0 too.
    void Reset(bool atStart);
    // Hides the bar without placing it; with `atStart` its position goes back to 0 too.
    void Hide(bool atStart);

    bool HasHorzScrollBar() const { return shown_; }
    const ScrollState& HorzBar() const { return bar_; }
    int GetScrollStep() const { return step_; }
    void SetScrollStep(int step) { step_ = step > 0 ? step : 1; }
    // Shows the bar over the positions (scrolling back when the last ones came into the data
    // area), or hides it and scrolls back to the first position.
    void ShowHorzScrollBar(bool show);
    // Scrolls to the position the bar's code gives and repaints the graphs and the band row.
    void DoScroll(ScrollCode code, int pos);

private:
    HorzScrollHost& manager_;
    ScrollState bar_;
    bool shown_ = false;
    int step_ = 1;
    bool keepEndInView_ = true;
};

}  // namespace graphs
