#pragma once

// The contig window's document without a window: the project contig it edits, the working copy
// that every edit changes, the editable and modified flags with the title they make, and saving.
// A save writes each read the window changed back into its project fragment, then copies the
// working contig over the project's contig; only after that are other assemblies of a changed
// read dismissed and the other contigs that hold a written read brought up to date, so that a
// later save there keeps this one's edits.

#include <cstdint>
#include <string>
#include <vector>

#include "contigwin/model/ContigWorkingCopy.h"
#include "records/explorer/ObjInfo.h"

class CKyContig;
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
    // The contig's name, then " *" while modified and editable, or " (read-only)".
    std::string Title() const;

    // The working contig and its consensus take the name.
    void SetContigName(const std::string& name) { m_copy.RenameContig(name); }
    void RenameFragment(notices::FragmentKey key, const std::string& name) {
        m_copy.RenameFragment(key, name);
    }

    // Writes the changed contig back into the project; false when there was nothing to save.
    bool Save();
    // The question when the window closes: Yes saves, No drops the edits; false on Cancel.
    bool SaveModified();

private:
    // What writing back the reads left to do once the contig itself is written.
    struct WrittenReads {
        std::vector<CObjInfo> changed;              // reads whose length or content changed
        std::vector<notices::FragmentKey> written;  // every read written back
    };

    void WriteBack();
    WrittenReads SaveFragmentsToProject();
    void SaveContigToProject();
    void FinishWriteBack(const WrittenReads& reads);
    void MarkSaved();

    ContigSaveHost& m_save_host;
    ContigWorkingCopy m_copy;
    CKySeqProject* m_project = nullptr;
    CKyContig* m_project_contig = nullptr;
    bool m_settings_changed = false;
    bool m_modified = false;
};

}  // namespace contigwin
