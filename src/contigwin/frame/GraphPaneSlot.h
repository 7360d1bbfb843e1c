#pragma once

// The contig window's Graph pane: the contig graph with its weight strip, put into the place the
// frame keeps for it, with the frame's calls turned into the pane's own.

#include "contigwin/ContigGraphPane.h"
#include "contigwin/frame/ContigPanes.h"

namespace app {
class Application;
class TopFrames;
}  // namespace app

namespace platform {
class PrinterSetup;
}

namespace contigwin {

// A factory of the Graph pane for the contig window's template; `frames` and the printer setup
// (may be null: prints start from the default printer) must outlive the windows. `open` (may be
// empty) opens the window of a read the user asks for.
ContigFrameGraphPaneFactory MakeGraphPaneFactory(const app::TopFrames& frames,
                                                 ObjectWindowOpener open = {},
                                                 platform::PrinterSetup* printer = nullptr);

// Opens object windows through the application's main frame, as the explorer does; the
// application must outlive the opener.
ObjectWindowOpener MainFrameWindowOpener(app::Application& application);

}  // namespace contigwin
