// Layout editing and its undo: the cap of ten elements, swaps, resizes in the stacked layout,
// moves, the stacking order, the layout modes, and applying graph properties.

#include <gtest/gtest.h>

#include "GraphTestSupport.h"
#include "graphs/model/DataManager.h"

namespace graphs {
namespace {

using testing::ManagerFixture;

// Lists the titles in the manager's own order, which is what swaps, reordering and front or back
// moves change.
std::vector<std::string> Titles(const CDataManager& m) {
    std::vector<std::string> titles;
    for (int i = 0; i < m.GetGraphCount(); ++i) {
        titles.push_back(m.GetGraph(i)->GetTitle());
    }
    return titles;
}

// Eleven changes set the scales 1100 to 2100, one more than the list holds. Ten undos therefore
// stop at 1100, the state before the second change, and the scale the manager began with is out of
// reach. An undo on the empty list beeps.
TEST(LayoutEditing, TheUndoListKeepsTheTenNewestChanges) {
    ManagerFixture f;
    f.Add("a");
    for (int i = 1; i <= 11; ++i) {
        f.manager.SetScale(1000 + 100 * i, false);
    }
    EXPECT_EQ(f.manager.Layout().GetUndoCount(), 10);
    for (int i = 0; i < 10; ++i) {
        f.manager.Layout().Undo();
    }
    EXPECT_EQ(f.manager.GetScale(), 1100);  // the first change is gone
    EXPECT_EQ(f.window.beeps, 0);
    f.manager.Layout().Undo();
    EXPECT_EQ(f.window.beeps, 1);
}

// The change to 8000 has to remember the origin of its moment, 120. The scroll to 700 comes after
// it and must not leak into what the undo restores.
TEST(LayoutEditing, UndoOfAScaleRestoresTheOriginSeenBeforeIt) {
    ManagerFixture f;
    f.Add("a");
    f.manager.SetScale(5000, false);
    f.manager.HorzScroll().DoScroll(ScrollCode::ThumbPosition, 120);
    f.manager.SetScale(8000, false);
    f.manager.HorzScroll().DoScroll(ScrollCode::ThumbPosition, 700);
    f.manager.Layout().Undo();
    EXPECT_EQ(f.manager.GetScale(), 5000);
    EXPECT_EQ(f.manager.GetFirstVisible(), 120);
}

// Positions follow the order, so the swapped graphs trade their tops, 0 and 200. The undo of a
// swap must not be recorded as a new change, or the count would stay at 1 and further undos would
// swap back and forth.
TEST(LayoutEditing, SwapAndItsUndoRecordNothingMore) {
    ManagerFixture f;
    CDatagram* a = f.Add("a");
    CDatagram* b = f.Add("b");
    f.Add("c");
    f.manager.Layout().SwapGraphs(a, b);
    EXPECT_EQ(Titles(f.manager), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(b->GetRect().top, 0);
    EXPECT_EQ(a->GetRect().top, 200);
    EXPECT_EQ(f.manager.Layout().GetUndoCount(), 1);
    f.manager.Layout().Undo();
    EXPECT_EQ(Titles(f.manager), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(f.manager.Layout().GetUndoCount(), 0);

    // A graph the manager does not hold is refused with a beep, and the refusal leaves no undo
    // entry behind.
    CDatagram stranger("x");
    f.manager.Layout().SwapGraphs(a, &stranger);
    EXPECT_EQ(f.window.beeps, 1);
    EXPECT_EQ(f.manager.Layout().GetUndoCount(), 0);
}

// Mode 0 stacks the graphs without gaps. Growing b by 20 takes it from 200 to 220 and pushes c
// from 400 to 420, while a, above it, keeps its place. One undo must bring back both the height
// and the graph below.
TEST(LayoutEditing, GrowingAStackedGraphMovesTheOnesBelow) {
    ManagerFixture f;
    f.manager.Layout().SetLayoutMode(0);
    CDatagram* a = f.Add("a");
    CDatagram* b = f.Add("b");
    CDatagram* c = f.Add("c");
    f.manager.Layout().ResizeGraph(b, 20);
    EXPECT_EQ(a->GetRect(), (CRect{0, 0, a->GetRect().right, 200}));
    EXPECT_EQ(b->GetRect().Height(), 220);
    EXPECT_EQ(c->GetRect().top, 420);
    f.manager.Layout().Undo();
    EXPECT_EQ(b->GetRect().Height(), 200);
    EXPECT_EQ(c->GetRect().top, 400);
}

// The named ids come first in the order given, and the rest follow in the order they already had.
// Ids here count from 0 in the order of adding, so {2, 0} puts c and a in front, then b and d.
TEST(LayoutEditing, SetOrdersPlacesNamedGraphsFirst) {
    struct Case {
        std::vector<int> ids;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {{2, 0}, {"c", "a", "b", "d"}},
        {{3, 3, 1}, {"d", "b", "a", "c"}},  // an id twice places one graph
        {{9, 1}, {"b", "a", "c", "d"}},     // unknown ids are skipped
        {{}, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        // Each case needs its own manager, since a reordering would carry over into the next one.
        ManagerFixture f;
        for (const char* t : {"a", "b", "c", "d"}) {
            f.Add(t);
        }
        EXPECT_TRUE(f.manager.Layout().SetOrders(c.ids));
        EXPECT_EQ(Titles(f.manager), c.order);
    }
    ManagerFixture empty;
    // Without graphs there is nothing to order, and the call reports this by returning false.
    EXPECT_FALSE(empty.manager.Layout().SetOrders({1}));
}

TEST(LayoutEditing, BringingToFrontRecordsOnlyAMoveThatHappens) {
    ManagerFixture f;  // overlapped layout
    CDatagram* a = f.Add("a");
    f.Add("b");
    CDatagram* c = f.Add("c");
    // The selection is emptied first because a null graph stands for the selected ones.
    f.manager.DeselectAll();
    f.manager.Layout().BringToFront(nullptr);  // nothing selected: nothing to move
    EXPECT_EQ(f.manager.Layout().GetUndoCount(), 0);
    CDatagram stranger("x");
    f.manager.Layout().BringToFront(&stranger);
    EXPECT_EQ(f.manager.Layout().GetUndoCount(), 0);

    f.manager.Layout().BringToFront(c);
    EXPECT_EQ(Titles(f.manager), (std::vector<std::string>{"c", "a", "b"}));
    // Only a may be selected here, because the null argument below picks the graph to send back by
    // the selection.
    c->SetSelected(false);
    a->SetSelected(true);
    f.manager.Layout().SendToBack(nullptr);
    EXPECT_EQ(Titles(f.manager), (std::vector<std::string>{"c", "b", "a"}));
    // Two moves took effect, so two undos lead back to a, b, c. An entry for either of the refused
    // calls above would use up one of them.
    f.manager.Layout().Undo();
    f.manager.Layout().Undo();
    EXPECT_EQ(Titles(f.manager), (std::vector<std::string>{"a", "b", "c"}));

    f.manager.Layout().SetLayoutMode(0);  // stacked: no front or back
    // The count is taken after the mode change, since that change is itself an undoable step.
    const int recorded = f.manager.Layout().GetUndoCount();
    f.manager.Layout().BringToFront(c);
    EXPECT_EQ(f.manager.Layout().GetUndoCount(), recorded);
}

// The graph and the scroll offset go up together, and the bar shows the offset with its sign
// turned: an offset of -30 is position 30.
TEST(LayoutEditing, MovingAboveTheTopMovesTheOffset) {
    ManagerFixture f;
    CDatagram* a = f.Add("a");
    CDatagram* b = f.Add("b");  // taller than the window: a vertical bar
    f.manager.Layout().MoveSelectedGraphs(-30);
    EXPECT_EQ(a->GetRect().top, -30);
    EXPECT_EQ(f.manager.GetVertScroll(), -30);
    EXPECT_EQ(f.manager.VertScroll().VertBar().pos, 30);
    f.manager.Layout().Undo();
    // The distance between the graphs is checked rather than their tops, so the check holds
    // whatever the scroll offset is after the undo.
    EXPECT_EQ(b->GetRect().top - a->GetRect().top, 200);
    EXPECT_EQ(f.manager.Layout().GetUndoCount(), 0);
}

// The gap between a's lower edge at 200 and b's top at 300 exists only in the free layout.
// Stacking closes it, so the undo has to restore the saved rectangles as well as mode 1; the mode
// alone could not tell where b stood.
TEST(LayoutEditing, StackingModeRestacksAndItsUndoRestoresRectangles) {
    ManagerFixture f;
    CDatagram* a = f.Add("a");
    CDatagram* b = f.Add("b");
    b->SetRect(0, 300, 600, 80);
    f.manager.Layout().SetLayoutMode(0);
    EXPECT_EQ(b->GetRect().top, 200);
    f.manager.Layout().Undo();
    EXPECT_EQ(f.manager.GetLayoutMode(), 1);
    EXPECT_EQ(b->GetRect().top, 300);
    EXPECT_EQ(a->GetRect().top, 0);
}

// The last argument chooses the edge: true moves the top, false the bottom, and the other edge
// stays. Each call is an undo step of its own, taken back newest first: the top goes from 40 to 0,
// then the bottom from 150 to 200.
TEST(LayoutEditing, FreeEdgesAndTheirUndo) {
    ManagerFixture f;
    CDatagram* a = f.Add("a");
    f.manager.Layout().SetGraphEdge(a, 150, false);
    EXPECT_EQ(a->GetRect().bottom, 150);
    f.manager.Layout().SetGraphEdge(a, 40, true);
    EXPECT_EQ(a->GetRect().top, 40);
    f.manager.Layout().Undo();
    EXPECT_EQ(a->GetRect().top, 0);
    f.manager.Layout().Undo();
    EXPECT_EQ(a->GetRect().bottom, 200);
}

// With a null graph the targets are the selected graphs, here b alone. Colour, type, threshold and
// scale go to the targets, but the axis setting reaches all graphs, so one undo must also restore
// a graph that was no target.
TEST(LayoutEditing, ApplyPropsChangesTargetsAndAreasOfAll) {
    ManagerFixture f;
    CDatagram* a = f.Add("a");
    CDatagram* b = f.Add("b");
    f.manager.DeselectAll();
    b->SetSelected(true);
    CGraphProps props;
    props.color = PaletteRgb(200, 0, 0);
    props.type = kTypeLinear;
    props.scaleArea = 0;
    props.vertAxis = 0;
    props.description = 1;
    props.threshold = 0.25;
    props.thresholdSet = true;
    f.manager.Layout().ApplyProps(nullptr, props, false);
    EXPECT_EQ(b->GetColor(), PaletteRgb(200, 0, 0));
    EXPECT_EQ(b->GetType(), kTypeLinear);
    EXPECT_EQ(b->GetThreshold(), 0.25);
    EXPECT_FALSE(b->HasArea(kScaleArea));
    EXPECT_TRUE(a->HasArea(kScaleArea));  // only targets lose their scale
    EXPECT_FALSE(a->HasArea(kVertArea));  // every graph loses its axis
    EXPECT_EQ(a->GetType(), kTypeBar);
    f.manager.Layout().Undo();
    EXPECT_EQ(b->GetType(), kTypeBar);
    EXPECT_TRUE(b->HasArea(kScaleArea));
    EXPECT_TRUE(a->HasArea(kVertArea));
    // The new colour never went to a, so a still has the colour both graphs were added with and
    // serves as the reference for b.
    EXPECT_EQ(b->GetColor(), a->GetColor());

    // Options for all: the axis back, the description left as it is.
    f.manager.Layout().ApplyOptionsToAllGraphs(1, 5);
    EXPECT_TRUE(a->HasArea(kVertArea));
    EXPECT_TRUE(b->HasArea(kDescribeArea));
    EXPECT_EQ(b->GetType(), kTypeBar);
}

// Without graphs the properties go to the defaults for later ones. Values that mean no choice
// leave a default as it was: the unchanged colour, type 0 and scale state 2. The axis and the
// threshold are real choices and are adopted.
TEST(LayoutEditing, ApplyPropsWithoutGraphsChangesTheDefaults) {
    ManagerFixture f;
    CGraphProps props;
    props.color = kUnchangedColor;
    props.type = 0;
    props.scaleArea = 2;
    props.vertAxis = 0;
    props.description = 1;
    props.threshold = 0.9;
    props.thresholdSet = true;
    f.manager.Layout().ApplyProps(nullptr, props, true);
    CGraphProps defaults;
    // Passing false reads the defaults into the argument; true would store it as the new defaults.
    f.manager.Settings().ExchangeDefaults(defaults, false);
    EXPECT_EQ(defaults.color, CGraphProps{}.color);
    EXPECT_EQ(defaults.type, kTypeBar);
    EXPECT_EQ(defaults.scaleArea, 1);
    EXPECT_EQ(defaults.vertAxis, 0);
    EXPECT_EQ(defaults.threshold, 0.9);
    // A graph added afterwards shows that the defaults are really used, not just stored.
    CDatagram* g = f.Add("g");
    EXPECT_FALSE(g->HasArea(kVertArea));
    EXPECT_EQ(g->GetThreshold(), 0.9);
}

}  // namespace
}  // namespace graphs

namespace graphs {
namespace {

// Drags with the mouse, in client coordinates of the client window.
struct Drag {
    // Held by reference, so the manager must outlive the drag.
    CDataManager& m;
    void Press(int x, int y) { m.Mouse().ClientButtonDown(kMouseLeft, {x, y}); }
    void Move(int x, int y) { m.Mouse().ClientMouseMove(kMouseLeft, {x, y}); }
    // The button state is 0 because the left button is already up when the release arrives.
    void Release(int x, int y) { m.Mouse().ClientButtonUp(0, {x, y}); }
};

// The pointer goes to 90, above the graph's top at 100, but the lower edge stops at 100 + 50 = 150
// and the top does not move. The whole drag is one undo step, which brings the edge back to 300.
TEST(LayoutEditing, DraggingTheLowerTrackerStopsFiftyBelowTheTop) {
    testing::ManagerFixture f;  // free layout, trackers shown
    CDatagram* g = f.Add("g");
    // The arguments are left, top, width and height, so the lower edge lies at 100 + 200 = 300,
    // just below the press at 298.
    g->SetRect(0, 100, 600, 200);
    Drag drag{f.manager};
    drag.Press(300, 298);  // the bottom middle tracker
    EXPECT_EQ(g->GetMouseMode(), 1);
    EXPECT_EQ(f.manager.Feedback().Overlays().size(), 1U);  // the edge frame
    drag.Move(300, 90);                                     // 10 pixels above the top
    drag.Release(300, 90);
    EXPECT_EQ(g->GetRect().top, 100);
    EXPECT_EQ(g->GetRect().bottom, 150);
    // Releasing must take the frame away and give up the captured graph, or the next mouse move
    // would still belong to this drag.
    EXPECT_TRUE(f.manager.Feedback().Overlays().empty());
    EXPECT_EQ(f.manager.Mouse().GetCaptureGraph(), nullptr);
    f.manager.Layout().Undo();
    EXPECT_EQ(g->GetRect().bottom, 300);
}

// The press is at 197 and the pointer moves up 40, yet the height becomes 157 and not 200 - 40 =
// 160: the 3 pixels between the grip and the edge are not carried along. The graph below follows
// to the new edge.
TEST(LayoutEditing, DraggingTheSizeBarResizesAStackedGraph) {
    testing::ManagerFixture f;
    f.manager.Layout().SetLayoutMode(0);
    CDatagram* a = f.Add("a");
    CDatagram* b = f.Add("b");
    Drag drag{f.manager};
    drag.Press(300, 197);  // on a's size bar, 3 pixels above its lower edge
    EXPECT_EQ(a->GetMouseMode(), 4);
    drag.Move(300, 157);
    drag.Release(300, 157);
    EXPECT_EQ(a->GetRect().Height(), 157);  // the lower edge at the release point
    EXPECT_EQ(b->GetRect().top, 157);
    EXPECT_TRUE(f.manager.Feedback().Overlays().empty());
}

}  // namespace
}  // namespace graphs
