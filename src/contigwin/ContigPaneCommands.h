#pragma once

// The commands of the contig window's alignment pane: their handlers and update handlers on
// the pane's command target, reaching the pane only through its view. Commands whose windows
// the program does not have yet (the graph pane's moves, the camera, and the chromatogram commands
// while no chromatogram rows are given) stay disabled.

namespace platform::qt {
class CommandTarget;
}

class ContigPaneView;

void RegisterContigPaneCommands(platform::qt::CommandTarget& target, ContigPaneView& view);

// Undo and Redo of the pane alone: the contig window's frame puts them after the Graph pane's
// commands, so that the Graph pane's Undo and Redo are the alignment's.
void RegisterHistoryCommands(platform::qt::CommandTarget& target, ContigPaneView& view);
