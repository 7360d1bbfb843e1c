#pragma once

// The Chromatogram pane's commands: undo and redo naming the row's newest element, the clipboard
// commands naming the bases they act on, paste of clipboard text in any sequence format, delete,
// select all, zoom, find and the ambiguity search, the picture copy and printing; and the pane's
// context menu as data.

#include <span>

#include "platform/qt/CommandMenus.h"

namespace platform::qt {
class CommandTarget;
}

namespace fragwin {

class CFragmentChromoView;

void RegisterChromPaneCommands(platform::qt::CommandTarget& target, CFragmentChromoView& pane);

// The pane's context menu.
const platform::qt::MenuItemSpec& ChromPaneContextMenu();

}  // namespace fragwin
