/*
 * Computes the geometry, shown letters and codon positions of a single ribbon, as free functions
 * that share no state. LayOutSymbols turns symbol widths into left edges and widens the symbols at
 * group ends, and PositionFromX reads the same two arrays back to turn an x into a symbol index.
 * The codon and selection tests work on sequence positions instead of pixels.
 */
#include "seqviewer/model/RibbonText.h"

#include <algorithm>
#include <cctype>

#include "seqviewer/model/CodonTranslation.h"

namespace SequenceViewer {

namespace {

constexpr int kCodonLength = 3;

}  // namespace

// The size test comes first because a modulo by 0 is undefined. With groups of 10 in a ribbon of
// 30, indexes 9 and 19 qualify and 29 does not.
bool IsGroupEnd(int index, int groupSize, int length) {
    return groupSize > 0 && index % groupSize == groupSize - 1 && index + 1 != length;
}

void LayOutSymbols(std::vector<int>& widths, int groupSize, int groupGap, std::vector<int>& xs) {
    const int count = static_cast<int>(widths.size());
    xs.assign(widths.size(), 0);
    int x = 0;
    for (int i = 0; i < count; ++i) {
        xs[static_cast<std::size_t>(i)] = x;
        if (IsGroupEnd(i, groupSize, count)) {
            // The gap joins the width after the symbol's own left edge is stored, so it lies to
            // the right of the symbol and leaves no hole between boxes. Since `widths` changes in
            // place, a second call on the same vector would add the gaps again.
            widths[static_cast<std::size_t>(i)] += groupGap;
        }
        x += widths[static_cast<std::size_t>(i)];
    }
}

int PositionFromX(int x, int margin, std::span<const int> xs, std::span<const int> widths) {
    if (x < margin) {
        return kLeftOfSymbols;
    }
    const int count = static_cast<int>(std::min(xs.size(), widths.size()));
    for (int i = 0; i < count; ++i) {
        const int left = margin + xs[static_cast<std::size_t>(i)];
        const int right = left + widths[static_cast<std::size_t>(i)];
        if (left <= x && x <= right) {
            // A tie goes to the left symbol. For a box from 20 to 30, x = 25 gives i and x = 26
            // gives i + 1, held at the last symbol.
            return x - left <= right - x ? i : std::min(i + 1, count - 1);
        }
    }
    return kRightOfSymbols;
}

std::string ShownSymbols(std::string symbols, bool rna) {
    for (char& c : symbols) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (rna && c == 'T') {
            c = 'U';
        }
    }
    return symbols;
}

char ComplementSymbol(char symbol, bool rna) {
    switch (std::toupper(static_cast<unsigned char>(symbol))) {
        case 'A':
            return rna ? 'U' : 'T';
        case 'C':
            return 'G';
        case 'G':
            return 'C';
        case 'T':
        case 'U':
            return 'A';
        default:
            return symbol;
    }
}

bool IntersectsSelection(int start, int length, int from, int to, bool circular) {
    if (from < 0 || to < 0 || length <= 0) {
        return false;
    }
    const int last = start + length - 1;
    if (circular && to < from) {
        // The selection is two pieces here, `from` to the sequence's end and 0 to `to`, and
        // meeting either is enough.
        return start <= to || from <= last;
    }
    return start <= std::max(from, to) && std::min(from, to) <= last;
}

std::vector<int> CodonStartsInRibbon(const TranslationRange& range, int start, int length) {
    std::vector<int> starts;
    if (!range.reverse) {
        const int rangeEnd = range.start + range.length;
        int first = std::max(range.start, start);
        // Steps back to the start of the codon that holds the ribbon's first position. For a range
        // from 2 of length 10 and a ribbon from 10, 10 becomes 8, so the codon 8..10 is found
        // though it begins in the ribbon before.
        first = range.start + (first - range.start) / kCodonLength * kCodonLength;
        const int end =
            std::min(range.start + range.length / kCodonLength * kCodonLength, start + length);
        for (; first < end && first + kCodonLength - 1 < rangeEnd; first += kCodonLength) {
            starts.push_back(first);
        }
        return starts;
    }
    int first = std::min(range.start, start + length - 1);
    // Here `first` is a codon's highest position, counted down from the range's start. A range
    // from 20 of length 10 over the ribbon 10..19 starts at 20 and yields 18, 15 and 12, in
    // falling order; the leftover position 11 makes no codon.
    first = range.start - (range.start - first) / kCodonLength * kCodonLength;
    const int end = std::max(start, range.start - range.length / kCodonLength * kCodonLength);
    for (; end <= first && first - kCodonLength >= range.start - range.length;
         first -= kCodonLength) {
        starts.push_back(first - (kCodonLength - 1));
    }
    return starts;
}

std::vector<int> TranslationLaneFrames(const std::array<bool, 6>& used, bool above) {
    const std::array<int, 3> order =
        above ? std::array<int, 3>{3, 2, 1} : std::array<int, 3>{-3, -2, -1};
    std::vector<int> frames;
    for (const int frame : order) {
        if (used[static_cast<std::size_t>(FrameIndex(frame))]) {
            frames.push_back(frame);
        }
    }
    return frames;
}

}  // namespace SequenceViewer
