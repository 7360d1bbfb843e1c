// The graph manager's view: the graph area and the band under it, the layout of the graphs to
// the client window's width with the scroll bars shown as they are needed (HorzScroll.cpp and
// VertScroll.cpp scroll), the scale, and the wheel.

#include <algorithm>

#include "graphs/model/DataManager.h"
#include "graphs/model/UndoElements.h"

namespace graphs {

// --- Geometry and layout ----------------------------------------------------------------------

CRect CDataManager::GetGraphArea() const {
    if (window_ == nullptr) {
        return {};
    }
    const CSize client = window_->ClientSize();
    CRect r{0, 0, client.cx, client.cy};
    // Without the frame the graphs get the whole client area: neither the band nor a bar takes
    // space, and PlaceScrollBars passes both bars as not shown.
    if (settings_.IsFrameShown()) {
        r.bottom -= bandHeight_;
        if (horzScroll_.HasHorzScrollBar()) {
            r.bottom -= window_->HorzBarHeight();
        }
        if (vertScroll_.HasVertScrollBar()) {
            r.right -= window_->VertBarWidth();
        }
    }
    return r;
}

CRect CDataManager::GetBandRect() const {
    const CRect area = GetGraphArea();
    return {dataLeft_, area.bottom, dataLeft_ + dataWidth_, area.bottom + bandHeight_};
}

CRect CDataManager::GetBandRow() const {
    CRect row = GetBandRect();
    row.left = 0;
    row.right = window_ != nullptr ? window_->ClientSize().cx : 0;
    return row;
}

void CDataManager::InvalidateBottomStrip() {
    if (window_ == nullptr) {
        return;
    }
    // From the band's top down to the client's bottom at full width, so the row of the horizontal
    // bar is covered as well.
    CRect strip = GetBandRow();
    strip.bottom = window_->ClientSize().cy;
    window_->InvalidateManager(&strip);
}

// Needs a bound window. The rectangles follow GetGraphArea, which already leaves room for the bars
// that are on, so this has to run after the bars' shown state has changed.
void CDataManager::PlaceScrollBars() {
    const CSize client = window_->ClientSize();
    const CRect area = GetGraphArea();
    const int barHeight = window_->HorzBarHeight();
    const CRect horz{dataLeft_, client.cy - barHeight, dataLeft_ + dataWidth_, client.cy};
    const CRect vert{area.right, area.top, area.right + window_->VertBarWidth(), area.bottom};
    const bool frame = settings_.IsFrameShown();
    window_->SetScrollBar(ScrollBarKind::Horizontal, horzScroll_.HorzBar(),
                          horzScroll_.HasHorzScrollBar() && frame, horz);
    window_->SetScrollBar(ScrollBarKind::Vertical, vertScroll_.VertBar(),
                          vertScroll_.HasVertScrollBar() && frame, vert);
}

void CDataManager::LayoutGraphsTo(int width) {
    for (const auto& g : graphs_) {
        if (!g->IsSuppressed()) {
            const CRect r = g->GetRect();
            g->SetRect(r.left, r.top, width, r.Height());
        }
    }
}

void CDataManager::RecalcLayout() {
    UpdateLayout(true);
}

// Repeats until neither bar changes, because each bar takes room the other depends on: a vertical
// bar narrows the area, the graphs are laid out to the smaller width, and that can call for a
// horizontal bar, which in turn lowers the area's height.
void CDataManager::UpdateLayout(bool laysOutGraphs) {
    if (window_ == nullptr) {
        return;
    }
    if (graphs_.empty()) {
        dataWidth_ = 0;
    }
    bool fitted = false;
    constexpr int kMostRounds = 8;  // the bars settle within a few rounds
    for (int round = 0; round < kMostRounds; ++round) {
        const bool horzBefore = horzScroll_.HasHorzScrollBar();
        const bool vertBefore = vertScroll_.HasVertScrollBar();
        const CRect r = GetGraphArea();
        window_->PlaceClient(r);
        // The caller's choice counts for the first round only. A later round follows a change of a
        // bar or of the scale, so the graphs must be laid out again.
        if (laysOutGraphs || round > 0) {
            LayoutGraphsTo(r.Width());
        }
        horzScroll_.ShowHorzScrollBar(dataWidth_ < scale_);
        vertScroll_.ShowVertScrollBar(GetStackHeight() > r.Height());
        if (horzBefore != horzScroll_.HasHorzScrollBar() ||
            vertBefore != vertScroll_.HasVertScrollBar()) {
            continue;
        }
        // Fitting waits until the bars have settled and happens once per call. Setting the scale
        // to the data width makes the test for the horizontal bar false, so another round is
        // needed to take that bar away.
        if (autoFit_ == 1 && !fitted) {
            fitted = true;
            if (scale_ != dataWidth_) {
                scale_ = dataWidth_;
                continue;
            }
        }
        break;
    }
    if (fitted) {
        Redraw();
    }
}

// --- Scale ------------------------------------------------------------------------------------

int CDataManager::SetScale(int scale, bool scrollToSelection) {
    // The undo element takes the old scale, so it must be pushed before scale_ is overwritten.
    // While a restore is running nothing is pushed, or undoing would record a step of its own.
    if (!layout_.IsRestoring() && scale != scale_) {
        layout_.PushUndo(std::make_unique<CUndoScale>(*this, scale_));
    }
    scale_ = scale;
    UpdateLayout(true);
    Redraw();
    if (scrollToSelection) {
        horzScroll_.DoScroll(ScrollCode::ThumbPosition, selection_.GetSelectionStart());
    }
    InvalidateBottomStrip();
    // With autoFit_ at 1, UpdateLayout may have replaced the requested scale by the data width, so
    // callers should use the returned value.
    return scale_;
}

// --- The wheel ------------------------------------------------------------------------------

void CDataManager::OnWheel(int delta, bool zoomModifier) {
    if (window_ == nullptr) {
        return;
    }
    window_->HideTip();
    if (zoomModifier) {
        // Under auto-fit a zoom would be overwritten by the next layout, so the wheel is ignored.
        if (autoFit_ != 1) {
            SetScale(WheelZoomScale(scale_, delta), false);
        }
        return;
    }
    // A delta of 0 counts as down. The horizontal bar gets the wheel only when there is no
    // vertical one.
    const ScrollCode code = delta <= 0 ? ScrollCode::LineDown : ScrollCode::LineUp;
    if (vertScroll_.HasVertScrollBar()) {
        vertScroll_.DoScroll(code, 0);
    } else if (horzScroll_.HasHorzScrollBar()) {
        horzScroll_.DoScroll(code, 0);
    }
}

}  // namespace graphs
