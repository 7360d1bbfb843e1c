#pragma once

// The factories that give a fragment window its Info pane (the outline of the working fragment)
// and its Chromatogram pane (the traces with the editable base row).

#include "fragwin/FragmentPanes.h"

namespace fragwin {

FragmentPaneFactories StandardFragmentPanes();

}  // namespace fragwin
