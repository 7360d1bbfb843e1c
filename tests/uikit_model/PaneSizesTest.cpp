/*
 * Checks how pane sizes and selected tabs are kept with a layout: read from text into the groups
 * of a tree, converted between pixels and reference units, and saved in a profile. One string
 * belongs to each group, matched by the order in which LayoutGroupsInOrder visits them, so reader
 * and writer must walk the tree alike. The store tests use a memory profile and check both the raw
 * entries and what is loaded back.
 */
#include <gtest/gtest.h>

#include "platform/Profile.h"
#include "uikit/model/LayoutStore.h"
#include "uikit/model/PaneSizes.h"

using uikit::CLayoutItem;
using uikit::CLayoutParser;
using uikit::CLayoutStore;
using uikit::FormatPaneSizes;
using uikit::FormatSelectedTab;
using uikit::LayoutGroupsInOrder;
using uikit::LayoutToText;
using uikit::PaneTargets;
using uikit::PixelsToReference;
using uikit::ReadPaneSizes;
using uikit::ReadTreePaneSizes;
using uikit::RecordPaneSizes;
using uikit::StoredPaneSizes;

namespace {

// Returns a copy that outlives the parser. The text must be a valid layout, since the result is
// dereferenced even after a reported failure.
CLayoutItem Parse(const std::string& text, int views = 3) {
    CLayoutParser parser(text, views);
    EXPECT_TRUE(parser.Parse()) << text;
    return *parser.TakeResult();
}

// The array has a fixed place in the item; just the first paneSizeCount entries hold sizes.
std::vector<int> Sizes(const CLayoutItem& group) {
    return {group.paneSizes.begin(), group.paneSizes.begin() + group.paneSizeCount};
}

}  // namespace

TEST(PaneSizes, GroupsAreVisitedParentFirstMembersInOrder) {
    CLayoutItem tree = Parse("{(0,[1,2]),(3,4)}", 5);
    std::vector<std::string> kinds;
    for (const CLayoutItem* group : LayoutGroupsInOrder(tree))
        kinds.push_back(LayoutToText(*group));
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"{(0,[1,2]),(3,4)}", "(0,[1,2])", "[1,2]", "(3,4)"}));
    // A row of one view shrinks to the view itself, so no group is left to visit.
    EXPECT_TRUE(LayoutGroupsInOrder(Parse("(0)")).empty());
}

TEST(PaneSizes, SizeStringsReadIntoTheirGroups) {
    struct Case {
        const char* text;
        std::vector<int> sizes;  // of the row group (0,1,2) after reading; starts with 7|8|9|
        int tab;                 // of the tab set [0,1] after reading; starts with 1
    };
    // One text is read into a row, which wants sizes ending in a bar, and into a tab set, which
    // wants a bare number. A malformed text is refused as a whole: in 212|180 the well-formed 212
    // is not taken either.
    const Case cases[] = {
        {"212|180|5|", {212, 180, 5}, 1},
        {"30|", {30, 8, 9}, 1},     // fewer numbers: the rest keep theirs
        {"212|180", {7, 8, 9}, 1},  // each number needs its "|"
        {"", {7, 8, 9}, 1},
        {"a|b|", {7, 8, 9}, 1},
        {"-5|3|", {7, 8, 9}, 1},
        {"1|2|3|4|5|", {1, 2, 3}, 1},  // one number per member, no more
        {"0", {7, 8, 9}, 0},
        {"2x", {7, 8, 9}, 1},
    };
    for (const Case& c : cases) {
        CLayoutItem row = Parse("(0,1,2)");
        // Known sizes are read first, so that a refused or short string shows as values left
        // alone.
        ReadPaneSizes("7|8|9|", row);
        CLayoutItem tabs = Parse("[0,1]");
        tabs.selectedTab = 1;
        ReadPaneSizes(c.text, row);
        ReadPaneSizes(c.text, tabs);
        EXPECT_EQ(Sizes(row), c.sizes) << c.text;
        EXPECT_EQ(tabs.selectedTab, c.tab) << c.text;
    }
}

TEST(PaneSizes, TreeTakesItsStringsInWriterOrder) {
    CLayoutItem tree = Parse("{(0,1),[2,3]}", 4);
    // The root comes first, then its members in order: 100|50| goes to the stack, 60|40| to the
    // row and 1 to the tab set.
    ReadTreePaneSizes({"100|50|", "60|40|", "1"}, tree);
    EXPECT_EQ(Sizes(tree), (std::vector<int>{100, 50}));
    EXPECT_EQ(Sizes(tree.members[0]), (std::vector<int>{60, 40}));
    EXPECT_EQ(tree.members[1].selectedTab, 1);
    CLayoutItem few = Parse("{(0,1),2}");
    // A group for which no string is left keeps its size count of 0.
    ReadTreePaneSizes({"100|50|"}, few);
    EXPECT_EQ(few.members[0].paneSizeCount, 0);
}

TEST(PaneSizes, ReferenceUnitsKeepPanesProportional) {
    // Recorded at a client width of 400 against a reference of 800, shown at 1600.
    CLayoutItem row = Parse("(0,1)");
    // 300 pixels of 400 become 300 * 800 / 400 = 600 units, and 100 become 200.
    RecordPaneSizes(row, {300, 100}, 800, 400);
    EXPECT_EQ(Sizes(row), (std::vector<int>{600, 200}));
    // Shown at 1600, 600 units become 600 * 1600 / 800 = 1200 pixels and 200 become 400.
    EXPECT_EQ(PaneTargets(row, 1600, 800), (std::vector<int>{1200, 400}));
    // The scaled values would be 3 and 1 pixels, so both are raised to 4.
    EXPECT_EQ(PaneTargets(row, 4, 800), (std::vector<int>{4, 4}));  // never below 4 pixels
    // No stored sizes: half the client size for each pane.
    EXPECT_EQ(PaneTargets(Parse("(0,1,2)"), 500, 800), (std::vector<int>{250, 250, 250}));
    // A client size of 0 cannot be divided by, so the pixels are returned unchanged.
    EXPECT_EQ(PixelsToReference(120, 800, 0), 120);
    // Stored sizes from a damaged profile give no pane larger than the client area.
    CLayoutItem huge = Parse("(0,1)");
    ReadPaneSizes("2147483647|2147483647|", huge);
    // With a reference of 1 the scaled size would be 2147483647 * 700, which is cut to the client
    // size of 700.
    EXPECT_EQ(PaneTargets(huge, 700, 1), (std::vector<int>{700, 700}));
    // Large frames do not overflow.
    EXPECT_EQ(PixelsToReference(2000000, 2000000, 1000000), 4000000);
    EXPECT_EQ(FormatPaneSizes({212, 180}), "212|180|");
    EXPECT_EQ(FormatSelectedTab(2), "2");
}

TEST(LayoutStore, SavesAndLoadsUnderTheLayoutsSection) {
    platform::MemoryProfile profile;
    CLayoutStore store(profile);
    // The section name joins the frame and the layout, so a frame keeps separate sizes for each
    // layout it has shown.
    const std::string section = CLayoutStore::LayoutSection("ContigViewerFrame", "{(0,1),2}");
    EXPECT_EQ(section, "ContigViewerFrame\\{(0,1),2}");
    store.WriteLastLayout("ContigViewerFrame", "{(0,1),2}");
    store.Save(section, "{(0,1),2}", {{"300|200|", "150|250|"}, 400, 500});

    EXPECT_EQ(profile.GetString("ContigViewerFrame", "LastLayout", "?"), "{(0,1),2}");
    EXPECT_EQ(profile.GetString(section, "MainString", "?"), "{(0,1),2}");
    // The entry holds the number of size strings, then the width and the height.
    EXPECT_EQ(profile.GetString(section, "SizeInfoMain", "?"), "2|400|500");
    EXPECT_EQ(profile.GetString(section, "item0", "?"), "300|200|");
    EXPECT_EQ(profile.GetString(section, "item1", "?"), "150|250|");

    const std::optional<StoredPaneSizes> sizes = store.LoadSizes(section);
    ASSERT_TRUE(sizes);
    EXPECT_EQ(sizes->sizeStrings, (std::vector<std::string>{"300|200|", "150|250|"}));
    EXPECT_EQ(sizes->width, 400);
    EXPECT_EQ(sizes->height, 500);
    // Section names are matched without regard to case.
    EXPECT_EQ(store.LastLayout("contigviewerframe"), "{(0,1),2}");
    // A section that does not exist gives the caller's default.
    EXPECT_EQ(store.MainString("Nowhere", "{0,1}"), "{0,1}");
}

TEST(LayoutStore, RefusesDamagedSizeInfo) {
    // The entry must be exactly three positive numbers with single bars between them: no spaces,
    // no bar at the end and no absurd count, since the count decides how many items are read.
    const char* damaged[] = {"",         "2|400",      "0|400|500", "2|0|500",   "2|400|0",
                             "2|-4|500", "2|400|500|", "x|400|500", "99999|1|1", "2 |400|500"};
    for (const char* info : damaged) {
        platform::MemoryProfile profile;
        profile.WriteString("S", "SizeInfoMain", info);
        EXPECT_FALSE(CLayoutStore(profile).LoadSizes("S")) << info;
    }
    // Missing size strings read as empty ones.
    platform::MemoryProfile profile;
    // The count promises two strings but item0 and item1 are absent, so the result still has two
    // entries.
    profile.WriteString("S", "SizeInfoMain", "2|10|10");
    const std::optional<StoredPaneSizes> sizes = CLayoutStore(profile).LoadSizes("S");
    ASSERT_TRUE(sizes);
    EXPECT_EQ(sizes->sizeStrings, (std::vector<std::string>{"", ""}));
}
