/*
 * Adapts the chromatogram manager to one row of an alignment: the letter colours, the wheel and
 * the strip drawing differ, while the decisions and arithmetic come from the chrom helpers. A
 * wheel turn becomes either a notice to both notify windows or a one-line scroll; the handler
 * itself leaves the zoom alone. Strip drawing borrows the manager's font, trace visibility and
 * scale, draws each datagram of the chain, then puts them back and lays the graphs out for the
 * screen again.
 */
#include "graphs/chrom/model/AlignmentGraphDataManager.h"

#include "graphs/chrom/model/ChromoGraph.h"
#include "records/contigwin/DocumentNotices.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace graphs {

COLORREF CAlignmentGraphDataManager::GetBaseColor(int kind, int index) const {
    if (!consensus_) {
        return CChromoGraphDataManager::GetBaseColor(kind, index);
    }
    const CKySeqFrag* fragment = GetMolecule();
    if (fragment == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= fragment->m_sequence.size()) {
        return 0;
    }
    // Only capital A, C, G and T stay black; a gap, an N or a lower-case letter falls to the
    // default and comes out red.
    switch (fragment->m_sequence[static_cast<std::size_t>(index)]) {
        case 'A':
        case 'C':
        case 'G':
        case 'T':
            return 0;
        default:
            return kAmbiguousConsensusColor;
    }
}

void CAlignmentGraphDataManager::OnWheel(int delta, bool zoomModifier) {
    if (Window() == nullptr) {
        return;
    }
    Window()->HideTip();
    // The vertical bar wins when both are there; the horizontal one is scrolled only without it.
    // The helper hears whether either exists, so the line cases below are not reached without a
    // bar.
    const bool vertical = VertScroll().HasVertScrollBar();
    switch (chrom::RowWheelAction(delta, zoomModifier, GetAutoFit() == 1,
                                  vertical || HorzScroll().HasHorzScrollBar())) {
        case chrom::RowWheel::kZoomInNotice:
            NotifyBoth(notices::kZoomIn, 0);
            break;
        case chrom::RowWheel::kZoomOutNotice:
            NotifyBoth(notices::kZoomOut, 0);
            break;
        case chrom::RowWheel::kLineBack:
            vertical ? VertScroll().DoScroll(ScrollCode::LineUp, 0)
                     : HorzScroll().DoScroll(ScrollCode::LineUp, 0);
            break;
        case chrom::RowWheel::kLineForward:
            vertical ? VertScroll().DoScroll(ScrollCode::LineDown, 0)
                     : HorzScroll().DoScroll(ScrollCode::LineDown, 0);
            break;
        case chrom::RowWheel::kNothing:
            break;
    }
}

void CAlignmentGraphDataManager::KeepLastPageFull() {
    if (Window() == nullptr || (GetOptionFlags() & kKeepFrame) != 0) {
        return;
    }
    const std::optional<int> position = chrom::LastPageFullPosition(
        GetPointCount(), GetFirstVisible(), HorzScroll().HorzBar().page);
    if (position) {
        HorzScroll().DoScroll(ScrollCode::ThumbPosition, *position);
    }
}

void CAlignmentGraphDataManager::DrawRowStrip(platform::CAnisotropicDC& dc, const RowStrip& strip) {
    const std::optional<int> scale =
        chrom::RowPrintScale(GetScale(), static_cast<int>(strip.columnWidth), strip.pixelsPerBase);
    // Leaves before the font or a flag is changed, so this exit has nothing to restore.
    if (strip.height == 0 || !scale || GetBaseDatagram() == nullptr) {
        return;
    }
    const platform::LogFont font = SetFont(strip.font);
    const bool showTraces = IsShowTraces();
    SetLettersAtTop(true);
    if (consensus_) {
        SetShowTraces(false);
    }
    const int width = static_cast<int>(strip.columns * strip.columnWidth);
    // Read before drawing, because the graphs are laid out for the output in between and the loop
    // at the end needs the screen's value.
    const int screenWidth = GetZoomLevel();
    // The samples of a column span the band's column: the traces draw at the band's scale.
    DrawAtOutputScale(*scale, [&] {
        // The cast below relies on every datagram of this chain being a CChromoGraph.
        for (CDatagram* g = GetBaseDatagram(); g != nullptr; g = g->GetNextDepended()) {
            CGraphDrawContext context;
            context.pDC = &dc;
            context.pGraph = g;
            context.pManager = this;
            // With y upward the bottom is the top less the height: top 500 and height 120 give
            // 380.
            context.rect = {strip.left, strip.top, strip.left + width, strip.top - strip.height};
            context.nFirstPos = chrom::kPositionsPerColumn * strip.firstColumn;
            context.nScale = *scale;
            context.nHeight = strip.height;
            context.bYUp = true;
            context.bDrawAll = true;
            static_cast<CChromoGraph*>(g)->DrawInRow(context);
        }
    });
    SetFont(font);
    SetLettersAtTop(false);
    SetShowTraces(showTraces);
    // The graphs were laid out on the output: on the screen again, in the screen's font.
    for (CDatagram* g = GetBaseDatagram(); g != nullptr; g = g->GetNextDepended()) {
        RestoreScreenLayout(*g, screenWidth);
    }
}

}  // namespace graphs
