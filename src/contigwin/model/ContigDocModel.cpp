#include "contigwin/model/ContigDocModel.h"

#include "moldata/dbtime/DBTime.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"

namespace contigwin {

ContigDocModel::ContigDocModel(ContigEditHost& editHost, ContigSaveHost& saveHost)
    : m_save_host(saveHost), m_copy(editHost) {}

void ContigDocModel::SetContig(CKySeqProject& project, CKyContig& projectContig) {
    m_project = &project;
    m_project_contig = &projectContig;
    m_copy.Load(projectContig);
    m_settings_changed = false;
}

std::string ContigDocModel::Title() const {
    std::string title = m_copy.Contig().m_name;
    if (!IsEditable()) {
        title += " (read-only)";
    } else if (m_modified) {
        title += " *";
    }
    return title;
}

bool ContigDocModel::Save() {
    if (!IsContigChanged() || m_project == nullptr || m_project_contig == nullptr) {
        return false;
    }
    WriteBack();
    m_save_host.ProjectChanged();
    return true;
}

bool ContigDocModel::SaveModified() {
    if (!IsContigChanged()) {
        m_modified = false;
        return true;
    }
    const std::int32_t answer = m_save_host.AskSaveChanges(
        "Save changes to contig " + m_copy.Contig().m_name +
        "? All fragments included in contig will be saved as well, and those currently opened "
        "for editing will be reloaded.");
    if (answer == SequencingHost::IdCancel) {
        return false;
    }
    if (answer == SequencingHost::IdYes) {
        Save();
        return true;
    }
    if (m_project_contig != nullptr) {
        m_project_contig->SetChanged(false);
    }
    m_copy.ContigForSave().SetChanged(false);
    m_modified = false;
    return true;
}

void ContigDocModel::WriteBack() {
    const WrittenReads reads = SaveFragmentsToProject();
    SaveContigToProject();
    FinishWriteBack(reads);
    MarkSaved();
}

ContigDocModel::WrittenReads ContigDocModel::SaveFragmentsToProject() {
    WrittenReads reads;
    CKyContig& working = m_copy.ContigForSave();
    for (const auto& p : working.m_placements) {
        CKySeqFrag* placed = working.FindPlacedFragment(*p);
        CKySeqFrag* fragment = m_project->FindFragmentForPlacement(*p);
        if (placed == nullptr || fragment == nullptr) {
            continue;
        }
        if (p->m_key != placed->m_key || p->m_key != fragment->m_key || !placed->IsModified()) {
            continue;
        }
        p->MarkGapsFromText(placed->m_sequence);
        CKySeqFrag* source = m_project_contig->FindSourceFragment(*p);
        if (source == nullptr) {
            continue;
        }
        // The project fragment returns to the state the contig last knew, then takes this
        // window's edits.
        fragment->CopyFrom(*source);
        fragment->MergeFromPlaced(*placed, *p);
        if (fragment->IsChanged()) {
            placed->SetChanged(true);
            source->SetChanged(true);
            fragment->m_modified = GetCurrentDBTime();
            reads.changed.emplace_back(fragment->m_name, fragment->m_key, objFragment, -1);
        }
        reads.written.push_back(fragment->m_key);
        // Its edits are the project's now: a later save writes it again only after new ones.
        placed->SetModified(false);
    }
    return reads;
}

void ContigDocModel::SaveContigToProject() {
    CKyContig& working = m_copy.ContigForSave();
    const bool renamed = m_project_contig->m_name != working.m_name;
    // The project's contig keeps its copies of the reads as placed, which the working copy
    // leaves out; writing the reads back marked those it stores.
    m_project_contig->CopyFrom(working, CKyContig::SourceCopies::kKeepOwn);
    m_project_contig->SetChanged(false);
    working.SetChanged(false);
    const DBTime now = GetCurrentDBTime();
    m_project_contig->m_modified = now;
    working.m_modified = now;
    if (CAssemblyTree* node = m_project_contig->GetAssembly(); node != nullptr) {
        node->SetModifiedTime(now);
    }
    if (renamed) {
        m_project->RenameContig(*m_project_contig, working.m_name);
        SetContigName(m_project_contig->m_name);
    }
}

void ContigDocModel::FinishWriteBack(const WrittenReads& reads) {
    // Dismissing other assemblies closes their windows: it waits until this contig is written.
    for (const CObjInfo& read : reads.changed) {
        m_project->DismissOtherAssemblies(m_project_contig->GetAssembly(), read);
    }
    // Contigs that still hold a written read take it as it now stands, so that their own save
    // starts from it instead of taking this one's edits back.
    for (const notices::FragmentKey key : reads.written) {
        m_project->UpdateContigsForFragment(CObjInfo("", key, objFragment, -1), m_project_contig);
    }
    for (const notices::FragmentKey key : reads.written) {
        m_save_host.FragmentWrittenBack(key);
    }
}

void ContigDocModel::MarkSaved() {
    m_copy.MarkSaved();
    m_settings_changed = false;
    m_modified = false;
}

}  // namespace contigwin
