/*
 * Drives the selection and caret rules as plain functions on small values, without a viewer.
 * Symbols are counted from 0, while caret positions name the gaps between them: caret p stands
 * before symbol p, and the sequence length stands after the last one. A SelectionState holds both
 * ends of the selection, included, along with the fixed anchor and the edge being moved; press,
 * drag, release and Shift+key calls update it in turn, so their order matters. A pair of -1 means
 * nothing is selected. With from above to, a pair is a backward selection on a linear sequence but
 * one through the origin on a circular one.
 */
#include "seqviewer/model/CaretRules.h"

#include <gtest/gtest.h>

namespace SequenceViewer {
namespace {

TEST(CaretRules, SelectionAcrossTheOrigin) {
    // On a circle of 100, 90..9 holds 90..99 and 0..9, so 9 is in and 10 is out. Read as linear,
    // the same pair is the backward form of 9..90, which leaves 95 outside.
    const struct {
        int from;
        int to;
        bool circular;
        int position;
        bool in;
    } cases[] = {
        {90, 9, true, 95, true},   {90, 9, true, 5, true},   {90, 9, true, 50, false},
        {90, 9, true, 9, true},    {90, 9, true, 10, false}, {9, 90, false, 50, true},
        {90, 9, false, 95, false}, {-1, -1, true, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsInSelection(c.from, c.to, c.position, c.circular), c.in)
            << c.from << ".." << c.to << " at " << c.position;
    }
}

TEST(CaretRules, ExtendingFromTheAnchor) {
    // The anchor and p are caret positions, so the symbols between them are selected: anchor 5 and
    // p 9 give 5..8. Crossing the anchor swaps the stored ends, as with anchor 10 and p 13, which
    // give 12 and 10. On the circle, p 0 is also the gap after symbol 99, hence 90..99. A pending
    // state selects nothing however far p is.
    const struct {
        bool circular;
        ExtendMode mode;
        int anchor;
        int p;
        int from;
        int to;
    } cases[] = {
        {false, ExtendMode::endEdge, 5, 9, 5, 8},
        {false, ExtendMode::endEdge, 5, 2, 4, 2},  // across the anchor: stored backward
        {false, ExtendMode::startEdge, 10, 4, 4, 9},
        {false, ExtendMode::startEdge, 10, 13, 12, 10},
        {false, ExtendMode::endEdge, 5, 5, -1, -1},  // back at the anchor: nothing selected
        {true, ExtendMode::endEdge, 90, 10, 90, 9},
        {true, ExtendMode::endEdge, 90, 0, 90, 99},
        {true, ExtendMode::startEdge, 0, 95, 95, 99},
        {true, ExtendMode::startEdge, 99, 50, 99, 99},
        {false, ExtendMode::pending, 5, 9, -1, -1},
    };
    for (const auto& c : cases) {
        SelectionState state;
        state.mode = c.mode;
        state.anchor = c.anchor;
        ExtendSelection(state, c.p, 100, c.circular);
        EXPECT_EQ(state.from, c.from) << c.anchor << " to " << c.p;
        EXPECT_EQ(state.to, c.to) << c.anchor << " to " << c.p;
    }
}

TEST(CaretRules, ClicksGrabSelectionEdges) {
    // Grabbing one edge anchors the opposite one as a caret position: taking the start of 10..20
    // fixes 21, the gap after symbol 20. The selection itself stays as it was, even when stored
    // backward. With Shift and no selection, the caret becomes the anchor, so a click at 20 with
    // the caret at 25 selects 20..24.
    const struct {
        int from;
        int to;
        int p;
        int caret;
        bool shift;
        ExtendMode mode;
        int anchor;
        int newFrom;
        int newTo;
    } cases[] = {
        {10, 20, 10, 0, false, ExtendMode::startEdge, 21, 10, 20},  // first symbol
        {20, 10, 21, 0, false, ExtendMode::endEdge, 10, 20, 10},    // after the last one
        {10, 20, 15, 0, false, ExtendMode::pending, -1, -1, -1},    // inside: starts anew
        {-1, -1, 30, 25, true, ExtendMode::endEdge, 25, 25, 29},
        {-1, -1, 20, 25, true, ExtendMode::startEdge, 25, 20, 24},
        {-1, -1, 25, 25, true, ExtendMode::pending, -1, -1, -1},
    };
    for (const auto& c : cases) {
        SelectionState state;
        state.from = c.from;
        state.to = c.to;
        PressAt(state, c.p, c.caret, c.shift, 100, false);
        EXPECT_EQ(state.mode, c.mode) << "click at " << c.p;
        EXPECT_EQ(state.anchor, c.anchor) << "click at " << c.p;
        EXPECT_EQ(state.from, c.newFrom) << "click at " << c.p;
        EXPECT_EQ(state.to, c.newTo) << "click at " << c.p;
    }
}

TEST(CaretRules, DraggingAndReleasing) {
    SelectionState state;
    // The press only makes the state pending; the anchor is taken from the caret, 40, at the first
    // drag that leaves it.
    PressAt(state, 40, 40, false, 100, false);
    EXPECT_FALSE(DragTo(state, 40, 40, 100, false));  // not moved yet
    EXPECT_TRUE(DragTo(state, 45, 40, 100, false));
    EXPECT_EQ(state.mode, ExtendMode::endEdge);
    EXPECT_EQ(state.from, 40);
    EXPECT_EQ(state.to, 44);
    // Dragging across the anchor turns the selection backward.
    EXPECT_TRUE(DragTo(state, 36, 45, 100, false));
    // The caret passed in is now 45, yet the anchor is still 40: symbols 36..39 are selected,
    // stored from 39 down to 36.
    EXPECT_EQ(state.from, 39);
    EXPECT_EQ(state.to, 36);
    Release(state, 100);
    EXPECT_EQ(state.from, 39);

    // A press away from the edges drops the old selection, and a release without a drag leaves
    // nothing selected.
    SelectionState click;
    click.from = 1;
    click.to = 3;
    PressAt(click, 50, 10, false, 100, false);
    Release(click, 100);
    EXPECT_FALSE(click.HasSelection());
}

TEST(CaretRules, CaretForANewSelection) {
    // The caret goes to the end that moved: before the first symbol when the start changed, one
    // past the last when the end did. A backward pair without a mode puts it at the low end, 10,
    // while startEdge on the same pair puts it at 21, since that edge has crossed the anchor. On
    // the circle the gap after 99 is position 0.
    const struct {
        int oldFrom;
        int oldTo;
        int from;
        int to;
        ExtendMode mode;
        bool circular;
        int caret;
    } cases[] = {
        {-1, -1, 10, 20, ExtendMode::none, false, 21},
        {10, 20, 5, 20, ExtendMode::none, false, 5},  // only the start moved
        {10, 20, 10, 25, ExtendMode::none, false, 26},
        {-1, -1, 20, 10, ExtendMode::none, false, 10},  // backward
        {-1, -1, 20, 10, ExtendMode::startEdge, false, 21},
        {-1, -1, 90, 99, ExtendMode::none, true, 0},
        {-1, -1, 90, 9, ExtendMode::startEdge, true, 90},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CaretForSelection(c.oldFrom, c.oldTo, c.from, c.to, c.mode, 100, c.circular),
                  c.caret)
            << c.from << ".." << c.to;
    }
}

TEST(CaretRules, KeyTable) {
    // 95 symbols in ribbons of 20: starts 0, 20, 40, 60, 80 (15 symbols).
    const RibbonGrid grid(95, 20);
    // A spot is a ribbon start plus an offset, and the gap between two ribbons is written as the
    // start of the lower one: {20, 0}, not {0, 20}. Only a linear sequence has a spot after its
    // last symbol, {80, 15}; on a circle that gap is {0, 0}, so offsets in the last ribbon stop at
    // 14.
    const struct {
        NavKey key;
        bool ctrl;
        bool circular;
        CaretSpot from;
        CaretSpot to;
    } cases[] = {
        {NavKey::right, false, false, {0, 5}, {0, 6}},
        {NavKey::right, false, false, {0, 19}, {20, 0}},
        {NavKey::right, false, false, {80, 14}, {80, 15}},  // the end of a linear sequence
        {NavKey::right, false, true, {80, 14}, {0, 0}},
        {NavKey::right, true, false, {0, 9}, {0, 10}},  // to the next group boundary
        {NavKey::right, true, false, {0, 10}, {20, 0}},
        {NavKey::right, true, false, {20, 3}, {20, 10}},
        {NavKey::left, false, false, {20, 0}, {0, 19}},
        {NavKey::left, false, false, {0, 0}, {0, 0}},
        {NavKey::left, false, true, {0, 0}, {80, 14}},
        {NavKey::left, true, false, {20, 13}, {20, 10}},
        {NavKey::left, true, false, {20, 10}, {20, 0}},
        {NavKey::up, false, false, {20, 7}, {0, 7}},
        {NavKey::up, false, false, {0, 7}, {0, 7}},
        {NavKey::up, false, true, {0, 17}, {80, 14}},
        {NavKey::down, false, false, {60, 17}, {80, 15}},  // lowered in the short last ribbon
        {NavKey::down, false, true, {60, 17}, {80, 14}},
        {NavKey::down, false, true, {80, 3}, {0, 3}},
        {NavKey::pageDown, false, false, {0, 4}, {80, 4}},
        {NavKey::pageDown, true, false, {0, 4}, {80, 15}},
        {NavKey::pageDown, true, true, {0, 4}, {80, 14}},
        {NavKey::pageUp, false, true, {0, 4}, {80, 4}},
        {NavKey::pageUp, true, false, {80, 4}, {0, 0}},
        {NavKey::end, false, false, {80, 2}, {80, 15}},
        {NavKey::end, false, false, {20, 2}, {20, 19}},
        {NavKey::home, false, false, {20, 12}, {20, 0}},
    };
    for (const auto& c : cases) {
        // The last argument, 10, sets the group boundaries that Ctrl+Left and Ctrl+Right stop at.
        const CaretSpot to = NavigateKey(c.key, c.ctrl, c.from, grid, c.circular, 10);
        EXPECT_EQ(to, c.to) << static_cast<int>(c.key) << (c.ctrl ? " ctrl" : "") << " from "
                            << c.from.ribbonStart << "+" << c.from.offset;
    }
}

TEST(CaretRules, ShiftExtendsFromTheCaret) {
    // Shift+Right from caret 5 selects symbol 5; Shift+Left returns to no selection with the
    // anchor at 5.
    SelectionState state;
    ShiftExtend(state, NavKey::right, 5, 6, 100, false);
    EXPECT_EQ(state.from, 5);
    EXPECT_EQ(state.to, 5);
    // The anchor outlives the emptied selection, so the next Shift+Left goes on from 5 and selects
    // symbol 4.
    ShiftExtend(state, NavKey::left, 6, 5, 100, false);
    EXPECT_FALSE(state.HasSelection());
    EXPECT_EQ(state.anchor, 5);
    ShiftExtend(state, NavKey::left, 5, 4, 100, false);
    EXPECT_EQ(state.from, 4);
    EXPECT_EQ(state.to, 4);

    // From a selection the owner set, the edge the key moves is free and the other fixed.
    SelectionState owned;
    owned.from = 10;
    owned.to = 20;
    // The caret at 10 is the start of 10..20, so the start follows the key to 9 and 20 stays.
    ShiftExtend(owned, NavKey::left, 10, 9, 100, false);
    EXPECT_EQ(owned.from, 9);
    EXPECT_EQ(owned.to, 20);
}

}  // namespace
}  // namespace SequenceViewer

namespace SequenceViewer {
namespace {

TEST(CaretRules, TipsAndEdges) {
    // Stands in for the viewer's numbering: index 4 is shown as 5. Position 100 is past the last
    // symbol, so its tip depends on the topology: an end mark, the first symbol again, or the last
    // number, 100, rather than 101.
    const auto user = [](int p) { return p + 1; };
    const struct {
        int p;
        int topology;
        bool protein;
        const char* tip;
    } cases[] = {
        {4, 0, false, " 5 bp"},   {4, 1, true, " 5 aa"},      {100, 0, false, " end"},
        {100, 1, false, " 1 bp"}, {100, 2, false, " 100 bp"}, {100, 3, true, " 100 aa"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PositionTip(c.p, 100, c.topology, c.protein, user), c.tip) << c.p;
    }

    SelectionState state;
    state.from = 20;
    state.to = 10;
    // The result is 1 at the start edge, 2 at the end edge and 0 elsewhere. The linear pair 20, 10
    // is put in order first, so its edges are carets 10 and 21.
    EXPECT_EQ(SelectionEdgeAt(state, 10, false), 1);
    EXPECT_EQ(SelectionEdgeAt(state, 21, false), 2);
    EXPECT_EQ(SelectionEdgeAt(state, 15, false), 0);
    EXPECT_EQ(SelectionEdgeAt(state, 20, true), 1);  // across the origin: from 20 on
    state.to = state.from;
    EXPECT_EQ(SelectionEdgeAt(state, 20, false), 0);  // one symbol has no edges to grab
}

}  // namespace
}  // namespace SequenceViewer
