#pragma once

// The program's windows as the program registers them, for tests that start the whole
// application: the real explorer, fragment and contig windows, and the explorer frame a started
// application shows.

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "contigwin/frame/ContigWindows.h"
#include "contigwin/frame/GraphPaneSlot.h"
#include "contigwin/frame/InfoPaneSlot.h"
#include "explorer/ExplorerFrame.h"
#include "fragwin/FragmentWindows.h"
#include "fragwin/panes/StandardFragmentPanes.h"

namespace program_test {

inline app::ExplorerFactory RealExplorer() {
    return [](app::Application& application, app::MainFrameHub& owner) {
        return explorer::MakeExplorerWindow(application, owner);
    };
}

// The fragment windows as the program registers them, with their Info and Chromatogram panes.
inline void RegisterFragmentWindows(app::SequenceApp& application) {
    application.RegisterWindowTemplates(
        fragwin::MakeFragmentWindowTemplate(application, fragwin::StandardFragmentPanes()),
        nullptr);
}

// The fragment and contig windows as the program registers them, the contig windows with their
// Info and Graph panes.
inline void RegisterObjectWindows(app::SequenceApp& application) {
    ContigPaneFactories contigPanes;
    contigPanes.info = MakeInfoPaneFactory(application.Frames());
    contigPanes.graph =
        MakeGraphPaneFactory(application.Frames(), MainFrameWindowOpener(application));
    application.RegisterWindowTemplates(
        fragwin::MakeFragmentWindowTemplate(application),
        MakeContigWindowTemplate(application, std::move(contigPanes)));
}

inline explorer::CExplorerFrame* ExplorerOf(const app::SequenceApp& application) {
    return dynamic_cast<explorer::CExplorerFrame*>(application.Frame()->Explorer());
}

}  // namespace program_test
