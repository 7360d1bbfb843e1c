/*
 * Turns positions in the working sequence into display texts and dialog numbers, and dialog
 * numbers back into positions. Inside, positions count from 0 and a negative one means none; shown
 * numbers count from 1, either over all letters or over bases without gaps.
 */
#include "fragwin/peaks/model/PreviewPositions.h"

#include <algorithm>

#include "platform/NumberText.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace {

std::string Number(std::int32_t value) {
    return platform::FormatNumber(value, {platform::NumberStyle::fixed, 0});
}

// "<position>/<base number>", both counted from 1.
std::string PositionPair(const CKySeqFrag& working, std::int32_t position) {
    // Position 9 with two gaps before it has base index 7 and is shown as 10/8.
    return Number(position + 1) + "/" + Number(working.SymbolToBaseIndex(position) + 1);
}

// Signed, so that it can be clamped together with positions and lowered by one without wrapping.
std::int32_t Length(const CKySeqFrag& working) {
    return static_cast<std::int32_t>(working.m_sequence.size());
}

}  // namespace

// While the mouse button is down the text already shown is returned unchanged. Otherwise a current
// of -1, no fragment or an empty sequence clears it; a count of 0 is still shown.
std::string PeakCountText(bool mouseDown, const std::string& shown, std::int32_t current,
                          const CKySeqFrag* working, std::int32_t changed) {
    if (mouseDown) {
        return shown;
    }
    if (current == -1 || working == nullptr || working->m_sequence.empty()) {
        return {};
    }
    return "Fragment " + working->m_name + ": " + Number(changed) + " peak(s) changed";
}

std::string CaretText(const CKySeqFrag& working, std::int32_t caret) {
    if (caret < 0) {
        return {};
    }
    return "Pos: " + PositionPair(working, caret);
}

std::string SelectionText(const CKySeqFrag& working, std::int32_t first, std::int32_t last) {
    if (first < 0 || last < 0) {
        return {};
    }
    // The ends are sorted, so a selection made backwards reads the same as one made forwards.
    return "Sel: " + PositionPair(working, std::min(first, last)) + " : " +
           PositionPair(working, std::max(first, last));
}

std::int32_t PositionForDialog(const CKySeqFrag& working, std::int32_t position,
                               bool dontCountGaps) {
    return dontCountGaps ? working.SymbolToBaseIndex(position) + 1 : position + 1;
}

std::int32_t PositionFromDialog(const CKySeqFrag& working, std::int32_t value, bool dontCountGaps) {
    const std::int32_t length = Length(working);
    // Must come before the clamp, whose upper bound would be -1, below its lower bound, and
    // std::clamp is undefined for that.
    if (length == 0) {
        return -1;
    }
    // A base number below the first stands for the first base.
    const std::int32_t position =
        dontCountGaps ? working.BaseIndexToSymbol(std::max(value, 1)) - 1 : value - 1;
    // Entries outside the sequence go to its nearest end: with 300 letters and gaps counted, 0
    // gives position 0 and 500 gives 299.
    return std::clamp(position, 0, length - 1);
}

std::pair<std::int32_t, std::int32_t> SelectionForDialog(const CKySeqFrag& working,
                                                         std::int32_t first, std::int32_t last,
                                                         bool dontCountGaps) {
    if (first < 0 || last < 0) {
        // Without a selection the dialog is offered the whole sequence, 1 to 300 for 300 letters
        // with gaps counted.
        first = 0;
        last = Length(working) - 1;
    }
    return {PositionForDialog(working, std::min(first, last), dontCountGaps),
            PositionForDialog(working, std::max(first, last), dontCountGaps)};
}

std::pair<std::int32_t, std::int32_t> SelectionFromDialog(const CKySeqFrag& working, std::int32_t a,
                                                          std::int32_t b, bool dontCountGaps) {
    // The typed numbers are sorted first, so they may be entered in either order. Both results are
    // -1 for an empty sequence.
    return {PositionFromDialog(working, std::min(a, b), dontCountGaps),
            PositionFromDialog(working, std::max(a, b), dontCountGaps)};
}
