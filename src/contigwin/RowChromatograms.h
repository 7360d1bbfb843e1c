#pragma once

// The chromatograms under the alignment pane's read rows: each read's traces as a chromatogram
// lane of the alignment control, put in the lane list right under the read's row while shown
// and taken out while hidden. The lane shows the bases of the working copy, so it only looks:
// its base row refuses edits, its selection and its traces' scrolling go to the pane.

#include "contigwin/ContigAlignmentView.h"

namespace uikit {
class CWyvTipOwner;
}  // namespace uikit

namespace contigwin {

// The factory the contig window hands to its alignment pane; the lanes hide the tip window (may
// be null) before a button press changes them.
RowChromatogramFactory MakeRowChromatogramFactory(uikit::CWyvTipOwner* tips = nullptr);

}  // namespace contigwin
