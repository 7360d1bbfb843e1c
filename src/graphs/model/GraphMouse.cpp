/*
 * Routes mouse input either to the graph under the pointer or to the splitter, and keeps the state
 * of a drag between events. Client events go through HitGraph, which prefers the capturing graph
 * and makes the point relative to it. The auto-scroll timer feeds made-up moves into the same
 * path, so a selection drag goes on while the pointer rests. The splitter has its own drag state
 * and takes the window's capture directly, without a capturing graph. Its width lives in the view
 * settings, and the graphs are laid out again when the button is released.
 */
#include "graphs/model/GraphMouse.h"

#include "graphs/model/GraphMath.h"
#include "graphs/model/HorzScroll.h"
#include "graphs/model/LayoutEditor.h"
#include "graphs/model/ManagerWindow.h"
#include "graphs/model/ViewSettings.h"

namespace graphs {

namespace {

constexpr int kSplitterWidth = 4;
// Half the splitter's width, which centres it on the description column's left edge.
constexpr int kSplitterMargin = 2;

bool Contains(const CRect& r, int x, int y) {
    return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

}  // namespace

void GraphMouse::Reset() {
    captureGraph_ = nullptr;
    captureArea_ = nullptr;
    autoScroll_ = 0;
    splitterDragStart_ = -1;
}

bool GraphMouse::SetMouseCapture(MouseGraph* graph, CArea* area) {
    ManagerWindow* window = manager_.Window();
    if (graph == nullptr && area == nullptr) {
        captureGraph_ = nullptr;
        captureArea_ = nullptr;
        if (window != nullptr) {
            window->CaptureMouse(false);
        }
        return true;
    }
    // A capture in force is refused even to its present holder, so it has to be released before
    // another is taken.
    if (captureGraph_ != nullptr || captureArea_ != nullptr) {
        return false;
    }
    captureGraph_ = graph;
    captureArea_ = area;
    if (window != nullptr) {
        window->CaptureMouse(true);
    }
    return true;
}

void GraphMouse::StartAutoScroll(bool towardsStart) {
    ManagerWindow* window = manager_.Window();
    if (!manager_.HorzScroll().HasHorzScrollBar() || window == nullptr) {
        return;
    }
    // The timer is started only from rest; a change of direction while scrolling just flips the
    // sign below.
    if (autoScroll_ == 0) {
        window->SetAutoScrollTimer(true);
    }
    autoScroll_ = towardsStart ? -1 : 1;
}

void GraphMouse::StopAutoScroll() {
    if (autoScroll_ != 0 && manager_.Window() != nullptr) {
        manager_.Window()->SetAutoScrollTimer(false);
    }
    autoScroll_ = 0;
}

void GraphMouse::OnAutoScrollTimer(CPoint cursor) {
    int x = 0;
    if (autoScroll_ < 0) {
        manager_.HorzScroll().DoScroll(ScrollCode::LineUp, 0);
        x = manager_.GetDataLeft() - 1;
    } else {
        manager_.HorzScroll().DoScroll(ScrollCode::LineDown, 0);
        // The pointer's own x is replaced by one just outside the data area: with its left edge at
        // 40 and a width of 500, the drag is moved to 39 or 542.
        x = manager_.GetDataLeft() + manager_.GetZoomLevel() + 2;
    }
    if (captureGraph_ != nullptr) {
        ClientMouseMove(0, {x, cursor.y});
    }
}

int GraphMouse::GetPositionAtCursor() const {
    const ManagerWindow* window = manager_.Window();
    if (window == nullptr || manager_.GetGraphCount() == 0) {
        return -1;
    }
    const std::optional<CPoint> cursor = window->CursorPosition();
    const CSize client = window->ClientSize();
    if (!cursor || cursor->x < 0 || cursor->x > client.cx || cursor->y < 0 ||
        cursor->y > client.cy) {
        return -1;
    }
    const MouseGraph* g = manager_.MouseGraphAt(cursor->x, cursor->y, false);
    // PositionAt takes a client x but a y counted up from the graph's bottom: with the bottom at
    // 300, a cursor at 280 gives 20.
    return g != nullptr ? g->PositionAt(cursor->x, g->GetRect().bottom - cursor->y) : -1;
}

// Besides answering the rectangle, this stores the limited width back in the settings, so each
// call can change them. It uses the window without a check; callers test for one first. With a
// client width of 800 and a column of 200 the splitter spans 598..602, and with the column hidden
// it sits at the right edge.
CRect GraphMouse::GetSplitterRect() {
    const CRect row = manager_.GetBandRow();
    const int clientRight = manager_.Window()->ClientSize().cx;
    const int offset =
        manager_.Settings().GetAreaFlag(kVertArea) != 0 ? manager_.Settings().GetRulerOffset() : 0;
    const int width =
        LimitDescriptionWidth(manager_.Settings().GetDescriptionWidth(), clientRight, offset);
    manager_.Settings().SetDescriptionWidth(width);
    const int x = manager_.Settings().GetAreaFlag(kDescribeArea) == 0
                      ? clientRight - kSplitterMargin
                      : clientRight - width - kSplitterMargin;
    return {x, row.top + 1, x + kSplitterWidth, row.bottom};
}

void GraphMouse::OnManagerMouseMove(int x, int y) {
    ManagerWindow* window = manager_.Window();
    if (window == nullptr) {
        return;
    }
    if (splitterDragStart_ == -1) {
        const bool over = manager_.IsSplitterEnabled() && Contains(GetSplitterRect(), x, y);
        window->SetCursorShape(over ? CursorShape::SizeWE : CursorShape::Arrow);
        return;
    }
    const int clientWidth = window->ClientSize().cx;
    bool describedNow = false;
    // Dragging left from the window's edge brings a hidden description column back.
    if (x < clientWidth && manager_.Settings().GetAreaFlag(kDescribeArea) == 0) {
        manager_.Settings().SetAreaFlag(kDescribeArea, 1);
        describedNow = true;
    }
    // Inverts the formula in GetSplitterRect, so that the splitter's left edge lands on the
    // pointer unless the limits move it.
    manager_.Settings().SetDescriptionWidth(clientWidth - x - kSplitterMargin);
    // Called for its side effect: it limits the width just stored before the graphs and the band
    // row use it.
    GetSplitterRect();
    if (describedNow) {
        manager_.Layout().ApplyOptionsToAllGraphs(2, 1);
    }
    const CRect row = manager_.GetBandRow();
    window->InvalidateManager(&row);
    window->SetCursorShape(CursorShape::SizeWE);
}

void GraphMouse::OnManagerButtonDown(int x, int y) {
    ManagerWindow* window = manager_.Window();
    if (window == nullptr || !manager_.IsSplitterEnabled() || !Contains(GetSplitterRect(), x, y)) {
        return;
    }
    splitterShown_ = true;
    // Holds the width to compare with on release and also marks the drag as running, with -1
    // meaning none. The hit test above has already limited the width.
    splitterDragStart_ = manager_.Settings().GetDescriptionWidth();
    window->CaptureMouse(true);
    const CRect row = manager_.GetBandRow();
    window->InvalidateManager(&row);
}

void GraphMouse::OnManagerButtonUp() {
    ManagerWindow* window = manager_.Window();
    if (splitterDragStart_ == -1 || window == nullptr) {
        return;
    }
    splitterShown_ = false;
    // Moves repaint only the band row, so the costlier layout is done once, and only if the width
    // really changed.
    if (manager_.Settings().GetDescriptionWidth() != splitterDragStart_) {
        manager_.RecalcLayout();
        manager_.Redraw();
    }
    manager_.InvalidateBottomStrip();
    window->CaptureMouse(false);
    splitterDragStart_ = -1;
}

void GraphMouse::OnRightButtonDown(int x, int y) {
    MouseGraph* g = manager_.MouseGraphAt(x, y, false);
    // A right click on a selected graph leaves the whole selection as it is, so several graphs can
    // stay selected.
    if (g == nullptr || g->IsSelected()) {
        return;
    }
    manager_.DeselectAll();
    g->SetSelected(true);
    if (manager_.Window() != nullptr) {
        manager_.Window()->InvalidateClient(nullptr);
    }
}

// Changes the caller's point in place, to y down from the graph's top. A capturing graph is
// returned wherever the pointer is, so coordinates may be negative or beyond its size. Without a
// graph the point stays as it was.
MouseGraph* GraphMouse::HitGraph(CPoint& pt) {
    MouseGraph* g =
        captureGraph_ != nullptr ? captureGraph_ : manager_.MouseGraphAt(pt.x, pt.y, true);
    if (g != nullptr) {
        pt.x -= g->GetRect().left;
        pt.y -= g->GetRect().top;
    }
    return g;
}

void GraphMouse::ClientButtonDown(unsigned flags, CPoint pt) {
    if (manager_.Window() != nullptr) {
        manager_.Window()->HideTip();
    }
    MouseGraph* g = HitGraph(pt);
    if (g == nullptr) {
        manager_.DeselectAll();
        return;
    }
    // The selection is updated before the graph sees the click, so its handler runs with the new
    // selection.
    manager_.SelectOnClick(g, flags);
    g->OnLButtonDown(captureArea_, flags, pt.x, pt.y);
}

void GraphMouse::ClientButtonUp(unsigned flags, CPoint pt) {
    MouseGraph* g = HitGraph(pt);
    if (g == nullptr) {
        return;
    }
    // While a graph holds the capture it is found even for a release outside it, so the scrolling
    // ends there too. Giving up the capture is not done here.
    StopAutoScroll();
    g->OnLButtonUp(captureArea_, flags, pt.x, pt.y);
}

void GraphMouse::ClientMouseMove(unsigned flags, CPoint pt) {
    MouseGraph* g = HitGraph(pt);
    if (g == nullptr) {
        if (manager_.Window() != nullptr) {
            manager_.Window()->SetCursorShape(CursorShape::Arrow);
        }
        return;
    }
    g->OnMouseMove(captureArea_, flags, pt.x, pt.y);
}

std::optional<std::string> GraphMouse::ToolTipAt(int x, int y) {
    MouseGraph* g = manager_.MouseGraphAt(x, y, false);
    if (g == nullptr) {
        return std::nullopt;
    }
    std::string text;
    const CRect r = g->GetRect();
    // Tips use y up from the bottom, unlike the clicks: in a graph 50 high with its top at 100, y
    // 120 becomes 30. An empty text counts as no tip.
    if (!g->OnToolTip(text, x - r.left, r.Height() - (y - r.top)) || text.empty()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace graphs
