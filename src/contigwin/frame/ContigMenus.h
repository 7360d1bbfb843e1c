#pragma once

// The contig window's menus as data: Contig, Edit and View (with the alignment pane's menu),
// and the commands only keys and the status bar reach.

#include <span>

#include "platform/qt/CommandMenus.h"

std::span<const platform::qt::MenuItemSpec> ContigMenuBar();
// The commands no menu shows: the keys of the pane order, and the status panes (the range,
// the position and the selection), whose buttons the frame's status bar shows.
std::span<const platform::qt::MenuItemSpec> ContigKeyCommands();
