/*
 * Edits a working copy of a project fragment and writes it back on save. SetFragment fills
 * working_ from project_; MarkChanged and the panes' count of display changes tell what is
 * unsaved. Saving runs through SaveToProject, which confirms the reach of the write, dismisses
 * assemblies where needed, then calls WriteBack and AfterWriteBack. Save As adds the copy to the
 * project as a new fragment and moves the window to it; the reverts load the project's read again.
 * The edit, lock and detach flags decide which commands work and what the title shows.
 */
#include "fragwin/model/FragmentDoc.h"

#include <memory>

#include "fragwin/model/FragmentDocHost.h"
#include "moldata/dbtime/DBTime.h"
#include "records/explorer/ObjInfo.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"

namespace fragwin {

namespace {

constexpr std::uint32_t kQuestionYesNo = SequencingHost::MbYesNo | SequencingHost::MbIconWarning;
constexpr std::uint32_t kQuestionYesNoCancel =
    SequencingHost::MbYesNoCancel | SequencingHost::MbIconWarning;
constexpr const char* kAssembliesDeleted =
    " All assemblies containing this fragment will be deleted.";
constexpr const char* kRevertToSavedQuestion =
    "Your changes in fragment data will be lost. Are you sure you want to revert your changes?";
constexpr const char* kRevertToExperimentalQuestion =
    "Your changes in fragment data will be lost. Are you sure you want to revert your changes to "
    "experimental data?";
constexpr const char* kRevertDeletesAssemblies =
    "All assemblies which contain this fragment will be deleted.";
constexpr const char* kNotInProject =
    "' is no longer in the project: its changes cannot be saved into it. Save As keeps them as a "
    "new fragment.";
// The base row's edit flags a fragment made by Save As starts with.
constexpr std::uint32_t kSaveAsEditFlags = 5;

// Shows the wait cursor for one command.
class WaitScope {
public:
    explicit WaitScope(FragmentDocHost& host) : host_(host) { host_.BeginWait(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
    ~WaitScope() { host_.EndWait(); }

private:
    FragmentDocHost& host_;
};

// Marks a save or revert under way for as long as it lives.
class SavingScope {
public:
    explicit SavingScope(bool& saving) : saving_(saving) { saving_ = true; }
    SavingScope(const SavingScope&) = delete;
    SavingScope& operator=(const SavingScope&) = delete;
    // Sets false, not the earlier value, so scopes over the same flag must not be nested.
    ~SavingScope() { saving_ = false; }

private:
    bool& saving_;
};

bool HasAssemblies(const CKySeqProject* project, std::int32_t key) {
    const CAssemblyTree* tree = project != nullptr ? project->GetAssemblyTree() : nullptr;
    // No project or no assembly tree counts as no assemblies.
    return tree != nullptr && tree->HasAssemblies(key);
}

}  // namespace

CFragmentDoc::CFragmentDoc(FragmentDocHost& host) : host_(host) {}

void CFragmentDoc::SetFragment(CKySeqFrag* projectFragment) {
    project_ = projectFragment;
    keptEdits_ = false;
    // With a null fragment the working copy keeps its content.
    if (project_ != nullptr) {
        working_.CopyFrom(*project_);
        // The window works on the read with its operations taken back; WriteBack and OnFileSaveAs
        // apply them again to what goes into the project.
        if (working_.GetOperationsFlag() != 0) {
            working_.RevertOperations();
        }
    }
    if (panes_ != nullptr) {
        // The undo steps belong to the content just replaced, so they go before the views redraw.
        // The modified flag is left to the callers.
        panes_->ClearEditHistory();
        panes_->UpdateViews(FragmentDocPanes::kFragmentChanged);
    }
    UpdateTitle();
}

void CFragmentDoc::SetEditable(bool editable, bool lock) {
    if (panes_ != nullptr) {
        panes_->SetEditOptions(editable, lock);
    }
    // Turning read-only drops nothing the window holds: only its user's answer does.
    keptEdits_ = !editable && (keptEdits_ || HasUnsavedEdits());
    // Changed after keptEdits_ is worked out. With unsaved edits, turning read-only sets
    // keptEdits_, a second such call keeps it, and turning editable again clears it.
    editable_ = editable;
    if (!KeepsEdits()) {
        modified_ = false;
    }
    UpdateTitle();
}

void CFragmentDoc::SetOutsideLock(bool locked) {
    if (locked == outsideLock_) {
        return;
    }
    if (panes_ != nullptr) {
        panes_->SetOutsideLock(locked);
    }
    // Kept apart from editable_, so lifting the lock brings back whatever SetEditable last set.
    outsideLock_ = locked;
    UpdateTitle();
}

void CFragmentDoc::DetachFromProject() {
    project_ = nullptr;
    // Tells a read that was taken from the project from one that was never set: SaveAsAnswered
    // explains just the first case to the user. Unsaved edits survive through keptEdits_, so Save
    // As can still store them.
    detached_ = true;
    // Every edit is refused from now on, without a question.
    SetEditable(false, true);
}

void CFragmentDoc::SetFragmentName(const std::string& name) {
    working_.m_name = name;
    UpdateTitle();
    if (panes_ != nullptr) {
        panes_->UpdateViews(FragmentDocPanes::kFragmentRenamed);
    }
}

void CFragmentDoc::SetModifiedFlag(bool modified) {
    // The flag cannot be true in a window that keeps no edits.
    modified_ = KeepsEdits() && modified;
    UpdateTitle();
}

void CFragmentDoc::MarkChanged(bool sequence) {
    working_.SetModified(true);
    // A later call with false does not clear this: bases edited first and settings changed
    // afterwards still count as a sequence edit, until ClearUnsavedState.
    if (sequence) {
        sequenceEdited_ = true;
    }
    SetModifiedFlag(true);
}

void CFragmentDoc::MarkSettingsChanged() {
    // The project takes the settings with the read when it is saved.
    MarkChanged(false);
}

bool CFragmentDoc::HasSomethingToSave() const {
    // Display changes count too, though they do not mark working_ until a save stores them there.
    return working_.IsModified() || (panes_ != nullptr && panes_->DisplayChangeCount() != 0);
}

bool CFragmentDoc::HasSequencePane() const {
    return panes_ != nullptr && panes_->HasSequencePane();
}

bool CFragmentDoc::CanSave() const {
    // KeepsEdits is asked here, not IsEditable, so that edits held by a window turned read-only
    // can still be saved.
    return HasSequencePane() && project_ != nullptr && !outsideLock_ && KeepsEdits() &&
           HasSomethingToSave();
}

bool CFragmentDoc::CanRevertToExperimental() const {
    return IsEditable() && HasSequencePane() &&
           (HasSomethingToSave() || !working_.GetOperations().empty());
}

void CFragmentDoc::UpdateTitle() {
    std::string title = working_.m_name;
    if (!IsEditable()) {
        title += " (read-only)";
    }
    if (working_.IsModified() && KeepsEdits()) {
        title += " *";
    }
    // Many setters end here, so the panes hear of a title just when it differs. A read-only window
    // "R1" with kept edits shows "R1 (read-only) *".
    if (title != title_) {
        title_ = title;
        if (panes_ != nullptr) {
            panes_->TitleChanged(title_);
        }
    }
}

CKySeqProject* CFragmentDoc::GetProject() const {
    return host_.GetProject();
}

CObjInfo CFragmentDoc::Descriptor() const {
    return CObjInfo(working_.m_name, working_.m_key, objFragment, -1);
}

bool CFragmentDoc::WillDeleteAssemblies() const {
    // Assemblies go when the number of bases without gaps changes. Replacing one base in 500
    // leaves 500, so they stay and AfterWriteBack updates the contigs; deleting one gives 499, and
    // they are deleted.
    return project_ != nullptr && working_.DiffersInUngappedLength(*project_) && sequenceEdited_ &&
           HasAssemblies(host_.GetProject(), working_.m_key);
}

bool CFragmentDoc::ConfirmReach(bool dismissing, bool reloading) {
    CKySeqProject* project = host_.GetProject();
    if (project == nullptr || project_ == nullptr) {
        // With no open project there is nothing to ask about; the answer depends on whether there
        // is a read to write to.
        return project_ != nullptr;
    }
    // Read before the question, because a save run by that question may take the read away; the
    // key then serves to look it up again.
    const std::int32_t key = project_->m_key;
    if (dismissing || reloading) {
        WindowReach reach = project->ReachOfFragmentWrite(key, dismissing);
        reach.savedFragment = key;
        if (!host_.ConfirmReach(reach)) {
            return false;
        }
    }
    // A window's save that a question ran may not take the read from the project.
    return project->FindFragmentByKey(key) == project_;
}

void CFragmentDoc::ClearUnsavedState() {
    working_.SetModified(false);
    SetModifiedFlag(false);
    if (panes_ != nullptr) {
        // Resets the panes' half of HasSomethingToSave, as the working fragment's flag was reset
        // above.
        panes_->ResetDisplayChanges();
    }
    sequenceEdited_ = false;
    keptEdits_ = false;
    UpdateTitle();
}

void CFragmentDoc::WriteBack() {
    // Callers must have made sure of the panes and project_, which are used here without a test.
    // The display attributes go into working_ first so that the copy carries them.
    panes_->StoreDisplayAttributes(working_);
    project_->CopyFrom(working_);
    // Applied to the project's read alone; working_ keeps its operations pending.
    project_->ApplyOperations();
    project_->m_modified = GetCurrentDBTime();
    panes_->RebuildInfo();
    project_->SetModified(false);
    ClearUnsavedState();
    host_.SetProjectModified();
}

void CFragmentDoc::AfterWriteBack(bool deletedAssemblies, bool wasModified, bool renamed) {
    CKySeqProject* project = host_.GetProject();
    // A save of display changes alone leaves the contigs as they are, and dismissed assemblies
    // need no update.
    if (!deletedAssemblies && wasModified && project != nullptr) {
        project->UpdateContigsForFragment(Descriptor());
    }
    // WriteBack stamped just the project's read; this makes the two times agree.
    working_.m_modified = project_->m_modified;
    if (renamed && project != nullptr) {
        // The copy carried the new name over; the project tree renames every entry of the key.
        const std::string name = project_->m_name;
        project->RenameFragment(*project_, name);
        SetFragmentName(name);
    }
    host_.RefreshExplorer();
}

bool CFragmentDoc::SaveToProject() {
    // These three answers are taken before the write, since WriteBack makes the names equal and
    // clears the flags they rest on.
    const bool renamed = working_.m_name != project_->m_name;
    const bool wasModified = working_.IsModified();
    const bool deleteAssemblies = WillDeleteAssemblies();
    const SavingScope saving(saving_);
    // A refusal ends here with nothing written. The saving mark is already up while the question
    // is open.
    if (!ConfirmReach(deleteAssemblies, wasModified)) {
        return false;
    }
    WaitScope wait(host_);
    if (deleteAssemblies) {
        if (CKySeqProject* project = host_.GetProject()) {
            // Dismissed before WriteBack, while the project's read still has its former bases.
            project->DismissAssembliesOfFragment(Descriptor());
        }
    }
    WriteBack();
    AfterWriteBack(deleteAssemblies, wasModified, renamed);
    return true;
}

void CFragmentDoc::OnFileSave() {
    if (!HasSequencePane() || !HasSomethingToSave() || project_ == nullptr) {
        return;
    }
    if (WillDeleteAssemblies()) {
        const std::string question =
            "Save changes to fragment " + working_.m_name + "?" + kAssembliesDeleted;
        if (host_.MessageBox(question, kQuestionYesNo) != SequencingHost::IdYes) {
            return;
        }
    }
    SaveToProject();
}

std::optional<WindowAnswer> CFragmentDoc::AskSaveQuestion() {
    if (HasSequencePane()) {
        // Display changes do not set the flag themselves, so it is brought up to date before it is
        // tested.
        SetModifiedFlag(HasUnsavedEdits());
    }
    if (!modified_) {
        // No value means that no question was due, which CanCloseFrame takes as leave to close; a
        // cancel is an answer of its own.
        return std::nullopt;
    }
    std::string question = "Save changes to fragment " + working_.m_name + "?";
    if (WillDeleteAssemblies()) {
        question += kAssembliesDeleted;
    }
    return SequencingHost::AnswerOfButton(host_.MessageBox(question, kQuestionYesNoCancel));
}

bool CFragmentDoc::SaveAsAnswered() {
    if (detached_ && project_ == nullptr) {
        host_.MessageBox("The fragment '" + working_.m_name + kNotInProject,
                         SequencingHost::MbOk | SequencingHost::MbIconWarning);
        // False also keeps the window open when CanCloseFrame asked, so the edits are not lost
        // with it.
        return false;
    }
    if (!HasSequencePane() || project_ == nullptr) {
        return false;
    }
    if (!HasSomethingToSave()) {
        SetModifiedFlag(false);
        // Nothing to save counts as saved.
        return true;
    }
    return SaveToProject();
}

bool CFragmentDoc::CanCloseFrame() {
    const std::optional<WindowAnswer> answer = AskSaveQuestion();
    if (!answer) {
        return true;
    }
    switch (*answer) {
        case WindowAnswer::save:
            return SaveAsAnswered();
        case WindowAnswer::drop:
            // The window closes with its edits; the project's read stays as it was saved.
            if (project_ != nullptr) {
                project_->SetModified(false);
            }
            return true;
        case WindowAnswer::cancel:
            break;
    }
    return false;
}

void CFragmentDoc::OnFileSaveAs() {
    CKySeqProject* project = host_.GetProject();
    if (project == nullptr) {
        return;
    }
    const std::optional<std::string> name = host_.AskSaveAsName(working_.m_name);
    if (!name) {
        return;
    }
    // Begins after the dialog has closed, so the wait cursor does not cover the question.
    WaitScope wait(host_);
    if (HasSequencePane()) {
        panes_->StoreDisplayAttributes(working_);
    }
    // The copy takes the unsaved edits along, while the read the window showed until now stays in
    // the project as it was.
    auto copy = std::make_unique<CKySeqFrag>(working_);
    copy->m_name = *name;
    copy->AssignNewId(*project);
    // The new fragment belongs to no assembly yet, whatever the one it was copied from did.
    copy->SetAssemblyTree(nullptr);
    copy->SetFromContig(0);
    copy->SetModified(false);
    copy->SetEditFlags(kSaveAsEditFlags);
    // Brings the copy to the state WriteBack leaves a read in, with its operations applied;
    // SetFragment takes them back again for the window.
    if (copy->GetOperationsFlag() == 0) {
        copy->ApplyOperations();
    }
    copy->m_created = copy->m_modified = GetCurrentDBTime();
    // Taken before the move, after which copy is empty. If the project refuses the fragment, the
    // window stays with its old one.
    CKySeqFrag* added = copy.get();
    if (!project->AddFragment(std::move(copy))) {
        return;
    }
    SetFragment(added);
    ClearUnsavedState();
    if (detached_) {
        // The window shows a read of the project again, in no assembly.
        detached_ = false;
        SetEditable(true, false);
    }
    SetFragmentName(*name);
    host_.RefreshExplorer();
}

void CFragmentDoc::OnRevertToSaved() {
    if (project_ == nullptr ||
        host_.MessageBox(kRevertToSavedQuestion, kQuestionYesNo) != SequencingHost::IdYes) {
        return;
    }
    SetFragment(project_);
    SetModifiedFlag(false);
}

void CFragmentDoc::OnRevertToExperimental() {
    if (project_ == nullptr) {
        return;
    }
    CKySeqProject* project = host_.GetProject();
    // The project fragment itself goes back to the read: contigs that hold it keep the bases
    // they were built from only while its number of bases stays as it was.
    CKySeqFrag reverted(*project_);
    // Tried on a copy first, so that the question can say what the revert would do before anything
    // changes.
    reverted.RevertToOriginal();
    const bool assemblies = HasAssemblies(project, working_.m_key);
    // Unsaved base edits count as well as length. A project read of 498 bases whose original has
    // 500 loses its assemblies; with equal lengths and no base edits the contigs are updated
    // instead.
    const bool deleteAssemblies =
        assemblies && (sequenceEdited_ || reverted.DiffersInUngappedLength(*project_));
    std::string question = kRevertToExperimentalQuestion;
    if (deleteAssemblies) {
        question = question + "\n" + kRevertDeletesAssemblies;
    }
    if (host_.MessageBox(question, kQuestionYesNo) != SequencingHost::IdYes) {
        return;
    }
    const SavingScope saving(saving_);
    if (!ConfirmReach(deleteAssemblies, assemblies && !deleteAssemblies)) {
        return;
    }
    WaitScope wait(host_);
    // Built from project_ and not by Descriptor(), so it carries the saved name even if the
    // window's name differs.
    const CObjInfo descriptor(project_->m_name, project_->m_key, objFragment, -1);
    if (deleteAssemblies && project != nullptr) {
        project->DismissAssembliesOfFragment(descriptor);
    }
    project_->RevertToOriginal();
    project_->m_modified = GetCurrentDBTime();
    if (assemblies && !deleteAssemblies && project != nullptr) {
        project->UpdateContigsForFragment(descriptor);
    }
    // The project's read is already reverted, so the window just reloads it and has nothing left
    // to save.
    SetFragment(project_);
    SetModifiedFlag(false);
    host_.SetProjectModified();
    host_.RefreshExplorer();
}

std::int32_t CFragmentDoc::CallSecondaryPeaks(const CallPeaksSettings& settings) {
    const std::int32_t changed = working_.CallSecondaryPeaks(&settings);
    if (changed > 0) {
        // Passing false keeps changed peaks from counting as a sequence edit, which could make a
        // save delete assemblies.
        MarkChanged(false);
        if (panes_ != nullptr) {
            panes_->UpdateViews(FragmentDocPanes::kFragmentChanged);
        }
        // 1 gives "1 peak was changed" and 3 gives "3 peaks were changed"; with 0 no message
        // appears and nothing is marked.
        host_.MessageBox(
            std::to_string(changed) + (changed > 1 ? " peaks were changed" : " peak was changed"),
            SequencingHost::MbOk | SequencingHost::MbIconWarning);
    }
    return changed;
}

}  // namespace fragwin
