#pragma once

// The fragment window's switchboard between its panes: a pane's notice (a range of bases
// selected or changed, an edit of the base row, the edit permission) becomes the calls on the
// Sequence pane and the document that the window's notice table gives for its code.

#include <any>

namespace fragwin {

class CFragmentDoc;
class CFragmentSequenceView;

class FragmentSwitchboard {
public:
    // The document and the pane must outlive the switchboard.
    FragmentSwitchboard(CFragmentDoc& document, CFragmentSequenceView& sequence)
        : document_(document), sequence_(sequence) {}

    void Route(int code, const std::any& record) const;

private:
    CFragmentDoc& document_;
    CFragmentSequenceView& sequence_;
};

}  // namespace fragwin
