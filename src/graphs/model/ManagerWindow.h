#pragma once

// What the graph manager needs of the window that shows it: its size and the scroll bars'
// thickness, placing the client window and the bars, repainting, the mouse capture, the edge
// auto-scroll timer, the cursor, a beep, the tip window and a context to measure text in. The
// window implements it; tests fake it.

#include <optional>

#include "graphs/model/GraphMath.h"
#include "graphs/model/GraphTypes.h"
#include "platform/draw/AnisotropicDC.h"

namespace graphs {

enum class ScrollBarKind { Horizontal, Vertical };

class ManagerWindow {
public:
    virtual ~ManagerWindow() = default;

    virtual CSize ClientSize() const = 0;
    virtual int HorzBarHeight() const = 0;
    virtual int VertBarWidth() const = 0;
    // Moves the client window over the graph area.
    virtual void PlaceClient(const CRect& rect) = 0;
    // Sets a bar's range, page and position and places it; hidden bars get an empty rectangle.
    virtual void SetScrollBar(ScrollBarKind bar, const ScrollState& state, bool visible,
                              const CRect& where) = 0;
    // Repaints the graph area at once.
    virtual void Redraw() = 0;
    // Marks a part of the manager window (all of it without a rectangle) for repainting.
    virtual void InvalidateManager(const CRect* rect) = 0;
    virtual void InvalidateClient(const CRect* rect) = 0;
    virtual void Beep() = 0;
    virtual void CaptureMouse(bool capture) = 0;
    virtual void SetAutoScrollTimer(bool running) = 0;
    virtual void SetCursorShape(CursorShape shape) = 0;
    // The mouse cursor in manager client coordinates, when known.
    virtual std::optional<CPoint> CursorPosition() const = 0;
    virtual void HideTip() = 0;
    // A context to measure text in (the manager's font is selected into it as needed).
    virtual platform::CAnisotropicDC& MeasuringDc() = 0;
};

}  // namespace graphs
