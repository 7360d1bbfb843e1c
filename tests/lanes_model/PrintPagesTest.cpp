// How the alignment control cuts its printout into sections and pages.

#include <gtest/gtest.h>

#include <vector>

#include "lanes/model/PrintPages.h"

namespace {

using lanes::SectionPlace;

TEST(PrintPagesTest, ColumnsAndSections) {
    struct Case {
        double columnWidth;
        int width, rightMargin, columns;
    };
    const Case cases[] = {
        {30.0, 1000, 100, 34},  // 33 whole columns, the rest of 10 is within the margin
        {30.0, 1000, 5, 33},    // the rest is wider than the margin
        {30.9, 990, 0, 33},     // the column width counts in whole units
        {0.5, 1000, 100, 0},    // a column of no whole unit
        {1.0, 0, 0, 1},         // an alignment wider than the page still gets a column
        {40.0, -20, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lanes::ColumnsInWidth(c.columnWidth, c.width, c.rightMargin), c.columns)
            << c.columnWidth << " " << c.width;
    }
    EXPECT_EQ(lanes::SectionCount(120, 60), 2);
    EXPECT_EQ(lanes::SectionCount(121, 60), 3);
    EXPECT_EQ(lanes::SectionCount(1, 60), 1);
    EXPECT_EQ(lanes::SectionCount(120, 0), 0);
    EXPECT_EQ(lanes::SectionCount(0, 60), 0);
}

TEST(PrintPagesTest, StackedPagesNumberTheirSections) {
    // 130 columns, 60 a section, three sections a page.
    EXPECT_EQ(lanes::StackedSections(1, 3, 60, 3),
              (std::vector<SectionPlace>{{1, 0}, {2, 60}, {3, 120}}));
    // Five sections two to a page: the last page holds one.
    EXPECT_EQ(lanes::StackedSections(3, 2, 50, 5), (std::vector<SectionPlace>{{5, 200}}));
    EXPECT_TRUE(lanes::StackedSections(4, 2, 50, 5).empty());
}

TEST(PrintPagesTest, SplitSectionsBreakAtLaneBoundariesAndLeaveNoPageEmpty) {
    struct Case {
        const char* name;
        std::vector<int> heights;
        int room, title;
        std::vector<int> starts;
        std::vector<bool> repeated = {};
    };
    const Case cases[] = {
        {"all fit", {100, 100}, 1000, 50, {0}},
        {"second page goes on with the lane that did not fit", {400, 400, 400}, 1000, 50, {0, 2}},
        // 3 x 600 + 50 = 1850 would be two pages, but lanes are not cut: three are needed.
        {"lanes that pack badly", {600, 600, 600}, 1000, 50, {0, 1, 2}},
        {"a full-page lane after the title", {1000, 100}, 1000, 50, {0, 0, 1}},
        {"a lane taller than the page is printed alone", {300, 1500, 300}, 1000, 0, {0, 1, 2}},
        {"lanes left out of printing fill no page", {0, 300, 1200, 0}, 1000, 0, {0, 2}},
        {"no lanes", {}, 1000, 50, {0}},
        // Every page under the title, a later one with the ruler again: 50 + 300 + 300 + 300.
        {"later pages repeat the ruler",
         {300, 300, 300, 300, 300, 300},
         1000,
         50,
         {0, 3, 5},
         {true, false, false, false, false, false}},
        {"every page under the title", {600, 500, 500}, 1000, 50, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lanes::SplitSectionPages(c.heights, c.room, c.title, c.repeated), c.starts)
            << c.name;
    }
}

}  // namespace
