/*
 * Decides for the chromatogram's base row when the window counts as modified, and passes on the
 * row's questions and undo level. Track creates the unsaved state; before it, or after a null
 * history, the three change notifications do nothing. Those notifications feed the state, and
 * SetEditsModified consults it when the row returns to its saved bases.
 */
#include "fragwin/FragmentRowOwner.h"

#include "app/api/TWDialog.h"
#include "baserow/ObjectMakeReadOnlyDlg.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/model/FragmentDocHost.h"
#include "sequencing/project/AssemblySettings.h"

namespace fragwin {

FragmentRowOwner::FragmentRowOwner(CFragmentDoc& document, const FragmentDocPanes& panes,
                                   const app::TopFrames& frames, const CAssemblySettings* settings,
                                   QWidget& window)
    : document_(document), panes_(panes), frames_(frames), settings_(settings), window_(&window) {}

void FragmentRowOwner::Track(const baserow::UndoHistory* rowHistory) {
    // A new state replaces the old one, so whatever the old one had noted is dropped.
    unsaved_ =
        rowHistory != nullptr ? std::make_unique<FragmentUnsavedState>(*rowHistory) : nullptr;
}

void FragmentRowOwner::PropertiesEdited() {
    if (unsaved_) {
        unsaved_->PropertiesEdited();
    }
}

void FragmentRowOwner::FragmentChangedOutsideRow() {
    if (unsaved_) {
        unsaved_->FragmentChangedOutsideRow();
    }
}

void FragmentRowOwner::Saved() {
    if (unsaved_) {
        unsaved_->Saved();
    }
}

void FragmentRowOwner::SetEditsModified(bool modified) {
    if (modified) {
        document_.MarkChanged(true);
        return;
    }
    // Undo or redo brought the row back to its saved state: the window is unmodified unless the
    // properties, bases changed outside the row or the Sequence pane's display hold unsaved
    // changes.
    const bool otherChanges = unsaved_ && unsaved_->HasChangesBesidesRow();
    // Both sources must be quiet before the flags go. With the row back at its saved state but one
    // display change counted, the fragment and the document both stay modified.
    if (!otherChanges && panes_.DisplayChangeCount() == 0) {
        document_.GetFragment()->SetModified(false);
        document_.SetModifiedFlag(false);
    }
}

baserow::AssemblyAnswer FragmentRowOwner::AskAssemblyEdit(const std::string& question,
                                                          const std::string& objectWord) {
    return baserow::AskAssemblyQuestion(window_, question, objectWord);
}

bool FragmentRowOwner::AskFeatureMapEdit(const std::string& text) {
    const platform::MessageBoxType type{platform::MessageButtons::YesNo,
                                        platform::MessageIcon::Exclamation, 0};
    // Any answer other than Yes counts as a refusal.
    return TwMessageBox(frames_, text, type) == platform::MessageAnswer::Yes;
}

std::int32_t FragmentRowOwner::GetUndoLevel() const {
    return settings_ != nullptr ? settings_->m_undo_level : 0;
}

}  // namespace fragwin
