#pragma once

// The fragment window's Info pane: the outline view of the working fragment, put into the place
// the frame keeps for it. The slot is the pane's host: it hands the view the document's working
// fragment, runs the Edit dialog and the circular warning over the window (with the
// application's setting that silences the warning), marks the document modified after an
// accepted Edit and passes the pane's notices to the frame.

#include <memory>

#include "fragwin/FragmentPanes.h"

namespace fragwin {

std::unique_ptr<FragmentInfoPane> MakeInfoPaneSlot(const FragmentPaneContext& context);

}  // namespace fragwin
