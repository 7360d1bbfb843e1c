#include "ProgramWindows.h"

#include "app/SequenceApp.h"
#include "explorer/ExplorerFrame.h"

void RegisterProgramWindows(app::SequenceApp& application) {
    // The explorer is the window the user works in. The fragment and contig windows register
    // their templates here when they exist (application.RegisterWindowTemplates).
    application.SetExplorerFactory([](app::Application& app, app::MainFrameHub& owner) {
        return explorer::MakeExplorerWindow(app, owner);
    });
}
