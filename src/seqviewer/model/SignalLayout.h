#pragma once

// The window-free arithmetic of signal lanes: character cells of a ribbon, clipping a signal,
// a codon or a translation range to a ribbon, widening a box for its label, the overlap test
// that packs signals into lanes, the packing itself, and the two text rows a signal lane
// writes.

#include <optional>
#include <string>
#include <vector>

namespace SequenceViewer {

// A run of positions.
struct SignalSpan {
    int start = 0;
    int length = 0;
    bool operator==(const SignalSpan&) const = default;
};

// A box along a lane: left and right (exclusive) in pixels or cells, and its height.
struct SignalBox {
    int left = 0;
    int right = 0;
    int height = 0;
    bool operator==(const SignalBox&) const = default;
};

// Character cells taken by the first `count` positions of a ribbon of `length` symbols: one a
// position and one gap cell after each position that ends a group.
int CellsFor(int count, int groupSize, int length);
// Cells of a text row of a ribbon: the positions and a gap cell a group, plus one.
int RowCells(int length, int groupSize);

// A feature or site clipped to the ribbon start .. start + length - 1. A signal that starts at
// or after the ribbon's end, or ends just before its start, keeps one position; nothing when
// the signal lies further before the ribbon.
std::optional<SignalSpan> ClipSignalToRibbon(SignalSpan signal, int start, int length);

// Widens a box to the label's width; a box that then passes `limit` is moved left so that it
// ends at `lastRight`, never left of 0.
SignalBox WidenForLabel(SignalBox box, int labelWidth, int limit, int lastRight);

// Boxes meet when they overlap or touch.
bool BoxesMeet(const SignalBox& a, const SignalBox& b);

// A codon at `position` clipped to the ribbon; a cut side gets a middle dot in the label.
struct CodonCut {
    SignalSpan span;
    bool dotBefore = false;
    bool dotAfter = false;
};
inline constexpr char kCutCodonDot = static_cast<char>(0xB7);
CodonCut ClipCodon(int position, int start, int length);
// The amino-acid text with the dots of its cut sides; an empty text stays empty.
std::string CodonLabel(const std::string& text, const CodonCut& cut);
// Widens a codon's box to its label: leftward for a codon cut by the ribbon's start.
SignalBox WidenCodon(SignalBox box, int labelWidth, bool atRibbonStart);

// A translation range clipped to the ribbon and the shape that shows which of its ends lie
// inside: both an origin tick and an arrowhead (3), only the head (2), only the origin tick
// (7), neither (1). A lower range has its origin at the right end.
struct RangeCut {
    SignalSpan span;
    int kind = 0;
};
RangeCut ClipTranslationRange(SignalSpan range, bool lower, int start, int length);

// Packs signals into lanes on both sides of the sequence lane. Lanes are held top to bottom by
// id; the packer only adds signal lanes (of the kinds it is given) and never moves others.
class SignalLanePacker {
public:
    struct Lane {
        int id = 0;
        int kind = 0;
        std::vector<SignalBox> boxes;
        std::vector<int> members;  // the ids of the signals it holds
    };
    // What a call packs: its box (none when clipping refused it), side and fixed-side flag.
    struct Item {
        int id = 0;
        std::optional<SignalBox> box;
        bool lower = false;
        bool fixedSide = false;
    };

    // The lanes next to the sequence that one group of calls (features, or sites) made first
    // above and below it; later lanes of the group go between them and the older ones.
    struct Group {
        int firstAbove = -1;
        int firstBelow = -1;
    };

    // Starts with one lane, the sequence lane, of the kind.
    explicit SignalLanePacker(int mainKind);

    // Packs the items in order into lanes of kindAbove (above the sequence) and kindBelow
    // (below it). A signal with a fixed side goes below when kindAbove is 0 and above when
    // kindBelow is 0 (its lower flag is changed); once a signal without one is met, kindBelow
    // becomes 3 for it and the rest. A signal goes into the first lane of its kind that it
    // meets no box of, else into a new lane. A signal without a box is left out.
    void Place(std::vector<Item>& items, int kindAbove, int kindBelow, Group& group);

    const std::vector<Lane>& Lanes() const { return lanes_; }
    int MainId() const { return mainId_; }

private:
    int IndexOf(int id) const;
    // The first lane of the kind that takes the box, upward from the bottom for an upper
    // signal, downward from the top for a lower one; -1 when none does.
    int FindTaker(int kind, bool lower, const SignalBox& box) const;
    int NewLane(int kind, bool lower, Group& group);

    std::vector<Lane> lanes_;
    int mainId_ = 0;
    int nextId_ = 1;
};

// One signal as a text row sees it.
struct RowSignal {
    int cellFrom = 0;  // drawn start, in cells
    int cellTo = 0;    // drawn end (exclusive)
    bool lower = false;
    int kind = 0;
    std::string label;
    int length = 0;  // positions
};
// Whether each cell of a row shows a selected position; a gap cell goes with the position
// before it.
std::vector<bool> SelectedCells(int length, int groupSize, int cells,
                                const std::vector<bool>& positionSelected);
// The two rows of a signal lane: labels of upper signals and bars of lower ones, then bars of
// upper signals and labels of lower ones. A bar is "~" in each selected cell; brackets (kind
// 5) and signals without a shape get none.
std::pair<std::string, std::string> SignalTextRows(const std::vector<RowSignal>& rowSignals,
                                                   const std::vector<bool>& selectedCells);

}  // namespace SequenceViewer
