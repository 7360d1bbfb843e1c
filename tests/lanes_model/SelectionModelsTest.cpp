/*
 * Drives the column, lane and block selection models directly, using a small lane struct in place
 * of the control. ColumnSelection keeps a pair of column ends, and StepColumnDrag turns a pointer
 * column into a new end and a scroll code. LaneSelection remembers the current and anchor lanes by
 * pointer, and its Select gives back flag changes that Apply must write to the lanes before their
 * flags are read. Block ranges are saved under lane titles, so they can be put back on different
 * lane objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lanes/model/BlockSelection.h"
#include "lanes/model/ColumnSelection.h"
#include "lanes/model/LaneSelection.h"
#include "lanes/model/ScrollMath.h"

namespace {

using lanes::BlockSelectionEntry;
using lanes::ColumnDragStep;
using lanes::HalfOpenRange;
using lanes::kNoColumn;

// A lane as the selection models see it: a selected flag, a title and a block range.
struct SelectableLane {
    explicit SelectableLane(std::string name, HalfOpenRange range = {})
        : title(std::move(name)), block(range) {}
    std::string title;
    bool selected = false;
    // May run backwards, as {5, 3} does below, so code that uses it can't take start as the lower
    // end.
    HalfOpenRange block;
    bool IsSelected() const { return selected; }
    const std::string& GetTitle() const { return title; }
    // Compares with the default range instead of testing the width, so a reversed range also
    // counts as a selection.
    bool HasLaneSelection() const { return block != HalfOpenRange{}; }
    HalfOpenRange GetLaneSelection() const { return block; }
};

// Applies the changes a click gives, as the control does.
void Apply(const std::vector<std::pair<SelectableLane*, bool>>& changes) {
    // The pairs hold pointers to the caller's lanes, so the flags change in place and the next
    // Select starts from them.
    for (const auto& [lane, selected] : changes) {
        lane->selected = selected;
    }
}

std::vector<bool> FlagsOf(const std::vector<SelectableLane*>& all) {
    std::vector<bool> flags;
    for (const SelectableLane* lane : all) {
        flags.push_back(lane->selected);
    }
    return flags;
}

TEST(ColumnSelectionModel, EndsMoveAndTheSelectionShowsOnlyWithWidthAndACurrentLane) {
    lanes::ColumnSelection columns;
    EXPECT_FALSE(columns.IsSet());
    columns.SetRange(4, 4);
    // Being set needs only a start: {4, 4} has no width, yet it counts as set while IsShown stays
    // false.
    EXPECT_TRUE(columns.IsSet());
    EXPECT_FALSE(columns.IsShown(true));  // no width yet
    // MoveEnd returns the end it replaces: 4 here, then 9 on the next call. The start stays at 4
    // throughout.
    EXPECT_EQ(columns.MoveEnd(9), 4);
    EXPECT_EQ(columns.Range(), (HalfOpenRange{4, 9}));
    EXPECT_TRUE(columns.IsShown(true));
    EXPECT_FALSE(columns.IsShown(false));
    EXPECT_EQ(columns.MoveEnd(1), 9);  // dragged back past the anchor
    EXPECT_TRUE(columns.IsShown(true));
    columns.Clear();
    EXPECT_EQ(columns.Range(), (HalfOpenRange{kNoColumn, kNoColumn}));
}

TEST(ColumnSelectionModel, TheCaretStandsOnlyOnAColumnOfTheControl) {
    struct Case {
        int column, length, caret;
    };
    // A caret column must satisfy 0 <= column < length: 9 of 10 is kept, 10 of 10 is not, and with
    // length 0 even column 0 gives kNoColumn.
    for (const Case& c : {Case{0, 10, 0}, Case{9, 10, 9}, Case{10, 10, kNoColumn},
                          Case{-1, 10, kNoColumn}, Case{0, 0, kNoColumn}}) {
        EXPECT_EQ(lanes::ColumnSelection::CaretColumn(c.column, c.length), c.caret)
            << c.column << " of " << c.length;
    }
}

TEST(ColumnSelectionModel, ADragPastAnEdgeScrollsALineAndStopsAtTheOldVisibleColumns) {
    constexpr int kNone = ColumnDragStep::kNoScroll;
    struct Case {
        int pointer, first, visible;
        ColumnDragStep step;
    };
    // With first 20 and 10 visible, columns 20 to 29 show. Pointer 44 is cut to 30, the column
    // just after them, and asks for one line, the same as pointer 30. Pointer 19 is held at 20
    // while scrolling low. At first column 0 there is nothing further left, so -5 gives 0 and no
    // scroll.
    for (const Case& c :
         {Case{25, 20, 10, {25, kNone}}, Case{29, 20, 10, {29, kNone}},
          Case{30, 20, 10, {30, lanes::kLineHigh}}, Case{44, 20, 10, {30, lanes::kLineHigh}},
          Case{19, 20, 10, {20, lanes::kLineLow}}, Case{-5, 0, 10, {0, kNone}}}) {
        EXPECT_EQ(lanes::StepColumnDrag(c.pointer, c.first, c.visible), c.step) << c.pointer;
    }
}

TEST(LaneSelectionModel, ClicksSelectAndTheAnchorFollowsAPlainClick) {
    SelectableLane a{"a"}, b{"b"}, c{"c"}, d{"d"};
    const std::vector<SelectableLane*> all{&a, &b, &c, &d};
    lanes::LaneSelection<SelectableLane> selection;

    Apply(selection.Select(all, &b, 0, true));
    EXPECT_EQ(FlagsOf(all), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(selection.Current(), &b);
    EXPECT_EQ(selection.Anchor(), &b);

    // Shift selects everything from the anchor b to d and leaves the anchor alone, so another
    // Shift click would extend from b again.
    Apply(selection.Select(all, &d, lanes::kMouseShift, true));
    EXPECT_EQ(FlagsOf(all), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(selection.Anchor(), &b);

    // Ctrl flips only c and keeps b and d, which leaves a gap in the selected run.
    Apply(selection.Select(all, &c, lanes::kMouseControl, true));
    EXPECT_EQ(FlagsOf(all), (std::vector<bool>{false, true, false, true}));
    // Active works from the list alone, without the model's current lane or anchor. It gives b,
    // the first selected lane in list order, although the last click was on c.
    EXPECT_EQ(lanes::LaneSelection<SelectableLane>::Active(all), &b);
    EXPECT_EQ(lanes::LaneSelection<SelectableLane>::Selected(all),
              (std::vector<SelectableLane*>{&b, &d}));

    // Without several selected lanes a Ctrl click selects the lane alone.
    Apply(selection.Select(all, &a, lanes::kMouseControl, false));
    EXPECT_EQ(FlagsOf(all), (std::vector<bool>{true, false, false, false}));
}

TEST(LaneSelectionModel, ALaneThatLeavesIsForgotten) {
    SelectableLane a{"a"}, b{"b"};
    const std::vector<SelectableLane*> all{&a, &b};
    lanes::LaneSelection<SelectableLane> selection;
    Apply(selection.Select(all, &b, 0, true));
    // Lane a is neither current nor anchor, so forgetting it changes neither pointer. Forgetting b
    // below must clear both, or the model would keep pointing at a lane that has left.
    selection.Forget(&a);
    EXPECT_EQ(selection.Current(), &b);
    selection.Forget(&b);
    EXPECT_EQ(selection.Current(), nullptr);
    EXPECT_EQ(selection.Anchor(), nullptr);
    // A Shift click with no current lane selects the lane alone and anchors there.
    Apply(selection.Select(all, &a, lanes::kMouseShift, true));
    // The flag of b was still set after Forget, so the click has to clear it as well as select a.
    EXPECT_EQ(FlagsOf(all), (std::vector<bool>{true, false}));
    EXPECT_EQ(selection.Anchor(), &a);
}

TEST(BlockSelectionModel, RangesAreSavedByTitleAndPutBackOnTheLanesThatRemain) {
    SelectableLane a{"a", {2, 8}}, b{"b"}, c{"c", {5, 3}};
    const std::vector<SelectableLane*> all{&a, &b, &c};
    // Lane b has no block and gets no entry. The range of c is saved as 5, 3, keeping its
    // direction.
    const std::vector<BlockSelectionEntry> saved = lanes::BlockEntries(all);
    EXPECT_EQ(saved, (std::vector<BlockSelectionEntry>{{"a", 2, 8}, {"c", 5, 3}}));
    EXPECT_TRUE(lanes::HasMultiBlock(all));

    // Lane a2 is a new object with the title of a, lane c is gone, and z had no saved range.
    SelectableLane a2{"a"}, z{"z"};
    const std::vector<SelectableLane*> later{&a2, &z};
    lanes::RestoreBlocks(
        saved,
        [&](const std::string& name) -> SelectableLane* {
            for (SelectableLane* lane : later) {
                if (lane->title == name) {
                    return lane;
                }
            }
            // The saved entry for "c" ends up here. A null lane makes RestoreBlocks pass over the
            // entry, so the setter below needs no check.
            return nullptr;
        },
        [](SelectableLane& lane, int start, int end) {
            lane.block = {start, end};
        });
    EXPECT_EQ(a2.block, (HalfOpenRange{2, 8}));
    EXPECT_FALSE(z.HasLaneSelection());
    EXPECT_FALSE(lanes::HasMultiBlock(later));
}

}  // namespace
