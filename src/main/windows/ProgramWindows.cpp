#include "main/windows/ProgramWindows.h"

#include "app/SequenceApp.h"
#include "contigwin/ContigGraphPane.h"
#include "contigwin/RowChromatograms.h"
#include "contigwin/frame/ContigWindows.h"
#include "contigwin/frame/InfoPaneSlot.h"
#include "explorer/ExplorerWindows.h"
#include "fragwin/frame/FragmentWindows.h"
#include "fragwin/panes/StandardFragmentPanes.h"

using contigwin::ContigPaneFactories;
using contigwin::MainFrameWindowOpener;
using contigwin::MakeContigGraphPaneFactory;
using contigwin::MakeContigWindowTemplate;
using contigwin::MakeInfoPaneFactory;
using contigwin::MakeRowChromatogramFactory;

app::ExplorerFactory ProgramExplorerFactory() {
    return [](app::Application& application, app::MainFrameHub& owner) {
        return explorer::MakeExplorerWindow(application, owner);
    };
}

void RegisterProgramWindows(app::SequenceApp& application) {
    // The explorer is the window the user works in; fragment windows (with their Info and
    // Chromatogram panes) and contig windows (with their Info and Graph panes and the reads'
    // chromatograms under their rows) open through their templates.
    application.SetExplorerFactory(ProgramExplorerFactory());
    ContigPaneFactories contigPanes;
    contigPanes.info = MakeInfoPaneFactory(application.Frames(), application.Printer());
    contigPanes.graph = MakeContigGraphPaneFactory(
        application.Frames(), MainFrameWindowOpener(application), application.Printer());
    application.RegisterWindowTemplates(
        fragwin::MakeFragmentWindowTemplate(application, fragwin::StandardFragmentPanes()),
        MakeContigWindowTemplate(application, std::move(contigPanes),
                                 MakeRowChromatogramFactory(application.Tips())));
}
