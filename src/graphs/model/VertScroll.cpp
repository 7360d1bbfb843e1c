/*
 * Keeps the vertical bar and the graphs' offset in step. The bar's position is the negated offset,
 * so position 30 stands for offset -30. DoScroll sets the bar first and then passes the new offset
 * to SetVertOffset, which shifts the graphs and repaints.
 */
#include "graphs/model/VertScroll.h"

#include <algorithm>

namespace graphs {

void VerticalScroll::Hide(bool atTop) {
    shown_ = false;
    if (atTop) {
        bar_.pos = 0;
    }
}

void VerticalScroll::ShowVertScrollBar(bool show) {
    if (!manager_.HasWindow()) {
        return;
    }
    shown_ = show;
    if (!show) {
        bar_.pos = 0;
        manager_.PlaceScrollBars();
        SetVertOffset(0);
        return;
    }
    const int stack = manager_.GetStackHeight();
    const int offset = manager_.GetVertScroll();
    bar_.max = stack;
    bar_.page = manager_.GetGraphArea().Height();
    bar_.pos = -offset;
    // With a stack of 500, an area of 300 and an offset of -250, only 250 pixels would be filled,
    // so the bar is sent to 200.
    if (stack + offset < bar_.page) {
        DoScroll(ScrollCode::ThumbPosition, std::max(0, stack - bar_.page));
    }
    manager_.PlaceScrollBars();
}

void VerticalScroll::DoScroll(ScrollCode code, int pos) {
    if (!manager_.HasWindow()) {
        return;
    }
    const int next = NextScrollPosition(code, pos, bar_, kLineStep, false);
    // Hide(true) resets the position without touching the offset, so both must match before a
    // request is dropped.
    if (next == bar_.pos && next == -manager_.GetVertScroll()) {
        return;
    }
    bar_.pos = next;
    manager_.PlaceScrollBars();
    if (next != -manager_.GetVertScroll()) {
        SetVertOffset(-next);
    }
}

void VerticalScroll::SetVertOffset(int offset) {
    const int old = manager_.GetVertScroll();
    if (manager_.GetGraphCount() == 0 || offset == old) {
        return;
    }
    const int d = offset - old;
    manager_.AdoptVertOffset(offset);
    manager_.MoveGraphsBy(d);
    manager_.Redraw();
}

}  // namespace graphs
