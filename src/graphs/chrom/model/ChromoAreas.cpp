/*
 * Draws the three areas of one trace graph: the curve with its base line, the original calls, and
 * the axis with the trace's limits. Each Draw fetches the data manager through the graph and draws
 * nothing when it is missing. Horizontal places are offsets from the first visible position, and a
 * position less the leading blanks gives its sample. DataRangeLine turns the same blanks into
 * pixel ends, for the base line and for the line above the letters.
 */
#include "graphs/chrom/model/ChromoAreas.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "graphs/chrom/model/ChromoGraph.h"
#include "graphs/chrom/model/ChromoGraphDataManager.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace graphs {

using platform::CAnisotropicDC;
using platform::LogPen;

namespace {

// Dotted (inserted) samples closer than this to the last drawn point are left out.
constexpr int kDottedSampleGap = 6;
// The axis labels stand this far left of the axis line.
constexpr int kAxisLabelGap = 2;
constexpr COLORREF kScaleLineColor = PaletteRgb(128, 128, 128);

// Zero has a sign of its own, so a range of 0 to 900 counts as holding 0 just as -50 to 900 does;
// the callers compare the signs of the two limits.
int ChromSign(double v) {
    return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

// The cast is unchecked: the graph must be a CChromoGraph, as it is for the areas that
// CChromoGraph::MakeArea creates.
CChromoGraph& TraceOf(CDatagram* graph) {
    return static_cast<CChromoGraph&>(*graph);
}

// The y of the base line: the value 0 when the range holds it, else the edge the values grow
// from.
int BaseLineY(const CGraphDrawContext& context, const CDatagram& graph) {
    const double max = graph.GetMax();
    const double min = graph.GetMin();
    if (ChromSign(max) != ChromSign(min)) {
        return context.ValueToY(0.0);
    }
    // Here the limits share a sign: 50 to 900 puts the base line at the bottom, -900 to -50 at the
    // top.
    return ChromSign(max) <= 0 ? context.rect.top : context.rect.bottom;
}

}  // namespace

// With 500 points, 10 leading and 20 trailing blanks the data ends at 480. From first position 0
// with 100 visible, x0 stands 10 positions in and x1 is the right edge; from 400, x0 is the left
// edge and x1 stands 80 positions in. Both outputs stay untouched on false.
bool DataRangeLine(const CGraphDrawContext& context, int* x0, int* x1) {
    const CDatagram& g = *context.pGraph;
    const CRect& r = context.rect;
    const int first = context.nFirstPos;
    const int lead = g.GetLeadingBlanks();
    const int end = g.GetPointCount() - g.GetTrailingBlanks();
    const int visible = context.ScalePos(std::abs(r.Width()));
    if (lead > first + visible || first >= end) {
        return false;
    }
    *x0 = first < lead ? r.left + context.PosToX(lead - first) : r.left;
    *x1 = end - first <= visible ? r.left + context.PosToX(end - first) : r.right;
    return true;
}

void CChromoDataArea::Draw(CGraphDrawContext* context) {
    CChromoGraphDataManager* m = TraceOf(graph_).Chrom();
    if (m == nullptr || !m->IsShowTraces()) {
        return;
    }
    CAnisotropicDC& dc = *context->pDC;
    baseline_ = BaseLineY(*context, *graph_);
    const int first = context->nFirstPos;
    const int visibleEnd = first + context->ScalePos(std::abs(context->rect.Width()));
    const int lead = graph_->GetLeadingBlanks();
    const int end = graph_->GetPointCount() - graph_->GetTrailingBlanks();
    const auto within = [](int v, int lo, int hi) { return lo <= v && v <= hi; };
    // The view and the data overlap when an end of one lies within the other. The last two tests
    // catch a view inside the data: data 10 to 480 and view 100 to 200 show neither end of the
    // data.
    const bool overlap = within(lead, first, visibleEnd) || within(end, first, visibleEnd) ||
                         within(first, lead, end) || within(visibleEnd, lead, end);
    if (overlap) {
        switch (graph_->GetType()) {
            case kTypeBoolean:
                DrawBoolean(context);
                break;
            case kTypeBar:
                // A scale below the number of points is less than one pixel per position, such as
                // 600 pixels for 1000 points.
                if (context->nScale < graph_->GetPointCount()) {
                    DrawBars(context);
                } else {
                    DrawBarsFilled(context);
                }
                break;
            case kTypeLinear:
                DrawLinear(context);
                break;
            default:
                break;
        }
    }
    int x0 = 0;
    int x1 = 0;
    if (DataRangeLine(*context, &x0, &x1)) {
        dc.MoveTo(x0, baseline_);
        dc.LineTo(x1, baseline_);
    }
    if (context->bDrawAll) {
        m->Selection().AddInvalidBand(graph_->GetRect(), rect_.top, rect_.bottom);
    }
}

// Joins the samples in view from left to right. A sample outside the trace or without signal lifts
// the pen, so the curve breaks there instead of running across the gap.
void CChromoDataArea::DrawLinear(CGraphDrawContext* context) {
    CChromoGraph& g = TraceOf(graph_);
    CChromoGraphDataManager* m = g.Chrom();
    CAnisotropicDC& dc = *context->pDC;
    const CRect& r = context->rect;
    const CKyChromData* chrom = m->GetChromData();
    const std::vector<std::uint16_t>* samples = g.Samples();
    if (chrom == nullptr || samples == nullptr) {
        if (!g.IsSuppressed()) {
            CRect box = r;
            dc.DrawText("No chromatogram data", box,
                        platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE);
        }
        return;
    }
    const LogPen solid{platform::PS_SOLID, 1, g.GetColor()};
    const LogPen dotted{platform::PS_DOT, 1, g.GetColor()};
    const LogPen previous = dc.SelectObject(solid);
    bool dottedSelected = false;
    const ValueMapper toY = context->Mapper();
    const int first = context->nFirstPos;
    const int lead = g.GetLeadingBlanks();
    const int end = g.GetPointCount() - g.GetTrailingBlanks();
    const auto sampleCount = static_cast<int>(samples->size());
    bool lifted = true;
    int lastX = 0;
    // The start skips leading blanks still in view: with 10 blanks, first position 0 starts at i =
    // 10, sample 0, and first position 30 at i = 0, sample 20.
    for (int i = std::max(lead - first, 0); first + i < end; ++i) {
        const int s = first + i - lead;
        if (s < 0 || s >= sampleCount) {
            lifted = true;
            continue;
        }
        const std::uint16_t v = (*samples)[static_cast<std::size_t>(s)];
        if (v == SAMPLE_NO_SIGNAL) {
            lifted = true;
            continue;
        }
        const bool flagged = chrom->GetBaseFlag(s) != 0;
        // The pen changes before the line to this sample is drawn, so a segment takes the style of
        // the sample it ends at.
        if (flagged != dottedSelected) {
            dc.SelectObject(flagged ? dotted : solid);
            dottedSelected = flagged;
        }
        const int x = std::min(r.left + context->PosToX(i), r.right);
        const int y = toY(static_cast<double>(v));
        if (lifted) {
            dc.MoveTo(x, y);
            lifted = false;
            lastX = x;
        } else if (!flagged || std::abs(x - lastX) >= kDottedSampleGap) {
            // lastX moves only with a drawn point, so skipped distances add up: after a point at x
            // 100, dotted samples at 102 and 104 are dropped and 106 is drawn.
            dc.LineTo(x, y);
            lastX = x;
        }
        if (x >= r.right) {
            break;
        }
    }
    dc.SelectObject(previous);
}

// StripLetterLine measures in the font the context holds at that moment, the one the letters are
// then drawn in. The line along the top comes only with a full draw, the letters without that
// condition.
void CChromoScaleArea::Draw(CGraphDrawContext* context) {
    CChromoGraph& g = TraceOf(graph_);
    CChromoGraphDataManager* m = g.Chrom();
    if (g.IsSuppressed() || m == nullptr || !m->IsShowTraces()) {
        return;
    }
    CAnisotropicDC& dc = *context->pDC;
    const LogPen previous = dc.SelectObject(LogPen{platform::PS_SOLID, 0, kScaleLineColor});
    int x0 = 0;
    int x1 = 0;
    if (context->bDrawAll && DataRangeLine(*context, &x0, &x1)) {
        dc.MoveTo(x0, context->rect.top);
        dc.LineTo(x1, context->rect.top);
    }
    g.DrawBaseRuler(*context, 0, g.StripLetterLine(dc));
    dc.SelectObject(previous);
}

void CChromoVertScaleArea::Draw(CGraphDrawContext* context) {
    CChromoGraph& g = TraceOf(graph_);
    CChromoGraphDataManager* m = g.Chrom();
    if (g.IsSuppressed() || m == nullptr || m->GetChromData() == nullptr) {
        return;
    }
    CAnisotropicDC& dc = *context->pDC;
    const CRect& r = context->rect;
    dc.MoveTo(r.right, r.top);
    dc.LineTo(r.right, r.bottom);
    if (g.GetType() == kTypeBoolean) {
        return;
    }
    // The cast drops the fraction: a limit of 812.7 is labelled 812.
    const std::string upper = std::to_string(static_cast<long long>(g.GetMax()));
    const std::string lower = std::to_string(static_cast<long long>(g.GetMin()));
    const CSize upperSize = dc.GetTextExtent(upper);
    const CSize lowerSize = dc.GetTextExtent(lower);
    dc.ExtTextOut(r.right - kAxisLabelGap - upperSize.cx, r.top, platform::ETO_CLIPPED, &r, upper,
                  nullptr);
    // Text hangs down from its y, so the lower label starts one text height above the bottom edge.
    dc.ExtTextOut(r.right - kAxisLabelGap - lowerSize.cx, r.bottom + context->DirY(lowerSize.cy),
                  platform::ETO_CLIPPED, &r, lower, nullptr);
    // The same test as in BaseLineY, so 0 is labelled when the base line stands at 0.
    if (ChromSign(g.GetMax()) != ChromSign(g.GetMin())) {
        const CSize zeroSize = dc.GetTextExtent("0");
        dc.ExtTextOut(r.right - zeroSize.cx, context->ValueToY(0.0), platform::ETO_CLIPPED, &r, "0",
                      nullptr);
    }
}

}  // namespace graphs
