#pragma once

// The fragment window's commands, each reaching the window through its view: the document's
// Save, Save As, both Reverts and Close; the frame's pane switching, status panes (Set Selection,
// Set Caret Position and their texts), edits carried out by the chromatogram pane's base row on
// behalf of the Sequence pane, and View Options; and the Sequence pane's display commands.

namespace platform::qt {
class CommandTarget;
}

namespace fragwin {

class FragmentView;

void RegisterFragmentDocumentCommands(platform::qt::CommandTarget& target, FragmentView& view);
void RegisterFragmentFrameCommands(platform::qt::CommandTarget& target, FragmentView& view);
void RegisterSequencePaneCommands(platform::qt::CommandTarget& target, FragmentView& view);

}  // namespace fragwin
