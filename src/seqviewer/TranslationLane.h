#pragma once

// A translation lane: the codons of one reading frame that meet the ribbon, each a grey bracket
// under its amino acid, and the translated ranges of the frame with arrows and ticks that show
// where they begin and end; the frame ("+1" .. "-3") stands in the margin. The lane owns its
// codon and range signals.

#include <memory>

#include "seqviewer/SignalLane.h"

namespace SequenceViewer {

class CXLATLane final : public CSignalLane {
public:
    // Dark green of the frame number; dark blue of codons and ranges.
    static constexpr COLORREF kCaptionColour = 0x2006000;
    static constexpr COLORREF kTranslationColour = 0x2800000;

    explicit CXLATLane(int frame) : frame_(frame) {
        kind = kindTranslation;
        captionColour = kCaptionColour;
    }

    int Frame() const { return frame_; }

    bool Layout(platform::DeviceContext& dc) override;
    void DrawLane(CDrawParams& params) override;
    void DrawMargin(CDrawParams& params) override;
    void Draw(CDrawParams& params) override;

    // Adds the codon at the position, on the lower strand when asked; false when it lies
    // outside the ribbon.
    bool Add(int position, bool lower, platform::DeviceContext& dc);
    // Adds a translated range of the frame; false when it lies outside the ribbon.
    bool AddRange(std::unique_ptr<CSignal> range, platform::DeviceContext& dc);

private:
    void Own(std::unique_ptr<CSignal> signal);

    int frame_;
    CSignalList owned_;
    platform::LogFont font_;
};

}  // namespace SequenceViewer
