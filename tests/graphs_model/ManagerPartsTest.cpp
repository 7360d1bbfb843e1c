// Two of the jobs the graph manager hands out, without a window: the view settings (what a
// manager bound to its window starts with, and what it keeps) and the selected range of
// positions (which positions it holds, either way round).

#include <gtest/gtest.h>

#include <array>

#include "GraphTestSupport.h"
#include "graphs/model/SelectionRange.h"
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

}  // namespace
}  // namespace graphs
