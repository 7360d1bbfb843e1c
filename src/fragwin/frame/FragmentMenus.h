#pragma once

// The fragment window's menus as data: Fragment, Edit and View, the menus of its panes that
// stand in the View menu between its two hidden markers while the pane is active, the buttons of
// the main frame's window toolbar and pane toolbar while the window and its panes are active,
// and the images of the window's own commands.

#include <span>

#include "app/api/PaneBars.h"
#include "platform/qt/CommandMenus.h"
#include "platform/qt/CoolMenuManager.h"

namespace fragwin {

std::span<const platform::qt::MenuItemSpec> FragmentMenuBar();
// Each pane toolbar type's menu (which the View menu shows while such a pane is active) and
// buttons, and the two looked up by type (null and none for a type the window does not have).
std::span<const app::PaneBars> FragmentPaneBars();
const platform::qt::MenuItemSpec* FragmentPaneMenuOf(int paneType);
// The buttons of the window toolbar and of a pane toolbar type.
std::span<const platform::qt::ToolButtonSpec> FragmentWindowToolBar();
std::span<const platform::qt::ToolButtonSpec> FragmentPaneToolBar(int paneType);
// The images of the window's commands that the document windows do not share (those are
// app::SharedCommandImages).
std::span<const platform::qt::CommandImage> FragmentMenuImages();

}  // namespace fragwin
