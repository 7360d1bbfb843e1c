#pragma once

// A sequence viewer's caret and selection as data: the selection's ends, its anchor and how it
// is being extended (a SelectionState), the caret's position and the start of the ribbon that
// holds it, and whether a new selection moves the caret. The rules they follow are those of
// CaretRules; the viewer places the caret through its ribbons, owns one and hands it out as
// `Caret()`.

#include <optional>
#include <utility>

#include "seqviewer/model/CaretRules.h"

namespace SequenceViewer {

class ViewerCaret {
public:
    const SelectionState& Selection() const { return selection_; }
    // The selection's first and last symbol, lowest first unless they run across the origin of
    // a circular sequence; none without a selection.
    std::optional<std::pair<int, int>> SelectionEnds(bool circular) const;
    bool IsInSelection(int position, bool circular) const;

    int Position() const { return position_; }
    // The start of the ribbon that holds the caret; kNoPosition without a caret.
    int RibbonStart() const { return ribbonStart_; }
    bool IsPlaced() const { return ribbonStart_ != kNoPosition; }
    // The caret's ribbon and its offset there.
    CaretSpot Spot() const { return {ribbonStart_, position_ - ribbonStart_}; }

    // Records the caret at the position, in the ribbon starting there.
    void Place(int ribbonStart, int position);
    // Records another position in the caret's ribbon (the end of a sequence drawn after its
    // last symbol).
    void SetPosition(int position) { position_ = position; }
    void Remove() { ribbonStart_ = kNoPosition; }
    // No caret and no selection: how a new sequence starts.
    void Reset();

    // Stores the new ends (SelectionState::Select); the caret position the change brings when
    // it moves the caret: the ends changed, both are set, and the caret follows the selection.
    std::optional<int> Select(int from, int to, int length, bool circular);
    // Whether a new selection moves the caret. Input that places the caret itself turns it off
    // while it selects.
    bool FollowsSelection() const { return followsSelection_; }
    void SetFollowsSelection(bool follows) { followsSelection_ = follows; }
    // The anchor and mode that the mouse or the keys chose.
    void SetExtension(int anchor, ExtendMode mode);
    // Ends an extension: Shift was released, or the focus went.
    void EndExtension() { selection_.mode = ExtendMode::none; }

    // After `count` symbols were removed at the position: a caret after them moves back with
    // the symbols, never before the position.
    void AfterRemoval(int position, int count);

private:
    SelectionState selection_;
    int position_ = 0;
    int ribbonStart_ = kNoPosition;
    bool followsSelection_ = true;
    // A selection change may move the caret.
    bool autoCaret_ = true;
};

}  // namespace SequenceViewer
