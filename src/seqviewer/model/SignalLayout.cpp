/*
 * Fits signals, codons and translation ranges to a ribbon, packs their boxes into lanes and
 * renders a lane as two rows of text. Clipping works on sequence positions, and packing on boxes
 * whose unit the caller chooses. The packer keeps its lanes from one Place call to the next, so
 * earlier boxes limit where later ones can go. The text rows work on character cells, with gap
 * cells counted by the same group-end rule as the pixel layout.
 */
#include "seqviewer/model/SignalLayout.h"

#include <algorithm>

#include "seqviewer/model/RibbonText.h"

namespace SequenceViewer {

namespace {

constexpr int kCodonSymbols = 3;
// Lane kinds the packer knows.
constexpr int kKindBelowDefault = 3;
// Shapes.
constexpr int kShapeLine = 1;
constexpr int kShapeArrow = 2;
constexpr int kShapeArrowWithTick = 3;
constexpr int kShapeBracket = 5;
constexpr int kShapeTickLine = 7;
constexpr char kBarChar = '~';

}  // namespace

// `length` is the whole ribbon's, so that its last symbol adds no gap cell. With groups of 10 in a
// ribbon of 30, the first 10 positions take 11 cells and all 30 take 32.
int CellsFor(int count, int groupSize, int length) {
    int cells = count;
    for (int i = 0; i < count; ++i) {
        if (IsGroupEnd(i, groupSize, length)) {
            ++cells;
        }
    }
    return cells;
}

int RowCells(int length, int groupSize) {
    int cells = length;
    if (groupSize > 0 && groupSize < length) {
        // Counts a gap for the last group too and one spare cell: 30 symbols in groups of 10 give
        // 34 cells, against 32 from CellsFor.
        cells += length / groupSize + 1;
    }
    return cells;
}

std::optional<SignalSpan> ClipSignalToRibbon(SignalSpan signal, int start, int length) {
    if (signal.start < start) {
        // Keeps the end where it was: a signal from 7 of length 5 in a ribbon from 10 becomes 10
        // with length 2. A signal that ends right before the ribbon gives 0 and is raised to 1;
        // one that ends earlier gives a negative length and is refused below.
        signal.length = signal.start + signal.length - start;
        if (signal.length == 0) {
            signal.length = 1;
        }
        signal.start = start;
    }
    if (start + length < signal.start + signal.length) {
        const int inside = start + length - signal.start;
        signal.length = inside > 0 ? inside : 1;
    }
    if (signal.length <= 0) {
        return std::nullopt;
    }
    return signal;
}

SignalBox WidenForLabel(SignalBox box, int labelWidth, int limit, int lastRight) {
    if (box.right - box.left >= labelWidth) {
        return box;
    }
    box.right = box.left + labelWidth;
    if (box.right > limit) {
        // With a limit of 100 and a `lastRight` of 98, a box from 90 and a label of 20 would reach
        // 110, so it becomes 78..98. When `lastRight` is smaller than the label, the stop at 0
        // leaves the box narrower than its label.
        box.right = lastRight;
        box.left = std::max(0, box.right - labelWidth);
    }
    return box;
}

bool BoxesMeet(const SignalBox& a, const SignalBox& b) {
    // The equal signs make touching count: boxes 0..10 and 10..20 meet, so FindTaker does not put
    // them in one lane.
    return a.right >= b.left && b.right >= a.left;
}

// Expects a codon that meets the ribbon, since a length that falls to 0 or below is not caught. In
// a ribbon from 10 of length 10, a codon at 8 keeps one symbol at 10 and a dot before; one at 19
// keeps one symbol and a dot after.
CodonCut ClipCodon(int position, int start, int length) {
    CodonCut cut{{position, kCodonSymbols}, false, false};
    if (cut.span.start < start) {
        cut.span.length -= start - cut.span.start;
        cut.span.start = start;
        cut.dotBefore = true;
    }
    if (start + length < cut.span.start + cut.span.length) {
        cut.span.length = start + length - cut.span.start;
        cut.dotAfter = true;
    }
    return cut;
}

std::string CodonLabel(const std::string& text, const CodonCut& cut) {
    if (text.empty()) {
        return text;
    }
    std::string label = text;
    if (cut.dotBefore) {
        label.insert(label.begin(), kCutCodonDot);
    }
    if (cut.dotAfter) {
        label.push_back(kCutCodonDot);
    }
    return label;
}

SignalBox WidenCodon(SignalBox box, int labelWidth, bool atRibbonStart) {
    if (box.right - box.left >= labelWidth) {
        return box;
    }
    if (atRibbonStart) {
        // The right edge stays, because the codon's visible part begins at the ribbon's start and
        // the label grows towards its cut side.
        box.left = box.right - labelWidth;
    } else {
        box.right = box.left + labelWidth;
    }
    return box;
}

RangeCut ClipTranslationRange(SignalSpan range, bool lower, int start, int length) {
    bool startInside = true;
    bool endInside = true;
    if (range.start < start) {
        range.length -= start - range.start;
        range.start = start;
        startInside = false;
    }
    if (start + length < range.start + range.length) {
        range.length = start + length - range.start;
        endInside = false;
    }
    if (lower) {
        // From here on the flags mean origin and head instead of left and right. A range 5..24 in
        // a ribbon from 10 to 39 has its left end cut: an upper one gets the head alone, a lower
        // one the origin tick alone.
        std::swap(startInside, endInside);
    }
    int kind = kShapeLine;
    if (startInside && endInside) {
        kind = kShapeArrowWithTick;
    } else if (endInside) {
        kind = kShapeArrow;
    } else if (startInside) {
        kind = kShapeTickLine;
    }
    return {range, kind};
}

SignalLanePacker::SignalLanePacker(int mainKind) {
    lanes_.push_back(Lane{mainId_, mainKind, {}, {}});
}

// Lanes are remembered by id because each insertion shifts the indexes behind it.
int SignalLanePacker::IndexOf(int id) const {
    for (std::size_t i = 0; i < lanes_.size(); ++i) {
        if (lanes_[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SignalLanePacker::FindTaker(int kind, bool lower, const SignalBox& box) const {
    const auto takes = [&](const Lane& lane) {
        return lane.kind == kind &&
               std::none_of(lane.boxes.begin(), lane.boxes.end(),
                            [&](const SignalBox& other) { return BoxesMeet(box, other); });
    };
    const int count = static_cast<int>(lanes_.size());
    for (int k = 0; k < count; ++k) {
        // Lower signals search from the top lane down and upper ones from the bottom lane up, so
        // among the lanes of a kind on its own side the one nearest the sequence is tried first.
        const int i = lower ? k : count - 1 - k;
        if (takes(lanes_[static_cast<std::size_t>(i)])) {
            return i;
        }
    }
    return -1;
}

int SignalLanePacker::NewLane(int kind, bool lower, Group& group) {
    int& first = lower ? group.firstBelow : group.firstAbove;
    const int next = IndexOf(first >= 0 ? first : mainId_);
    // Inserting at an index pushes the lane there down, so an upper lane lands right above `next`
    // and a lower one right below it. A group's first upper lane A sits on the sequence lane, the
    // second gives B, A and the third gives B, C, A from top to bottom.
    const int at = lower ? next + 1 : next;
    const int id = nextId_++;
    lanes_.insert(lanes_.begin() + at, Lane{id, kind, {}, {}});
    if (first < 0) {
        first = id;
    }
    return at;
}

void SignalLanePacker::Place(std::vector<Item>& items, int kindAbove, int kindBelow, Group& group) {
    for (Item& item : items) {
        if (item.fixedSide) {
            if (kindAbove == 0) {
                item.lower = true;
            }
            if (kindBelow == 0) {
                item.lower = false;
            }
        } else {
            // Changes the local copy for the rest of the loop, so the order of the items matters:
            // after this, a fixed lower signal is no longer sent above for want of a kind below.
            kindBelow = kKindBelowDefault;
        }
        if (!item.box) {
            continue;
        }
        const int kind = item.lower ? kindBelow : kindAbove;
        int at = FindTaker(kind, item.lower, *item.box);
        if (at < 0) {
            at = NewLane(kind, item.lower, group);
        }
        // Taken after NewLane, whose insertion can move the lanes in memory. Boxes and members
        // grow together, so the same index in both belongs to one signal.
        Lane& lane = lanes_[static_cast<std::size_t>(at)];
        lane.boxes.push_back(*item.box);
        lane.members.push_back(item.id);
    }
}

// Cells after the last symbol stay unselected, as do positions beyond the end of
// `positionSelected`. With 4 symbols in groups of 2, selecting position 1 marks cells 1 and 2, the
// second being the gap.
std::vector<bool> SelectedCells(int length, int groupSize, int cells,
                                const std::vector<bool>& positionSelected) {
    std::vector<bool> selected(static_cast<std::size_t>(std::max(cells, 0)), false);
    int cell = 0;
    for (int p = 0; p < length && cell < cells; ++p) {
        const bool on = static_cast<std::size_t>(p) < positionSelected.size() &&
                        positionSelected[static_cast<std::size_t>(p)];
        selected[static_cast<std::size_t>(cell++)] = on;
        if (IsGroupEnd(p, groupSize, length) && cell < cells) {
            selected[static_cast<std::size_t>(cell++)] = on;
        }
    }
    return selected;
}

namespace {

bool CellSelected(const std::vector<bool>& selected, int cell) {
    return cell >= 0 && static_cast<std::size_t>(cell) < selected.size() &&
           selected[static_cast<std::size_t>(cell)];
}

void PutBar(std::string& row, const RowSignal& signal, const std::vector<bool>& selected) {
    if (signal.kind == 0 || signal.kind == kShapeBracket) {
        return;
    }
    const int n = static_cast<int>(row.size());
    for (int c = std::max(signal.cellFrom, 0); c < std::min(signal.cellTo, n); ++c) {
        if (CellSelected(selected, c)) {
            row[static_cast<std::size_t>(c)] = kBarChar;
        }
    }
}

void PutLabel(std::string& row, const RowSignal& signal, const std::string& label,
              const std::vector<bool>& selected) {
    const int n = static_cast<int>(row.size());
    int first = -1;
    for (int c = std::max(signal.cellFrom, 0); c < signal.cellTo; ++c) {
        if (CellSelected(selected, c)) {
            first = c;
            break;
        }
    }
    if (first < 0 || label.empty()) {
        return;
    }
    const int size = static_cast<int>(label.size());
    // The label is centred between the first selected cell and the signal's end, whether or not
    // the cells between are selected. From cell 4 to 14 in a row of 20, a label of 4 starts at 7.
    const int span = std::max(signal.cellTo - first, size);
    const int end = std::min(first + span, n);
    int at = first + (end - first - size) / 2;
    // Near the row's end the label moves left to fit, but not before the first selected cell; what
    // then passes the end is cut off by the loop.
    at = std::max(std::min(at, n - size), first);
    for (int k = 0; k < size && at + k < n; ++k) {
        row[static_cast<std::size_t>(at + k)] = label[static_cast<std::size_t>(k)];
    }
}

}  // namespace

// Both rows have one character per selected-cell entry. Signals are written in order, so a later
// one overwrites an earlier one where they share cells.
std::pair<std::string, std::string> SignalTextRows(const std::vector<RowSignal>& rowSignals,
                                                   const std::vector<bool>& selectedCells) {
    const std::string blank(selectedCells.size(), ' ');
    std::string upper = blank;
    for (const RowSignal& signal : rowSignals) {
        if (signal.lower) {
            PutBar(upper, signal, selectedCells);
        } else {
            PutLabel(upper, signal, signal.label, selectedCells);
        }
    }
    std::string lower = blank;
    for (const RowSignal& signal : rowSignals) {
        if (signal.lower) {
            // A lower label is cut to one character per position, while an upper label keeps its
            // full text. The floor at 0 stops a negative length from turning into a huge unsigned
            // count.
            const std::size_t shown = static_cast<std::size_t>(std::max(signal.length, 0));
            PutLabel(lower, signal, signal.label.substr(0, shown), selectedCells);
        } else {
            PutBar(lower, signal, selectedCells);
        }
    }
    return {upper, lower};
}

}  // namespace SequenceViewer
