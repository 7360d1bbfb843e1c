#pragma once

// What the document windows' menus and bars hold as data: for each pane toolbar type, the menu
// the View menu shows while such a pane is active and the buttons of the main frame's pane
// toolbar; the document menus both windows show, around the items of each window's own; and the
// commands every document window reaches only by key or through its status bar.

#include <initializer_list>
#include <span>

#include "platform/qt/CommandMenus.h"

namespace app {

struct PaneBars {
    int paneType = 0;
    // The pane's menu in the View menu (null: none).
    const platform::qt::MenuItemSpec* menu = nullptr;
    std::span<const platform::qt::ToolButtonSpec> buttons;
};

// The menu of a pane type in the table; null for a type it does not hold.
const platform::qt::MenuItemSpec* PaneMenuOf(std::span<const PaneBars> table, int paneType);
// The buttons of a pane type in the table; none for a type it does not hold.
std::span<const platform::qt::ToolButtonSpec> PaneButtonsOf(std::span<const PaneBars> table,
                                                            int paneType);

// A document window's first menu, `title`: the window's own items, then Print, Print Preview
// and Print Setup, and Close All.
platform::qt::MenuItemSpec DocumentFileMenu(const char* title,
                                            std::initializer_list<platform::qt::MenuItemSpec> own);
// Edit: Undo and Redo, the clipboard commands, Delete and Select All, then the window's own
// items.
platform::qt::MenuItemSpec DocumentEditMenu(std::initializer_list<platform::qt::MenuItemSpec> own);
// View: the window's two toolbars (by their commands in this window), the place of the active
// pane's menu between its two markers, View Options, Edit Pane Layout and Show Maximized, and
// the Panes submenu of the window's pane commands.
platform::qt::MenuItemSpec DocumentViewMenu(
    platform::qt::CommandId windowToolBar, platform::qt::CommandId paneToolBar,
    std::initializer_list<platform::qt::MenuItemSpec> panes);

// The commands no menu of a document window shows: the keys of the pane order, and the status
// panes (the range, the position and the selection), whose buttons the status bar shows.
std::span<const platform::qt::MenuItemSpec> PaneFrameKeyCommands();

}  // namespace app
