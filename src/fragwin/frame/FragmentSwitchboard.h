#pragma once

// The fragment window's switchboard between its panes: a pane's notice (a range of bases
// selected or changed, an edit of the base row, the edit permission) becomes the calls on the
// Sequence and Info panes and the document that the window's notice table gives for its code.

#include <any>

namespace fragwin {

class CFragmentDoc;
class CFragmentSequenceView;
class FragmentInfoPane;

class FragmentSwitchboard {
public:
    // The document and the panes must outlive the switchboard; `info` is null in a window
    // without an Info pane.
    FragmentSwitchboard(CFragmentDoc& document, CFragmentSequenceView& sequence,
                        FragmentInfoPane* info)
        : document_(document), sequence_(sequence), info_(info) {}

    void Route(int code, const std::any& record) const;

private:
    CFragmentDoc& document_;
    CFragmentSequenceView& sequence_;
    FragmentInfoPane* info_;
};

}  // namespace fragwin
