#pragma once

// A document window's pane bars as data: for each pane toolbar type, the menu the View menu
// shows while such a pane is active and the buttons of the main frame's pane toolbar; and the
// commands every document window reaches only by key or through its status bar.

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

// The commands no menu of a document window shows: the keys of the pane order, and the status
// panes (the range, the position and the selection), whose buttons the status bar shows.
std::span<const platform::qt::MenuItemSpec> PaneFrameKeyCommands();

}  // namespace app
