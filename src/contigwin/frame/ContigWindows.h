#pragma once

// The template through which the main frame opens contig windows: each window is a document
// over the project contig and its frame in a child window of the main frame's window area,
// listed until it closes. The program registers one, with the factories of the panes that other
// libraries supply, and the opener through which a pane opens a read's or a contig's own window.

#include <memory>

#include "app/api/ObjectWindows.h"
#include "contigwin/frame/ContigFrame.h"

namespace app {
class Application;
}

// The application must outlive the template.
std::unique_ptr<app::ContigWindowTemplate> MakeContigWindowTemplate(
    app::Application& application, ContigPaneFactories panes = {},
    RowChromatogramFactory chromatograms = {});

// Opens object windows through the application's main frame, as the explorer does; the
// application must outlive the opener.
ObjectWindowOpener MainFrameWindowOpener(app::Application& application);
