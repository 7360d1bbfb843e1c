/*
 * Decides what clicks, band drags and lane drops do to a selection, working on plain values so
 * that callers apply the outcome themselves. SelectPane updates the state it is given and reports
 * just the flags that really changed, through SetFlag; BandRange and DropLane only compute a
 * result.
 */
#include "lanes/model/SelectionRules.h"

#include <algorithm>

#include "lanes/model/LaneList.h"

namespace lanes {

bool HasSelection(int anchor, int end, bool hasCurrentLane) {
    // Equal ends mark a position between columns, not a selection.
    return anchor != kNoColumn && end != kNoColumn && anchor != end && hasCurrentLane;
}

namespace {

void SetFlag(LaneSelectionState& state, std::vector<LaneFlagChange>& changes, int lane,
             bool selected) {
    // auto&& also binds the temporary proxy that a std::vector<bool> returns for an element, which
    // a plain auto& could not.
    auto&& flag = state.selected[static_cast<std::size_t>(lane)];
    if (flag != selected) {
        flag = selected;
        changes.push_back({lane, selected});
    }
}

}  // namespace

std::vector<LaneFlagChange> SelectPane(LaneSelectionState& state, int lane, unsigned flags,
                                       bool multi) {
    std::vector<LaneFlagChange> changes;
    const int previous = state.current;
    state.current = lane;
    const bool shift = (flags & kMouseShift) != 0;
    const bool control = (flags & kMouseControl) != 0;
    const int count = static_cast<int>(state.selected.size());
    // A Shift click with no current lane has nothing to extend from and acts as a plain click.
    // This branch alone moves the anchor; a click on no lane clears the flags but keeps it.
    if (!multi || (!shift && !control) || (shift && previous == -1)) {
        for (int i = 0; i < count; ++i) {
            if (i != lane) {
                SetFlag(state, changes, i, false);
            }
        }
        if (lane != -1) {
            SetFlag(state, changes, lane, true);
            state.anchor = lane;
        }
        return changes;
    }
    // Ctrl is tested before Shift, so with both held the lane is toggled and the anchor stays.
    if (control) {
        if (lane != -1) {
            SetFlag(state, changes, lane, !state.selected[static_cast<std::size_t>(lane)]);
        }
        return changes;
    }
    // A missing anchor is -1, which would win the minimum, so the lane stands in for it; the
    // maximum needs no such care. With anchor 2, a Shift click on 5 selects 2..5, and a following
    // one on 0 turns 0 and 1 on and 3..5 off.
    const int from = std::min(lane, state.anchor == -1 ? lane : state.anchor);
    const int to = std::max(lane, state.anchor);
    for (int i = 0; i < count; ++i) {
        SetFlag(state, changes, i, i >= from && i <= to && lane != -1);
    }
    return changes;
}

HalfOpenRange BandRange(int first, int last, HalfOpenRange previous) {
    HalfOpenRange range{first, last + 1};
    if (previous.start != kNoColumn && previous.end != kNoColumn &&
        previous.start != previous.end) {
        // Both old ends enter each comparison because the previous range may run backwards: 8..9
        // joined with (6, 3) gives (3, 10), including the gap between them.
        range.start = std::min({range.start, previous.start, previous.end});
        range.end = std::max({range.end, previous.start, previous.end});
    }
    return range;
}

LaneDropResult DropLane(const LaneDrop& drop) {
    using Place = LaneDropResult::Place;
    if (drop.hasTarget && drop.targetIsSelf && !drop.control) {
        return {};
    }
    if (drop.hasTarget) {
        LaneDropResult result{drop.aboveTargetMiddle ? Place::before : Place::after, 0};
        // Without Ctrl the lane joins the target's group; with Ctrl the vertical direction picks
        // the top or bottom group, and a dy of 0 leaves the group at the 0 set above.
        if (!drop.control) {
            result.group = drop.targetGroup;
        } else if (drop.dy < 0) {
            result.group = kGroupTop;
        } else if (drop.dy > 0) {
            result.group = kGroupBottom;
        }
        return result;
    }
    // Dropped on no lane, one from a fixed group returns to the scrolling lanes. A scrolling lane,
    // or any lane with Ctrl, goes to the top or bottom group, with a dy of 0 counting as down.
    if (!drop.control && drop.draggedGroup != kGroupScrolling) {
        return {Place::stay, kGroupScrolling};
    }
    return {Place::stay, drop.dy < 0 ? kGroupTop : kGroupBottom};
}

}  // namespace lanes
