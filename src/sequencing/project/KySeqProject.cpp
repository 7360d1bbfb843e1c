#include "sequencing/project/KySeqProject.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <system_error>
#include <thread>

#include "app/core/AppServices.h"
#include "explorer/core/ObjInfo.h"
#include "moldata/archive/RhArchive.h"
#include "platform/DiskFile.h"
#include "sequencing/assembly/AssemblyJob.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/contig/KySeqFragPos.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/Assembly.h"

namespace {

CKySeqFrag* FindIn(const CKySeqFragList::Fragments* list, const auto& matches) {
    if (list == nullptr) {
        return nullptr;
    }
    const auto found =
        std::find_if(list->begin(), list->end(), [&](const auto& frag) { return matches(*frag); });
    return found != list->end() ? found->get() : nullptr;
}

// The assembly worker runs at the lowest ordinary priority (the threads it starts inherit it),
// so that the rest of the desktop stays responsive while it works.
void LowerToIdlePriority() {
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, thread, 19);
}

}  // namespace

CKySeqProject::CKySeqProject() {
    if (HasAppServices()) {
        m_settings = GetAppServices().GetAssemblySettings();
    }
}

CKySeqProject::~CKySeqProject() = default;

std::int32_t CKySeqProject::NextObjectId() {
    return ++m_last_id;
}

void CKySeqProject::SetModified() {
    if (HasAppServices()) {
        GetAppServices().SetProjectDocModified(true);
    }
}

std::unique_ptr<CAssemblyTree> CKySeqProject::MakeRoot() {
    auto root = std::make_unique<CAssemblyTree>();
    root->AssignId();
    return root;
}

// --- Archive -----------------------------------------------------------------------------------

void CKySeqProject::Exchange(CRhArchive& ar) {
    if (m_root == nullptr) {
        m_root = MakeRoot();
    }
    if (ar.IsStoring()) {
        m_version = kVersion;
    }
    std::int32_t reserved = ar.IsStoring() ? 0 : m_reserved;
    ar.XMember(m_version).XMember(m_last_id).XMember(reserved);
    m_reserved = reserved;
    ar.XObjectByClass(&CAssemblyTree::Runtime(), *m_root);
    // The entries inherited from parent assemblies, which were not complete while the nodes
    // were read. (Writing changes no entry.)
    if (ar.IsLoading()) {
        m_root->ForEachReset();
    }
    ar.XObject(m_settings, SerializeAssemblySettings, "AssemblySettings");
    // Added later: older files have no name.
    if (ar.IsLoading() && ar.IsEndOfObject()) {
        m_name.clear();
    } else {
        ar.XMember(m_name);
    }
}

void ReadProjectFile(platform::ByteSource& file, CKySeqProject& project) {
    CRhArchive ar(file, CRhArchive::load);
    ar.XObjectByClass(nullptr, project);
}

void WriteProjectFile(platform::ByteSink& file, CKySeqProject& project) {
    CRhArchive ar(file, CRhArchive::store);
    ar.XObjectByClass(nullptr, project);
}

void SaveProjectFile(const std::string& path, CKySeqProject& project) {
    platform::SafeFileWriter file(path);
    WriteProjectFile(file, project);
    file.Commit();
}

// --- Lookups -----------------------------------------------------------------------------------

CKySeqFragList::Fragments* CKySeqProject::GetFragmentList() const {
    CKySeqFragList* list = m_root != nullptr ? m_root->GetFragments() : nullptr;
    return list != nullptr ? &list->m_fragments : nullptr;
}

CKySeqFrag* CKySeqProject::FindFragmentByKey(std::int32_t key) const {
    return FindIn(GetFragmentList(), [key](const CKySeqFrag& f) { return f.m_key == key; });
}

CKySeqFrag* CKySeqProject::FindFragmentForPlacement(const CKySeqFragPos& placement) const {
    return FindIn(GetFragmentList(),
                  [&placement](const CKySeqFrag& f) { return f.m_id == placement.m_id; });
}

CKySeqFrag* CKySeqProject::FindFragmentByName(const std::string& name, bool projectFirst) const {
    return m_root != nullptr ? m_root->FindFragmentByName(name, projectFirst) : nullptr;
}

CKySeqFrag* CKySeqProject::FindFragmentById(const std::string& id, bool projectFirst) const {
    return m_root != nullptr ? m_root->FindFragmentById(id, projectFirst) : nullptr;
}

CKySeqFrag* CKySeqProject::FindFragmentByInfo(const CObjInfo& info) const {
    return FindFragmentById(std::to_string(info.m_id), true);
}

CKyContig* CKySeqProject::FindContigByName(const std::string& name) const {
    return m_root != nullptr ? m_root->FindContigByName(name) : nullptr;
}

CKyContig* CKySeqProject::FindContigById(const std::string& id) const {
    return m_root != nullptr ? m_root->FindContigById(id) : nullptr;
}

CKyContig* CKySeqProject::FindContigByInfo(const CObjInfo& info) const {
    return FindContigById(std::to_string(info.m_id));
}

CAssemblyTree* CKySeqProject::FindAssemblyByName(const std::string& name) const {
    return m_root != nullptr ? m_root->FindNodeByName(name) : nullptr;
}

CAssemblyTree* CKySeqProject::FindAssemblyContaining(const CObjInfo* entry) const {
    return m_root != nullptr ? m_root->FindNode(entry) : nullptr;
}

std::string CKySeqProject::MakeCopyName(const std::string& name) const {
    std::string copy = "Copy of " + name;
    if (GetFragmentList() == nullptr) {
        return copy;
    }
    for (std::int32_t n = 2; FindFragmentByName(copy, true) != nullptr; ++n) {
        copy = "Copy (" + std::to_string(n) + ") of " + name;
    }
    return copy;
}

// --- Changes -----------------------------------------------------------------------------------

bool CKySeqProject::AddFragment(std::unique_ptr<CKySeqFrag> fragment, std::int32_t index) {
    if (fragment == nullptr) {
        return false;
    }
    if (m_root != nullptr && FindFragmentByName(fragment->m_name, true) != nullptr) {
        const std::string base = fragment->m_name;
        std::string name;
        for (std::uint32_t n = 2;; ++n) {
            if (n == 0) {
                return false;  // every number taken
            }
            name = base + " (" + std::to_string(n) + ")";
            if (FindFragmentByName(name, true) == nullptr) {
                break;
            }
        }
        fragment->m_name = name;
    }
    if (m_root == nullptr) {
        m_root = MakeRoot();
    }
    if (m_root->GetFragments() == nullptr) {
        m_root->SetNodeData(std::make_unique<CKySeqFragList>());
    }
    fragment->SetAssemblyTree(m_root.get());
    fragment->SetFromContig(0);
    const CObjInfo entry(fragment->m_name, fragment->m_key, objFragment, -1);
    CKySeqFragList::Fragments& list = m_root->GetFragments()->m_fragments;
    const bool append = index < 0 || static_cast<std::size_t>(index) >= list.size();
    const auto at = append ? list.end() : list.begin() + index;
    list.insert(at, std::move(fragment));
    m_root->AddFragmentEntry(entry, append ? -1 : index);
    SetModified();
    return true;
}

void CKySeqProject::RemoveFragmentByKey(std::int32_t key) {
    if (m_root == nullptr) {
        return;
    }
    m_root->RemoveEntryEverywhere(key);
    if (CKySeqFragList::Fragments* list = GetFragmentList(); list != nullptr) {
        for (auto it = list->begin(); it != list->end();) {
            if ((*it)->m_key != key) {
                ++it;
                continue;
            }
            if (HasAppServices()) {
                GetAppServices().CloseFragmentWindow(it->get());
            }
            it = list->erase(it);
        }
    }
    SetModified();
}

void CKySeqProject::DismissAssembly(const std::string& name) {
    CAssemblyTree* node = FindAssemblyByName(name);
    if (node == nullptr || node->GetParentNode() == nullptr) {
        return;
    }
    std::vector<std::int32_t> ids;
    for (const CAssemblyTree* n : node->CollectNodes(nullptr)) {
        if (const auto* contigs = n->GetContigList(); contigs != nullptr) {
            for (const auto& contig : *contigs) {
                if (HasAppServices()) {
                    GetAppServices().CloseContigWindow(contig.get());
                }
                for (const auto& entry : contig->GetFragmentList()) {
                    ids.push_back(entry->m_id);
                }
            }
        }
    }
    node->GetParentNode()->DetachChild(node);
    if (HasAppServices()) {
        for (const std::int32_t id : ids) {
            GetAppServices().UpdateFragmentEditable(id);
        }
    }
    SetModified();
}

void CKySeqProject::DismissAssembliesOfFragment(const CObjInfo& info) {
    if (m_root == nullptr) {
        return;
    }
    for (const CAssemblyTree* node : m_root->CollectAssemblies(info.m_id)) {
        // An earlier dismissal may have taken the node with its parent; only its address is
        // compared until it is found in the tree again.
        if (m_root->Contains(node)) {
            DismissAssembly(node->GetAssembly()->m_name);
        }
    }
    if (HasAppServices()) {
        GetAppServices().ShowMainSet();
    }
    SetModified();
}

void CKySeqProject::DismissOtherAssemblies(CAssemblyTree* node, const CObjInfo& info) {
    if (m_root == nullptr || node == nullptr || node->IsRoot() || !m_root->Contains(node)) {
        return;
    }
    CAssemblyTree* moved = m_root->AttachChild(m_root->MergeInto(node));
    for (const CAssemblyTree* other : m_root->CollectAssemblies(info.m_id)) {
        if (other != moved && m_root->Contains(other)) {
            DismissAssembly(other->GetAssembly()->m_name);
        }
    }
    if (moved != nullptr) {
        moved->PurgeOrphanContigEntries();
    }
    if (HasAppServices()) {
        GetAppServices().ShowMainSet();
    }
    SetModified();
}

void CKySeqProject::UpdateContigsForFragment(const CObjInfo& info) {
    if (m_root == nullptr || !m_root->HasAssemblies(info.m_id)) {
        return;
    }
    const CKySeqFrag* fragment = FindFragmentByInfo(info);
    if (fragment == nullptr) {
        return;
    }
    std::vector<CKyContig*> contigs;
    m_root->CollectContigsWithFragment(contigs, fragment->m_key);
    const DBTime now = GetCurrentDBTime();
    for (CKyContig* contig : contigs) {
        contig->UpdateFragment(*fragment);
        contig->RebuildConsensus();
        contig->m_modified = now;
        if (CAssemblyTree* node = contig->GetAssembly(); node != nullptr) {
            node->SetModifiedTime(now);
        }
        if (HasAppServices()) {
            GetAppServices().ReloadContigWindow(contig);
        }
    }
    if (!contigs.empty()) {
        SetModified();
    }
}

bool CKySeqProject::AttachAssemblyResult(CAssemblyJob* job) {
    if (job == nullptr || job->m_fragments.empty() || m_root == nullptr) {
        return false;
    }
    CAssemblyTree* parent = job->m_base.m_name == kMainSetName
                                ? m_root.get()
                                : m_root->FindNodeByName(job->m_base.m_name);
    if (parent == nullptr) {
        return false;
    }
    auto node = std::make_unique<CAssemblyTree>(parent, nullptr);
    auto assembly = std::make_unique<CAssembly>();
    assembly->AssignId();
    if (!assembly->BuildFromResults(parent->GetAssembly(), job->m_fragments, job->m_results)) {
        return false;
    }
    for (const auto& contig : assembly->m_contigs) {
        contig->SetAssemblyTree(node.get());
    }
    const auto contigCount = static_cast<std::int32_t>(assembly->m_contigs.size());
    node->SetNodeData(std::move(assembly));
    node->NameAssembly();
    node->BuildContents();
    node->SetContigNumberBase(parent->GetContigNumberBase() + contigCount);
    node->NameContigs();
    job->m_result_node = parent->AttachChild(std::move(node));
    SetModified();
    return true;
}

// --- Assembly run ------------------------------------------------------------------------------

bool CKySeqProject::StartAssemblyThread(CAssemblyJob* job) {
    if (job == nullptr || job->m_worker.joinable()) {
        return false;
    }
    try {
        job->m_worker = std::thread([job] {
            LowerToIdlePriority();
            AssemblyThreadProc(job);
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}
