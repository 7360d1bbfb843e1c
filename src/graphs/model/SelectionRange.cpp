/*
 * Keeps the selected range and shows it by inverting pixels over what the graphs painted. Select
 * stores a new range, then scrolls, redraws everything or invalidates the columns whose highlight
 * changed. In a paint pass the graphs report their strips through AddInvalidBand after BeginPaint,
 * DrawSelection crosses these with the range's columns, and EndPaint drops them; outside a pass
 * there are no strips and nothing is drawn.
 */
#include "graphs/model/SelectionRange.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "graphs/model/HorzScroll.h"
#include "graphs/model/ManagerWindow.h"
#include "graphs/model/ViewSettings.h"

namespace graphs {

using platform::CAnisotropicDC;

void SelectionRange::Reset() {
    Clear();
    style_ = 0;
    allowed_ = true;
}

SelectionView SelectionRange::View() const {
    return {manager_.GetFirstVisible(), manager_.GetScale(), manager_.GetPointCount(),
            manager_.GetDataLeft(), manager_.GetZoomLevel()};
}

void SelectionRange::Select(int from, int to) {
    const bool newReversed = to < from;
    const bool oldReversed = to_ < from_;
    // Clearing the selection counts as unchanged, so it does not scroll.
    const bool unchanged = (from == -1 && to == -1) || (from == from_ && to == to_);
    const bool toChanged = to != to_;
    if (style_ == 1 && newReversed != oldReversed) {
        if (!unchanged) {
            EnsureSelectionEndVisible(toChanged);
        }
        from_ = from;
        to_ = to;
        manager_.Redraw();
        bands_.reset();
        return;
    }
    const SelectionView view = View();
    // The old columns must be worked out before from_ and to_ are overwritten.
    const ColumnRun old = SelectionPixelSpan(from_, to_, view);
    from_ = from;
    to_ = to;
    if (manager_.GetGraphCount() == 0 || !manager_.HasWindow()) {
        return;
    }
    if (!unchanged && EnsureSelectionEndVisible(toChanged)) {
        return;
    }
    const ColumnRun now = SelectionPixelSpan(from, to, view);
    const int l = view.dataLeft;
    const int r = view.dataLeft + view.dataWidth;
    // Limits columns to the data area: with data from 40 to 640, a span starting at -15 gives 25
    // and is held at 40. The inner max keeps the bounds in order for a negative width, as
    // std::clamp requires.
    const auto clamp = [&](int x) { return std::clamp(x, l, std::max(l, r)); };
    const ColumnRepaint repaint = ChangedHighlightColumns(clamp(l + old.x1), clamp(l + old.x2),
                                                          clamp(l + now.x1), clamp(l + now.x2), l);
    manager_.Redraw();
    for (const ColumnRun& run : repaint.runs) {
        InvalidateColumns(run.x1, run.x2);
    }
    if (repaint.redrawAgain) {
        manager_.Redraw();
    }
}

void SelectionRange::InvalidateColumns(int x1, int x2) {
    const CRect area = manager_.GetGraphArea();
    const CRect columns{std::min(x1, x2), 0, std::max(x1, x2), area.Height()};
    manager_.Window()->InvalidateClient(&columns);
}

void SelectionRange::GetSelection(int* from, int* to) const {
    *from = from_;
    *to = to_;
}

bool SelectionRange::IsInSelection(int pos) const {
    // The range may be reversed, so 9 to 5 holds 7; with nothing selected both ends are -1 and no
    // position from 0 up matches.
    return std::min(from_, to_) <= pos && pos <= std::max(from_, to_);
}

void SelectionRange::EnableSelection(bool allowed) {
    if (allowed != allowed_) {
        allowed_ = allowed;
        manager_.Redraw();
    }
}

void SelectionRange::SetSelectionStyle(int style) {
    if (style == style_) {
        return;
    }
    style_ = style;
    // The highlight is painted with the graphs; a reversed pair looks different in each style.
    if (to_ < from_) {
        manager_.Redraw();
    }
}

bool SelectionRange::EnsureSelectionEndVisible(bool toEnd) {
    const std::optional<int> first = FirstVisibleShowing(toEnd ? to_ : from_, View());
    if (!first) {
        return false;
    }
    manager_.HorzScroll().DoScroll(ScrollCode::ThumbPosition, *first);
    return true;
}

// --- The highlight ----------------------------------------------------------------------------

void SelectionRange::AddInvalidBand(const CRect& graphRect, int top, int bottom) {
    if (bands_ == nullptr || !manager_.Settings().IsScreenOutput() || !manager_.HasWindow()) {
        return;
    }
    // Turns heights above the graph's bottom edge into heights above the area's: in an area 500
    // high, a graph ending at 300 gets an offset of 200, and its strip 10-30 becomes 210-230.
    const int offset = manager_.GetGraphArea().Height() - graphRect.bottom;
    bands_->AddMerged(top + offset, bottom + offset);
}

void SelectionRange::XorBands(CAnisotropicDC* dc, const std::vector<ColumnRun>& runs) {
    manager_.PrepareDC(dc, nullptr);
    const CRect area = manager_.GetGraphArea();
    // PrepareDC put the origin at the window's bottom, but the strips count from the bottom of the
    // graph area, so it is replaced.
    dc->SetWindowOrg(0, area.Height());
    const platform::LogBrush old = dc->SelectObject(kInvertBrush);
    for (int i = 0; i < bands_->GetCount(); ++i) {
        const CBandList::Band& b = bands_->GetAt(i);
        if (!b.used) {
            continue;
        }
        // Inverting a pixel twice restores it, so strips or runs that overlapped would leave holes
        // in the highlight.
        for (const ColumnRun& run : runs) {
            dc->PatBlt(run.x1, b.low, run.x2 - run.x1, std::abs(b.high - b.low),
                       platform::PATINVERT);
        }
    }
    dc->SelectObject(old);
}

void SelectionRange::DrawSelection(CAnisotropicDC* dc) {
    if (bands_ == nullptr || !allowed_ || !HasSelection()) {
        return;
    }
    XorBands(dc, SelectionHighlightRuns(from_, to_, style_ == 1, View()));
}

}  // namespace graphs
