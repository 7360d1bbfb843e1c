/*
 * Keeps the bar's range, page and position in step with the manager's first visible position, and
 * has the manager repaint after a change.
 */
#include "graphs/model/HorzScroll.h"

#include "graphs/model/ManagerWindow.h"

namespace graphs {

void HorizontalScroll::Reset(bool atStart) {
    step_ = 1;
    keepEndInView_ = true;
    Hide(atStart);
}

void HorizontalScroll::Hide(bool atStart) {
    shown_ = false;
    if (atStart) {
        bar_.pos = 0;
    }
}

void HorizontalScroll::ShowHorzScrollBar(bool show) {
    if (!manager_.HasWindow()) {
        return;
    }
    shown_ = show;
    if (!show) {
        manager_.SetFirstVisible(0);
        bar_.pos = 0;
        manager_.PlaceScrollBars();
        manager_.Redraw();
        return;
    }
    const int points = manager_.GetPointCount();
    bar_.max = points;
    int page = manager_.PixelToPos(manager_.GetZoomLevel());
    // Rounded down to whole steps: with step 4, 10 positions give a page of 8, and 3 give 0, which
    // is replaced by one step.
    page = step_ * (page / step_);
    bar_.page = page > 0 ? page : step_;
    bar_.pos = manager_.GetFirstVisible();
    // With 100 points, a page of 20 and position 90, only 10 would show, so it scrolls back to 80.
    if (keepEndInView_ && points - bar_.pos < bar_.page) {
        DoScroll(ScrollCode::ThumbPosition, points - bar_.page);
    }
    manager_.PlaceScrollBars();
}

void HorizontalScroll::DoScroll(ScrollCode code, int pos) {
    if (!manager_.HasWindow()) {
        return;
    }
    const int next = NextScrollPosition(code, pos, bar_, step_, true);
    if (next == bar_.pos) {
        return;
    }
    manager_.SetFirstVisible(next);
    bar_.pos = next;
    manager_.Redraw();
    manager_.PlaceScrollBars();
    const CRect row = manager_.GetBandRow();
    manager_.Window()->InvalidateManager(&row);
}

}  // namespace graphs
