#pragma once

// The contig window's document without a window: the project contig it edits, the working copy
// that every edit changes, the editable and modified flags with the title they make, and saving.
// A save first merges each read the window changed into a copy of its project fragment and
// finds what the save reaches: the windows of the assemblies it will dismiss, which ask about
// their unsaved edits before anything is written (a Cancel there stops the save). It then
// writes the reads back, copies the working contig over the project's contig, and only after
// that dismisses other assemblies of a changed read and brings the other contigs that hold a
// written read up to date, so that a later save there keeps this one's edits.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contigwin/model/ContigWorkingCopy.h"
#include "records/explorer/ObjInfo.h"
#include "sequencing/host/WindowAnswer.h"
#include "sequencing/host/WindowReach.h"

class CKyContig;
class CKySeqFrag;
class CKySeqProject;

namespace contigwin {

// What the document asks of the program when it saves.
class ContigSaveHost {
public:
    virtual ~ContigSaveHost() = default;
    // The read was written back into its project fragment: an open window of it reloads.
    virtual void FragmentWrittenBack(notices::FragmentKey key) = 0;
    // The project changed: its document is modified and the explorer is rebuilt when it is next
    // activated.
    virtual void ProjectChanged() = 0;
    // The save question with Yes, No and Cancel; the answer as SequencingHost's IdYes, IdNo or
    // IdCancel.
    virtual std::int32_t AskSaveChanges(const std::string& text) = 0;
    // Before anything is written: whether the save may close and reload the windows it reaches
    // (each window it closes with unsaved edits has asked its own save question); false stops
    // the save.
    virtual bool ConfirmReach(const WindowReach& /*reach*/) { return true; }
    // The writing begins and ends (a wait cursor shows between them).
    virtual void WritingBegins() {}
    virtual void WritingEnds() {}
};

class ContigDocModel {
public:
    ContigDocModel(ContigEditHost& editHost, ContigSaveHost& saveHost);

    // Takes the project's contig into the working copy (opening, and reloading after the
    // contig changed outside the window).
    void SetContig(CKySeqProject& project, CKyContig& projectContig);
    CKyContig* ProjectContig() const { return m_project_contig; }
    ContigWorkingCopy& Copy() { return m_copy; }
    const ContigWorkingCopy& Copy() const { return m_copy; }
    const CKyContig& Contig() const { return m_copy.Contig(); }

    // Whether the working copy differs from what was last saved or loaded: its edits, or a
    // change of its viewer settings.
    bool IsContigChanged() const { return m_copy.IsChanged() || m_settings_changed; }
    // The contig's viewer settings (shown chromatograms) or its properties (the Info pane's
    // Edit of name, description and comment lines) changed, outside the undo history.
    void MarkSettingsChanged() { m_settings_changed = true; }

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    // Whether the contig may be edited: the window's lock and the answers to the edit question
    // decide (ContigWorkingCopy::SetEditingAllowed).
    bool IsEditable() const { return m_copy.IsEditingAllowed(); }
    void SetEditable(bool editable, bool lock) { m_copy.SetEditingAllowed(editable, lock); }
    void SetOutsideLock(bool locked) { m_copy.SetOutsideLock(locked); }
    // The project's contig left the project under the window: the working copy stays, holding
    // nothing of the project's contig or its assembly; Save writes nothing any more.
    void DetachFromProject();
    bool IsDetached() const { return m_detached; }
    // The contig's name, then " (read-only)" while it may not be edited, and " *" while
    // modified: a window that turned read-only keeps its unsaved edits and shows them.
    std::string Title() const;

    // The working contig and its consensus take the name.
    void SetContigName(const std::string& name) { m_copy.RenameContig(name); }
    void RenameFragment(notices::FragmentKey key, const std::string& name) {
        m_copy.RenameFragment(key, name);
    }

    // Writes the changed contig back into the project; false when there was nothing to save,
    // when the windows the save reaches stopped it (nothing is written then), or while this
    // document's own save is under way.
    bool Save();
    // The question when the window closes, with nothing done yet: nothing when the contig is
    // unchanged (the modified flag is cleared then). Save carries out a Yes.
    std::optional<WindowAnswer> AskSaveQuestion();
    // The window's close: asks the question, then carries out its answer. True when the window
    // may close: nothing was asked, or No (the project keeps the contig as last saved), or Yes
    // and `save` wrote the contig (the window's Save, which also tells why a contig that left
    // the project cannot be saved); false on Cancel or when the save did not go ahead.
    bool CloseAsAnswered(const std::function<bool()>& save);
    // Whether this document's save is under way (its questions included).
    bool IsSaving() const { return m_saving; }

private:
    // One read the save writes back: the project fragment it goes into and what that becomes,
    // merged before anything in the project changes.
    struct ReadToWrite {
        CKySeqFrag* placed = nullptr;
        CKySeqFrag* fragment = nullptr;
        CKySeqFrag* source = nullptr;
        std::unique_ptr<CKySeqFrag> merged;
        bool changed = false;  // its length or content changed: other assemblies go
    };
    // What writing back the reads left to do once the contig itself is written.
    struct WrittenReads {
        std::vector<CObjInfo> changed;              // reads whose length or content changed
        std::vector<notices::FragmentKey> written;  // every read written back
    };

    std::vector<ReadToWrite> MergeReads();
    WindowReach Reach(const std::vector<ReadToWrite>& reads) const;
    void WriteBack(std::vector<ReadToWrite>& reads);
    WrittenReads SaveFragmentsToProject(std::vector<ReadToWrite>& reads);
    void SaveContigToProject();
    void FinishWriteBack(const WrittenReads& reads);
    void MarkSaved();

    ContigSaveHost& m_save_host;
    ContigWorkingCopy m_copy;
    CKySeqProject* m_project = nullptr;
    CKyContig* m_project_contig = nullptr;
    bool m_settings_changed = false;
    bool m_detached = false;
    bool m_modified = false;
    bool m_saving = false;
};

}  // namespace contigwin
