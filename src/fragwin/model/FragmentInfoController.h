#pragma once

// The fragment Info pane's logic, without a window: it fills the outline from the host's working
// fragment (every folder closed, the first line the caret), runs the Edit of the fragment's
// name, description and comment lines, and Find on Sequence, which asks the frame to select the
// bases of the feature on the caret line, and says when each command is enabled.

#include <vector>

#include "fragwin/model/FragmentOutline.h"
#include "records/contigwin/DocumentNotices.h"

namespace textview {
class OutlineController;
}

namespace fragwin {

class FragmentInfoHost;

// What Find on Sequence does with a feature.
struct FeatureSelection {
    bool circularWarning = false;  // a wrapping feature of a circular molecule: nothing selected
    std::int32_t first = notices::kNoPosition;  // 0-based, inclusive
    std::int32_t last = notices::kNoPosition;
};

// The bases a feature covers, 0-based and inclusive (1..n is 0..n-1, the last base included).
// A feature whose end lies before its start wraps round a circular molecule, which selects
// nothing; on a linear molecule its range is passed on unchanged.
FeatureSelection SelectionOfFeature(const FeatureRange& feature, bool circular);

class FragmentInfoController {
public:
    // Both must outlive the controller.
    FragmentInfoController(textview::OutlineController& outline, FragmentInfoHost& host)
        : outline_(outline), host_(host) {}

    // Rebuilds the outline from the working fragment; an empty outline without one.
    void Fill();
    // Fills the outline again after the window changed the fragment's bases (its heading shows
    // the new length): the folders open before are open again, and the caret line and the first
    // line shown stay where they were.
    void FollowChange();

    bool CanEditProperties() const;
    // The Edit dialog; on OK the fragment takes its properties, is marked modified, the host
    // hears of it once, and the outline is filled again.
    void EditProperties();

    // The feature of the caret line, or null for a line that is not a feature's.
    const FeatureRange* CaretFeature() const;
    bool CanFindOnSequence() const { return CaretFeature() != nullptr; }
    void FindOnSequence();

    // Feature folders of the last fill that could not be made.
    int FolderFailures() const { return folderFailures_; }

private:
    textview::OutlineController& outline_;
    FragmentInfoHost& host_;
    std::vector<FeatureRange> features_;
    int folderFailures_ = 0;
};

}  // namespace fragwin
