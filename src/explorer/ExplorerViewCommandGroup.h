#pragma once

// The explorer's commands on what its window shows, as groups of its command table. The state's
// group: the set tree's history and content views, the search key (kept disabled: the program
// has no search) and opening the set tree's item. The window's group: the list's view modes,
// sorting by a column, the set types, refresh, select all and invert selection, the camera,
// the table key, exit and about.

namespace explorer {

class ExplorerCommandTable;

void RegisterStateCommands(ExplorerCommandTable& table);
void RegisterWindowCommands(ExplorerCommandTable& table);

}  // namespace explorer
