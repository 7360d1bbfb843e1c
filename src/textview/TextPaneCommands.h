#pragma once

// The outline text view's commands: the folder commands, Collapse Around, Select Folder, select
// all, copy and cut, the Camera copy and printing, as handlers of a command target; and the
// commands every Info pane adds to them.

#include <functional>

namespace platform::qt {
class CommandTarget;
}

namespace textview {

class TextPaneView;

// The view must outlive the target's use.
void RegisterTextPaneCommands(platform::qt::CommandTarget& target, TextPaneView& view);

// What an Info pane does for Edit (its object's name, description and comment) and Find on
// Sequence, and when each is enabled.
struct InfoPaneActions {
    std::function<bool()> canEdit;
    std::function<void()> edit;
    std::function<bool()> canFind;
    std::function<void()> find;
};
// Edit and Find on Sequence, and Paste, Delete, Undo and Redo shown disabled with their menu
// texts.
void RegisterInfoPaneCommands(platform::qt::CommandTarget& target, InfoPaneActions actions);

}  // namespace textview
