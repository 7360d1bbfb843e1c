#pragma once

// The fragment window frame's rules without a window: its panes, which pane hears a pane's
// notice, the order of Next Pane and Previous Pane, and the layout that maximises a pane.

#include <string>
#include <vector>

namespace fragwin {

// The window's panes; Info, Sequence and Chromatogram are also places 0, 1 and 2 of a layout.
enum class FragmentPane { none, info, sequence, chromatogram };

// What the frame does on behalf of the pane that sent a notice.
enum class FragmentCall {
    sequenceSelectRange,  // the Sequence pane selects the bases
    sequenceRefreshFrom,  // the Sequence pane redraws from the first edited base on
    sequenceEditPiece,    // the Sequence pane takes an inserted or deleted piece of bases
    documentMarkChanged,  // the document becomes modified
    infoFollowChange,     // the Info pane shows the edited bases (the read's length)
    documentSetEditable,  // the document takes the base row's edit permission
};

// The calls for a pane notice of `code`; none for a code the frame does not route.
std::vector<FragmentCall> RouteFragmentNotice(int code);

// Next Pane: Chromatogram, Info, Sequence, Chromatogram; Previous Pane the other way. Without an
// active pane neither moves.
FragmentPane NextPane(FragmentPane active);
FragmentPane PreviousPane(FragmentPane active);

// The layout that maximises the pane; empty for none.
std::string MaximizedLayout(FragmentPane pane);

}  // namespace fragwin
