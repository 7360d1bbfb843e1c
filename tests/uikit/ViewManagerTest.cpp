/*
 * Exercises the view manager from a layout string to real splitters and tab widgets, and on to the
 * settings profile and back. A ViewFrame supplies a frame window, its views and a manager tied to
 * a profile; a test parses or loads a layout, lets the manager build its windows, and compares the
 * widget tree through DescribePanes or SplitterSizes. Saved layouts live in the profile, so tests
 * of restoring open a second frame on the same profile. After a resize, events are processed
 * before OnFrameSize(), so that the frame has its new size when the panes are shared out.
 */
#include "uikit/ViewManager.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QSplitterHandle>
#include <QTabBar>
#include <QTest>
#include <cstdlib>

#include "platform/qt/SettingsProfile.h"
#include "tests/support/TempFolder.h"
#include "tests/uikit/ViewManagerTestSupport.h"
#include "uikit/model/PaneSizes.h"

using uikit::CMngrSplitter;
using uikit::CTabViewHolder;
using uikit::CViewManager;
using uikit::FormatPaneSizes;
using uikit::LayoutGroupsInOrder;

namespace {

using test_support::DescribePanes;
using test_support::SplitterSizes;
using test_support::ViewFrame;

// The section most tests save under. Each layout gets a section of its own below it, joined by a
// backslash and named by the layout string.
constexpr const char* kSection = "ContigViewerFrame";

// A pane without the property gives 0, which matches none of the expected ids.
int PaneId(const QWidget* pane) {
    return pane->property("paneId").toInt();
}

// The splitter or tab holder of the root's first member.
QWidget* FirstMemberWindow(const CViewManager& manager) {
    // Needs a parsed tree whose root has members, and windows already built for it.
    return manager.WindowOf(manager.Tree()->members.front());
}

// The size check guards the indexing below. It returns from this helper only, so the calling test
// carries on after a mismatch.
void ExpectNear(const std::vector<int>& actual, const std::vector<int>& expected, int slack) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], slack) << "pane " << i;
}

}  // namespace

TEST(ViewManager, BuildsTheWidgetTreeOfTheLayout) {
    struct Case {
        // Braces stack panes in rows, parentheses set them side by side in columns, brackets make
        // tabs, and digits are view numbers. "{(0,1),2}" is views 0 and 1 next to each other above
        // view 2.
        const char* layout;
        // Differs from the layout where groups are merged: a group inside one of the same kind
        // joins it, so "((0,1),2)" becomes "(0,1,2)", and a group of one gives way to its member,
        // so "(1,[0])" becomes "(1,0)".
        const char* panes;  // the widget tree as DescribePanes writes it
    };
    const Case cases[] = {
        {"{(0,1),2}", "{(0,1),2}"}, {"{[0,1],2}", "{[0,1],2}"}, {"[0,(1,2)]", "[0,(1,2)]"},
        {"(2,0,1)", "(2,0,1)"},     {"[[1,0],2]", "[1,0,2]"},   {"{2,(1,[0])}", "{2,(1,0)}"},
        {"((0,1),2)", "(0,1,2)"},   {"[2,{0,1}]", "[2,{0,1}]"},
    };
    platform::MemoryProfile profile;
    // One frame serves all cases, so each layout also has to replace the windows of the one
    // before.
    ViewFrame frame(profile);
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(frame.manager.ParseLayout(false, c.layout, error)) << c.layout << error;
        ASSERT_TRUE(frame.manager.CreateLayoutWindows()) << c.layout;
        EXPECT_EQ(DescribePanes(frame.manager.TopWindow()), c.panes) << c.layout;
        EXPECT_EQ(frame.manager.TopWindow()->parentWidget(), &frame.frame);
        // Every view is inside the new windows, and shown where no tab hides it.
        const bool tabs = std::string(c.layout).find('[') != std::string::npos;
        // isVisibleTo() asks whether the view would show if the frame did. Layouts with tabs are
        // let off, since views on the tabs behind are hidden.
        for (QWidget* view : frame.views) {
            EXPECT_TRUE(frame.manager.TopWindow()->isAncestorOf(view)) << c.layout;
            EXPECT_TRUE(tabs || view->isVisibleTo(&frame.frame)) << c.layout;
        }
        // One window per group and no more: "{(0,1),2}" has two groups and so two splitters.
        // Windows left over from an earlier case would raise the count.
        EXPECT_EQ(frame.frame.findChildren<CMngrSplitter*>().size() +
                      frame.frame.findChildren<CTabViewHolder*>().size(),
                  LayoutGroupsInOrder(*frame.manager.Tree()).size())
            << c.layout;
    }
}

TEST(ViewManager, PaneIdsAndTabCaptions) {
    platform::MemoryProfile profile;
    ViewFrame frame(profile);
    std::string error;
    ASSERT_TRUE(frame.manager.ParseLayout(false, "{(0,1),2}", error));
    ASSERT_TRUE(frame.manager.CreateLayoutWindows());
    auto* rows = qobject_cast<CMngrSplitter*>(frame.manager.TopWindow());
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->orientation(), Qt::Vertical);
    EXPECT_EQ(rows->windowTitle(), "CMngrSplitter id=0xe900");
    // Ids start at 0xE900 and grow by 0x10 for a row and by 1 for a column. Tabs count like
    // columns, so the second tab further down has 0xE901.
    EXPECT_EQ(PaneId(rows->widget(0)), 0xE900);  // row 0
    EXPECT_EQ(PaneId(rows->widget(1)), 0xE910);  // row 1
    auto* columns = qobject_cast<CMngrSplitter*>(rows->widget(0));
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(columns->orientation(), Qt::Horizontal);
    EXPECT_EQ(PaneId(columns->widget(1)), 0xE901);  // column 1

    ASSERT_TRUE(frame.manager.ParseLayout(false, "[0,(1,2)]", error));
    ASSERT_TRUE(frame.manager.CreateLayoutWindows());
    auto* tabs = qobject_cast<CTabViewHolder*>(frame.manager.TopWindow());
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), "Info pane");
    // A nested group's tab names the panes it shows.
    EXPECT_EQ(tabs->tabText(1), "Sequence pane, Chromatogram pane");
    EXPECT_EQ(PaneId(tabs->widget(1)), 0xE901);
    // A rebuild after a failed parse keeps the tree it had.
    EXPECT_FALSE(frame.manager.ParseLayout(false, "{(0,1),3}", error));
    // The frame has no view number 3, so the parse is refused and the tree of the last good layout
    // stays.
    EXPECT_EQ(error, "Using wrong view number");
    EXPECT_EQ(frame.manager.GetLayoutString(false), "[0,(1,2)]");
}

TEST(ViewManager, SavesSizesAndRestoresThemInALargerFrame) {
    platform::MemoryProfile profile;
    std::vector<int> savedColumns;
    std::vector<int> savedRows;
    {
        // This frame is gone before the next one opens, so the sizes can reach it only through the
        // profile.
        ViewFrame frame(profile, {600, 400});
        ASSERT_TRUE(frame.Open(kSection, "{(0,1),2}"));
        // The user drags the bars.
        auto* rows = qobject_cast<QSplitter*>(frame.manager.TopWindow());
        auto* columns = qobject_cast<QSplitter*>(FirstMemberWindow(frame.manager));
        ASSERT_NE(rows, nullptr);
        ASSERT_NE(columns, nullptr);
        rows->setSizes({100, 300});
        columns->setSizes({150, 450});
        // Read back rather than assumed, because the splitter fits the requested sizes to the room
        // left beside its bar.
        savedRows = SplitterSizes(rows);
        savedColumns = SplitterSizes(columns);
        frame.manager.SaveLastLayout(kSection);
        EXPECT_TRUE(frame.messages.empty());
    }
    const std::string section = std::string(kSection) + "\\{(0,1),2}";
    EXPECT_EQ(profile.GetString(kSection, "LastLayout", ""), "{(0,1),2}");
    EXPECT_EQ(profile.GetString(section, "MainString", ""), "{(0,1),2}");
    // Holds 2 for the two groups of this layout, then the width and height of the client area the
    // sizes were taken in. Restoring needs that area to scale them.
    EXPECT_EQ(profile.GetString(section, "SizeInfoMain", ""), "2|600|400");
    // Groups are numbered from the outside in: item0 is the rows, item1 the columns nested in
    // them.
    EXPECT_EQ(profile.GetString(section, "item0", ""), FormatPaneSizes(savedRows));
    EXPECT_EQ(profile.GetString(section, "item1", ""), FormatPaneSizes(savedColumns));
    // Makes sure the columns are clearly uneven, so that an even split could not pass for a
    // restored one below.
    ASSERT_LT(savedColumns[0] * 2, savedColumns[1]);

    // The frame opens again at twice the width: every column twice as wide, the rows as high.
    ViewFrame wide(profile, {1200, 400});
    std::string error;
    // The default layout passed here differs from the stored one, so the panes checked below can
    // only come from the profile.
    ASSERT_TRUE(wide.manager.LoadLastLayout(kSection, "{[0,1],2}", error)) << error;
    EXPECT_TRUE(error.empty());
    QApplication::processEvents();
    wide.manager.OnFrameSize();
    const int slack = 8;  // the splitter's bar takes a few pixels of the whole
    ExpectNear(SplitterSizes(FirstMemberWindow(wide.manager)),
               {savedColumns[0] * 2, savedColumns[1] * 2}, slack);
    ExpectNear(SplitterSizes(wide.manager.TopWindow()), savedRows, slack);

    // Resized again, the panes keep their proportions.
    wide.frame.resize(600, 800);
    // Width goes from 1200 back to 600, which returns the columns to their saved sizes, while the
    // height doubles from 400 to 800 and the rows with it.
    QApplication::processEvents();
    wide.manager.OnFrameSize();
    ExpectNear(SplitterSizes(FirstMemberWindow(wide.manager)), savedColumns, slack);
    ExpectNear(SplitterSizes(wide.manager.TopWindow()), {savedRows[0] * 2, savedRows[1] * 2},
               slack);
}

TEST(ViewManager, GroupsWithoutStoredSizesShareTheClientEvenly) {
    platform::MemoryProfile profile;
    // Only the client size is stored, with no item0 for the group, which makes the manager fall
    // back to equal shares: about 200 each of 600.
    profile.WriteString(std::string(kSection) + "\\(0,1,2)", "SizeInfoMain", "1|600|400");
    ViewFrame frame(profile, {600, 400});
    ASSERT_TRUE(frame.manager.ApplyStoredLayout(kSection, "(0,1,2)"));
    const std::vector<int> sizes = SplitterSizes(frame.manager.TopWindow());
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_NEAR(sizes[0], sizes[1], 2);
    EXPECT_NEAR(sizes[1], sizes[2], 2);
}

TEST(ViewManager, MaximisesAPaneAndRestoresTheLayout) {
    platform::MemoryProfile profile;
    ViewFrame frame(profile);
    ASSERT_TRUE(frame.Open(kSection, "{(0,1),2}"));
    // Uneven on purpose, so that a restore with even columns would be noticed.
    qobject_cast<QSplitter*>(FirstMemberWindow(frame.manager))->setSizes({400, 200});
    const std::vector<int> before = SplitterSizes(FirstMemberWindow(frame.manager));
    QAction action;
    frame.manager.OnUpdateMaximizePane(action);
    EXPECT_EQ(action.text(), "&Maximize Pane\tAlt-F6");

    ASSERT_TRUE(frame.manager.ApplyMaximizedLayout("[1,(0,2)]"));
    EXPECT_TRUE(frame.manager.IsMaximized());
    EXPECT_EQ(DescribePanes(frame.manager.TopWindow()), "[1,(0,2)]");
    auto* tabs = qobject_cast<QTabWidget*>(frame.manager.TopWindow());
    ASSERT_NE(tabs, nullptr);
    // The maximised layout names view 1 first, and that first tab must be the current one.
    EXPECT_EQ(tabs->currentWidget(), frame.views[1]);  // the active view fills the frame
    frame.manager.OnUpdateMaximizePane(action);
    EXPECT_EQ(action.text(), "&Restore Layout\tAlt-F6");
    // The layout from before is kept in a section of its own, from which RestoreFromMaximized()
    // can bring it back.
    EXPECT_EQ(profile.GetString("Default_storage_entry", "MainString", ""), "{(0,1),2}");

    // Maximising again keeps what was saved before the first.
    ASSERT_TRUE(frame.manager.ApplyMaximizedLayout("[2,(0,1)]"));
    // Were the stored layout overwritten here, restoring would lead to "[1,(0,2)]", the first
    // maximised layout, instead of the user's own.
    EXPECT_EQ(profile.GetString("Default_storage_entry", "MainString", ""), "{(0,1),2}");
    // A maximised layout that does not parse changes nothing.
    EXPECT_FALSE(frame.manager.ApplyMaximizedLayout("[2,(0,1"));
    // Messages are compared letter for letter, so the spelling here has to match the parser's.
    EXPECT_EQ(frame.messages, std::vector<std::string>{"Enexpected end of Layout string"});
    EXPECT_EQ(DescribePanes(frame.manager.TopWindow()), "[2,(0,1)]");

    ASSERT_TRUE(frame.manager.RestoreFromMaximized());
    EXPECT_FALSE(frame.manager.IsMaximized());
    EXPECT_EQ(DescribePanes(frame.manager.TopWindow()), "{(0,1),2}");
    QApplication::processEvents();
    // The frame has not changed size, so there is nothing to scale and a slack of 2 pixels is
    // enough.
    ExpectNear(SplitterSizes(FirstMemberWindow(frame.manager)), before, 2);
    EXPECT_FALSE(frame.manager.RestoreFromMaximized());  // not maximised any more

    // Saving while maximised stores the layout from before.
    ASSERT_TRUE(frame.manager.ApplyMaximizedLayout("[0,(1,2)]"));
    // Saving also ends the maximised state: the windows go back to the earlier layout, not just
    // the stored string.
    frame.manager.SaveLastLayout(kSection);
    EXPECT_FALSE(frame.manager.IsMaximized());
    EXPECT_EQ(profile.GetString(kSection, "LastLayout", ""), "{(0,1),2}");
    EXPECT_EQ(DescribePanes(frame.manager.TopWindow()), "{(0,1),2}");
}

TEST(ViewManager, ALayoutThatDoesNotParseIsNeverStored) {
    struct Case {
        const char* stored;  // "LastLayout" in the profile
        const char* message;
    };
    const Case cases[] = {
        {"{(0,1),x}", "Unknow symbol `x`"},
        {"{(0,1),3}", "Using wrong view number"},
        {"{(0,1),2", "Enexpected end of Layout string"},
        {"0", "Syntax error"},
    };
    for (const Case& c : cases) {
        // A new profile and frame for each case, so that messages holds exactly the one report
        // expected below.
        platform::MemoryProfile profile;
        profile.WriteString(kSection, "LastLayout", c.stored);
        ViewFrame frame(profile);
        std::string error;
        // Succeeds although the stored layout is bad, because the default takes its place. The
        // reason is still handed out in error and reported once as a message.
        ASSERT_TRUE(frame.manager.LoadLastLayout(kSection, "{[0,1],2}", error)) << c.stored;
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(frame.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(DescribePanes(frame.manager.TopWindow()), "{[0,1],2}") << c.stored;
        frame.manager.SaveLastLayout(kSection);
        // Saving now replaces the bad string by the layout really on screen, so the next start
        // does not trip over it again.
        EXPECT_EQ(profile.GetString(kSection, "LastLayout", ""), "{[0,1],2}");
        // Without a default, GetString() shows whether the entry exists at all. None may appear
        // under the bad layout's name.
        EXPECT_FALSE(profile.GetString(std::string(kSection) + "\\" + c.stored, "MainString"))
            << c.stored;
    }

    // A damaged "MainString" in a layout's section gives way to the layout asked for.
    platform::MemoryProfile profile;
    // One closing brace too many. The section's own name is still a good layout, and that is what
    // gets applied.
    profile.WriteString(std::string(kSection) + "\\{(0,1),2}", "MainString", "{(0,1),2}}");
    ViewFrame frame(profile);
    ASSERT_TRUE(frame.manager.ApplyStoredLayout(kSection, "{(0,1),2}"));
    EXPECT_EQ(frame.messages, std::vector<std::string>{"Syntax error"});
    EXPECT_EQ(DescribePanes(frame.manager.TopWindow()), "{(0,1),2}");

    // A layout asked for that does not parse leaves the windows and the profile alone.
    EXPECT_FALSE(frame.manager.ApplyStoredLayout(kSection, "[0,1,2,3]"));
    // Number 3 made the parse fail before any window was touched, so the panes of the previous
    // call are still up.
    EXPECT_EQ(DescribePanes(frame.manager.TopWindow()), "{(0,1),2}");
    EXPECT_EQ(frame.manager.BaseLayout(), "{(0,1),2}");

    // A manager without a tree writes nothing.
    platform::MemoryProfile empty;
    ViewFrame fresh(empty);
    fresh.manager.SaveLastLayout(kSection);
    EXPECT_FALSE(empty.GetString(kSection, "LastLayout"));
}

TEST(ViewManager, LayoutsSurviveTheSettingsFile) {
    test_support::TempFolder folder;
    const QString path = QString::fromStdString(folder / "Quorvane.conf");
    // The order matters: the last one saved is what "LastLayout" must name after reopening.
    const char* layouts[] = {"{[0,1],2}", "[0,(1,2)]", "{(0,1),2}"};
    std::vector<std::vector<int>> saved;
    {
        platform::qt::SettingsProfile profile(path);
        ViewFrame frame(profile);
        for (const char* layout : layouts) {
            // The section name holds both a slash and a backslash, on top of the backslash that
            // joins on the layout. All of them have to come through the file unchanged.
            ASSERT_TRUE(frame.Open("Frame/With\\Slashes", layout)) << layout;
            // The cast gives null for "[0,(1,2)]", whose top window is a tab holder; only the two
            // layouts with rows on top get sizes set.
            if (auto* splitter = qobject_cast<QSplitter*>(frame.manager.TopWindow()))
                splitter->setSizes({120, 280});
            saved.push_back(SplitterSizes(frame.manager.TopWindow()));
            frame.manager.SaveLastLayout("Frame/With\\Slashes");
        }
        // Written out before the block ends, since the checks below read the file through a new
        // profile object.
        ASSERT_TRUE(profile.Flush());
    }
    platform::qt::SettingsProfile profile(path);
    for (std::size_t i = 0; i < std::size(layouts); ++i) {
        const std::string section = std::string("Frame/With\\Slashes\\") + layouts[i];
        EXPECT_EQ(profile.GetString(section, "MainString", ""), layouts[i]);
    }
    EXPECT_EQ(profile.GetString("Frame/With\\Slashes", "LastLayout", ""), "{(0,1),2}");
    ViewFrame frame(profile);
    std::string error;
    // The default "(0,1,2)" was never saved, so seeing "{(0,1),2}" afterwards proves the layout
    // was read from the file.
    ASSERT_TRUE(frame.manager.LoadLastLayout("Frame/With\\Slashes", "(0,1,2)", error));
    EXPECT_TRUE(frame.messages.empty());
    EXPECT_EQ(DescribePanes(frame.manager.TopWindow()), "{(0,1),2}");
    ExpectNear(SplitterSizes(frame.manager.TopWindow()), saved.back(), 2);
}

TEST(ViewManager, ViewsSurviveTheirWindows) {
    platform::MemoryProfile profile;
    ViewFrame frame(profile);
    ASSERT_TRUE(frame.Open(kSection, "{(0,1),2}"));
    // A QPointer turns null once its widget is destroyed. The check right after the switch expects
    // the old windows to be gone by then, without the test processing events in between.
    QPointer<QWidget> oldTop = frame.manager.TopWindow();
    ASSERT_TRUE(frame.manager.ApplyStoredLayout(kSection, "[2,1,0]"));
    EXPECT_TRUE(oldTop.isNull());
    // Qt deletes children along with their parent, so the views must have been moved out of the
    // old splitters before those were destroyed.
    for (QWidget* view : frame.views)
        EXPECT_EQ(view->parentWidget()->parentWidget(),
                  frame.manager.TopWindow());  // the tab widget's page stack, the tab widget
    // A single view at the root fills the frame by itself.
    ASSERT_TRUE(frame.manager.ApplyStoredLayout(kSection, "((1))"));
    // Both groups of "((1))" have a single member and fall away, so the view itself is the top
    // window and no splitter is built.
    EXPECT_EQ(frame.manager.TopWindow(), frame.views[1]);
    EXPECT_TRUE(frame.views[1]->isVisible());
    // A view the layout leaves out is hidden but kept alive, ready for the next layout to show it.
    EXPECT_FALSE(frame.views[0]->isVisible());
    ASSERT_TRUE(frame.manager.ApplyStoredLayout(kSection, "(0,1)"));
    EXPECT_EQ(DescribePanes(frame.manager.TopWindow()), "(0,1)");
    EXPECT_FALSE(frame.views[2]->isVisible());
}

TEST(ViewManager, WhatTheUserChangesSurvivesAResize) {
    platform::MemoryProfile profile;
    ViewFrame frame(profile, {600, 400});
    ASSERT_TRUE(frame.Open(kSection, "{[0,1],2}"));
    // Brings the layout to a settled state first, so that later differences come from the user's
    // actions and the resizes.
    frame.manager.OnFrameSize();
    ASSERT_TRUE(frame.manager.IsLayoutValid());
    auto* tabs = qobject_cast<QTabWidget*>(FirstMemberWindow(frame.manager));
    auto* rows = qobject_cast<QSplitter*>(frame.manager.TopWindow());
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(rows, nullptr);

    // The user picks the second tab; the frame is resized.
    tabs->tabBar()->setCurrentIndex(1);
    frame.frame.resize(600, 500);
    QApplication::processEvents();
    frame.manager.OnFrameSize();
    // Sharing out the new size must not rebuild the tabs or put the first one back in front.
    EXPECT_EQ(tabs->currentIndex(), 1);

    // The user drags the bar between the rows; the frame is resized again.
    QSplitterHandle* handle = rows->handle(1);
    const QPoint grip = handle->rect().center();
    const int before = rows->sizes().front();
    // Real mouse events on the bar, because QSplitter emits splitterMoved for a drag but not for
    // setSizes(), and it is the user's drag that has to be remembered.
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(0, 80));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(0, 80));
    const std::vector<int> dragged = SplitterSizes(rows);
    // Half of the 80 pixels is enough to show that the drag took hold, even if the splitter did
    // not follow it fully.
    ASSERT_GT(dragged.front(), before + 40);

    // From 500 to 800 the rows grow by 8/5, so a row of 250 becomes 400. The proportions must be
    // those after the drag, not the ones the layout opened with.
    frame.frame.resize(600, 800);
    QApplication::processEvents();
    frame.manager.OnFrameSize();
    EXPECT_EQ(tabs->currentIndex(), 1);
    // Dragged at a height of 500, shown at 800.
    ExpectNear(SplitterSizes(rows), {dragged[0] * 8 / 5, dragged[1] * 8 / 5}, 8);
}
