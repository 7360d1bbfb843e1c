// The graph manager's view: the graph area and the band under it, the layout of the graphs to
// the client window's width with the scroll bars shown as they are needed, the horizontal
// scrolling by data positions, the scale, and the wheel.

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
    if (frameShown_) {
        r.bottom -= bandHeight_;
        if (horzShown_) {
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
    CRect strip = GetBandRow();
    strip.bottom = window_->ClientSize().cy;
    window_->InvalidateManager(&strip);
}

void CDataManager::PlaceScrollBars() {
    const CSize client = window_->ClientSize();
    const CRect area = GetGraphArea();
    const int barHeight = window_->HorzBarHeight();
    const CRect horz{dataLeft_, client.cy - barHeight, dataLeft_ + dataWidth_, client.cy};
    const CRect vert{area.right, area.top, area.right + window_->VertBarWidth(), area.bottom};
    window_->SetScrollBar(ScrollBarKind::Horizontal, horzBar_, horzShown_ && frameShown_, horz);
    window_->SetScrollBar(ScrollBarKind::Vertical, vertScroll_.VertBar(),
                          vertScroll_.HasVertScrollBar() && frameShown_, vert);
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
        const bool horzBefore = horzShown_;
        const bool vertBefore = vertScroll_.HasVertScrollBar();
        const CRect r = GetGraphArea();
        window_->PlaceClient(r);
        if (laysOutGraphs || round > 0) {
            LayoutGraphsTo(r.Width());
        }
        ShowHorzScrollBar(dataWidth_ < scale_);
        vertScroll_.ShowVertScrollBar(GetStackHeight() > r.Height());
        if (horzBefore != horzShown_ || vertBefore != vertScroll_.HasVertScrollBar()) {
            continue;
        }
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

void CDataManager::ShowHorzScrollBar(bool show) {
    if (window_ == nullptr) {
        return;
    }
    horzShown_ = show;
    if (!show) {
        firstVisible_ = 0;
        horzBar_.pos = 0;
        PlaceScrollBars();
        Redraw();
        return;
    }
    horzBar_.max = pointCount_;
    int page = PixelToPos(dataWidth_);
    page = horzStep_ * (page / horzStep_);
    horzBar_.page = page > 0 ? page : horzStep_;
    horzBar_.pos = firstVisible_;
    if (keepEndInView_ && pointCount_ - horzBar_.pos < horzBar_.page) {
        OnScroll(ScrollCode::ThumbPosition, pointCount_ - horzBar_.page);
    }
    PlaceScrollBars();
}

// --- Scrolling --------------------------------------------------------------------------------

void CDataManager::OnScroll(ScrollCode code, int pos) {
    if (window_ == nullptr) {
        return;
    }
    const int next = NextScrollPosition(code, pos, horzBar_, horzStep_, true);
    if (next == horzBar_.pos) {
        return;
    }
    firstVisible_ = next;
    horzBar_.pos = next;
    Redraw();
    PlaceScrollBars();
    const CRect row = GetBandRow();
    window_->InvalidateManager(&row);
}

int CDataManager::SetScale(int scale, bool scrollToSelection) {
    if (!layout_.IsRestoring() && scale != scale_) {
        layout_.PushUndo(std::make_unique<CUndoScale>(*this, scale_));
    }
    scale_ = scale;
    UpdateLayout(true);
    Redraw();
    if (scrollToSelection) {
        OnScroll(ScrollCode::ThumbPosition, selFrom_);
    }
    InvalidateBottomStrip();
    return scale_;
}

// --- The wheel ------------------------------------------------------------------------------

void CDataManager::OnWheel(int delta, bool zoomModifier) {
    if (window_ == nullptr) {
        return;
    }
    window_->HideTip();
    if (zoomModifier) {
        if (autoFit_ != 1) {
            SetScale(WheelZoomScale(scale_, delta), false);
        }
        return;
    }
    const ScrollCode code = delta <= 0 ? ScrollCode::LineDown : ScrollCode::LineUp;
    if (vertScroll_.HasVertScrollBar()) {
        vertScroll_.DoScroll(code, 0);
    } else if (horzShown_) {
        OnScroll(code, 0);
    }
}

}  // namespace graphs
