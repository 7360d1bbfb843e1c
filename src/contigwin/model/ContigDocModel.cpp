#include "contigwin/model/ContigDocModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "moldata/dbtime/DBTime.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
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

void ContigDocModel::DetachFromProject() {
    m_project_contig = nullptr;
    m_copy.ContigForSave().SetAssemblyTree(nullptr);
    m_detached = true;
}

std::string ContigDocModel::Title() const {
    std::string title = m_copy.Contig().m_name;
    if (!IsEditable()) {
        title += " (read-only)";
    }
    if (m_modified) {
        title += " *";
    }
    return title;
}

bool ContigDocModel::Save() {
    if (!IsContigChanged() || m_project == nullptr || m_project_contig == nullptr || m_saving) {
        return false;
    }
    m_saving = true;
    std::vector<ReadToWrite> reads = MergeReads();
    // The windows the save would close ask about their unsaved edits first; a save one of them
    // ran may not close or reload this window, so the contig and the reads merged above are as
    // they were.
    const auto inProject = [this] {
        return m_project->FindContigById(std::to_string(m_copy.Contig().m_id)) == m_project_contig;
    };
    const bool wasInProject = inProject();
    const bool confirmed = m_save_host.ConfirmReach(Reach(reads));
    if (!confirmed || (wasInProject && !inProject())) {
        m_saving = false;
        return false;
    }
    m_save_host.WritingBegins();
    WriteBack(reads);
    m_save_host.ProjectChanged();
    m_save_host.WritingEnds();
    m_saving = false;
    return true;
}

std::optional<WindowAnswer> ContigDocModel::AskSaveQuestion() {
    if (!IsContigChanged()) {
        m_modified = false;
        return std::nullopt;
    }
    return SequencingHost::AnswerOfButton(m_save_host.AskSaveChanges(
        "Save changes to contig " + m_copy.Contig().m_name +
        "? All fragments included in contig will be saved as well, and those currently opened "
        "for editing will be reloaded."));
}

bool ContigDocModel::CloseAsAnswered(const std::function<bool()>& save) {
    const std::optional<WindowAnswer> answer = AskSaveQuestion();
    if (!answer) {
        return true;
    }
    switch (*answer) {
        case WindowAnswer::save:
            return save();
        case WindowAnswer::drop:
            return true;  // the window closes with its edits
        case WindowAnswer::cancel:
            break;
    }
    return false;
}

std::vector<ContigDocModel::ReadToWrite> ContigDocModel::MergeReads() {
    std::vector<ReadToWrite> reads;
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
        // The project fragment as the contig last knew it, with this window's edits.
        auto merged = std::make_unique<CKySeqFrag>(*source);
        merged->MergeFromPlaced(*placed, *p);
        const bool changed = merged->IsChanged();
        reads.push_back({placed, fragment, source, std::move(merged), changed});
    }
    return reads;
}

WindowReach ContigDocModel::Reach(const std::vector<ReadToWrite>& reads) const {
    std::vector<std::int32_t> changed;
    std::vector<std::int32_t> written;
    for (const ReadToWrite& read : reads) {
        if (read.changed) {
            changed.push_back(read.fragment->m_key);
        }
        written.push_back(read.fragment->m_key);
    }
    return m_project->ReachOfContigSave(*m_project_contig, changed, written);
}

void ContigDocModel::WriteBack(std::vector<ReadToWrite>& reads) {
    const WrittenReads written = SaveFragmentsToProject(reads);
    SaveContigToProject();
    FinishWriteBack(written);
    MarkSaved();
}

ContigDocModel::WrittenReads ContigDocModel::SaveFragmentsToProject(
    std::vector<ReadToWrite>& reads) {
    WrittenReads written;
    for (ReadToWrite& read : reads) {
        CKySeqFrag* fragment = read.fragment;
        fragment->CopyFrom(*read.merged);
        if (read.changed) {
            fragment->SetChanged(true);
            read.placed->SetChanged(true);
            read.source->SetChanged(true);
            fragment->m_modified = GetCurrentDBTime();
            written.changed.emplace_back(fragment->m_name, fragment->m_key, objFragment, -1);
        }
        written.written.push_back(fragment->m_key);
        // Its edits are the project's now: a later save writes it again only after new ones.
        read.placed->SetModified(false);
    }
    return written;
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
