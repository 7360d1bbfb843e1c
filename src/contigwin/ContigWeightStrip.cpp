/*
 * Keeps a weight for each consensus column and paints the values as a line with a zero line. The
 * graph supplies the visible columns and the column width, both for drawing and for turning a
 * mouse position into a column, so the two stay aligned. RecalcWeights and OnFragmentChanged
 * refresh the kept weights before they ask for a repaint; painting itself computes none. A drag
 * with the left button sets the selection here and hands it to the graph.
 */
#include "contigwin/ContigWeightStrip.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "contigwin/ContigDoc.h"
#include "contigwin/ContigGraph.h"
#include "platform/qt/draw/PainterDc.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/util/Utilities.h"

namespace contigwin {

namespace {

constexpr COLORREF kStripBackground = RGB(255, 255, 255);
constexpr COLORREF kZeroLineColor = RGB(128, 128, 128);
// The strip's columns stand this far right of its left edge, under the graph's.
constexpr int kColumnsInset = 4;
// Room above and below the line (pixels).
constexpr int kLineMargin = 3;

}  // namespace

CContigWeightStrip::CContigWeightStrip(CContigDoc& doc, CContigGraph& graph, QWidget* parent)
    : QWidget(parent), doc_(doc), graph_(graph) {
    RecalcWeights();
}

void CContigWeightStrip::RecalcWeights() {
    // Emptied first, so that nothing computed for the previous contig is carried over.
    weights_ = {};
    const CKyContig& contig = doc_.Copy().Contig();
    weights_.Recalc(contig, contig.m_view_settings.m_weights);
    update();
}

void CContigWeightStrip::OnFragmentChanged(const notices::AlignmentChangeNotice& notice) {
    const CKyContig& contig = doc_.Copy().Contig();
    if (notice.kind == notices::kEditReplace) {
        // A read's row counts its bases from its placement's first column.
        const CKySeqFragPos* p =
            notice.key != contig.m_id ? contig.FindPlacementByKey(notice.key) : nullptr;
        // The consensus, or a key without a placement, counts from column 0. For a read placed at
        // 100, a notice of 7 and 5 gives columns 105 to 107, passed on with the exclusive end 108.
        const std::int32_t offset = p != nullptr ? p->m_start : 0;
        const std::int32_t first = std::min(notice.first, notice.last) + offset;
        const std::int32_t last = std::max(notice.first, notice.last) + offset;
        weights_.Recalc(contig, contig.m_view_settings.m_weights, first, last + 1);
    } else {
        // Other kinds of change give just a start column, held at 0 or above, and no end.
        weights_.Recalc(contig, contig.m_view_settings.m_weights,
                        std::max(0, std::min(notice.first, notice.last)));
    }
    update();
}

// Does not call the graph, so showing the graph's selection here sends nothing back to it.
void CContigWeightStrip::SetSelection(std::int32_t first, std::int32_t last) {
    selFirst_ = first;
    selLast_ = last;
    update();
}

void CContigWeightStrip::Draw(platform::DeviceContext& dc, const CRect& rect,
                              double columnWidth) const {
    const contigwin::VisibleColumns& visible = graph_.Visible();
    // Zero is always within the range, so the zero line has a place even when the weights all have
    // one sign or there are none.
    const double low = std::min(0.0, weights_.Minimum().value_or(0.0));
    const double high = std::max(0.0, weights_.Maximum().value_or(0.0));
    const int top = rect.top + kLineMargin;
    const int bottom = rect.bottom - kLineMargin;
    const auto yOf = [&](double v) {
        // With low -2, high 6, top 3 and bottom 43, zero lands at 43 - 2 * 40 / 8 = 33. An empty
        // range would divide by zero, so it puts everything at the bottom.
        return high > low ? bottom - RoundToInt((v - low) * (bottom - top) / (high - low)) : bottom;
    };
    std::vector<CPoint> points;
    const auto count = static_cast<std::int32_t>(weights_.Values().size());
    for (std::int32_t c = visible.first; c < std::min(visible.last, count); ++c) {
        // The point stands in the middle of its column: at width 8, the third visible column is 20
        // pixels from the left.
        const int x = rect.left + RoundToInt((c - visible.first + 0.5) * columnWidth);
        if (x >= rect.right) {
            break;
        }
        points.push_back({x, yOf(weights_.Value(c))});
    }
    const platform::LogPen oldPen = dc.SelectPen({platform::PS_SOLID, 0, kLineColor});
    if (points.size() > 1) {
        dc.Polyline(points.data(), static_cast<int>(points.size()));
    }
    dc.SelectPen({platform::PS_SOLID, 0, kZeroLineColor});
    dc.MoveTo(rect.left, yOf(0.0));
    dc.LineTo(rect.right, yOf(0.0));
    dc.SelectPen(oldPen);
}

void CContigWeightStrip::DrawOutput(platform::DeviceContext& dc, const CRect& target) const {
    const contigwin::VisibleColumns& visible = graph_.Visible();
    // Fits the graph's columns to the output's width instead of the screen's column width; at
    // least 1 guards the division. Background and selection are left to paintEvent.
    const int span = std::max(1, visible.last - visible.first);
    CRect rect = target;
    rect.left += kColumnsInset;
    Draw(dc, rect, static_cast<double>(rect.Width()) / span);
}

void CContigWeightStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    platform::PainterDc dc(painter);
    const CRect client{0, 0, width(), height()};
    dc.FillSolidRect(client, kStripBackground);
    CRect rect = client;
    rect.left += kColumnsInset;
    Draw(dc, rect, graph_.ColumnWidth());
    if (selFirst_ < 0 || selLast_ < 0) {
        return;
    }
    const contigwin::VisibleColumns& visible = graph_.Visible();
    const int left = rect.left + RoundToInt((std::min(selFirst_, selLast_) - visible.first) *
                                            graph_.ColumnWidth());
    const int right = rect.left + RoundToInt((std::max(selFirst_, selLast_) + 1 - visible.first) *
                                             graph_.ColumnWidth());
    // Inverted last, over the finished line, at full height and kept out of the inset on the left.
    dc.InvertRect({std::max(left, rect.left), 0, std::max(right, left + 1), height()});
}

std::int32_t CContigWeightStrip::ColumnAt(int x) const {
    // A drag beyond either end stays on the first or last column; an empty graph gives 0.
    return std::clamp(
        contigwin::ColumnAtPixel(x - kColumnsInset, graph_.ColumnWidth(), graph_.Visible().first),
        0, std::max(0, graph_.Length() - 1));
}

void CContigWeightStrip::SelectInGraph(std::int32_t a, std::int32_t b) {
    // The strip keeps both ends inclusive and in drag order. Dragging from 5 to 9 gives the graph
    // 5 and 10, dragging from 9 to 5 gives it 10 and 5.
    SetSelection(a, b);
    // The larger end becomes exclusive for the graph.
    graph_.SetSelection(b < a ? a + 1 : a, b >= a ? b + 1 : b, false);
}

void CContigWeightStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    selecting_ = true;
    anchor_ = ColumnAt(event->position().toPoint().x());
    SelectInGraph(anchor_, anchor_);
}

void CContigWeightStrip::mouseMoveEvent(QMouseEvent* event) {
    if (selecting_) {
        SelectInGraph(anchor_, ColumnAt(event->position().toPoint().x()));
    }
}

void CContigWeightStrip::mouseReleaseEvent(QMouseEvent*) {
    selecting_ = false;
}

}  // namespace contigwin
