/*
 * Keeps one project's tree, its flat list of reads and the contigs' copies of those reads in step
 * while they are loaded, saved, searched and changed. Lookups search the list at the root or hand
 * the question to the tree, and give null when there is no tree. Changes find their objects
 * through these lookups, alter the tree, tell the host which windows to close or reload, and end
 * by marking the document modified. The ReachOf methods walk the same nodes as the matching
 * changes but alter nothing, so both sides must be kept alike. The project also works without a
 * host, which is why each call to it is guarded.
 */
#include "sequencing/project/KySeqProject.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "moldata/archive/RhArchive.h"
#include "platform/DiskFile.h"
#include "records/contigwin/ContigViewSettings.h"
#include "records/explorer/ObjInfo.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/fragment/KySeqFragPos.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/Assembly.h"

namespace {

// Returns the first match in list order, or null for a null list or no match. The pointer is
// borrowed: the read itself stays in place when the vector grows, and the pointer ends with the
// read's removal from the list.
CKySeqFrag* FindIn(const CKySeqFragList::Fragments* list, const auto& matches) {
    if (list == nullptr) {
        return nullptr;
    }
    const auto found =
        std::find_if(list->begin(), list->end(), [&](const auto& frag) { return matches(*frag); });
    return found != list->end() ? found->get() : nullptr;
}

// Adds the id once.
void AddOnce(std::vector<std::int32_t>& ids, std::int32_t id) {
    // A linear search instead of a set keeps the ids in the order they were first met.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
        ids.push_back(id);
    }
}

// Calls `visit` with each contig of the node and of every node below it, but `excluded` and
// those below it: the contigs that dismissing the node takes along.
template <class Visit>
void ForEachContigBelow(const CAssemblyTree& node, const CAssemblyTree* excluded, Visit&& visit) {
    for (const CAssemblyTree* gone : node.CollectNodes(excluded)) {
        if (const auto* contigs = gone->GetContigList(); contigs != nullptr) {
            for (const auto& contig : *contigs) {
                visit(*contig);
            }
        }
    }
}

// Adds the ids of the contigs that dismissing the node takes along.
void AddContigsBelow(const CAssemblyTree& node, const CAssemblyTree* excluded,
                     std::vector<std::int32_t>& ids) {
    ForEachContigBelow(node, excluded,
                       [&ids](const CKyContig& contig) { AddOnce(ids, contig.GetId()); });
}

}  // namespace

CKySeqProject::CKySeqProject() = default;

// The settings are copied once here, so later changes to the host's settings do not reach
// m_settings; the host itself is only pointed to.
CKySeqProject::CKySeqProject(SequencingHost& host)
    : m_settings(host.GetAssemblySettings()), m_host(&host) {}

CKySeqProject::~CKySeqProject() = default;

std::int32_t CKySeqProject::NextObjectId() {
    return m_ids.NextObjectId();
}

void CKySeqProject::SetModified() {
    if (m_host != nullptr) {
        m_host->SetProjectDocModified(true);
    }
}

std::unique_ptr<CAssemblyTree> CKySeqProject::MakeRoot() {
    auto root = std::make_unique<CAssemblyTree>();
    root->AssignId(*this);
    return root;
}

// --- Archive -----------------------------------------------------------------------------------

void CKySeqProject::Exchange(CRhArchive& ar) {
    // Needed in both directions, since the tree is exchanged through a reference to the root. It
    // comes before the id counter is read out below, so that a root made for writing has its id
    // covered by the stored counter.
    if (m_root == nullptr) {
        m_root = MakeRoot();
    }
    if (ar.IsStoring()) {
        m_version = kVersion;
    }
    // Writing puts 0 in the file and, through the assignment below, in m_reserved as well; reading
    // keeps the number found.
    std::int32_t reserved = ar.IsStoring() ? 0 : m_reserved;
    std::int32_t lastId = m_ids.GetLast();
    ar.XMember(m_version).XMember(lastId).XMember(reserved);
    // Set before the tree is read: records that draw ids during the reading then continue after
    // the file's last id instead of repeating ids already in use. When writing, this puts back the
    // same value.
    m_ids.SetLast(lastId);
    m_reserved = reserved;
    // The objects of the tree reach this project through the archive while they are read.
    struct ContextScope {
        CRhArchive& ar;
        CObject* previous;
        // Runs on an exception too, so the archive never keeps this project as its context after
        // the call.
        ~ContextScope() { ar.SetContext(previous); }
    } scope{ar, ar.GetContext()};
    ar.SetContext(this);
    ar.XObjectByClass(&CAssemblyTree::Runtime(), *m_root);
    // The entries inherited from parent assemblies, which were not complete while the nodes
    // were read. (Writing changes no entry.)
    if (ar.IsLoading()) {
        m_root->ForEachReset();
    }
    ar.XObject(m_settings, SerializeAssemblySettings, "AssemblySettings");
    // Added later: older files have no name.
    if (ar.IsLoading() && ar.IsEndOfObject()) {
        // A project from such a file ends up with an empty name, not with the "Untitled" of a new
        // one.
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
    // Reached only when writing threw nothing; otherwise the writer is destroyed uncommitted and
    // the old file stays. The archive has already been destroyed inside WriteProjectFile by now.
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

std::vector<CKySeqFrag*> CKySeqProject::FindFragmentsForPlacements(
    const std::vector<std::unique_ptr<CKySeqFragPos>>& placements) const {
    // One slot per placement, in the same order; a slot stays null when no read has the
    // placement's id.
    std::vector<CKySeqFrag*> reads(placements.size(), nullptr);
    const CKySeqFragList::Fragments* list = GetFragmentList();
    if (list == nullptr) {
        return reads;
    }
    // The placements' ids, each given the first read of the list that bears it: the list is
    // passed over once, and only until every id has its read.
    std::unordered_map<std::string_view, CKySeqFrag*> byId;
    // The keys are views of the placements' own id texts, which must stay unchanged while the map
    // is in use. Equal ids share one entry: placements "7", "9", "7" give two entries, so two
    // reads are missing and the pass ends as soon as both are found.
    byId.reserve(placements.size());
    for (const auto& placement : placements) {
        byId.emplace(placement->m_id, nullptr);
    }
    std::size_t missing = byId.size();
    for (auto read = list->begin(); read != list->end() && missing > 0; ++read) {
        // The null test lets the first read with an id win, as in FindFragmentForPlacement, and
        // keeps a second one from lowering the count again, which would end the pass too early.
        if (const auto found = byId.find((*read)->m_id);
            found != byId.end() && found->second == nullptr) {
            found->second = read->get();
            --missing;
        }
    }
    for (std::size_t i = 0; i < placements.size(); ++i) {
        // The lookup cannot fail, because every placement's id was entered above.
        reads[i] = byId.find(placements[i]->m_id)->second;
    }
    return reads;
}

CKySeqFrag* CKySeqProject::FindFragmentByName(const std::string& name, bool projectFirst) const {
    return m_root != nullptr ? m_root->FindFragmentByName(name, projectFirst) : nullptr;
}

CKySeqFrag* CKySeqProject::FindFragmentById(const std::string& id, bool projectFirst) const {
    return m_root != nullptr ? m_root->FindFragmentById(id, projectFirst) : nullptr;
}

CKySeqFrag* CKySeqProject::FindFragmentByInfo(const CObjInfo& info) const {
    // Entries hold their id as a number while objects are searched by id text, so the number is
    // turned into decimal text: 42 is looked up as "42".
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

void CKySeqProject::RenameFragment(CKySeqFrag& fragment, const std::string& name) {
    // The node changes the entries and copies that show the read; the read's own name is set
    // afterwards in any case, so a read outside the tree is renamed too.
    if (CAssemblyTree* node = fragment.GetAssemblyTree(); node != nullptr) {
        node->RenameFragmentBelow(fragment.m_key, name);
    }
    fragment.m_name = name;
}

void CKySeqProject::RenameContig(CKyContig& contig, const std::string& name) {
    if (CAssemblyTree* node = contig.GetAssembly(); node != nullptr) {
        node->RenameContigEverywhere(contig.m_id, name);
    }
    contig.m_name = name;
}

std::string CKySeqProject::MakeCopyName(const std::string& name) const {
    std::string copy = "Copy of " + name;
    // Without a project list the plain copy name is returned at once, with no search for a clash.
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
    // The number is always put after the original name: with "r1" and "r1 (2)" taken, the new read
    // becomes "r1 (3)", not "r1 (2) (2)". The search comes before any change to the tree, so
    // giving up leaves the project as it was.
    if (m_root != nullptr && FindFragmentByName(fragment->m_name, true) != nullptr) {
        const std::string base = fragment->m_name;
        std::string name;
        for (std::uint32_t n = 2;; ++n) {
            // The unsigned counter starts at 2 and gets to 0 only by wrapping round after its
            // largest value.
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
    // Made after the renaming, so that it shows the final name, and before the move below, which
    // leaves `fragment` null.
    const CObjInfo entry(fragment->m_name, fragment->m_key, objFragment, -1);
    CKySeqFragList::Fragments& list = m_root->GetFragments()->m_fragments;
    // The sign is tested first, so the cast sees no negative index. In a list of three, index 1
    // inserts before the second read, while -1 and 3 both append; the tree entry gets the same
    // position, or -1 for the end.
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
    // The explorer entries go before the reads they stand for, so none is left showing a read that
    // has been deleted.
    m_root->RemoveEntryEverywhere(key);
    if (CKySeqFragList::Fragments* list = GetFragmentList(); list != nullptr) {
        for (auto it = list->begin(); it != list->end();) {
            if ((*it)->m_key != key) {
                ++it;
                continue;
            }
            if (m_host != nullptr) {
                // The host must close the window while the read still exists; the erase below
                // destroys it.
                m_host->CloseFragmentWindow(it->get());
            }
            it = list->erase(it);
        }
    }
    SetModified();
}

void CKySeqProject::DismissAssembly(const std::string& name) {
    // `name` may be a reference into the very assembly that is dismissed, as
    // DismissAssembliesOfFragment passes it, so it must not be used after this lookup. The root
    // has no parent and is therefore left alone.
    CAssemblyTree* node = FindAssemblyByName(name);
    if (node == nullptr || node->GetParentNode() == nullptr) {
        return;
    }
    // The read ids are gathered while the contigs are still in the tree, because they are needed
    // after the node has been detached.
    std::vector<std::int32_t> ids;
    ForEachContigBelow(*node, nullptr, [this, &ids](CKyContig& contig) {
        if (m_host != nullptr) {
            m_host->CloseContigWindow(&contig);
        }
        for (const auto& entry : contig.GetFragmentList()) {
            ids.push_back(entry->m_id);
        }
    });
    node->GetParentNode()->DetachChild(node);
    if (m_host != nullptr) {
        // Done after the detaching, so the host judges each read by the tree as it now is. A read
        // placed in several contigs may be reported more than once.
        for (const std::int32_t id : ids) {
            m_host->UpdateFragmentEditable(id);
        }
    }
    SetModified();
}

void CKySeqProject::DismissAssembliesOfFragment(const CObjInfo& info) {
    if (m_root == nullptr) {
        return;
    }
    // The nodes are collected before the first dismissal. If a read is in assembly A and in B
    // below it, dismissing A takes B along, and B's address must then not be followed.
    for (const CAssemblyTree* node : m_root->CollectAssemblies(info.m_id)) {
        // An earlier dismissal may have taken the node with its parent; only its address is
        // compared until it is found in the tree again.
        if (m_root->Contains(node)) {
            DismissAssembly(node->GetAssembly()->m_name);
        }
    }
    if (m_host != nullptr) {
        m_host->ShowMainSet();
    }
    SetModified();
}

void CKySeqProject::DismissOtherAssemblies(CAssemblyTree* node, const CObjInfo& info) {
    if (m_root == nullptr || node == nullptr || node->IsRoot() || !m_root->Contains(node)) {
        return;
    }
    // The node moves to the top before anything is dismissed, or it would go down with a parent.
    // Take A under the root, B under A and C under B, with the read in A and B: saving from B
    // moves C to A and B to the root, then A is dismissed with C, and B stays.
    CAssemblyTree* moved = m_root->AttachChild(m_root->MergeInto(node));
    for (const CAssemblyTree* other : m_root->CollectAssemblies(info.m_id)) {
        if (other != moved && m_root->Contains(other)) {
            DismissAssembly(other->GetAssembly()->m_name);
        }
    }
    // Comes last, when the dismissals have settled which contigs are left.
    if (moved != nullptr) {
        moved->PurgeOrphanContigEntries();
    }
    if (m_host != nullptr) {
        m_host->ShowMainSet();
    }
    SetModified();
}

WindowReach CKySeqProject::ReachOfContigSave(const CKyContig& contig,
                                             const std::vector<std::int32_t>& changed,
                                             const std::vector<std::int32_t>& written) const {
    WindowReach reach;
    reach.savedContig = contig.GetId();
    if (m_root == nullptr) {
        return reach;
    }
    // The node moves to the top and its children to its parent: each other assembly with a
    // changed read goes with every node below it but this one.
    const CAssemblyTree* node = contig.GetAssembly();
    // The same conditions under which DismissOtherAssemblies acts; for a node it would refuse, no
    // contig is listed as dismissed.
    if (node != nullptr && !node->IsRoot() && m_root->Contains(node)) {
        for (const std::int32_t key : changed) {
            for (const CAssemblyTree* other : m_root->CollectAssemblies(key)) {
                if (other != node) {
                    AddContigsBelow(*other, node, reach.dismissed);
                }
            }
        }
    }
    // Runs after `dismissed` is complete, because a contig about to be dismissed must not be
    // listed for reloading too. The saved contig is left out as well, being reported in its own
    // field.
    for (const std::int32_t key : written) {
        std::vector<CKyContig*> holders;
        m_root->CollectContigsWithFragment(holders, key);
        for (const CKyContig* holder : holders) {
            const std::int32_t id = holder->GetId();
            if (holder != &contig && std::find(reach.dismissed.begin(), reach.dismissed.end(),
                                               id) == reach.dismissed.end()) {
                AddOnce(reach.reloaded, id);
            }
        }
        // The read's open window reloads once the save has written it.
        AddOnce(reach.reloadedFragments, key);
    }
    return reach;
}

WindowReach CKySeqProject::ReachOfDismissal(const std::string& name) const {
    WindowReach reach;
    const CAssemblyTree* node = FindAssemblyByName(name);
    // The same test as in DismissAssembly, so an unknown name or the root gives an empty reach.
    if (node != nullptr && node->GetParentNode() != nullptr) {
        AddContigsBelow(*node, nullptr, reach.dismissed);
    }
    return reach;
}

WindowReach CKySeqProject::ReachOfFragmentWrite(std::int32_t key, bool dismissing) const {
    WindowReach reach;
    if (m_root == nullptr || !m_root->HasAssemblies(key)) {
        return reach;
    }
    // Assemblies lying one below the other both appear in the collection, but AddOnce lists their
    // shared contigs a single time. Nothing is reloaded in this case.
    if (dismissing) {
        for (const CAssemblyTree* node : m_root->CollectAssemblies(key)) {
            AddContigsBelow(*node, nullptr, reach.dismissed);
        }
        return reach;
    }
    std::vector<CKyContig*> holders;
    m_root->CollectContigsWithFragment(holders, key);
    for (const CKyContig* holder : holders) {
        AddOnce(reach.reloaded, holder->GetId());
    }
    return reach;
}

void CKySeqProject::UpdateContigsForFragment(const CObjInfo& info, const CKyContig* except) {
    if (m_root == nullptr || !m_root->HasAssemblies(info.m_id)) {
        return;
    }
    // The entry's id finds the read through its id text, while the contigs are searched by the
    // read's key.
    const CKySeqFrag* fragment = FindFragmentByInfo(info);
    if (fragment == nullptr) {
        return;
    }
    std::vector<CKyContig*> contigs;
    m_root->CollectContigsWithFragment(contigs, fragment->m_key);
    std::erase(contigs, except);
    // One time is taken for the whole change, so all contigs and assemblies touched by it bear the
    // same modification time.
    const DBTime now = GetCurrentDBTime();
    for (CKyContig* contig : contigs) {
        // The order matters: the consensus is rebuilt from the updated copy, and the window
        // reloads only when the contig and its times are final.
        contig->UpdateFragment(*fragment);
        contig->RebuildConsensus();
        contig->m_modified = now;
        if (CAssemblyTree* node = contig->GetAssembly(); node != nullptr) {
            node->SetModifiedTime(now);
        }
        if (m_host != nullptr) {
            m_host->ReloadContigWindow(contig);
        }
    }
    if (!contigs.empty()) {
        SetModified();
    }
}

CAssemblyTree* CKySeqProject::AttachAssembly(const std::string& baseSet,
                                             const FragmentList& fragments,
                                             const ContigList& contigs) {
    // Only missing reads or a missing tree end the call here; an empty contig list is passed on to
    // BuildFromResults.
    if (fragments.empty() || m_root == nullptr) {
        return nullptr;
    }
    CAssemblyTree* parent =
        baseSet == kMainSetName ? m_root.get() : m_root->FindNodeByName(baseSet);
    if (parent == nullptr) {
        return nullptr;
    }
    // The node knows its parent from the start but is not yet among the parent's children. If the
    // building fails, it is simply destroyed and the tree has not changed.
    auto node = std::make_unique<CAssemblyTree>(parent, nullptr, *this);
    auto assembly = std::make_unique<CAssembly>();
    assembly->AssignId(*this);
    if (!assembly->BuildFromResults(*this, parent->GetAssembly(), fragments, contigs)) {
        return nullptr;
    }
    if (m_host != nullptr) {
        // Taken from the host's settings as they are now, not from the project's own copy in
        // m_settings.
        assembly->m_description = m_host->GetAssemblySettings().m_description;
    }
    for (const auto& contig : assembly->m_contigs) {
        // The contigs keep the node's plain address, which stays valid when ownership of the node
        // passes to the parent at the end.
        contig->SetAssemblyTree(node.get());
        if (m_host != nullptr) {
            contig->m_view_settings = m_host->GetContigViewSettings();
        }
    }
    // Counted before the assembly is moved into the node, after which this pointer is null.
    const auto contigCount = static_cast<std::int32_t>(assembly->m_contigs.size());
    node->SetNodeData(std::move(assembly));
    node->NameAssembly();
    node->BuildContents();
    // Set before the contigs are named. With a parent's base of 4 and three new contigs, the
    // node's base becomes 7.
    node->SetContigNumberBase(parent->GetContigNumberBase() + contigCount);
    node->NameContigs();
    // Attached last, so the tree receives the assembly already named and with its contents built.
    // The parent then owns the node, and the caller gets a borrowed pointer.
    CAssemblyTree* attached = parent->AttachChild(std::move(node));
    SetModified();
    return attached;
}
