#pragma once

// A translation lane: the amino acids of the codons of one reading frame that meet the ribbon,
// each letter over the symbol it stands for, with the frame ("+1" .. "-3") in the margin.

#include <string>
#include <vector>

#include "seqviewer/Ribbon.h"

namespace SequenceViewer {

class CXLATLane final : public CLane {
public:
    // Dark blue of the frame number and the amino acids.
    static constexpr COLORREF kTranslationColour = 0x2800000;

    explicit CXLATLane(int frame) : frame_(frame) {
        kind = kindTranslation;
        captionColour = kTranslationColour;
    }

    int Frame() const { return frame_; }
    // Adds the codon starting at the position.
    void AddCodon(int position) { codons_.push_back(position); }
    const std::vector<int>& Codons() const { return codons_; }
    // The amino-acid text of each codon, as laid out.
    const std::vector<std::string>& Texts() const { return texts_; }

    bool Layout(platform::DeviceContext& dc) override;
    void DrawMargin(CDrawParams& params) override;
    void Draw(CDrawParams& params) override;

private:
    // Pixels between the letters and the lanes around them.
    static constexpr int kSpacing = 2;

    int frame_;
    std::vector<int> codons_;
    std::vector<std::string> texts_;
    platform::LogFont font_;
    int ascent_ = 0;
};

}  // namespace SequenceViewer
