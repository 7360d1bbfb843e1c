#include "ProgramWindows.h"

#include "app/SequenceApp.h"

void RegisterProgramWindows(app::SequenceApp& application) {
    // The explorer registers here with one line, e.g.
    //     application.SetExplorerFactory(explorer::MakeExplorerWindow);
    // and the fragment and contig windows with
    //     application.RegisterWindowTemplates(<fragment template>, <contig template>);
    (void)application;
}
