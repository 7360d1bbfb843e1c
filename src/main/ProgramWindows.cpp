#include "ProgramWindows.h"

#include "app/SequenceApp.h"
#include "explorer/ExplorerFrame.h"
#include "fragwin/FragmentWindows.h"
#include "fragwin/panes/StandardFragmentPanes.h"

void RegisterProgramWindows(app::SequenceApp& application) {
    // The explorer is the window the user works in; fragment windows open through their
    // template, with their Info and Chromatogram panes. The contig window registers its template
    // here when it exists.
    application.SetExplorerFactory([](app::Application& app, app::MainFrameHub& owner) {
        return explorer::MakeExplorerWindow(app, owner);
    });
    application.RegisterWindowTemplates(
        fragwin::MakeFragmentWindowTemplate(application, fragwin::StandardFragmentPanes()),
        nullptr);
}
