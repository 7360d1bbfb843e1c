/*
 * Checks the order, lookup, walking and removal of lanes in a list, then how ruler steps and marks
 * are worked out. The list tests use a fixture whose six lanes each carry one of three style bits;
 * the bit decides a lane's group, and a mask of several bits selects across groups. The ruler
 * tests share no state and pass their steps in directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lanes/model/LabelStep.h"
#include "lanes/model/LaneList.h"

namespace {

// Style 0x20 puts a lane in the top group, 0x10 in the scrolling group and 0x40 in the bottom
// group.
struct FakeLane {
    std::string name;
    unsigned style = 0x10;
    unsigned LaneStyle() const { return style; }
};

// Each name is followed by a blank, the last one too, so expected strings end in a blank.
std::string Order(const lanes::LaneList<FakeLane>& list) {
    std::string out;
    for (const FakeLane* lane : list.All()) {
        out += lane->name + " ";
    }
    return out;
}

class LaneListTest : public ::testing::Test {
protected:
    // The fixture owns the lanes and the list is given their addresses. Declared before the list,
    // they are destroyed after it.
    FakeLane s1{"S1", 0x10}, t1{"T1", 0x20}, b1{"B1", 0x40}, s2{"S2", 0x10}, t2{"T2", 0x20},
        b2{"B2", 0x40};
    lanes::LaneList<FakeLane> list;

    void AddAll() {
        for (FakeLane* lane : {&s1, &t1, &b1, &s2, &t2, &b2}) {
            list.AddWnd(lane);
        }
    }
};

TEST_F(LaneListTest, AddingKeepsTopScrollingBottomOrder) {
    AddAll();
    // Top and scrolling lanes join the end of their group, but a new bottom lane goes ahead of the
    // earlier ones, so B2 stands before B1.
    EXPECT_EQ(Order(list), "T1 T2 S1 S2 B2 B1 ");
}

TEST_F(LaneListTest, FirstLaneIsAppendedWhateverItsGroup) {
    list.AddWnd(&b1);
    list.AddWnd(nullptr);
    EXPECT_EQ(Order(list), "B1 ");
    list.AddWnd(&t1);
    EXPECT_EQ(Order(list), "T1 B1 ");
}

TEST_F(LaneListTest, GroupWalksAndCounts) {
    AddAll();
    EXPECT_EQ(list.GetNthWithStyle(0, 0x20), &t1);
    EXPECT_EQ(list.GetNthWithStyle(5, 0x20), nullptr);
    EXPECT_EQ(list.CountWithStyle(0x60), 4);

    std::vector<FakeLane*> walked;
    auto pos = list.FindFirstPos(0x10);
    // Each call returns a match and moves pos past it; nullptr ends the walk.
    while (FakeLane* lane = list.GetNextMatching(pos, 0x10)) {
        walked.push_back(lane);
    }
    EXPECT_EQ(walked, (std::vector<FakeLane*>{&s1, &s2}));

    walked.clear();
    pos = list.FindLastPos(0x40);
    while (FakeLane* lane = list.GetPrevMatching(pos, 0x40)) {
        walked.push_back(lane);
    }
    EXPECT_EQ(walked, (std::vector<FakeLane*>{&b1, &b2}));

    walked.clear();
    pos = list.FindFirstPos(0x60);
    while (FakeLane* lane = list.GetNextMatching(pos, 0x60)) {
        walked.push_back(lane);
    }
    EXPECT_EQ(walked, (std::vector<FakeLane*>{&t1, &t2, &b2, &b1}));

    EXPECT_EQ(list.IndexInGroup(&s2), 1);
    EXPECT_EQ(list.IndexInGroup(&b1), 1);
    // This position counts through the whole list, where T1 and T2 come first, while IndexInGroup
    // counts within the lane's own group.
    EXPECT_EQ(list.FindFirstPos(0x10), 2);
}

TEST_F(LaneListTest, RemoveIgnoresLanesNotInTheList) {
    AddAll();
    FakeLane stranger{"X", 0x10};
    EXPECT_FALSE(list.RemoveWnd(&stranger));
    EXPECT_FALSE(list.RemoveWnd(nullptr));
    EXPECT_TRUE(list.RemoveWnd(&s1));
    EXPECT_EQ(Order(list), "T1 T2 S2 B2 B1 ");
    lanes::LaneList<FakeLane> empty;
    auto pos = empty.FindFirstPos(0x70);
    EXPECT_EQ(empty.GetNextMatching(pos, 0x70), nullptr);
}

TEST(RulerLabelStep, StepsKeepLabelsTwoWidthsApartOnShortTicks) {
    struct Case {
        double columnWidth;
        int labelWidth;
        lanes::RulerSteps want;
    };
    // The columns needed are twice the label width over the column width. A tenth of that,
    // rounded, gives the short step, and the label step is its first multiple that covers the
    // need. For 9.0 and 46: 92 / 9 is about 10.2, the short step is 1 and the label step 11.
    const Case cases[] = {
        {9.0, 45, {10, 1}},                      // 90 pixels serve labels up to 45 wide
        {9.0, 46, {11, 1}}, {4.0, 30, {16, 2}},  // 15 needed, short step 2 (1.5 up), so 16
        {5.0, 30, {12, 1}}, {2.0, 25, {27, 3}},  // 25 needed, short step 3, so 27
        {0.0, 30, {10, 1}},                      // no scale: the base step
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lanes::GetLabelStep(c.columnWidth, c.labelWidth), c.want)
            << c.columnWidth << " " << c.labelWidth;
    }
    // A base step of 0 takes the factor itself as the short step and never stays below 1.
    EXPECT_EQ(lanes::GetLabelStep(0.0, 10, {0, 2}), (lanes::RulerSteps{2, 2}));
    EXPECT_EQ(lanes::GetLabelStep(0.0, 10, {0, 0}), (lanes::RulerSteps{1, 1}));
}

TEST(RulerMarks, ScreenColumnsAreNumberedFromOne) {
    // 9 pixels per column from x 5, numbers every 10 columns, short ticks every column.
    const auto marks = lanes::ScreenRulerMarks(9.0, 0, 5, 200, {10, 1});
    std::vector<lanes::RulerMark> numbered;
    int shortTicks = 0;
    for (const auto& mark : marks) {
        // Number 0 means a short tick; it cannot clash with a position, as those start at 1.
        if (mark.number != 0) {
            numbered.push_back(mark);
        } else {
            ++shortTicks;
        }
    }
    // Position 20 is 19 columns from the left, so x is 5 + 19 * 9 = 176. Position 30 would stand
    // at 266, beyond the 200 given.
    EXPECT_EQ(numbered, (std::vector<lanes::RulerMark>{{5, 1}, {86, 10}, {176, 20}}));
    EXPECT_GT(shortTicks, 15);
    // Scrolled to column 40 000 the labels stay whole.
    const auto far = lanes::ScreenRulerMarks(9.0, 40000, 5, 100, {10, 1});
    EXPECT_NE(std::find(far.begin(), far.end(), lanes::RulerMark{5 + 9 * 9, 40010}), far.end());
    EXPECT_TRUE(lanes::ScreenRulerMarks(0.0, 0, 5, 200, {10, 1}).empty());
}

}  // namespace
