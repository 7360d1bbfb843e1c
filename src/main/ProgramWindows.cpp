#include "ProgramWindows.h"

#include "app/SequenceApp.h"
#include "contigwin/frame/ContigWindows.h"
#include "explorer/ExplorerFrame.h"
#include "fragwin/FragmentWindows.h"

void RegisterProgramWindows(app::SequenceApp& application) {
    // The explorer is the window the user works in; fragment and contig windows open through
    // their templates.
    application.SetExplorerFactory([](app::Application& app, app::MainFrameHub& owner) {
        return explorer::MakeExplorerWindow(app, owner);
    });
    application.RegisterWindowTemplates(fragwin::MakeFragmentWindowTemplate(application),
                                        MakeContigWindowTemplate(application));
}
