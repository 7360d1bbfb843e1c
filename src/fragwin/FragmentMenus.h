#pragma once

// The fragment window's menus as data: Fragment, Edit and View, the menus of its panes that
// stand in the View menu between its two hidden markers while the pane is active, the commands
// only keys and the status bar reach, the buttons of the main frame's window toolbar and pane
// toolbar while the window and its panes are active, and the images of the window's own
// commands.

#include <span>

#include "fragwin/FragmentView.h"
#include "platform/qt/CommandMenus.h"
#include "platform/qt/CoolMenuManager.h"

namespace fragwin {

std::span<const platform::qt::MenuItemSpec> FragmentMenuBar();
// The menu the View menu shows while the pane of the pane toolbar type is active; null for
// none.
const platform::qt::MenuItemSpec* FragmentPaneMenu(int paneType);
// The commands no menu shows: the keys of the pane order, and the status panes (the range,
// the caret position and the selection), whose buttons the frame's status bar shows.
std::span<const platform::qt::MenuItemSpec> FragmentKeyCommands();
// The pane toolbar's type of the pane (none: 0), and the buttons of the window toolbar and of a
// pane toolbar type.
int FragmentPaneToolBarType(FragmentView::Pane pane);
std::span<const platform::qt::ToolButtonSpec> FragmentWindowToolBar();
std::span<const platform::qt::ToolButtonSpec> FragmentPaneToolBar(int paneType);
// The images of the window's commands that the document windows do not share (those are
// app::SharedCommandImages).
std::span<const platform::qt::CommandImage> FragmentMenuImages();

}  // namespace fragwin
