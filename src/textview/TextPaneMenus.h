#pragma once

// The outline text view's popup menus as data: the view's own popup, a line's and a folder's
// default popups and the folder commands' menu that the panes merge into their frames.

#include <optional>
#include <span>
#include <vector>

#include "platform/qt/CommandMenus.h"

namespace textview {

// Menu ids that paragraphs and panes name.
inline constexpr int kTextViewMenu = 30418;
inline constexpr int kFolderCommandsMenu = 173;
inline constexpr int kFolderCommandsMenuCopy = 176;

// Every command of the view with its text and shortcut, made before any menu.
const std::vector<platform::qt::MenuItemSpec>& TextPaneCommandTexts();

// The popup of the menu id, or nothing for an id that names none.
std::optional<platform::qt::MenuItemSpec> TextPaneMenu(int menuId);
// The same with every command's text, for a frame whose actions do not know them yet (the
// folder commands' menu that a frame merges while an Info pane is active).
std::optional<platform::qt::MenuItemSpec> TextPaneMenuWithTexts(int menuId);
// The buttons of the folder commands on a frame's pane toolbar while an Info pane is active.
std::span<const platform::qt::ToolButtonSpec> FolderCommandButtons();

}  // namespace textview
