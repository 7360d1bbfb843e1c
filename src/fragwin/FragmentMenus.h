#pragma once

// The fragment window's menus as data: Fragment, Edit and View, and the commands only keys and
// the status bar reach. The Sequence pane's commands stand in the View menu where the pane
// menus go.

#include <span>

#include "platform/qt/CommandMenus.h"

namespace fragwin {

std::span<const platform::qt::MenuItemSpec> FragmentMenuBar();
// The commands no menu shows: the keys of the pane order, and the status panes (the range,
// the caret position and the selection), whose buttons the frame's status bar shows.
std::span<const platform::qt::MenuItemSpec> FragmentKeyCommands();

}  // namespace fragwin
