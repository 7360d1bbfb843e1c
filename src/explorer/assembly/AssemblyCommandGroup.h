#pragma once

// The explorer's assembly commands as a group of its command table: each command finds what it
// acts on from the routed context (the list's selection, the set tree's context item, the set
// shown), runs, and brings the explorer's panes up to date afterwards.

namespace explorer {

class ExplorerCommandTable;

// Registers "&Assemble Selected Fragments", "Assembly &Setup...", "D&ismiss Assembly",
// "Conver&t Contig to Fragment" and "Assembly S&ummary..."; the trimming and secondary-peak
// commands are left to the group's disabling.
void RegisterAssemblyCommands(ExplorerCommandTable& table);

}  // namespace explorer
