/*
 * Builds the explorer's frame and hands it out behind the app::ExplorerWindow interface. The
 * shortest overload forwards to the one that takes command groups, while the overload with
 * services constructs the frame directly with the same program groups. In each case the caller
 * owns the window returned.
 */
#include "explorer/ExplorerWindows.h"

#include <utility>

#include "app/model/ProjectDocument.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjectCommandGroup.h"
#include "explorer/assembly/AssemblyCommandGroup.h"
#include "uikit/model/FileDialog.h"

namespace explorer {

namespace {

// The table is built anew and returned by value on each call, so a frame can take it over by move
// without affecting another frame's table.
ExplorerCommandGroups ProgramCommandGroups() {
    ExplorerCommandGroups groups;
    groups.assembly = RegisterAssemblyCommands;
    groups.objects = RegisterObjectCommands;
    groups.clipboard = RegisterClipboardCommands;
    groups.sheets = RegisterSheetCommands;
    groups.rename = EndObjectRename;
    return groups;
}

}  // namespace

std::unique_ptr<app::ExplorerWindow> MakeExplorerWindow(app::Application& application,
                                                        app::MainFrameHub& hub) {
    return MakeExplorerWindow(application, hub, ProgramCommandGroups());
}

std::unique_ptr<app::ExplorerWindow> MakeExplorerWindow(app::Application& application,
                                                        app::MainFrameHub& hub,
                                                        ExplorerCommandGroups groups) {
    return std::make_unique<CExplorerFrame>(application, hub, std::move(groups));
}

std::unique_ptr<app::ExplorerWindow> MakeExplorerWindow(
    app::Application& application, app::MainFrameHub& hub,
    std::unique_ptr<ExplorerServices> services) {
    return std::make_unique<CExplorerFrame>(application, hub, ProgramCommandGroups(),
                                            std::move(services));
}

}  // namespace explorer
