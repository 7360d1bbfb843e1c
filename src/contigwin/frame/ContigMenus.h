#pragma once

// The contig window's menus as data: Contig, Edit and View, the menus of its panes that stand
// in the View menu between its two hidden markers while the pane is active, the commands only
// keys and the status bar reach, the buttons of the main frame's window toolbar and pane toolbar
// while the window and its panes are active, and the images of the window's own commands.

#include <span>

#include "contigwin/model/ContigFrameRules.h"
#include "platform/qt/CommandMenus.h"
#include "platform/qt/CoolMenuManager.h"

std::span<const platform::qt::MenuItemSpec> ContigMenuBar();
// The commands no menu shows: the keys of the pane order, and the status panes (the range,
// the position and the selection), whose buttons the frame's status bar shows.
std::span<const platform::qt::MenuItemSpec> ContigKeyCommands();
// The menu the View menu shows while the pane of the pane toolbar type is active; null for
// none.
const platform::qt::MenuItemSpec* ContigPaneMenuOf(int paneType);
// The pane toolbar's type of the pane (none: 0), and the buttons of the window toolbar and of a
// pane toolbar type.
int ContigPaneToolBarType(contigmodel::ContigPane pane);
std::span<const platform::qt::ToolButtonSpec> ContigWindowToolBar();
std::span<const platform::qt::ToolButtonSpec> ContigPaneToolBar(int paneType);
// The images of the window's commands that the document windows do not share (those are
// app::SharedCommandImages), the read popup's among them.
std::span<const platform::qt::CommandImage> ContigMenuImages();
