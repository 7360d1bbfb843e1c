#pragma once

// The contig window's Graph pane: the contig graph with its weight strip, put into the place the
// frame keeps for it, with the frame's calls turned into the pane's own.

#include "contigwin/frame/ContigPanes.h"

namespace app {
class TopFrames;
}

// A factory of the Graph pane for the contig window's template; `frames` must outlive the
// windows.
ContigFrameGraphPaneFactory MakeGraphPaneFactory(const app::TopFrames& frames);
