#pragma once

// The document of a fragment window: a working copy of one project fragment that every pane
// shows and edits, with the window's unsaved state, its title, and the steps that write the copy
// back into the project (Save, the save question at closing, Save As) or drop it (both
// Reverts). Nothing reaches the project before the user saves, except Revert To Experimental,
// which returns the project fragment itself to the read as its trace file delivered it; then the
// project is marked modified, the explorer refreshed, and the contigs that hold the fragment
// follow it (or are dismissed with their assemblies when its bases no longer match theirs).
// Before a save or revert changes the project, the open windows of those contigs that hold
// unsaved edits ask their own questions; a Cancel there stops it with nothing written.
// A window that turns read-only (the user's No to an edit question) keeps the unsaved edits it
// held, shown with " *", to be saved or dropped as its user answers; an action outside the
// window (a tool at work on its read) holds it read-only apart from its own editability, which
// the hold's end gives back as it was.

#include <cstdint>
#include <optional>
#include <string>

#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/host/WindowAnswer.h"

class CObjInfo;
class CKySeqProject;
struct CallPeaksSettings;

namespace fragwin {

class FragmentDocHost;
class FragmentDocPanes;

class CFragmentDoc {
public:
    // The document kind the application's document base reports for fragment windows.
    static constexpr int kDocumentKind = 2;

    explicit CFragmentDoc(FragmentDocHost& host);

    // The frame's panes (null before the frame exists and after it went).
    void SetPanes(FragmentDocPanes* panes) { panes_ = panes; }

    // Takes the project fragment into the working copy (its recorded operations unapplied),
    // drops the chromatogram pane's undo lists and updates every view.
    void SetFragment(CKySeqFrag* projectFragment);
    CKySeqFrag* GetFragment() { return &working_; }
    const CKySeqFrag& Fragment() const { return working_; }
    CKySeqFrag* GetProjectFragment() const { return project_; }

    void SetEditable(bool editable, bool lock);
    // Whether the user may edit: the window is editable and no outside action holds it.
    bool IsEditable() const { return editable_ && !outsideLock_; }
    // An action outside the window holds it read-only, or lets it go; what SetEditable decides
    // meanwhile takes effect when the hold ends.
    void SetOutsideLock(bool locked);
    // The project fragment left the project while the window held unsaved edits: the window
    // keeps them, read-only, and holds no project fragment any more; its save tells that it
    // cannot write them, and Save As keeps them as a new fragment.
    void DetachFromProject();
    void SetFragmentName(const std::string& name);
    bool IsSequenceEdited() const { return sequenceEdited_; }

    // The document's modified flag: never set while the window is read-only, unless it keeps
    // the unsaved edits it held when it turned read-only.
    void SetModifiedFlag(bool modified);
    bool IsModified() const { return modified_; }
    // A change of the working fragment reported by a pane: the fragment's, the document's and
    // (when `sequence`) the sequence-edited flags are set.
    void MarkChanged(bool sequence);
    // The working fragment is modified or the sequence pane has display changes.
    bool HasSomethingToSave() const;
    // Whether the window holds edits its save would write: it is editable, or kept the edits it
    // held when it turned read-only, and has something to save.
    bool HasUnsavedEdits() const { return KeepsEdits() && HasSomethingToSave(); }
    // The read's viewer settings changed in the window: the working fragment and the document
    // are modified; the project only when the read is saved into it.
    void MarkSettingsChanged();
    const std::string& Title() const { return title_; }

    // Command states.
    bool CanSave() const;
    bool CanSaveAs() const { return IsEditable() || (detached_ && !outsideLock_); }
    bool CanRevertToSaved() const { return CanSave(); }
    bool CanRevertToExperimental() const;
    bool CanCallSecondaryPeaks() const { return IsEditable(); }

    void OnFileSave();
    void OnFileSaveAs();
    void OnRevertToSaved();
    void OnRevertToExperimental();
    // Calls secondary peaks on the working fragment with the settings; the number changed.
    std::int32_t CallSecondaryPeaks(const CallPeaksSettings& settings);

    // The save question at closing, with nothing done yet: nothing when there is nothing to
    // save (the modified flag is first set from the unsaved state).
    std::optional<WindowAnswer> AskSaveQuestion();
    // Saves into the project as a Yes to that question does; false when the save stopped (a
    // window it reaches was cancelled, or the read left the project).
    bool SaveAsAnswered();
    // Whether a save or revert of this window is under way (the windows it reaches may be
    // asking their questions).
    bool IsSaving() const { return saving_; }
    // The window's close: asks when there is something to save and saves after Yes; No lets the
    // window close with its edits. False on Cancel or when the save stopped.
    bool CanCloseFrame();
    // The open project (null without one).
    CKySeqProject* GetProject() const;

private:
    CObjInfo Descriptor() const;
    bool HasSequencePane() const;
    // Whether saving would change the number of bases that contigs of the fragment hold.
    bool WillDeleteAssemblies() const;
    // Before the project fragment changes: the open windows of the contigs that the change
    // closes (`dismissing` its assemblies) or reloads (`reloading` them) ask about their unsaved
    // edits; false when the change must not go on. Also false when the project fragment left
    // the project meanwhile.
    bool ConfirmReach(bool dismissing, bool reloading);
    // Writes the working copy into the project after the windows it reaches have answered,
    // dismissing the read's assemblies when its number of bases changed; false when it stopped.
    bool SaveToProject();
    void WriteBack();
    // After a write-back: contigs follow, the project fragment is renamed, the explorer shows it.
    void AfterWriteBack(bool deletedAssemblies, bool wasModified, bool renamed);
    void ClearUnsavedState();
    void UpdateTitle();
    // Whether what the window records of its changes counts: it is editable, or it turned
    // read-only holding unsaved edits.
    bool KeepsEdits() const { return editable_ || keptEdits_; }

    FragmentDocHost& host_;
    FragmentDocPanes* panes_ = nullptr;
    bool sequenceEdited_ = false;
    bool editable_ = true;
    // The window turned read-only holding unsaved edits: they stay until saved or dropped.
    bool keptEdits_ = false;
    bool outsideLock_ = false;
    bool detached_ = false;
    bool saving_ = false;
    bool modified_ = false;
    CKySeqFrag* project_ = nullptr;  // not owned
    CKySeqFrag working_;
    std::string title_;
};

}  // namespace fragwin
