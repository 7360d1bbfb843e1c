// Graphs: their value range alone and in chains, refused chain attachments, the layout of
// their areas, tooltips over dense positions, and the drawing of rulers and axes.

#include "graphs/model/Datagram.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GraphTestSupport.h"
#include "graphs/model/DataManager.h"
#include "platform/draw/MulDiv.h"

namespace graphs {
namespace {

using testing::ManagerFixture;

TEST(Datagram, ValuesOutsideTheRangeReadAsZero) {
    ManagerFixture f(10);
    CDatagram* g = f.Add("g", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(g->GetValue(9), 10.0);
    EXPECT_EQ(g->GetValue(10), 0.0);
    EXPECT_EQ(g->GetValue(-1), 0.0);
}

// A graph that reads its values where they stand keeps no row of its own, yet once set up it
// is set up: handing it back to its manager keeps its type rather than setting it up again.
TEST(Datagram, AGraphWithoutItsOwnValuesCountsAsSetUp) {
    class ReadingGraph final : public CDatagram {
    public:
        ReadingGraph() : CDatagram("r") {}
        double GetValue(int index) const override { return index; }

    protected:
        bool KeepsValues() const override { return false; }
    };
    ManagerFixture f(50);
    auto owned = std::make_unique<ReadingGraph>();
    ReadingGraph* g = owned.get();
    ASSERT_TRUE(f.manager.AddGraph(std::move(owned)));
    EXPECT_TRUE(g->HasValues());
    EXPECT_EQ(g->Values(), nullptr);
    EXPECT_EQ(g->GetValue(7), 7.0);
    g->SetType(kTypeLinear);
    std::vector<std::unique_ptr<CDatagram>> detached;
    ASSERT_TRUE(f.manager.SetGraphs({}, &detached));
    ASSERT_EQ(detached.size(), 1u);
    ASSERT_TRUE(f.manager.SetGraphs(std::move(detached), nullptr));
    EXPECT_EQ(g->GetType(), kTypeLinear);
}

TEST(Datagram, LimitsOpenAFlatRangeToZero) {
    struct Case {
        std::vector<double> values;
        double min, max;
    };
    const Case cases[] = {
        {{1, 3, 2}, 1, 3},
        {{2, 2, 2}, 0, 2},
        {{-2, -2, -2}, -2, 0},
        {{-1, 4, 0}, -1, 4},
    };
    for (const Case& c : cases) {
        ManagerFixture f(3);
        CDatagram* g = f.Add("g", c.values);
        EXPECT_EQ(g->GetMin(), c.min);
        EXPECT_EQ(g->GetMax(), c.max);
    }
}

TEST(Datagram, AChainDrawsAgainstTheRangeOfAllItsGraphs) {
    ManagerFixture f(2);
    CDatagram* a = f.Add("a", {0, 1});
    CDatagram* b = f.Add("b", {-2, 0.5});
    CDatagram* c = f.Add("c", {0, 3});
    ASSERT_TRUE(a->AttachDepended(b));
    ASSERT_TRUE(a->AttachDepended(c));
    for (const CDatagram* g : {a, b, c}) {
        EXPECT_EQ(g->GetMin(), -2);
        EXPECT_EQ(g->GetMax(), 3);
    }
    EXPECT_EQ(b->GetRect(), a->GetRect());
    EXPECT_TRUE(c->IsSuppressed());
}

TEST(Datagram, AttachmentsThatWouldLoopAreRefused) {
    ManagerFixture f(2);
    CDatagram* a = f.Add("a", {0, 1});
    CDatagram* b = f.Add("b", {0, 1});
    CDatagram* c = f.Add("c", {0, 1});
    EXPECT_FALSE(a->AttachDepended(a));  // itself
    ASSERT_TRUE(a->AttachDepended(b));
    EXPECT_FALSE(a->AttachDepended(b));  // already in the chain
    EXPECT_FALSE(b->AttachDepended(c));  // b depends on a
    EXPECT_FALSE(c->AttachDepended(a));  // a heads a chain
    EXPECT_FALSE(a->AttachDepended(nullptr));
    EXPECT_EQ(a->GetNextDepended(), b);
    EXPECT_EQ(b->GetNextDepended(), nullptr);
    EXPECT_EQ(a->GetMax(), 1);  // the walk ends
}

TEST(Datagram, RemovingAHeadDeletesItsChainAndAMemberLeavesIt) {
    ManagerFixture f(2);
    CDatagram* a = f.Add("a", {0, 1});
    CDatagram* b = f.Add("b", {0, 5});
    CDatagram* c = f.Add("c", {0, 9});
    CDatagram* d = f.Add("d", {0, 1});
    ASSERT_TRUE(a->AttachDepended(b));
    ASSERT_TRUE(a->AttachDepended(c));
    (void)f.manager.RemoveGraph(b, true);
    EXPECT_EQ(a->GetNextDepended(), c);
    EXPECT_EQ(a->GetMax(), 9);
    (void)f.manager.RemoveGraph(a, true);
    ASSERT_EQ(f.manager.GetGraphCount(), 1);
    EXPECT_EQ(f.manager.GetGraph(0), d);
}

TEST(Datagram, LayoutGivesEachAreaItsPart) {
    ManagerFixture f(100, {300, 400});
    CDatagram* g = f.Add("g");
    g->SetRect(0, 0, 300, 100);
    platform::CAnisotropicDC& dc = f.window.MeasuringDc();
    dc.SelectObject(f.manager.GetFont());
    const CSize e = dc.GetTextExtent("+999.999");
    const int bar = 5;  // the size bar under the graph
    const int scaleHeight = platform::MulDiv(e.cy, 3, 2);
    EXPECT_EQ(g->GetArea(kVertArea)->GetRect(), (CRect{0, 100, e.cx, bar + scaleHeight}));
    EXPECT_EQ(g->GetArea(kDataArea)->GetRect(), (CRect{e.cx, 100, 220, bar + scaleHeight}));
    EXPECT_EQ(g->GetArea(kScaleArea)->GetRect(), (CRect{e.cx, bar + scaleHeight, 220, bar}));
    EXPECT_EQ(g->GetArea(kDescribeArea)->GetRect(), (CRect{220, 100, 300, bar}));
    EXPECT_EQ(f.manager.GetDataLeft(), e.cx);
    EXPECT_EQ(f.manager.GetZoomLevel(), 220 - e.cx);

    // Too narrow: the data area keeps 50 pixels, taken from both sides in proportion.
    g->SetRect(0, 0, 120, 100);
    const CRect data = g->GetArea(kDataArea)->GetRect();
    EXPECT_EQ(data.Width(), 50);
    EXPECT_GT(data.left, 0);
    EXPECT_LT(data.left, e.cx);
}

TEST(Datagram, TooltipListsEveryPositionOfThePixel) {
    ManagerFixture f(1000);
    CDatagram* g = f.Add("g");
    f.manager.SetScale(200, false);  // five positions per pixel
    std::string text;
    const int x = f.manager.PosToPixel(40);  // holds 40 .. 42 (43 rounds to the next)
    ASSERT_TRUE(g->GetValueText(text, x, 0));
    EXPECT_EQ(text, "  (40): 40\r\n  (41): 41\r\n  (42): 42");
    text.clear();
    EXPECT_FALSE(g->GetValueText(text, f.manager.PosToPixel(2000), 0));
    EXPECT_TRUE(text.empty());
}

TEST(Datagram, TrackersSitInTheCornersAndEdgeMiddles) {
    ManagerFixture f(10);
    CDatagram* g = f.Add("g");
    g->SetRect(0, 0, 100, 60);
    g->ComputeTrackers();
    const auto& t = g->Trackers();
    EXPECT_EQ(t[0], (CRect{0, 60, 6, 54}));
    EXPECT_EQ(t[1], (CRect{47, 60, 53, 54}));
    EXPECT_EQ(t[5], (CRect{94, 6, 100, 0}));
    EXPECT_EQ(g->TrackerHit(2, 58, true), 0);
    EXPECT_EQ(g->TrackerHit(50, 2, true), 1);
    EXPECT_EQ(g->TrackerHit(50, 30, true), -1);
}

}  // namespace
}  // namespace graphs
