#pragma once

// The contig window's Info pane: the outline view of the contig, put into the place the frame
// keeps for it. The slot is the pane's host: it hands the view the document's working contig,
// runs the Edit dialog, marks the document modified after an accepted Edit, passes Find on
// Sequence to the frame, and refills the view at every update of the document.

#include "contigwin/frame/ContigPanes.h"

namespace app {
class TopFrames;
}

namespace platform {
class PrinterSetup;
}

namespace contigwin {

// A factory of the Info pane for the contig window's template; `frames` and the printer setup
// the pane's prints start from (may be null: the default printer) must outlive the windows.
ContigInfoPaneFactory MakeInfoPaneFactory(const app::TopFrames& frames,
                                          platform::PrinterSetup* printer = nullptr);

}  // namespace contigwin
