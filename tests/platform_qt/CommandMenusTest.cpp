// Menus and toolbars made from their data over a frame's command actions.

#include "platform/qt/CommandMenus.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <string>
#include <vector>

#include "platform/qt/Commands.h"

namespace command_menus_test {

using platform::qt::CommandActions;
using platform::qt::CommandId;
using platform::qt::CommandMenuBuilder;
using platform::qt::CommandRouter;
using platform::qt::CommandState;
using platform::qt::CommandTarget;
using platform::qt::MenuCommand;
using platform::qt::MenuItemSpec;
using platform::qt::MenuSeparator;
using platform::qt::Submenu;
using platform::qt::ToolButtonSpec;

constexpr CommandId kOpen = 101;
constexpr CommandId kSave = 102;
constexpr CommandId kFromText = 103;
constexpr CommandId kCopy = 104;
constexpr CommandId kGrid = 105;
constexpr CommandId kKeyOnly = 106;
constexpr CommandId kNoAction = 107;

// One line per item: "&Open|Ctrl+O", "-" for a separator, "Add>" before a submenu's lines
// (indented) and "<" after them.
void Describe(const QMenu& menu, const std::string& indent, std::vector<std::string>& lines) {
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            lines.push_back(indent + "-");
        } else if (const QMenu* submenu = action->menu()) {
            lines.push_back(indent + submenu->title().toStdString() + ">");
            Describe(*submenu, indent + "  ", lines);
            lines.push_back(indent + "<");
        } else {
            lines.push_back(indent + action->text().toStdString() + "|" +
                            action->shortcut().toString().toStdString());
        }
    }
}

class CommandMenusTest : public ::testing::Test {
protected:
    CommandMenusTest() {
        target.OnCommandRange(kOpen, kNoAction, [](CommandId) {});
        target.OnUpdate(kSave, [this](CommandState& state) { state.enabled = modified; });
        actions = new CommandActions(
            CommandRouter([this] { return std::vector<const CommandTarget*>{&target}; }), &window);
    }

    CommandTarget target;
    bool modified = false;
    QMainWindow window;
    CommandActions* actions = nullptr;  // owned by the window
};

TEST_F(CommandMenusTest, MenusAreMadeFromTheirDataWithOneActionPerCommand) {
    const std::vector<MenuItemSpec> bar{
        Submenu("&File",
                {MenuCommand(kOpen, "&Open...", "Ctrl+O"), MenuCommand(kSave, "&Save", "Ctrl+S"),
                 MenuSeparator(),
                 Submenu("&Add", {MenuCommand(kFromText, "From &Text file...")}, "AddMenu")}),
        Submenu("&Edit",
                {MenuCommand(kCopy, "&Copy", "Ctrl+C"), MenuSeparator(), MenuCommand(kOpen)})};
    const CommandMenuBuilder builder(*actions);
    const std::vector<QMenu*> menus = builder.BuildMenuBar(*window.menuBar(), bar);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(window.menuBar()->actions().size(), 2);

    std::vector<std::string> lines;
    for (const QMenu* menu : menus) {
        lines.push_back(menu->title().toStdString() + ">");
        Describe(*menu, "  ", lines);
        lines.push_back("<");
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{"&File>", "  &Open...|Ctrl+O", "  &Save|Ctrl+S", "  -",
                                        "  &Add>", "    From &Text file...|", "  <", "<", "&Edit>",
                                        "  &Copy|Ctrl+C", "  -", "  &Open...|Ctrl+O", "<"}));
    // A command in two menus is its one action; a submenu is found by its name.
    EXPECT_EQ(menus[0]->actions().at(0), menus[1]->actions().at(2));
    EXPECT_EQ(menus[0]->actions().at(0), actions->Find(kOpen));
    EXPECT_NE(window.menuBar()->findChild<QMenu*>("AddMenu"), nullptr);
    // A popup of the same data, and the keys that no menu carries.
    QMenu* popup = builder.BuildMenu(bar[1], &window);
    EXPECT_EQ(popup->actions().at(0), actions->Find(kCopy));
    builder.AddCommands(std::vector<MenuItemSpec>{MenuCommand(kKeyOnly, "Find", "F3")});
    ASSERT_NE(actions->Find(kKeyOnly), nullptr);
    EXPECT_EQ(actions->Find(kKeyOnly)->shortcut(), QKeySequence("F3"));
    EXPECT_TRUE(window.actions().contains(actions->Find(kKeyOnly))) << "the key works in the frame";

    // Every menu made is brought up to date before it shows.
    actions->Find(kSave)->setEnabled(true);
    emit menus[0]->aboutToShow();
    EXPECT_FALSE(actions->Find(kSave)->isEnabled());
    modified = true;
    emit popup->aboutToShow();
    emit menus[0]->aboutToShow();
    EXPECT_TRUE(actions->Find(kSave)->isEnabled());
}

TEST_F(CommandMenusTest, ToolbarButtonsTakeTheirTextsAndPressedState) {
    const CommandMenuBuilder builder(*actions);
    builder.AddCommands(std::vector<MenuItemSpec>{MenuCommand(kOpen, "&Open...", "Ctrl+O")});
    const ToolButtonSpec buttons[] = {{},
                                      {kOpen, "Open"},
                                      {},
                                      {},
                                      {kNoAction},  // no action and no text: no button
                                      {kGrid, "Grid", true, "grid"},
                                      {kSave},  // no action yet: none either
                                      {}};
    QToolBar bar;
    builder.BuildToolBar(bar, buttons);
    std::vector<std::string> shown;
    for (const QAction* action : bar.actions()) {
        shown.push_back(action->isSeparator() ? "|" : action->iconText().toStdString());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Open", "|", "Grid"}));
    // The button is the menu's action: its menu text stays, the button has its own.
    EXPECT_EQ(actions->Find(kOpen)->text(), QStringLiteral("&Open..."));
    EXPECT_EQ(actions->Find(kGrid)->text(), QStringLiteral("Grid"));
    EXPECT_TRUE(actions->Find(kGrid)->isCheckable());
    EXPECT_FALSE(actions->Find(kOpen)->isCheckable());
    // The image is the menu manager's to give (CoolMenuManagerTest).
    EXPECT_TRUE(actions->Find(kGrid)->icon().isNull());
    EXPECT_EQ(actions->Find(kNoAction), nullptr);
}

}  // namespace command_menus_test
