#pragma once

// One trace of a chromatogram (A, C, G or T) as a graph of the chromatogram's manager: its
// values are the trace's samples at the data positions less the leading blanks, no-signal
// samples and blank positions read as no signal and are never drawn. The A graph heads the
// chain of the four; it draws the base letters, numbers and markers once for all of them and
// composes the tip of a sample.

#include <string>

#include "graphs/model/Datagram.h"

class CKyChromData;

namespace graphs {

class CChromoGraphDataManager;

// Which bases a line of letters or numbers shows: by default those whose peaks fall on the
// rectangle, their texts cut at its edges. A printed strip shows the bases whose peaks lie
// within its `positions` from the context's first position, so that each base is printed in
// one strip, and lets its letters reach `overhang` beyond the rectangle's sides, so that a
// letter at a strip's edge is printed whole (its numbers move inside the strip instead).
struct ChromBaseLine {
    int positions = -1;  // -1: the rectangle's
    int overhang = 0;
};

class CChromoGraph : public CDatagram {
public:
    // Which of the chromatogram's traces a graph reads.
    static constexpr int kTraceCount = 4;
    static constexpr char kTraceLetters[kTraceCount + 1] = "ACGT";

    CChromoGraph(std::string caption, int trace);

    double GetValue(int index) const override;
    bool Recalc() override;
    bool GetValueText(std::string& text, int x, int y) override;
    void Draw(CGraphDrawContext* context) override;
    bool OnLButtonDown(CArea* area, unsigned flags, int x, int y) override;

    // The chromatogram manager the graph belongs to; null in any other.
    CChromoGraphDataManager* Chrom() const;
    // The trace's samples; null without a chromatogram.
    const std::vector<std::uint16_t>* Samples() const;

    using BaseLine = ChromBaseLine;

    // The rectangle of area i, empty without it.
    CRect GetAreaRect(int i) const;
    // The letter line of a strip while the traces print in strips, with the context's font
    // selected; the default line otherwise.
    BaseLine StripLetterLine(platform::CAnisotropicDC& dc) const;
    // Base letters of a kind (0 the original calls under the traces, 1 the working bases)
    // along the context's rectangle, each under its peak.
    void DrawBaseRuler(CGraphDrawContext& context, int kind, BaseLine line = {});
    // The numbers of the working bases, never two closer than the widest number.
    void DrawBaseNumbers(CGraphDrawContext& context);
    // The base-number line of a printed strip: a line, ticks and the numbers of the strip's
    // bases (those whose peaks lie within its `positions`; -1: those on the line), at least half
    // a digit apart, so that no two read as one.
    void DrawStripNumbers(CGraphDrawContext& context, const CRect& label, int positions = -1);
    // The trace drawn into a strip of a printed alignment row.
    void DrawInRow(CGraphDrawContext& context);

protected:
    // Its values are the trace's samples, read where they stand.
    bool KeepsValues() const override { return false; }
    // The chromatogram's data, vertical scale and scale areas; the plain description.
    std::unique_ptr<CArea> MakeArea(int slot) const override;

private:
    // The numbered bases of a context: each base's x, the first one always, then the others
    // a label's width and `gap` apart. `draw` (number, x, right edge of the number drawn
    // before) draws the number and gives its own right edge, or nothing when it drew none.
    template <class DrawNumber>
    void WalkNumbers(CGraphDrawContext& context, const CRect& rect, int positions, int gap,
                     DrawNumber draw);

    int trace_;
};

}  // namespace graphs
