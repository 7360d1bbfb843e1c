/*
 * Supplies document windows with menu descriptions and looks up a pane type's menu and buttons in
 * a table the caller owns. The File and Edit builders join a shared list and the window's own
 * items through one helper, differing in which list comes first. The results are plain data; no
 * menu or action is created here.
 */
#include "app/api/PaneBars.h"

#include <vector>

#include "app/api/CommandIds.h"

namespace app {

using platform::qt::MenuCommand;
using platform::qt::MenuItemSpec;
using platform::qt::MenuSeparator;
using platform::qt::Submenu;

namespace {

// The submenu of the items, then a separator and the further items.
MenuItemSpec SubmenuOf(const char* title, std::initializer_list<MenuItemSpec> items,
                       std::initializer_list<MenuItemSpec> further) {
    // The separator goes in unconditionally, so an empty list on either side leaves it at the edge
    // of the menu.
    MenuItemSpec menu = Submenu(title, items);
    menu.items.push_back(MenuSeparator());
    menu.items.insert(menu.items.end(), further.begin(), further.end());
    return menu;
}

// Type 0 never matches, although a default-made PaneBars carries it, so an unfilled entry cannot
// pass for the bars of "no pane". Among duplicates the first entry wins.
const PaneBars* Find(std::span<const PaneBars> table, int paneType) {
    for (const PaneBars& bars : table) {
        if (bars.paneType == paneType && paneType != 0) {
            return &bars;
        }
    }
    return nullptr;
}

}  // namespace

// Null covers both a type that is not in the table and an entry without a menu; callers need not
// tell them apart.
const platform::qt::MenuItemSpec* PaneMenuOf(std::span<const PaneBars> table, int paneType) {
    const PaneBars* bars = Find(table, paneType);
    return bars != nullptr ? bars->menu : nullptr;
}

// The span refers to the buttons behind the table entry, which must outlive its use.
std::span<const platform::qt::ToolButtonSpec> PaneButtonsOf(std::span<const PaneBars> table,
                                                            int paneType) {
    const PaneBars* bars = Find(table, paneType);
    return bars != nullptr ? bars->buttons : std::span<const platform::qt::ToolButtonSpec>{};
}

MenuItemSpec DocumentFileMenu(const char* title, std::initializer_list<MenuItemSpec> own) {
    return SubmenuOf(title, own,
                     {MenuCommand(cmd::kFilePrint, "&Print...", "Ctrl+P"),
                      MenuCommand(cmd::kFilePrintPreview, "Print Pre&view"),
                      MenuCommand(cmd::kFilePrintSetup, "P&rint Setup..."), MenuSeparator(),
                      MenuCommand(cmd::kAppExit, "C&lose All")});
}

// Here the window's own items come after the shared ones, the reverse of DocumentFileMenu.
MenuItemSpec DocumentEditMenu(std::initializer_list<MenuItemSpec> own) {
    return SubmenuOf("&Edit",
                     {MenuCommand(cmd::kEditUndo, "&Undo", "Ctrl+Z"),
                      MenuCommand(cmd::kEditRedo, "&Redo", "Ctrl+R"), MenuSeparator(),
                      MenuCommand(cmd::kEditCut, "Cu&t", "Ctrl+X"),
                      MenuCommand(cmd::kEditCopy, "&Copy", "Ctrl+C"),
                      MenuCommand(cmd::kEditPaste, "&Paste", "Ctrl+V"),
                      MenuCommand(cmd::kEditDelete, "&Delete", "Del"),
                      MenuCommand(cmd::kEditSelectAll, "Select &All", "Ctrl+A")},
                     own);
}

// The two markers stand next to each other, start before end, because the active pane's menu is
// merged between them. They carry no text, and FramePaneActivation::PrepareMenus hides them; its
// kPaneMenuMarkers must name the same two ids.
MenuItemSpec DocumentViewMenu(platform::qt::CommandId windowToolBar,
                              platform::qt::CommandId paneToolBar,
                              std::initializer_list<MenuItemSpec> panes) {
    return Submenu("&View", {MenuCommand(windowToolBar, "&Window Toolbar"),
                             MenuCommand(paneToolBar, "&Pane Toolbar"),
                             MenuCommand(cmd::kPaneMenuStart), MenuCommand(cmd::kPaneMenuEnd),
                             MenuCommand(cmd::kViewOptions, "&View Options..."), MenuSeparator(),
                             MenuCommand(cmd::kEditPaneLayout, "&Edit Pane Layout..."),
                             MenuCommand(cmd::kShowMaximized, "Sho&w Maximized", "Alt+F6"),
                             MenuSeparator(), Submenu("P&anes", panes)});
}

std::span<const MenuItemSpec> PaneFrameKeyCommands() {
    // Built once, on the first call, and never changed afterwards, so the returned span stays
    // valid for later use.
    static const std::vector<MenuItemSpec> keys = {
        MenuCommand(cmd::kNextPane, "Next Pane", "F6"),
        MenuCommand(cmd::kPrevPane, "Previous Pane", "Shift+F6"),
        MenuCommand(cmd::kMessagePane, "Range"),
        MenuCommand(cmd::kPanePosition, "Pos:"),
        MenuCommand(cmd::kPaneSelection, "Sel:"),
    };
    return keys;
}

}  // namespace app
