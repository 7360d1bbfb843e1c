#pragma once

// The window-free arithmetic of one ribbon: symbol geometry (group gaps, positions under an x),
// the shown text of a strand (upper case, RNA, complement), whether a ribbon meets the selection,
// the codons of a translation range inside a ribbon and the order of translation lanes.

#include <array>
#include <span>
#include <string>
#include <vector>

namespace SequenceViewer {

// Whether the symbol at the index ends a group of `groupSize` (none for 0) that is not the
// ribbon's last symbol.
bool IsGroupEnd(int index, int groupSize, int length);

// Fills `xs` with each symbol's left edge (0 for the first) and adds the gap to the width of
// every group's last symbol.
void LayOutSymbols(std::vector<int>& widths, int groupSize, int groupGap, std::vector<int>& xs);

// PositionFromX answers for an x left of the number margin and right of the last symbol.
inline constexpr int kLeftOfSymbols = -5;
inline constexpr int kRightOfSymbols = -6;
// The symbol nearest to x (measured from the ribbon's left edge, margin included): the symbol
// under it, or the next one when x lies in the right half.
int PositionFromX(int x, int margin, std::span<const int> xs, std::span<const int> widths);

// The symbols upper-cased, T shown as U for RNA.
std::string ShownSymbols(std::string symbols, bool rna);
// The complementary symbol: A to T (U for RNA), C to G, G to C, T and U to A; others as they
// are.
char ComplementSymbol(char symbol, bool rna);

// Whether the ribbon start .. start + length - 1 meets the selection from..to (inclusive ends;
// on a circular sequence to < from runs across the origin).
bool IntersectsSelection(int start, int length, int from, int to, bool circular);

// A translation range: its frame and positions; a reverse range starts at its last position.
struct TranslationRange {
    int start = 0;
    int length = 0;
    bool reverse = false;
};
// The first positions of the range's codons that meet the ribbon start .. start + length - 1.
std::vector<int> CodonStartsInRibbon(const TranslationRange& range, int start, int length);

// The frames of the lanes above the sequence (3, 2, 1) or below it (-3, -2, -1), top to bottom,
// of those in use (indexed by FrameIndex).
std::vector<int> TranslationLaneFrames(const std::array<bool, 6>& used, bool above);

}  // namespace SequenceViewer
