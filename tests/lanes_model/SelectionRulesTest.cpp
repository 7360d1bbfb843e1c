/*
 * Checks the selection rules as plain functions over lane indexes, column numbers and flags, with
 * no lane objects. SelectPane updates the LaneSelectionState it is given and also returns the flag
 * changes, so successive calls on one state act like successive clicks. BandRange merges a dragged
 * band with an earlier range, and DropLane maps the circumstances of a drop to a place and a
 * group.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lanes/model/LaneList.h"
#include "lanes/model/SelectionRules.h"

namespace {

using lanes::LaneFlagChange;
using lanes::LaneSelectionState;

std::vector<bool> Flags(const LaneSelectionState& s) {
    return s.selected;
}

TEST(ColumnSelection, HasSelectionNeedsWidthAndACurrentLane) {
    EXPECT_TRUE(lanes::HasSelection(3, 7, true));
    EXPECT_TRUE(lanes::HasSelection(7, 3, true));
    EXPECT_FALSE(lanes::HasSelection(5, 5, true));
    EXPECT_FALSE(lanes::HasSelection(3, 7, false));
    // A negative end means there is no range, even though -1 and 7 differ.
    EXPECT_FALSE(lanes::HasSelection(-1, 7, true));
}

TEST(LaneSelection, PlainClickSelectsOneLane) {
    // The fields are the flags, the current lane and the anchor, in that order; -1 as the current
    // lane means none.
    LaneSelectionState s{{true, false, true, false}, 0, 0};
    const auto changes = lanes::SelectPane(s, 1, 0, true);
    EXPECT_EQ(Flags(s), (std::vector<bool>{false, true, false, false}));
    // Only flags that really change are listed: the deselected lanes 0 and 2 first, then the newly
    // selected lane 1. Lane 3 was already clear and has no entry.
    EXPECT_EQ(changes, (std::vector<LaneFlagChange>{{0, false}, {2, false}, {1, true}}));
    EXPECT_EQ(s.current, 1);
    EXPECT_EQ(s.anchor, 1);
}

TEST(LaneSelection, CtrlTogglesAndShiftExtendsFromTheAnchor) {
    LaneSelectionState s{{false, true, false, false, false}, 1, 1};
    lanes::SelectPane(s, 3, lanes::kMouseControl, true);
    EXPECT_EQ(Flags(s), (std::vector<bool>{false, true, false, true, false}));
    lanes::SelectPane(s, 3, lanes::kMouseControl, true);
    EXPECT_EQ(Flags(s), (std::vector<bool>{false, true, false, false, false}));
    // The Ctrl clicks on lane 3 left the anchor at 1, so this range is 1 to 4. The next Shift
    // click, on lane 0, replaces it with 0 to 1 and drops lanes 2 to 4.
    lanes::SelectPane(s, 4, lanes::kMouseShift, true);
    EXPECT_EQ(Flags(s), (std::vector<bool>{false, true, true, true, true}));
    EXPECT_EQ(s.anchor, 1);
    lanes::SelectPane(s, 0, lanes::kMouseShift, true);
    EXPECT_EQ(Flags(s), (std::vector<bool>{true, true, false, false, false}));
}

TEST(LaneSelection, ModifiersActPlainWithoutMultiOrWithoutCurrentLane) {
    LaneSelectionState single{{true, false, false}, 0, 0};
    lanes::SelectPane(single, 2, lanes::kMouseControl, false);
    EXPECT_EQ(Flags(single), (std::vector<bool>{false, false, true}));

    // There is an anchor at 1 but no current lane, so Shift does not extend from it: lane 2 is
    // selected alone and becomes the anchor.
    LaneSelectionState fresh{{false, true, false}, -1, 1};
    lanes::SelectPane(fresh, 2, lanes::kMouseShift, true);
    EXPECT_EQ(Flags(fresh), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(fresh.anchor, 2);

    // No lane: every lane is deselected and there is no current lane.
    LaneSelectionState none{{true, true}, 0, 0};
    lanes::SelectPane(none, -1, 0, true);
    EXPECT_EQ(Flags(none), (std::vector<bool>{false, false}));
    EXPECT_EQ(none.current, -1);
}

TEST(BlockSelection, BandRangesCoverTheBandAndKeepEarlierRanges) {
    using lanes::HalfOpenRange;
    // The band's second column is inclusive while the result is half-open, so 5 to 9 gives {5,
    // 10}.
    EXPECT_EQ(lanes::BandRange(5, 9, {}), (HalfOpenRange{5, 10}));
    // The result is one range, so the gap between {2, 4} and column 8 is filled as well. A
    // reversed earlier range such as {4, 2} is put in order first, and one without width such as
    // {4, 4} is ignored; otherwise the last result would start at 4.
    EXPECT_EQ(lanes::BandRange(8, 9, {2, 4}), (HalfOpenRange{2, 10}));
    EXPECT_EQ(lanes::BandRange(1, 2, {4, 2}), (HalfOpenRange{1, 4}));
    EXPECT_EQ(lanes::BandRange(8, 9, {4, 4}), (HalfOpenRange{8, 10}));
}

TEST(LaneDrag, DropRules) {
    using Place = lanes::LaneDropResult::Place;
    struct Case {
        lanes::LaneDrop drop;
        lanes::LaneDropResult want;
    };
    // In the expected results a group of 0 leaves the lane's group as it is.
    const unsigned S = lanes::kGroupScrolling, T = lanes::kGroupTop, B = lanes::kGroupBottom;
    const Case cases[] = {
        // Onto itself with Ctrl up: nothing.
        {{true, true, true, false, 0, S, S}, {Place::stay, 0}},
        // Onto another lane: before or after it, taking its group.
        {{true, false, true, false, -20, S, T}, {Place::before, T}},
        {{true, false, false, false, 20, T, S}, {Place::after, S}},
        // With Ctrl: pinned by the direction, only reordered at the start height.
        {{true, false, true, true, -20, S, S}, {Place::before, T}},
        {{true, false, false, true, 20, S, S}, {Place::after, B}},
        {{true, false, true, true, 0, S, S}, {Place::before, 0}},
        // Outside every lane: a scrolling lane is pinned, a pinned lane scrolls again.
        {{false, false, false, false, -20, S, 0}, {Place::stay, T}},
        {{false, false, false, false, 20, S, 0}, {Place::stay, B}},
        {{false, false, false, false, 20, T, 0}, {Place::stay, S}},
        {{false, false, false, true, 20, T, 0}, {Place::stay, B}},
    };
    // In the drops onto another lane, the third flag decides between before and after. The sign of
    // dy decides the pinned group: -20 gives top and 20 gives bottom.
    for (const Case& c : cases) {
        EXPECT_EQ(lanes::DropLane(c.drop), c.want) << c.drop.dy << " " << c.drop.control;
    }
}

}  // namespace
