#pragma once

// The alignment pane's menus as data: its context menu, and the pane menu the contig frame puts
// into its menu bar while the pane is active. Built with platform::qt::CommandMenuBuilder over
// the frame's actions, the pane menu first: the context menu names the commands it shares with
// it without their texts.

#include "platform/qt/CommandMenus.h"

namespace contigwin {

// The frame's pane menu while the alignment pane is active.
const platform::qt::MenuItemSpec& ContigPaneMenu();
// The context menu shown at the mouse over a row.
const platform::qt::MenuItemSpec& ContigPaneContextMenu();

}  // namespace contigwin
