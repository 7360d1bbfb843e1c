#pragma once

// The contig window's switchboard between its panes: a pane's object-change notice (a chosen
// fragment, a column range, a change of the alignment, a read dragged, moved or reversed in the
// Graph pane) becomes the calls on the other panes that the window's notice table gives for its
// code and sender.

#include <any>

#include "contigwin/model/ContigFrameRules.h"

namespace contigwin {

class CContigAlignmentView;
class ContigGraphPane;
class ContigInfoPane;

class ContigSwitchboard {
public:
    // The panes must outlive the switchboard; the Info and Graph panes may be missing (null).
    ContigSwitchboard(ContigInfoPane* info, ContigGraphPane* graph, CContigAlignmentView& alignment)
        : info_(info), graph_(graph), alignment_(alignment) {}

    void Route(contigwin::ContigPane sender, int code, const std::any& record) const;

private:
    ContigInfoPane* info_;
    ContigGraphPane* graph_;
    CContigAlignmentView& alignment_;
};

}  // namespace contigwin
