#include "seqviewer/TranslationLane.h"

#include <cctype>

#include "platform/draw/FontSpec.h"
#include "seqviewer/SeqManager.h"
#include "seqviewer/SequenceLane.h"
#include "seqviewer/model/CodonTranslation.h"

namespace SequenceViewer {

namespace {

constexpr int kCodonLength = 3;

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

bool CXLATLane::Layout(platform::DeviceContext& dc) {
    const CSeqManager& viewer = ribbon->Viewer();
    font_ =
        platform::ParseFontSpec(viewer.TranslationFontSpec()).value_or(platform::DefaultSpecFont());
    const platform::LogFont previous = dc.SelectFont(font_);
    platform::TextMetric metric;
    dc.GetTextMetrics(metric);
    dc.SelectFont(previous);
    ascent_ = metric.tmAscent;
    height = metric.tmHeight + kSpacing;
    texts_.clear();
    const bool direct = !IsReverseFrame(frame_);
    for (const int codon : codons_) {
        std::string symbols;
        if (viewer.GetSymbols(codon, kCodonLength, symbols) < kCodonLength) {
            texts_.emplace_back();
            continue;
        }
        texts_.push_back(TranslateCodonText(Lower(symbols[0]), Lower(symbols[1]), Lower(symbols[2]),
                                            direct, viewer.GetTranslateMode()));
    }
    return true;
}

void CXLATLane::DrawMargin(CDrawParams& params) {
    platform::DeviceContext& dc = params.dc();
    const platform::LogFont previous = dc.SelectFont(font_);
    const std::string text = (frame_ > 0 ? "+" : "") + std::to_string(frame_);
    const COLORREF previousColour = dc.SetTextColor(captionColour);
    params.TextInRect(0, 0, params.rect, text, 0, nullptr);
    dc.SetTextColor(previousColour);
    dc.SelectFont(previous);
}

void CXLATLane::Draw(CDrawParams& params) {
    const CAALane* sequence = ribbon->MainLane();
    if (sequence == nullptr || sequence->SymbolCount() == 0) {
        return;
    }
    platform::DeviceContext& dc = params.dc();
    const platform::LogFont previous = dc.SelectFont(font_);
    const COLORREF previousColour = dc.SetTextColor(captionColour);
    const int start = ribbon->Start();
    const bool reverse = IsReverseFrame(frame_);
    for (std::size_t c = 0; c < codons_.size() && c < texts_.size(); ++c) {
        const std::string& text = texts_[c];
        for (std::size_t k = 0; k < text.size(); ++k) {
            // A reverse codon reads from its last symbol.
            const int offset =
                reverse ? kCodonLength - 1 - static_cast<int>(k) : static_cast<int>(k);
            const int index = codons_[c] + offset - start;
            if (index < 0 || index >= sequence->SymbolCount() || text[k] == ' ') {
                continue;
            }
            const std::string letter(1, text[k]);
            const int x = sequence->SymbolX(index) +
                          (sequence->SymbolWidth(index) - dc.GetTextExtent(letter).cx) / 2;
            params.TextInRect(x, kSpacing / 2, params.rect, letter, 0, nullptr);
        }
    }
    dc.SetTextColor(previousColour);
    dc.SelectFont(previous);
}

}  // namespace SequenceViewer
