/*
 * Holds the selection and caret together and works out how a change to one affects the other.
 * Select stores new ends and returns a caret position without moving the caret, so the caller has
 * to pass that on to Place with the ribbon that holds it.
 */
#include "seqviewer/model/ViewerCaret.h"

#include <algorithm>

namespace SequenceViewer {

std::optional<std::pair<int, int>> ViewerCaret::SelectionEnds(bool circular) const {
    if (!selection_.HasSelection()) {
        return std::nullopt;
    }
    const int from = selection_.from;
    const int to = selection_.to;
    if (circular && to < from) {
        return std::pair{from, to};
    }
    return std::pair{std::min(from, to), std::max(from, to)};
}

bool ViewerCaret::IsInSelection(int position, bool circular) const {
    // The qualification is needed because the member's name hides the free function.
    return SequenceViewer::IsInSelection(selection_.from, selection_.to, position, circular);
}

void ViewerCaret::Place(int ribbonStart, int position) {
    ribbonStart_ = ribbonStart;
    position_ = position;
}

void ViewerCaret::Reset() {
    selection_ = SelectionState();
    position_ = 0;
    ribbonStart_ = kNoPosition;
}

std::optional<int> ViewerCaret::Select(int from, int to, int length, bool circular) {
    // Saved before the call below overwrites them, for the comparison and for CaretForSelection.
    const int oldFrom = selection_.from;
    const int oldTo = selection_.to;
    selection_.Select(from, to, length);
    const bool changed = selection_.from != oldFrom || selection_.to != oldTo;
    if (!autoCaret_ || !changed || !selection_.HasSelection() || !followsSelection_) {
        return std::nullopt;
    }
    return CaretForSelection(oldFrom, oldTo, selection_.from, selection_.to, selection_.mode,
                             length, circular);
}

void ViewerCaret::SetExtension(int anchor, ExtendMode mode) {
    selection_.anchor = anchor;
    selection_.mode = mode;
}

void ViewerCaret::AfterRemoval(int position, int count) {
    if (position_ >= position) {
        // Removing 5 symbols at 8 takes a caret at 20 to 15 and one at 10 to 8. The ribbon start
        // is left as it was.
        position_ = std::max(position_ - count, position);
    }
}

}  // namespace SequenceViewer
