#pragma once

// The alignment control's selection rules without windows: the column selection's state, which
// lanes a click selects (plain, Ctrl toggles, Shift extends from the anchor), the range a
// rubber band gives a lane, and where a lane dragged by its label lands.

#include <vector>

#include "lanes/model/ColumnRanges.h"

namespace lanes {

inline constexpr unsigned kMouseShift = 0x4;
inline constexpr unsigned kMouseControl = 0x8;

// A column selection of anchor and end (half-open between them) is shown when both ends are
// set, it has width and a lane is current.
bool HasSelection(int anchor, int end, bool hasCurrentLane);

// The selected flags of the lanes in list order, the current lane and the anchor lane
// (indices, -1 for none).
struct LaneSelectionState {
    std::vector<bool> selected;
    int current = -1;
    int anchor = -1;
};

// One lane whose selected flag changed.
struct LaneFlagChange {
    int lane = -1;
    bool selected = false;
    bool operator==(const LaneFlagChange&) const = default;
};

// Selects `lane` (-1: none) as a click with the mouse `flags` does; `multi` allows several
// selected lanes (Ctrl toggles, Shift extends from the anchor). Returns the flags that changed,
// in the order the control applies them.
std::vector<LaneFlagChange> SelectPane(LaneSelectionState& state, int lane, unsigned flags,
                                       bool multi);

// The own range a rubber band over the columns first..last gives a lane: (first, last + 1),
// widened to include the lane's previous block range when it had one.
HalfOpenRange BandRange(int first, int last, HalfOpenRange previous);

// Where a lane dragged by its label is dropped.
struct LaneDrop {
    bool hasTarget = false;  // a lane lies at the drop height
    bool targetIsSelf = false;
    bool aboveTargetMiddle = false;  // the point lies above the middle of the target's label
    bool control = false;            // Ctrl is down
    int dy = 0;                      // drop height minus start height
    unsigned draggedGroup = 0;       // group bits of the dragged lane
    unsigned targetGroup = 0;
};
struct LaneDropResult {
    enum class Place { stay, before, after };
    Place place = Place::stay;
    unsigned group = 0;  // the new group bits; 0 keeps the group
    bool operator==(const LaneDropResult&) const = default;
};
LaneDropResult DropLane(const LaneDrop& drop);

}  // namespace lanes
