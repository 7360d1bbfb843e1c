// Jobs the graph manager hands out, without a window: the view settings (what a manager bound
// to its window starts with, and what it keeps), the selected range of positions (which
// positions it holds, either way round), and, over fake hosts, the vertical scroll (how it
// moves the graphs) and the drag feedback (the frame around the selected graphs).

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "GraphTestSupport.h"
#include "graphs/model/DragFeedback.h"
#include "graphs/model/SelectionRange.h"
#include "graphs/model/VertScroll.h"
#include "graphs/model/ViewSettings.h"

namespace graphs {
namespace {

using testing::ManagerFixture;

TEST(ViewSettings, ResetPutsBackTheOptionsAndKeepsTheDefaultsOutputAndRuler) {
    ViewSettings s;
    CGraphProps defaults;
    defaults.vertAxis = 0;
    defaults.scaleArea = 1;
    defaults.description = 0;
    s.ExchangeDefaults(defaults, true);
    s.SetScreenOutput(false);
    s.SetRulerOffset(12);
    s.SetShowTrackers(false);
    s.SetShowBand(false);
    s.SetLayoutEditable(false);
    s.SetDescriptionWidth(33);
    s.SetAreaFlag(kDataArea, 0);
    s.Reset();
    EXPECT_TRUE(s.GetShowTrackers());
    EXPECT_TRUE(s.IsFrameShown());
    EXPECT_TRUE(s.IsLayoutEditable());
    EXPECT_TRUE(s.GetShowSizeBar());
    EXPECT_EQ(s.GetDescriptionWidth(), ViewSettings::kDefaultDescriptionWidth);
    EXPECT_FALSE(s.IsScreenOutput());
    EXPECT_EQ(s.GetRulerOffset(), 12);
    CGraphProps kept;
    s.ExchangeDefaults(kept, false);
    EXPECT_EQ(kept.vertAxis, 0);
    // The data area, then the defaults' axis, scale and description.
    EXPECT_EQ(s.AreaFlags(), (std::array<int, kAreaSlots>{1, 0, 1, 0}));
}

TEST(ViewSettings, AreaFlagsOutsideTheSlotsAreIgnored) {
    const struct {
        int index;
        std::array<int, kAreaSlots> flags;
    } cases[] = {
        {-1, {1, 1, 1, 1}},
        {kDataArea, {7, 1, 1, 1}},
        {kDescribeArea, {1, 1, 1, 7}},
        {kAreaSlots, {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        ViewSettings s;
        s.SetAreaFlag(c.index, 7);
        EXPECT_EQ(s.AreaFlags(), c.flags);
    }
}

TEST(SelectionRange, HoldsThePositionsBetweenItsEndsEitherWayRound) {
    const struct {
        int from, to, pos;
        bool has, in;
    } cases[] = {
        {-1, -1, 0, false, false}, {3, 7, 3, true, true}, {3, 7, 7, true, true},
        {3, 7, 8, true, false},    {7, 3, 5, true, true}, {7, 3, 2, true, false},
        {5, 5, 5, true, true},
    };
    ManagerFixture f(100);
    f.Add("g");
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << ".." << c.to << " at " << c.pos);
        SelectionRange& range = f.manager.Selection();
        range.RecordSelection(c.from, c.to);
        EXPECT_EQ(range.HasSelection(), c.has);
        EXPECT_EQ(range.IsInSelection(c.pos), c.in);
        EXPECT_EQ(range.GetSelectionStart(), c.from);
    }
}

TEST(SelectionRange, ForgettingKeepsNothingAndResetAllowsSelectingAgain) {
    ManagerFixture f(100);
    f.Add("g");
    SelectionRange& range = f.manager.Selection();
    range.EnableSelection(false);
    f.manager.SetSelection(2, 9);
    EXPECT_TRUE(range.HasSelection());
    EXPECT_FALSE(range.IsSelectionAllowed());
    range.Clear();
    EXPECT_FALSE(range.HasSelection());
    EXPECT_FALSE(range.IsSelectionAllowed());
    range.Reset();
    EXPECT_TRUE(range.IsSelectionAllowed());
}

// A manager 100 pixels high over a stack of 500, recording the offsets and moves asked of it.
class RecordingScrollHost final : public VertScrollHost {
public:
    bool HasWindow() const override { return true; }
    CRect GetGraphArea() const override { return {0, 0, 200, 100}; }
    int GetGraphCount() const override { return 2; }
    int GetStackHeight() const override { return 500; }
    int GetVertScroll() const override { return offset; }
    void AdoptVertOffset(int next) override { offset = next; }
    void MoveGraphsBy(int dy) override { moves.push_back(dy); }
    void PlaceScrollBars() override {}
    void Redraw() override {}

    int offset = 0;
    std::vector<int> moves;
};

TEST(VerticalScroll, ALineDownMovesTheGraphsUpByItsStepAndTheTopMovesThemBack) {
    RecordingScrollHost host;
    VerticalScroll scroll(host);
    scroll.ShowVertScrollBar(true);
    scroll.DoScroll(ScrollCode::LineDown, 0);
    EXPECT_EQ(host.offset, -VerticalScroll::kLineStep);
    EXPECT_EQ(scroll.VertBar().pos, VerticalScroll::kLineStep);
    scroll.DoScroll(ScrollCode::ThumbPosition, 0);
    EXPECT_EQ(host.offset, 0);
    scroll.SetVertOffset(0);  // where it stands: nothing moves
    EXPECT_EQ(host.moves,
              (std::vector<int>{-VerticalScroll::kLineStep, VerticalScroll::kLineStep}));
}

// A manager without a window whose selected graphs stand at the rectangles given.
class SelectedRectsHost final : public DragFeedbackHost {
public:
    ManagerWindow* Window() const override { return nullptr; }
    std::vector<CRect> SelectedGraphRects() const override { return rects; }

    std::vector<CRect> rects;
};

TEST(DragFeedback, TheMoveFrameSpansTheSelectedGraphsMovedAndASecondToggleTakesItAway) {
    SelectedRectsHost host;
    host.rects = {{10, 0, 50, 40}, {0, 60, 30, 90}};
    DragFeedback feedback(host);
    feedback.DrawMoveFeedback(5);
    EXPECT_EQ(feedback.Overlays(), (std::vector<OverlayBand>{{{0, 5, 50, 95}, true}}));
    feedback.DrawMoveFeedback(5);
    EXPECT_TRUE(feedback.Overlays().empty());
    host.rects.clear();
    feedback.DrawMoveFeedback(5);
    EXPECT_TRUE(feedback.Overlays().empty());
}

}  // namespace
}  // namespace graphs
