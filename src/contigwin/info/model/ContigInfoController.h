#pragma once

// The contig Info pane's logic, without a window: it fills the outline from the host's working
// contig (every folder closed, the first line the caret; after an edit as the user left it), runs
// the Edit of the contig's name, description and comment lines, sends the item of the caret line to
// the frame with Find on Sequence, selects the lines of a read that another pane chose, and says
// when each command is enabled.

#include <cstdint>

namespace textview {
class OutlineController;
}

namespace contigwin {

class ContigInfoHost;

class ContigInfoController {
public:
    // Both must outlive the controller.
    ContigInfoController(textview::OutlineController& outline, ContigInfoHost& host)
        : outline_(outline), host_(host) {}

    // Rebuilds the outline from the working contig; an empty outline without one, or when a
    // line could not be made.
    void Fill();
    // Fills the outline again after the window changed the contig: the folders open before are
    // open again, and the caret line and the first line shown stay where they were.
    void FollowChange();

    bool CanEditProperties() const;
    // The Edit dialog; on OK the contig takes its properties, the host hears of it once, and
    // the outline is filled again.
    void EditProperties();

    // Enabled while the caret line carries an item (a read's, or the heading's).
    bool CanFindOnSequence() const;
    // Tells the frame which item the caret line carries.
    void FindOnSequence();

    // Every shown line is visited in order and selected exactly when it carries the id; the
    // caret ends on the last line. Lines inside closed folders are not shown and stay as they
    // are.
    void SelectLinesWithItemId(std::int32_t id);

private:
    textview::OutlineController& outline_;
    ContigInfoHost& host_;
};

}  // namespace contigwin
