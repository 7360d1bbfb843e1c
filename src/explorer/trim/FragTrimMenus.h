#pragma once

// The trimming window's commands as data: the buttons of its top bar and bottom bar, and its
// keys (the window has no menu bar and no toolbar); and the popup of the polylinker editor in
// the vector trimming settings.

#include <span>

#include "explorer/model/TrimStrips.h"
#include "platform/qt/CommandMenus.h"

namespace explorer {

// The top bar's buttons in order, their texts with the mode's noun ("Select &All Ends").
std::span<const platform::qt::MenuItemSpec> FragTrimTopBar(TrimMode mode);
// The bottom bar's OK and Cancel.
std::span<const platform::qt::MenuItemSpec> FragTrimBottomBar();
// The keys: Esc closes, Enter trims and exits.
std::span<const platform::qt::MenuItemSpec> FragTrimKeys();
// The popup of the vector settings' polylinker editor.
const platform::qt::MenuItemSpec& PolylinkerEditorMenu();

}  // namespace explorer
