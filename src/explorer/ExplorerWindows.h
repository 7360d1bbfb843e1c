#pragma once

// The explorer window of the program: its frame with the explorer's own dialogs and command
// groups (an app::ExplorerFactory), with the command groups given, or with the program's command
// groups over services given (a drag run by whoever stands for the window system).

#include <memory>

#include "app/api/AppShell.h"
#include "explorer/ExplorerCommandTable.h"
#include "explorer/ExplorerRouting.h"

namespace explorer {

std::unique_ptr<app::ExplorerWindow> MakeExplorerWindow(app::Application& application,
                                                        app::MainFrameHub& hub);
std::unique_ptr<app::ExplorerWindow> MakeExplorerWindow(app::Application& application,
                                                        app::MainFrameHub& hub,
                                                        ExplorerCommandGroups groups);
// The services left empty are the program's own.
std::unique_ptr<app::ExplorerWindow> MakeExplorerWindow(app::Application& application,
                                                        app::MainFrameHub& hub,
                                                        std::unique_ptr<ExplorerServices> services);

}  // namespace explorer
