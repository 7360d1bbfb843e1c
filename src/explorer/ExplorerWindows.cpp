#include "explorer/ExplorerWindows.h"

#include <utility>

#include "app/model/ProjectDocument.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjectCommandGroup.h"
#include "explorer/assembly/AssemblyCommandGroup.h"
#include "uikit/model/FileDialog.h"

namespace explorer {

std::unique_ptr<app::ExplorerWindow> MakeExplorerWindow(app::Application& application,
                                                        app::MainFrameHub& hub) {
    ExplorerCommandGroups groups;
    groups.assembly = RegisterAssemblyCommands;
    groups.objects = RegisterObjectCommands;
    groups.clipboard = RegisterClipboardCommands;
    groups.sheets = RegisterSheetCommands;
    groups.rename = EndObjectRename;
    return MakeExplorerWindow(application, hub, std::move(groups));
}

std::unique_ptr<app::ExplorerWindow> MakeExplorerWindow(app::Application& application,
                                                        app::MainFrameHub& hub,
                                                        ExplorerCommandGroups groups) {
    return std::make_unique<CExplorerFrame>(application, hub, std::move(groups));
}

}  // namespace explorer
