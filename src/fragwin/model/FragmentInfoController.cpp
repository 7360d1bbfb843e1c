/*
 * Turns the host's working fragment into outline text and acts on the caret line. Fill writes the
 * outline and keeps the feature ranges from the same pass; a feature paragraph's item data leads
 * to an index in that list, which Find on Sequence turns into a selection notice for the frame.
 * Outline and list must therefore come from the same fill, so an accepted property edit ends with
 * a new one.
 */
#include "fragwin/model/FragmentInfoController.h"

#include "fragwin/model/FragmentInfoHost.h"
#include "seqdialogs/model/FragmentProperties.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "textview/model/OutlineController.h"

namespace fragwin {

FeatureSelection SelectionOfFeature(const FeatureRange& feature, bool circular) {
    if (feature.end < feature.start && circular)
        return {true, notices::kNoPosition, notices::kNoPosition};
    // Feature positions count from 1 and the notice's from 0, so 5..9 becomes 4..8.
    return {false, feature.start - 1, feature.end - 1};
}

void FragmentInfoController::Fill() {
    outline_.Reset();
    features_.clear();
    folderFailures_ = 0;
    const CKySeqFrag* fragment = host_.GetFragment();
    if (fragment == nullptr) {
        outline_.Rebuild();
        return;
    }
    {
        // The stream lives only in this block, so its features and failure count are copied out
        // before it goes.
        CXTVOutputFragStream out(outline_);
        out.SetEditAction([this] { EditProperties(); });
        out.WriteFragment(*fragment);
        features_ = out.Features();
        folderFailures_ = out.FolderFailures();
    }
    outline_.CollapseAll();
}

void FragmentInfoController::FollowChange() {
    // Fill by itself leaves every folder closed, so it runs inside the outline's place-keeping
    // call.
    outline_.RefillKeepingPlace([this] { Fill(); });
}

bool FragmentInfoController::CanEditProperties() const {
    return host_.IsEditable();
}

void FragmentInfoController::EditProperties() {
    CKySeqFrag* fragment = host_.GetFragment();
    if (!host_.IsEditable() || fragment == nullptr)
        return;
    const std::optional<FragmentProperties> accepted =
        host_.AskProperties(seqdialogs::ReadFragmentProperties(*fragment));
    if (!accepted)
        return;
    // The fragment is changed and marked before the host hears of it, so the host finds the new
    // properties in place.
    seqdialogs::ApplyFragmentProperties(*fragment, *accepted);
    fragment->SetModified(true);
    host_.PropertiesEdited();
    Fill();
}

// The pointer refers into features_, so it must not be kept across a Fill.
const FeatureRange* FragmentInfoController::CaretFeature() const {
    const textview::CParagraph* paragraph = outline_.CaretParagraph();
    if (paragraph == nullptr)
        return nullptr;
    const std::ptrdiff_t index = FeatureIndexOf(paragraph->GetItemData());
    if (index < 0 || static_cast<std::size_t>(index) >= features_.size())
        return nullptr;
    return &features_[static_cast<std::size_t>(index)];
}

void FragmentInfoController::FindOnSequence() {
    const FeatureRange* feature = CaretFeature();
    const CKySeqFrag* fragment = host_.GetFragment();
    if (feature == nullptr || fragment == nullptr)
        return;
    const FeatureSelection selection = SelectionOfFeature(*feature, fragment->m_linear == 0);
    if (selection.circularWarning) {
        // A true answer from the warning turns later ones off; after that, a wrapping feature ends
        // the command silently.
        if (host_.GetShowCircularWarning())
            host_.SetShowCircularWarning(!host_.RunCircularWarning());
        return;
    }
    platform::MessageSink* frame = host_.GetFrame();
    if (frame == nullptr)
        return;
    const notices::BaseRangeNotice notice{host_.GetPaneId(), selection.first, selection.last,
                                          fragment->m_key};
    frame->Send({notices::kPaneNotify, notices::kBaseSelection, notice});
}

}  // namespace fragwin
