/*
 * Converts between the 0-based symbols of the working sequence and the 1-based numbers that users
 * see, with or without gaps, and builds the texts that show them. The Propose functions lead from
 * symbols to dialog values; the Take functions lead back through ValueToSymbol and then
 * ClampToSequence. Nothing here keeps state: the results depend only on the fragment and the
 * arguments.
 */
#include "fragwin/model/FragmentPositions.h"

#include <algorithm>

#include "sequencing/fragment/KySeqFrag.h"

namespace fragwin {

namespace {

std::int32_t SymbolCount(const CKySeqFrag& fragment) {
    return static_cast<std::int32_t>(fragment.m_sequence.size());
}

// The 0-based symbol of a 1-based dialog value: counted without gaps it is the value-th base's
// symbol (the length when there are fewer bases; a number below 1 stands for the first base).
// Not yet bounded by the sequence.
std::int32_t ValueToSymbol(const CKySeqFrag& fragment, std::int32_t value, bool ungapped) {
    // In "A-CG" the value 2 is the gap, symbol 1, when gaps count, and the C, symbol 2, when they
    // do not.
    return ungapped ? fragment.BaseIndexToSymbol(std::max(value, 1)) - 1 : value - 1;
}

// The sequence must not be empty: std::clamp is undefined when its upper bound, here -1, is below
// its lower one. Callers return early in that case.
std::int32_t ClampToSequence(const CKySeqFrag& fragment, std::int32_t symbol) {
    return std::clamp(symbol, 0, SymbolCount(fragment) - 1);
}

}  // namespace

SymbolRange ProposeSelection(const CKySeqFrag& fragment, std::optional<SymbolRange> selection,
                             bool ungapped) {
    SymbolRange range = selection.value_or(SymbolRange{0, SymbolCount(fragment) - 1});
    // The selection may come with its ends in either order: 7 and 3 are proposed as 4 and 8 when
    // gaps count.
    if (range.first > range.last) {
        std::swap(range.first, range.last);
    }
    if (ungapped) {
        return {fragment.SymbolToBaseIndex(range.first) + 1,
                fragment.SymbolToBaseIndex(range.last) + 1};
    }
    return {range.first + 1, range.last + 1};
}

std::optional<SymbolRange> TakeSelection(const CKySeqFrag& fragment, std::int32_t from,
                                         std::int32_t to, bool ungapped) {
    if (SymbolCount(fragment) == 0) {
        return std::nullopt;
    }
    // Ordering the typed values first gives the range its order. In a sequence of 10 symbols, 50
    // and 5 counted with gaps become 5 and 50, then symbols 4 and 9.
    if (from > to) {
        std::swap(from, to);
    }
    // Converted first, bounded afterwards: a base number past the last base must not point
    // behind the sequence.
    return SymbolRange{ClampToSequence(fragment, ValueToSymbol(fragment, from, ungapped)),
                       ClampToSequence(fragment, ValueToSymbol(fragment, to, ungapped))};
}

std::int32_t ProposeCaret(std::int32_t caret) {
    // No caret, -1, proposes 1, the same as a caret on the first symbol; a caret of 4 proposes 5.
    return std::max(caret, 0) + 1;
}

std::optional<std::int32_t> TakeCaret(const CKySeqFrag& fragment, std::int32_t value,
                                      bool ungapped) {
    if (SymbolCount(fragment) == 0) {
        return std::nullopt;
    }
    return ClampToSequence(fragment, ValueToSymbol(fragment, value, ungapped));
}

std::string SelectionStatusText(const CKySeqFrag& fragment, std::optional<SymbolRange> selection) {
    if (!selection) {
        return {};
    }
    const std::int32_t lo = std::min(selection->first, selection->last);
    const std::int32_t hi = std::max(selection->first, selection->last);
    // Symbols 2 to 3 of "A-CG" give "Sel: 3/2 : 4/3".
    return "Sel: " + std::to_string(lo + 1) + "/" +
           std::to_string(fragment.SymbolToBaseIndex(lo) + 1) + " : " + std::to_string(hi + 1) +
           "/" + std::to_string(fragment.SymbolToBaseIndex(hi) + 1);
}

std::string PositionStatusText(const CKySeqFrag& fragment, std::int32_t caret) {
    std::int32_t p = std::max(caret, 0);
    const std::int32_t u = fragment.SymbolToBaseIndex(p);
    if (p == SymbolCount(fragment)) {
        p = SymbolCount(fragment) - 1;
    }
    // Reached for an empty sequence: the caret 0 equals the length and was moved back to -1.
    if (p == -1) {
        return {};
    }
    return "Pos: " + std::to_string(p + 1) + "/" + std::to_string(u + 1);
}

DeleteCommand DeleteCommandOf(const CKySeqFrag& fragment, bool editable,
                              std::optional<SymbolRange> selection, std::int32_t caret) {
    const DeleteCommand none{false, "&Delete"};
    if (!editable) {
        return none;
    }
    // A selection takes precedence over the caret, even when it leads to the disabled command.
    if (selection) {
        const std::int32_t lo = std::min(selection->first, selection->last);
        const std::int32_t hi = std::max(selection->first, selection->last);
        // An unset end is -1 and sorts lowest, so testing the lower end covers both.
        if (lo < 0) {
            return none;
        }
        return {true, "&Delete sequence from " + std::to_string(lo + 1) + " bp to " +
                          std::to_string(hi + 1) + " bp"};
    }
    if (caret < 0 || caret >= SymbolCount(fragment)) {
        return none;
    }
    return {true, "&Delete sequence at " + std::to_string(caret + 1) + " bp"};
}

std::string RangeStatusText(const CKySeqFrag& fragment, std::optional<SymbolRange> selection,
                            std::int32_t caret) {
    // A selection with an unset end is ignored here and the caret is shown instead, whereas
    // DeleteCommandOf disables its command.
    if (selection && selection->first != -1 && selection->last != -1) {
        return std::to_string(selection->first + 1) + " bp to " +
               std::to_string(selection->last + 1) + " bp";
    }
    const std::int32_t c = caret >= SymbolCount(fragment) ? SymbolCount(fragment) - 1 : caret;
    // Covers both a missing caret and an empty sequence, where the last symbol would be -1.
    if (c < 0) {
        return {};
    }
    return std::to_string(c + 1) + " bp";
}

}  // namespace fragwin
