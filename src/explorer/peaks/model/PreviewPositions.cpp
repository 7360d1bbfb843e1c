/*
 * Formats the status texts of a preview sequence and carries caret and selection values to and
 * from dialogs. Positions stay 0-based inside and gain 1 when printed. The fragment window's
 * Propose functions supply a dialog's starting values and its Take functions convert what was
 * entered. A missing caret or selection is a negative number to callers here but an empty optional
 * in the Take results and in the selection given to ProposeSelection, so the wrappers translate
 * between the two.
 */
#include "explorer/peaks/model/PreviewPositions.h"

#include <algorithm>

#include "fragwin/model/FragmentPositions.h"
#include "platform/NumberText.h"
#include "sequencing/fragment/KySeqFrag.h"

using fragwin::ProposeCaret;
using fragwin::ProposeSelection;
using fragwin::SymbolRange;
using fragwin::TakeCaret;
using fragwin::TakeSelection;

namespace explorer {

namespace {

std::string Number(std::int32_t value) {
    return platform::FormatNumber(value, {platform::NumberStyle::fixed, 0});
}

// "<position>/<base number>", both counted from 1.
std::string PositionPair(const CKySeqFrag& working, std::int32_t position) {
    // Position 4 with base index 3 gives "5/4".
    return Number(position + 1) + "/" + Number(working.SymbolToBaseIndex(position) + 1);
}

}  // namespace

std::string PeakCountText(const std::string& name, std::int32_t changed) {
    return "Fragment " + name + ": " + Number(changed) + " peak(s) changed";
}

std::string PeakCountText(bool mouseDown, const std::string& shown, std::int32_t current,
                          const CKySeqFrag* working, std::int32_t changed) {
    // Tested first, so a held button keeps the old text even when the item or the working sequence
    // is gone.
    if (mouseDown) {
        return shown;
    }
    if (current == -1 || working == nullptr || working->m_sequence.empty()) {
        return {};
    }
    return PeakCountText(working->m_name, changed);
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
    // A selection made backwards, from 9 to 4, still prints position 5 before position 10.
    return "Sel: " + PositionPair(working, std::min(first, last)) + " : " +
           PositionPair(working, std::max(first, last));
}

std::int32_t CaretForDialog(std::int32_t caret) {
    return ProposeCaret(caret);
}

std::int32_t PositionFromDialog(const CKySeqFrag& working, std::int32_t value, bool dontCountGaps) {
    return TakeCaret(working, value, dontCountGaps).value_or(-1);
}

std::pair<std::int32_t, std::int32_t> SelectionForDialog(const CKySeqFrag& working,
                                                         std::int32_t first, std::int32_t last,
                                                         bool dontCountGaps) {
    std::optional<SymbolRange> selection;
    // One unset end counts as no selection at all, and ProposeSelection then gets an empty
    // optional.
    if (first >= 0 && last >= 0) {
        selection = SymbolRange{first, last};
    }
    const SymbolRange values = ProposeSelection(working, selection, dontCountGaps);
    return {values.first, values.last};
}

std::pair<std::int32_t, std::int32_t> SelectionFromDialog(const CKySeqFrag& working, std::int32_t a,
                                                          std::int32_t b, bool dontCountGaps) {
    const auto range = TakeSelection(working, a, b, dontCountGaps);
    // No range to take is reported as -1 for both ends, which SelectionText shows as empty text.
    if (!range) {
        return {-1, -1};
    }
    return {range->first, range->last};
}

}  // namespace explorer
