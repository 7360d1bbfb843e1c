// The graph manager without a window: placing new graphs, the scroll bars' settling, the
// mouse capture, the wheel, selection of graphs and of ranges, and the repaint bands.

#include "graphs/model/DataManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "GraphTestSupport.h"
#include "graphs/model/GraphDrawContext.h"
#include "platform/draw/RecordingDc.h"

namespace graphs {
namespace {

using testing::ManagerFixture;

// Zoomed out, a printer of more colours than a palette holds (it answers -1) prints bars in
// colour, as the screen shows them; only a printer of two colours gets them filled.
TEST(DataManager, OnlyAMonochromePrinterGetsFilledBars) {
    // Each call builds its own manager and recording, so nothing carries over between colour
    // counts. The checks compare counts instead of fixing one, so other polygons in the drawing do
    // not matter.
    const auto polygonsPrinted = [](int colours) {
        ManagerFixture f(1000);
        f.Add("bars");
        f.manager.SetScale(500, false);  // zoomed out: two positions a pixel
        platform::RecordingDc recording;
        recording.SetPrinting(true);
        recording.SetDeviceCaps(platform::NUMCOLORS, colours);
        platform::CAnisotropicDC dc(&recording);
        f.manager.PaintClient(&dc);
        return std::count_if(recording.ops().begin(), recording.ops().end(), [](const auto& op) {
            return op.kind == platform::RecordingDc::Op::Kind::polygon;
        });
    };
    const auto inColour = polygonsPrinted(256);
    // The strict comparison shows that filling adds polygons. The equality for -1 guards against
    // testing the answer as a plain small number: "at most 2 colours" would be true of -1 as well
    // and would turn the bars monochrome.
    EXPECT_GT(polygonsPrinted(2), inColour);
    EXPECT_EQ(polygonsPrinted(-1), inColour);
}

// The position ruler at the widths and scroll positions a window gives it: each tick inside
// the ruler carries its whole label (one near an end moves inside rather than lose digits), and
// no label stands out of the ruler.
TEST(DataManager, EveryTickOfThePositionRulerCarriesItsWholeLabel) {
    struct Case {
        int points;
        int width;  // of the ruler, the whole data range shown over it
        int first;  // first visible position
    };
    // The scale is the width in pixels of all the data, so 1600 points over 400 pixels put 4
    // positions on a pixel, and over 1599 pixels nearly one. The cases with a later first position
    // start the ruler inside the data, where its left end need not fall on a round number.
    const Case cases[] = {{1600, 400, 0},  {1600, 600, 0},    {1600, 800, 0},  {1600, 1000, 0},
                          {1600, 1200, 0}, {8100, 600, 0},    {1600, 1599, 0}, {1600, 600, 25},
                          {12000, 900, 0}, {12000, 900, 4050}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.points << " points over " << c.width << " px from " << c.first);
        ManagerFixture f(c.points, {c.width + 100, 400});
        f.manager.SetScale(c.width, false);
        f.manager.SetFirstVisible(c.first);
        platform::RecordingDc recording;
        platform::CAnisotropicDC dc(&recording);
        // Top 20 lies above bottom 0: y grows upwards here, as in the area rectangles of a graph.
        const CRect ruler{0, 20, c.width, 0};
        DrawPositionRuler(f.manager, ruler, dc, true);
        int labels = 0;
        int ticks = 0;
        // Text operations are counted as labels and polylines as ticks, so a tick left without its
        // label shows up as a difference between the two counts.
        for (const auto& op : recording.ops()) {
            if (op.kind == platform::RecordingDc::Op::Kind::text) {
                ++labels;
                EXPECT_GE(op.rect.left, ruler.left) << op.text.text;
                EXPECT_LE(op.rect.right, ruler.right) << op.text.text;
            } else if (op.kind == platform::RecordingDc::Op::Kind::polyline) {
                ++ticks;
            }
        }
        // Without this check a ruler that draws nothing would pass, with 0 labels for 0 ticks.
        EXPECT_GT(ticks, 1);
        EXPECT_EQ(labels, ticks);
    }
}

TEST(DataManager, NewGraphsStackUnderTheLastAndTheFirstIsSelected) {
    ManagerFixture f;
    CDatagram* a = f.Add("a");
    CDatagram* b = f.Add("b");
    EXPECT_EQ(a->GetRect().top, 0);
    EXPECT_EQ(a->GetRect().Height(), 200);
    EXPECT_EQ(b->GetRect().top, 200);
    EXPECT_EQ(b->GetRect().Height(), 200);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_NE(a->GetId(), b->GetId());
    EXPECT_EQ(f.manager.FindGraphByID(b->GetId()), b);

    // A manager made bare, without the fixture, refuses a graph and reports it by its result.
    CDataManager unbound;
    EXPECT_FALSE(unbound.AddGraph(std::make_unique<CDatagram>("x")));
}

TEST(DataManager, ScrollBarsSettleWhenOneBarBringsTheOther) {
    struct Case {
        const char* name;
        int graphs;
        int scale;
        bool frame;
        bool horz, vert;
    };
    const Case cases[] = {
        {"fits", 1, 100, true, false, false},
        {"wider than the window", 1, 5000, true, true, false},
        {"taller than the window", 2, 100, true, false, true},
        {"both", 2, 5000, true, true, true},
        {"no frame, no bars shown", 3, 5000, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManagerFixture f(1000, {600, 400});
        // Hiding the frame hides the bars but not the need for them: the manager still answers
        // that it has a bar, while the window shows it only when both hold.
        f.manager.Settings().SetShowBand(c.frame);
        for (int i = 0; i < c.graphs; ++i) {
            f.Add("g");
        }
        f.manager.SetScale(c.scale, false);
        EXPECT_EQ(f.manager.HorzScroll().HasHorzScrollBar(), c.horz);
        EXPECT_EQ(f.manager.VertScroll().HasVertScrollBar(), c.vert);
        EXPECT_EQ(f.window.horzVisible, c.horz && c.frame);
        EXPECT_EQ(f.window.vertVisible, c.vert && c.frame);
        const CRect area = f.manager.GetGraphArea();
        // The rectangle left to the window's client must follow the area the manager settles on,
        // whichever bars came up. Without a frame that is the whole 600 by 400, even with both
        // bars needed.
        EXPECT_EQ(f.window.clientRect, area);
        if (!c.frame) {
            EXPECT_EQ(area, (CRect{0, 0, 600, 400}));
        }
    }
}

TEST(DataManager, AutoFitMakesTheScaleTheDataWidth) {
    ManagerFixture f;
    f.Add("g");
    f.manager.SetAutoFit(1);
    EXPECT_EQ(f.manager.GetScale(), f.manager.GetZoomLevel());
    EXPECT_FALSE(f.manager.HorzScroll().HasHorzScrollBar());
    const int scale = f.manager.GetScale();
    // Outside fitting, this turn with Shift would cut the scale to two thirds.
    f.manager.OnWheel(120, true);  // no zoom while fitting
    EXPECT_EQ(f.manager.GetScale(), scale);
}

TEST(DataManager, WheelZoomsWithShiftAndScrollsOtherwise) {
    ManagerFixture f;
    f.Add("g");
    f.manager.SetScale(3000, false);
    // The scale is chosen to divide evenly: 3000 × 2/3 = 2000, and 2000 × 3/2 = 3000 again, so no
    // rounding hides a wrong factor.
    f.manager.OnWheel(120, true);
    EXPECT_EQ(f.manager.GetScale(), 2000);
    f.manager.OnWheel(-120, true);
    EXPECT_EQ(f.manager.GetScale(), 3000);
    ASSERT_TRUE(f.manager.HorzScroll().HasHorzScrollBar());
    // Without Shift a negative turn moves one position towards the end of the data, and the
    // opposite turn takes it back.
    f.manager.OnWheel(-120, false);
    EXPECT_EQ(f.manager.GetFirstVisible(), 1);
    f.manager.OnWheel(120, false);
    EXPECT_EQ(f.manager.GetFirstVisible(), 0);
}

TEST(DataManager, OnlyOneGraphAndAreaHoldTheCapture) {
    ManagerFixture f;
    CDatagram* a = f.Add("a");
    CDatagram* b = f.Add("b");
    CArea* area = a->GetArea(kDataArea);
    EXPECT_TRUE(f.manager.Mouse().SetMouseCapture(a, area));
    EXPECT_TRUE(f.window.captured);
    EXPECT_FALSE(f.manager.Mouse().SetMouseCapture(b, nullptr));
    EXPECT_EQ(f.manager.Mouse().GetCaptureGraph(), a);
    // A null graph releases the capture; this succeeds, and afterwards b, refused above, can take
    // it.
    EXPECT_TRUE(f.manager.Mouse().SetMouseCapture(nullptr, nullptr));
    EXPECT_FALSE(f.window.captured);
    EXPECT_TRUE(f.manager.Mouse().SetMouseCapture(b, nullptr));
}

TEST(DataManager, RemovingTheLastGraphResetsTheView) {
    ManagerFixture f;
    CDatagram* g = f.Add("g");
    f.manager.SetScale(5000, false);
    // The scroll position and the selection are moved off their defaults first, otherwise the
    // checks after the removal would pass without any reset.
    f.manager.HorzScroll().DoScroll(ScrollCode::ThumbPosition, 300);
    f.manager.SetSelection(10, 20);
    EXPECT_EQ(f.manager.RemoveGraph(g, true), nullptr);
    EXPECT_EQ(f.manager.GetFirstVisible(), 0);
    EXPECT_FALSE(f.manager.Selection().HasSelection());
    EXPECT_FALSE(f.window.horzVisible);
    EXPECT_FALSE(f.window.vertVisible);
    // Starts as true, so that the second removal itself has to write false for a graph no longer
    // held.
    bool found = true;
    (void)f.manager.RemoveGraph(g, false, &found);
    EXPECT_FALSE(found);
}

TEST(DataManager, ClicksSelectGraphs) {
    ManagerFixture f;
    CDatagram* a = f.Add("a");
    CDatagram* b = f.Add("b");
    f.manager.SelectOnClick(b, 0);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    // Shift adds a to the selection and leaves b in it, where the plain click on b had deselected
    // a.
    f.manager.SelectOnClick(a, kMouseShift);
    EXPECT_EQ(f.manager.GetSelectedCount(), 2);
    f.manager.SelectOnClick(a, kMouseShift);  // a selected one of several: off
    EXPECT_FALSE(a->IsSelected());
    f.manager.Mouse().ClientButtonDown(0, {5, 500});  // beside every graph
    EXPECT_EQ(f.manager.GetSelectedCount(), 0);
}

TEST(DataManager, OverlappedGraphsPreferTheHeadAndSelectedOnes) {
    ManagerFixture f;
    CDatagram* a = f.Add("a");
    CDatagram* b = f.Add("b");
    // The arguments are left, top, width and height, so b spans 100 to 300 and y = 150 lies in
    // both graphs.
    b->SetRect(0, 100, 600, 200);  // overlaps a in 100 .. 200
    EXPECT_EQ(f.manager.GraphAt(10, 150), a);
    // The graph added first starts out selected; unless that is cleared, a would be a selected
    // candidate too.
    f.manager.DeselectAll();
    b->SetSelected(true);
    EXPECT_EQ(f.manager.GraphAtPreferSelected(10, 150), b);
    // Given a as the third argument, the lookup passes over it and answers the other graph under
    // the point.
    EXPECT_EQ(f.manager.GraphAt(10, 150, a), b);
}

TEST(DataManager, CapturedGraphGetsTheMouseOutsideItself) {
    ManagerFixture f;
    CDatagram* a = f.Add("a");
    ASSERT_TRUE(f.manager.Mouse().SetMouseCapture(a, nullptr));
    CPoint pt{30, 390};  // below a, in no graph
    EXPECT_EQ(f.manager.Mouse().HitGraph(pt), a);
    // The point must come back unchanged even though the graph that receives it does not contain
    // it.
    EXPECT_EQ(pt, (CPoint{30, 390}));
}

TEST(DataManager, SelectingARangeWithTheMouse) {
    ManagerFixture f(1000);
    CDatagram* g = f.Add("g");
    g->SetRect(0, 0, 600, 200);
    const int left = f.manager.GetDataLeft();
    f.manager.SetScale(1000, false);  // a pixel per position
    // PosToPixel counts from the left edge of the data area, so that edge is added to get a window
    // point. At this scale position 10 is 10 pixels to its right.
    const auto at = [&](int pos) { return CPoint{left + f.manager.PosToPixel(pos), 50}; };
    // The press fixes one end, the move with the button held carries the other, and the release
    // gives the capture back, as checked below.
    f.manager.Mouse().ClientButtonDown(0, at(10));
    f.manager.Mouse().ClientMouseMove(kMouseLeft, at(20));
    f.manager.Mouse().ClientButtonUp(0, at(20));
    int from = 0;
    int to = 0;
    f.manager.GetSelection(&from, &to);
    EXPECT_EQ(from, 10);
    EXPECT_EQ(to, 20);
    EXPECT_EQ(f.manager.Mouse().GetCaptureGraph(), nullptr);
    // Shift-click before the start keeps the start as the other end.
    f.manager.Mouse().ClientButtonDown(kMouseShift, at(5));
    f.manager.Mouse().ClientButtonUp(kMouseShift, at(5));
    // The ends are read in ascending order: 10 stays fixed, the click gives 5, and the pair is 5
    // to 10.
    f.manager.GetSelection(&from, &to);
    EXPECT_EQ(from, 5);
    EXPECT_EQ(to, 10);
}

TEST(DataManager, ARefusedCaptureBeepsAndKeepsTheSelection) {
    ManagerFixture f(1000);
    CDatagram* a = f.Add("a");
    CDatagram* b = f.Add("b");
    f.manager.SetSelection(3, 4);
    ASSERT_TRUE(f.manager.Mouse().SetMouseCapture(b, nullptr));
    // The capture is refused because b holds it. The selection start still being 3 shows that a
    // refused press does not begin a new selection.
    EXPECT_FALSE(a->GetArea(kDataArea)->OnLButtonDown(0, f.manager.GetDataLeft() + 50, 50));
    EXPECT_EQ(f.window.beeps, 1);
    EXPECT_EQ(f.manager.Selection().GetSelectionStart(), 3);
}

TEST(DataManager, SelectingOutsideTheViewScrollsToIt) {
    ManagerFixture f(1000);
    f.Add("g");
    f.manager.SetScale(5000, false);
    ASSERT_TRUE(f.manager.HorzScroll().HasHorzScrollBar());
    // The view follows the second end, not the first. At 5 pixels a position, a data area less
    // than about 1000 pixels wide shows under 200 positions, so bringing 800 into view puts the
    // first visible one above 600.
    f.manager.SetSelection(10, 800);
    EXPECT_GT(f.manager.GetFirstVisible(), 600);
}

TEST(DataManager, TooltipYCountsUpFromTheGraphsLowerEdge) {
    ManagerFixture f(1000);
    CDatagram* g = f.Add("g");
    const int x = f.manager.GetDataLeft() + 10;
    // The point is given in window coordinates, hence the added top of the graph and left edge of
    // the data. Where there is nothing to show, the result is empty instead of an empty text.
    EXPECT_TRUE(f.manager.Mouse().ToolTipAt(x, g->GetRect().top + 20).has_value());
    EXPECT_FALSE(f.manager.Mouse().ToolTipAt(x, 390).has_value());  // no graph there
}

}  // namespace
}  // namespace graphs
