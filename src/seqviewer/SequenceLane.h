#pragma once

// The main lane of every ribbon: the symbols of the ribbon's positions, one character each, in
// the font and colour the viewer's attributes give them, optionally with the complementary
// strand on a second row, grouped in blocks, the selection highlighted, edited positions marked,
// and the position number in the margin. Its per-position geometry serves the caret, hit tests
// and the other lanes.

#include <cstdint>
#include <string>
#include <vector>

#include "seqviewer/Ribbon.h"

namespace SequenceViewer {

class CFontPointHolder;

class CAALane final : public CLane {
public:
    // Dark red of the position numbers.
    static constexpr COLORREF kNumberColour = 0x2000080;

    CAALane() {
        kind = kindSequence;
        captionColour = kNumberColour;
    }

    int GetWidth() const override;
    bool Layout(platform::DeviceContext& dc) override;
    void DrawMargin(CDrawParams& params) override;
    void Draw(CDrawParams& params) override;
    bool WriteText(CLaneWriter& writer) override;

    // The symbol nearest to x (x counted from the ribbon's left edge, horizontal shift
    // included); see PositionFromX of the model.
    int PositionFromX(int x) const;
    int SymbolCount() const { return static_cast<int>(positions_.size()); }
    // Left edge and width of the symbol at the index (counted from the lane body's left).
    int SymbolX(int index) const { return positions_[static_cast<std::size_t>(index)].x; }
    int SymbolWidth(int index) const { return positions_[static_cast<std::size_t>(index)].width; }
    // The direct strand's symbols as shown.
    const std::string& Symbols() const { return symbols_; }
    const std::string& Complements() const { return complements_; }
    int CellHeight() const { return cellHeight_; }

private:
    struct Position {
        int markOffset = 0;  // +: lowered with a mark above, -: mark below, 0: none
        int x = 0;
        int width = 0;       // the advance: the group gap included at a group's last symbol
        int glyphWidth = 0;  // the symbol's own width, without the gap
        CFontPointHolder* font = nullptr;
        COLORREF colour = 0;
        char markChar = 0;
    };
    // A run of positions that share selection, colour, font and mark.
    struct Run {
        int first;
        int last;
        bool selected;
    };

    void LoadSymbolParams(const CSignalList& edits);
    void MeasurePositions(platform::DeviceContext& dc);
    void DrawRun(CDrawParams& params, const Run& run, const std::vector<std::int32_t>& widths);
    void DrawRow(CDrawParams& params, const Run& run, const CRect& rect, const std::string& row,
                 const std::vector<std::int32_t>& widths, int lift);
    void DrawMarks(CDrawParams& params, const Run& run, const CRect& rect);
    bool SameRun(int a, int b) const;
    void WriteSymbols(CLaneWriter& writer, const std::string& row, bool rtf);
    void WriteRtfLineStart(CLaneWriter& writer) const;

    std::string symbols_;
    std::string complements_;
    std::vector<Position> positions_;
    int cellHeight_ = 0;
    int ascent_ = 0;
    int externalLeading_ = 0;
    int markHeight_ = 0;
    int groupGap_ = 0;
};

}  // namespace SequenceViewer
