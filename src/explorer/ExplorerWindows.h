#pragma once

// The explorer window of the program: its frame with the explorer's own dialogs and command
// groups (an app::ExplorerFactory), or with the command groups given.

#include <memory>

#include "app/api/AppShell.h"
#include "explorer/ExplorerCommandTable.h"

namespace explorer {

std::unique_ptr<app::ExplorerWindow> MakeExplorerWindow(app::Application& application,
                                                        app::MainFrameHub& hub);
std::unique_ptr<app::ExplorerWindow> MakeExplorerWindow(app::Application& application,
                                                        app::MainFrameHub& hub,
                                                        ExplorerCommandGroups groups);

}  // namespace explorer
