// A pane's menu merged into its frame's menu bar between the two marker commands.

#include "platform/qt/PaneMenuMerge.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <string>
#include <vector>

#include "platform/qt/Commands.h"

namespace pane_menu_merge_test {

using platform::qt::CommandActions;
using platform::qt::CommandId;
using platform::qt::CommandMenuBuilder;
using platform::qt::CommandRouter;
using platform::qt::CommandTarget;
using platform::qt::MenuCommand;
using platform::qt::MenuItemSpec;
using platform::qt::MenuSeparator;
using platform::qt::PaneMenuMarkers;
using platform::qt::Submenu;

constexpr CommandId kStart = 32959;
constexpr CommandId kEnd = 32961;
constexpr PaneMenuMarkers kMarkers{kStart, kEnd};
constexpr CommandId kOptions = 201;
constexpr CommandId kLayout = 202;
constexpr CommandId kZoomIn = 301;
constexpr CommandId kZoomOut = 302;
constexpr CommandId kFindNext = 303;
constexpr CommandId kGroupBy1 = 304;
constexpr CommandId kNoGrouping = 305;
constexpr CommandId kExpand = 306;

// One line per item, indented two spaces per level: the text, "-" for a separator, "title>"
// before a submenu's items and "[id]" for a hidden marker.
void Describe(const QMenu& menu, const std::string& indent, std::vector<std::string>& lines) {
    for (const QAction* action : menu.actions()) {
        // Separators and submenus are tested before visibility, so "[id]" can only stand for a
        // hidden plain item.
        if (action->isSeparator()) {
            lines.push_back(indent + "-");
        } else if (const QMenu* submenu = action->menu()) {
            lines.push_back(indent + submenu->title().toStdString() + ">");
            Describe(*submenu, indent + "  ", lines);
        } else if (!action->isVisible()) {
            // The id comes from the action's data, since a marker has no text to print: the start
            // marker gives "[32959]".
            lines.push_back(indent + "[" + std::to_string(action->data().toUInt()) + "]");
        } else {
            lines.push_back(indent + action->text().toStdString());
        }
    }
}

// Needs every entry of the bar to carry a menu, since the title is read through action->menu().
std::vector<std::string> BarLines(const QMenuBar& bar) {
    std::vector<std::string> lines;
    for (const QAction* action : bar.actions()) {
        lines.push_back(action->menu()->title().toStdString() + ">");
        Describe(*action->menu(), "  ", lines);
    }
    return lines;
}

// The two markers stand side by side with nothing between them, so a pane's items land directly
// before Options.
const MenuItemSpec& ViewMenu() {
    static const MenuItemSpec menu = Submenu(
        "&View", {MenuCommand(kStart), MenuCommand(kEnd), MenuCommand(kOptions, "&Options..."),
                  MenuSeparator(), MenuCommand(kLayout, "&Layout...")});
    return menu;
}
// The title "Dummy" is in none of the expected lines, because only the items are merged. There is
// a separator at both levels, one among the pane's own items and one inside the popup. The static
// keeps the address valid for the cases that hold a pointer to it.
const MenuItemSpec& SequenceMenu() {
    static const MenuItemSpec menu = Submenu(
        "Dummy", {MenuCommand(kFindNext, "Find &Next"), MenuSeparator(),
                  Submenu("&Grouping", {MenuCommand(kGroupBy1, "Group By &1"), MenuSeparator(),
                                        MenuCommand(kNoGrouping, "&No Grouping")})});
    return menu;
}
// Shares no command with SequenceMenu, so anything left over from one pane shows beside the items
// of the other.
const MenuItemSpec& ZoomMenu() {
    static const MenuItemSpec menu =
        Submenu("Dummy", {MenuCommand(kZoomIn, "Zoom &In"), MenuCommand(kZoomOut, "Zoom &Out")});
    return menu;
}

class PaneMenuMergeTest : public ::testing::Test {
protected:
    PaneMenuMergeTest() {
        actions = new CommandActions(
            CommandRouter([this] { return std::vector<const CommandTarget*>{&target}; }), &window);
    }

    // Builds the bar, hides its markers and merges the pane menus in turn; the last answer.
    bool Build(const std::vector<MenuItemSpec>& bar,
               const std::vector<const MenuItemSpec*>& panes) {
        const CommandMenuBuilder builder(*actions);
        builder.BuildMenuBar(*window.menuBar(), bar);
        // Takes the actions and not the bar: a command has one action, so hiding that action hides
        // the item made from it.
        platform::qt::HidePaneMenuMarkers(*actions, kMarkers);
        // With no panes, nothing is merged and the answer stays false.
        bool merged = false;
        for (const MenuItemSpec* pane : panes) {
            merged = platform::qt::MergePaneMenu(*window.menuBar(), *pane, builder, kMarkers);
        }
        return merged;
    }

    // Declared before the window and so destroyed after it: the actions, which the window owns,
    // reach this target through the router's lambda.
    CommandTarget target;
    QMainWindow window;
    CommandActions* actions = nullptr;  // owned by the window
};

// Each case gives a bar, the panes merged into it in turn, the answer of the last merge and the
// whole bar as lines. Comparing the whole bar also shows that the frame's own items keep their
// place and order.
TEST_F(PaneMenuMergeTest, PaneItemsStandBetweenTheMarkersAndReplaceThePreviousPanes) {
    struct Case {
        const char* name;
        std::vector<MenuItemSpec> bar;
        std::vector<const MenuItemSpec*> panes;
        bool merged;
        std::vector<std::string> lines;
    };
    // Without an end marker, everything after the start marker counts as the pane's. Options
    // stands before the marker and so survives when the second pane replaces the first.
    const MenuItemSpec noEndMarker =
        Submenu("&View", {MenuCommand(kOptions, "&Options..."), MenuCommand(kStart)});
    // Both markers sit one level down, so the search has to enter submenus. The zoom items then
    // print with four spaces, and Layout, with two, is left alone.
    const MenuItemSpec nested =
        Submenu("&Window", {MenuCommand(kLayout, "&Layout..."),
                            Submenu("&Pane", {MenuCommand(kStart), MenuCommand(kEnd)})});
    // Merged after SequenceMenu, it takes that pane's items away and adds none, and the merge
    // still answers true. It is declared before the cases because they keep its address.
    const MenuItemSpec emptyPane = Submenu("Dummy", {});
    const std::vector<Case> cases = {
        {"separators and a nested popup",
         {ViewMenu()},
         {&SequenceMenu()},
         true,
         {"&View>", "  [32959]", "  Find &Next", "  -", "  &Grouping>", "    Group By &1", "    -",
          "    &No Grouping", "  [32961]", "  &Options...", "  -", "  &Layout..."}},
        {"a second pane replaces the first",
         {ViewMenu()},
         {&SequenceMenu(), &ZoomMenu()},
         true,
         {"&View>", "  [32959]", "  Zoom &In", "  Zoom &Out", "  [32961]", "  &Options...", "  -",
          "  &Layout..."}},
        {"the same pane again stands once",
         {ViewMenu()},
         {&ZoomMenu(), &ZoomMenu()},
         true,
         {"&View>", "  [32959]", "  Zoom &In", "  Zoom &Out", "  [32961]", "  &Options...", "  -",
          "  &Layout..."}},
        {"an empty pane menu clears the place",
         {ViewMenu()},
         {&SequenceMenu(), &emptyPane},
         true,
         {"&View>", "  [32959]", "  [32961]", "  &Options...", "  -", "  &Layout..."}},
        {"without the start marker nothing changes",
         {Submenu("&View", {MenuCommand(kOptions, "&Options..."), MenuCommand(kEnd)})},
         {&ZoomMenu()},
         false,
         {"&View>", "  &Options...", "  [32961]"}},
        {"without the end marker the items end the menu",
         {noEndMarker},
         {&SequenceMenu(), &ZoomMenu()},
         true,
         {"&View>", "  &Options...", "  [32959]", "  Zoom &In", "  Zoom &Out"}},
        {"markers in a submenu are found",
         {nested},
         {&ZoomMenu()},
         true,
         {"&Window>", "  &Layout...", "  &Pane>", "    [32959]", "    Zoom &In", "    Zoom &Out",
          "    [32961]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one window, so the previous case's menus have to go first, or they would
        // be listed as well.
        window.menuBar()->clear();
        EXPECT_EQ(Build(c.bar, c.panes), c.merged);
        EXPECT_EQ(BarLines(*window.menuBar()), c.lines);
    }
}

// Counts the View menu's child objects and not its visible items: a popup or separator taken out
// of the menu but not deleted would still be a child and be counted.
TEST_F(PaneMenuMergeTest, ReplacedPopupsAndSeparatorsAreDestroyedAndCommandsStayOneAction) {
    Build({ViewMenu()}, {&SequenceMenu()});
    // Kept across the merges below, which change the items of this menu in place and leave the
    // menu itself alone.
    QMenu* view = window.menuBar()->actions().front()->menu();
    QAction* findNext = actions->Find(kFindNext);
    ASSERT_NE(findNext, nullptr);
    const auto popups = [view] {
        return view->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size();
    };
    const auto separators = [view] {
        qsizetype count = 0;
        for (const QAction* item : view->findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
            count += item->isSeparator() ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(popups(), 1);
    // One is the View menu's own, before Layout, and one came with the pane. The separator inside
    // Grouping is a child of that popup, so a search of direct children passes over it.
    EXPECT_EQ(separators(), 2);
    // A new builder over the same CommandActions, so a command it places again gets the action
    // that already exists.
    const CommandMenuBuilder builder(*actions);
    ASSERT_TRUE(platform::qt::MergePaneMenu(*window.menuBar(), ZoomMenu(), builder, kMarkers));
    // No events have run since the merge, so the popup must have been deleted within it; a
    // deletion put off to the event loop would still leave 1 here.
    EXPECT_EQ(popups(), 0);
    // The pane's separator went and the frame's own stayed: 2 - 1 = 1.
    EXPECT_EQ(separators(), 1);
    // The command's action outlives its item, and comes back as the same action.
    EXPECT_EQ(actions->Find(kFindNext), findNext);
    ASSERT_TRUE(platform::qt::MergePaneMenu(*window.menuBar(), SequenceMenu(), builder, kMarkers));
    EXPECT_TRUE(view->actions().contains(findNext));
    EXPECT_EQ(popups(), 1);
    EXPECT_EQ(separators(), 2);
}

}  // namespace pane_menu_merge_test
