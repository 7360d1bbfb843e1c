#pragma once

// The graph manager's drag feedback: the lines and frames that show where a graph's edge or the
// selected graphs will go while the mouse drags them. They are drawn inverted over the client
// window, painted last, and a band toggled a second time goes away. The manager owns one, hands
// it itself as its DragFeedbackHost, and hands the feedback out as `Feedback()`.

#include <vector>

#include "graphs/model/GraphTypes.h"
#include "platform/draw/AnisotropicDC.h"

namespace graphs {

class ManagerWindow;

// One inverted band of the drag feedback.
struct OverlayBand {
    CRect rect;  // client coordinates of the client window, y down
    bool frame;  // a frame 3 pixels thick along the rectangle's edges, else the whole band
    bool operator==(const OverlayBand&) const = default;
};

// What the drag feedback needs of the graph manager: the window it repaints, and where the
// selected graphs are.
class DragFeedbackHost {
public:
    virtual ~DragFeedbackHost() = default;

    // The window the manager is shown in; null without one.
    virtual ManagerWindow* Window() const = 0;
    // The rectangles of the selected graphs, in list order.
    virtual std::vector<CRect> SelectedGraphRects() const = 0;
};

class DragFeedback {
public:
    // The manager must outlive its feedback.
    explicit DragFeedback(DragFeedbackHost& manager) : manager_(manager) {}
    DragFeedback(const DragFeedback&) = delete;
    DragFeedback& operator=(const DragFeedback&) = delete;

    // Shows the band, or takes it away when it is shown; the client window is repainted.
    void ToggleOverlay(const OverlayBand& band);
    const std::vector<OverlayBand>& Overlays() const { return overlays_; }
    // Toggles the frame around the selected graphs moved by dy pixels.
    void DrawMoveFeedback(int dy);
    // Inverts the bands in a context mapped one unit a pixel, y down.
    void Paint(platform::CAnisotropicDC& dc) const;

private:
    DragFeedbackHost& manager_;
    std::vector<OverlayBand> overlays_;
};

}  // namespace graphs
