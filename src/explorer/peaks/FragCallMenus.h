#pragma once

// The secondary-peak window's commands as data: the top bar's option boxes and buttons, the
// bottom bar's OK and Cancel, and the preview pane's popup (the window has no menu bar and no
// toolbar).

#include <span>

#include "platform/qt/CommandMenus.h"

namespace explorer {

// The two option check boxes, in order.
std::span<const platform::qt::MenuItemSpec> FragCallOptions();
// Select All and Unselect All Fragments.
std::span<const platform::qt::MenuItemSpec> FragCallListButtons();
// OK and Cancel.
std::span<const platform::qt::MenuItemSpec> FragCallBottomBar();
// The window's keys: Esc cancels, wherever the focus is.
std::span<const platform::qt::MenuItemSpec> FragCallKeys();
// The preview's popup: Print Preview, Camera, Cut, Copy, Paste, Select All (Cut and Paste have
// no handler here and stay disabled).
const platform::qt::MenuItemSpec& FragCallPreviewMenu();

}  // namespace explorer
