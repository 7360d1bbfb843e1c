/*
 * Keeps the list of bands now shown and inverts their pixels at paint time. A drag shows a band by
 * toggling it and removes it by toggling an equal one, so each step must repeat the old value
 * before passing the new one.
 */
#include "graphs/model/DragFeedback.h"

#include <algorithm>

#include "graphs/model/ManagerWindow.h"

namespace graphs {

namespace {

constexpr int kHatchFrameThickness = 3;

}  // namespace

void DragFeedback::ToggleOverlay(const OverlayBand& band) {
    const auto it = std::find(overlays_.begin(), overlays_.end(), band);
    if (it != overlays_.end()) {
        overlays_.erase(it);
    } else {
        overlays_.push_back(band);
    }
    if (manager_.Window() != nullptr) {
        manager_.Window()->InvalidateClient(nullptr);
    }
}

void DragFeedback::DrawMoveFeedback(int dy) {
    bool any = false;
    CRect frame;
    // The frame is the union of the moved rectangles, so the same dy removes it only while the
    // selection and its rectangles are unchanged. With nothing selected, no band is toggled.
    for (const CRect& r : manager_.SelectedGraphRects()) {
        const CRect moved{r.left, r.top + dy, r.right, r.bottom + dy};
        if (!any) {
            frame = moved;
            any = true;
        } else {
            frame = {std::min(frame.left, moved.left), std::min(frame.top, moved.top),
                     std::max(frame.right, moved.right), std::max(frame.bottom, moved.bottom)};
        }
    }
    if (any) {
        ToggleOverlay({frame, true});
    }
}

void DragFeedback::Paint(platform::CAnisotropicDC& dc) const {
    const platform::LogBrush old = dc.SelectObject(kInvertBrush);
    constexpr int t = kHatchFrameThickness;
    for (const OverlayBand& o : overlays_) {
        const CRect& r = o.rect;
        if (!o.frame) {
            dc.PatBlt(r.left, r.top, r.Width(), r.Height(), platform::PATINVERT);
            continue;
        }
        // Each corner belongs to a side strip alone, since inverting it twice would restore it: a
        // frame 100 wide gets top and bottom strips of 94.
        dc.PatBlt(r.left + t, r.top, r.Width() - 2 * t, t, platform::PATINVERT);
        dc.PatBlt(r.right - t, r.top, t, r.Height(), platform::PATINVERT);
        dc.PatBlt(r.left + t, r.bottom - t, r.Width() - 2 * t, t, platform::PATINVERT);
        dc.PatBlt(r.left, r.top, t, r.Height(), platform::PATINVERT);
    }
    dc.SelectObject(old);
}

}  // namespace graphs
