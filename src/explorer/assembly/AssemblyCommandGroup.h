#pragma once

// The explorer's assembly commands as a group of its command table: each command finds what it
// acts on from the routed context (the list's selection, the set tree's context item, the set
// shown), runs, and brings the explorer's panes up to date afterwards.

#include <vector>

#include "records/explorer/ObjInfo.h"

class QWidget;

namespace app {
class Application;
}

namespace explorer {

class ExplorerCommandTable;
class ExplorerView;

// Assembles the objects from the set the window shows (the assembly launch, with its progress
// dialog owned by `parent`) and, when an assembly was added, shows it with its contigs. True
// when one was added.
bool AssembleAndShow(ExplorerView& view, app::Application& application, QWidget* parent,
                     const std::vector<CObjInfo>& objects);

// Registers "&Assemble Selected Fragments", "Assembly &Setup...", "D&ismiss Assembly",
// "Conver&t Contig to Fragment", "Assembly S&ummary..." and the two trimming commands, which
// open the trimming window over the list's selection while the program can open fragment
// windows; the secondary-peak command is left to the group's disabling.
void RegisterAssemblyCommands(ExplorerCommandTable& table);

}  // namespace explorer
