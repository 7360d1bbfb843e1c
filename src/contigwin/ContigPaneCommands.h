#pragma once

// The commands of the contig window's alignment pane: their handlers and update handlers on
// the pane's command target, reaching the pane only through its view. The chromatogram commands
// stay disabled while no chromatogram rows are given, and Move Fragment while the window has no
// Graph pane, whose dialog it opens.

namespace platform::qt {
class CommandTarget;
}

namespace contigwin {

class ContigPaneView;

void RegisterContigPaneCommands(platform::qt::CommandTarget& target, ContigPaneView& view);

// Undo and Redo of the pane alone: the contig window's frame puts them after the Graph pane's
// commands, so that the Graph pane's Undo and Redo are the alignment's.
void RegisterHistoryCommands(platform::qt::CommandTarget& target, ContigPaneView& view);

}  // namespace contigwin
