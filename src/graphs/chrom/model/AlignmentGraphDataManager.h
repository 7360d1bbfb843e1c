#pragma once

// The graph manager of the traces under one row of a contig alignment: the chromatogram's
// manager whose wheel asks the row's owners to zoom (the alignment keeps one zoom for all its
// rows) instead of zooming itself, whose resize keeps the last page of the row full, and which
// on the consensus row colours the letters that are not A, C, G or T red.

#include "graphs/chrom/model/ChromoGraphDataManager.h"

namespace graphs {

// Where a row's traces go in a printed or pictured alignment band (y upward).
struct RowStrip {
    int left = 0;
    int top = 0;
    int height = 0;   // the lane's height; nothing is drawn for 0
    int columns = 0;  // columns of the band
    double columnWidth = 0.0;
    int firstColumn = 0;     // the band's first column
    int pixelsPerBase = 0;   // the row's on the screen
    platform::LogFont font;  // the letters' font on the output
};

class CAlignmentGraphDataManager final : public CChromoGraphDataManager {
public:
    // The colour of consensus letters other than A, C, G and T.
    static constexpr COLORREF kAmbiguousConsensusColor = RGB(255, 0, 0);

    CAlignmentGraphDataManager() = default;

    // Whether the row the traces stand in is the contig's consensus.
    void SetConsensusRow(bool consensus) { consensus_ = consensus; }

    // On the consensus row A, C, G and T black and every other letter red, of either kind.
    COLORREF GetBaseColor(int kind, int index) const override;
    // With Shift or the middle button a zoom notice to both notify windows (unless the scale
    // is fitted automatically); else a line up or down, or back or forward.
    void OnWheel(int delta, bool zoomModifier) override;
    // After a resize with the frame hidden: scrolls back so that the last page stays full.
    void KeepLastPageFull();
    // Draws the row's traces into a band of the alignment: the working letters along its top
    // and, but on the consensus row, the four traces under them, at the band's column width.
    // The manager's font, flags and scale are as before afterwards.
    void DrawRowStrip(platform::CAnisotropicDC& dc, const RowStrip& strip);

private:
    bool consensus_ = false;
};

}  // namespace graphs
