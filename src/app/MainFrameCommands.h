#pragma once

// The main frame's own commands as a group of its command target: Close, Main Toolbar, Status
// Bar, the Window menu, and the status panes of the active view (empty and disabled while the
// frame has no view to fill them).

namespace platform::qt {
class CommandTarget;
}

namespace app {

class MainFrameView;

void RegisterMainFrameCommands(platform::qt::CommandTarget& target, MainFrameView& view);

}  // namespace app
