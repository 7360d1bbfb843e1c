#pragma once

// A pane's own menu in its frame's menu bar: the frame's menu marks the place with two hidden
// commands without text, and while a pane is active the items of the pane's menu stand between
// them. Activating another pane puts its items in place of the previous pane's.

#include "platform/qt/CommandMenus.h"

class QMenuBar;

namespace platform::qt {

// The commands that mark where a pane's items go: after `start`, before `end`.
struct PaneMenuMarkers {
    CommandId start = 0;
    CommandId end = 0;
};

// Hides the markers' items, wherever the builder's actions show them.
void HidePaneMenuMarkers(CommandActions& actions, PaneMenuMarkers markers);

// In every menu of the bar that holds the start marker (submenus are searched at every depth):
// removes every item after it up to the end marker (both markers stay; submenus and separators
// made for the removed items are destroyed), then puts the items of `paneMenu` (a submenu
// whose items are merged, not the submenu itself) before the end marker, or at the end of that
// menu when it has no end marker. A bar without the start marker stays as it is; false then.
bool MergePaneMenu(QMenuBar& bar, const MenuItemSpec& paneMenu, const CommandMenuBuilder& builder,
                   PaneMenuMarkers markers);

}  // namespace platform::qt
