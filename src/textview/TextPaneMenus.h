#pragma once

// The outline text view's popup menus as data: the view's own popup, a line's and a folder's
// default popups and the folder commands' menu that the panes merge into their frames.

#include <optional>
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

}  // namespace textview
