#pragma once

// The fragment window's commands, each reaching the window through its view: the document's
// Save, Save As, both Reverts and Close; the frame's pane switching, status panes (Set Selection,
// Set Caret Position and their texts), edits carried out by the chromatogram pane's base row on
// behalf of the Sequence pane, and View Options; and the Sequence pane's display commands.

#include <functional>

namespace platform::qt {
class CommandTarget;
}

namespace fragwin {

class FragmentChromPane;
class FragmentView;

// Runs an action of the chromatogram pane's base row on behalf of the Sequence pane: the row's
// caret starts at the Sequence pane's, and the Sequence pane's caret follows the row's. Nothing
// without both panes.
void EditForSequencePane(FragmentView& view, const std::function<void(FragmentChromPane&)>& action);

void RegisterFragmentDocumentCommands(platform::qt::CommandTarget& target, FragmentView& view);
void RegisterFragmentFrameCommands(platform::qt::CommandTarget& target, FragmentView& view);
void RegisterSequencePaneCommands(platform::qt::CommandTarget& target, FragmentView& view);

}  // namespace fragwin
