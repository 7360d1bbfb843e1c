#pragma once

// The main frame's menus and Standard toolbar as data: File (Print Setup, Close), View (the main
// toolbar and the status bar), Window (cascade, tile, arrange, then the open windows) and Help. The
// user's tools follow the View menu. The frame builds them with platform::qt::CommandMenuBuilder.
// The toolbar's buttons name their commands' images, and a list names those of the menus' other
// commands.

#include <span>

#include "platform/qt/CommandMenus.h"
#include "platform/qt/CoolMenuManager.h"

namespace app {

// The object name of the menu the user's tools follow.
inline constexpr char kMainViewMenuName[] = "MainViewMenu";
// The object name of the Window menu, which lists the open windows after its commands.
inline constexpr char kMainWindowMenuName[] = "MainWindowMenu";

std::span<const platform::qt::MenuItemSpec> MainFrameMenuBar();
std::span<const platform::qt::ToolButtonSpec> MainFrameToolBar();
std::span<const platform::qt::CommandImage> MainFrameMenuImages();

}  // namespace app
