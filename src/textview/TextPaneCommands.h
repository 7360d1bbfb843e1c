#pragma once

// The outline text view's commands: the folder commands, Collapse Around, Select Folder, select
// all, copy and cut, the Camera copy and printing, as handlers of a command target.

namespace platform::qt {
class CommandTarget;
}

namespace textview {

class TextPaneView;

// The view must outlive the target's use.
void RegisterTextPaneCommands(platform::qt::CommandTarget& target, TextPaneView& view);

}  // namespace textview
