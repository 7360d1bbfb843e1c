/*
 * Arranges the project's fragments and assemblies as a tree: the root holds the fragment list, the
 * nodes below it hold assemblies, and each node keeps a flat list of explorer entries derived from
 * its payload. Those entries are copies, so adding, removing or renaming something has to reach
 * the entries of other nodes as well as the payload they are rebuilt from on reading. Exchange
 * reads the children before it builds a node's own entries, and ForEachReset can then pass contigs
 * down from parent to child. Most lookups are tests handed to Search.
 */
#include "sequencing/project/AssemblyTree.h"

#include <algorithm>
#include <set>

#include "moldata/archive/RhArchive.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/util/ObjectIds.h"

namespace {

bool IsContigEntry(const CObjInfo& entry) {
    return entry.m_type == objContig || entry.m_type == objContigItem;
}

CAssemblyTree* AsNode(CObTree* node) {
    return static_cast<CAssemblyTree*>(node);
}

// The first entry of the list that passes the test, removed and deleted; false when none.
template <class Test>
bool RemoveFirst(CAssemblyTree::EntryList& entries, Test test) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const auto& entry) { return test(*entry); });
    if (found == entries.end()) {
        return false;
    }
    entries.erase(found);
    return true;
}

}  // namespace

CAssemblyTree::CAssemblyTree() = default;

// The id drawn here is the node's own, separate from the id of the assembly it holds, which is
// what FindById compares. Back pointers and explorer entries are not made here; AdoptPayload and
// BuildContents do that.
CAssemblyTree::CAssemblyTree(CAssemblyTree* parent, std::unique_ptr<CAssembly> assembly,
                             ObjectIdSource& ids)
    : CObTree(parent, std::move(assembly)) {
    AssignId(ids);
}

CAssemblyTree::CAssemblyTree(const CAssemblyTree& other) : CObTree(other) {
    if (const CKySeqFragList* fragments = other.GetFragments(); fragments != nullptr) {
        // Counts on the base copy having given this node a payload of the same class; the reads
        // are then copied into it one by one, so that the two trees share none.
        CKySeqFragList* mine = GetFragments();
        for (const auto& frag : fragments->m_fragments) {
            mine->m_fragments.push_back(std::make_unique<CKySeqFrag>(*frag));
        }
    } else if (const CAssembly* assembly = other.GetAssembly(); assembly != nullptr) {
        *GetAssembly() = *assembly;
    }
    m_contig_base = other.m_contig_base;
    m_rows_per_page = other.m_rows_per_page;
    m_box = other.m_box;
    m_row_gap = other.m_row_gap;
    m_indent = other.m_indent;
    // The copied contigs and fragments must point to this node and not to the source. The entries
    // are rebuilt from the payload, not copied.
    AdoptPayload();
    BuildContents();
}

CAssemblyTree::~CAssemblyTree() = default;

void CAssemblyTree::AssignId(ObjectIdSource& ids) {
    SetId(ids.NextObjectId());
}

// --- Payload -----------------------------------------------------------------------------------

CAssembly* CAssemblyTree::GetAssembly() const {
    return dynamic_cast<CAssembly*>(GetNodeData());
}

CKySeqFragList* CAssemblyTree::GetFragments() const {
    return dynamic_cast<CKySeqFragList*>(GetNodeData());
}

std::vector<std::unique_ptr<CKyContig>>* CAssemblyTree::GetContigList() const {
    CAssembly* assembly = GetAssembly();
    return assembly != nullptr ? &assembly->m_contigs : nullptr;
}

void CAssemblyTree::AdoptPayload() {
    if (CKySeqFragList* fragments = GetFragments(); fragments != nullptr) {
        for (const auto& frag : fragments->m_fragments) {
            frag->SetAssemblyTree(this);
        }
    } else if (CAssembly* assembly = GetAssembly(); assembly != nullptr) {
        for (const auto& contig : assembly->m_contigs) {
            contig->SetAssemblyTree(this);
        }
        for (const auto& frag : assembly->m_fragments) {
            frag->SetAssemblyTree(this);
        }
    }
}

// --- Archive -----------------------------------------------------------------------------------

void CAssemblyTree::Exchange(CRhArchive& ar) {
    std::int32_t parentId = GetParentId();
    std::int32_t id = GetId();
    ar.XMember(parentId).XMember(id);
    if (ar.IsStoring()) {
        if (IsRoot()) {
            // A root that never held a fragment is written with an empty list, so that the
            // record reads back.
            CKySeqFragList none;
            CKySeqFragList* fragments = GetFragments();
            ar.XObList(fragments != nullptr ? fragments->m_fragments : none.m_fragments);
        } else {
            // XObjectPtr works on a unique_ptr, so the assembly leaves the node while it is
            // written; PutBack returns it at the end of the block, also when writing throws.
            // Meanwhile GetAssembly gives null for this node.
            std::unique_ptr<CObject> payload = TakeNodeData();
            struct PutBack {
                CAssemblyTree& node;
                std::unique_ptr<CObject>& payload;
                ~PutBack() { node.SetNodeData(std::move(payload)); }
            } putBack{*this, payload};
            ar.XObjectPtr(payload, &CAssembly::Runtime());
        }
        ar.XMember(m_contig_base);
        ExchangeChildren(ar);
        return;
    }

    // Reading replaces what the node held.
    while (CObTree* child = GetFirstChild(this)) {
        DeleteNode(child);
    }
    m_entries.clear();
    m_contig_entries = 0;
    SetNodeData(nullptr);
    SetId(id);
    SetParentId(parentId);
    if (IsRoot()) {
        // The root: its fragments come first, so that the contigs read after them find the
        // reads they copy. A node read within a child list holds an assembly.
        SetNodeData(std::make_unique<CKySeqFragList>());
        ar.XObList(GetFragments()->m_fragments);
    } else {
        std::unique_ptr<CAssembly> assembly;
        ar.XObjectPtr(assembly);
        SetNodeData(std::move(assembly));
    }
    ar.XMember(m_contig_base);
    // Children build their entries inside this call, while this node's list is still empty, so
    // they inherit no contigs yet; ForEachReset can add those afterwards. This node's own list
    // comes last because it names the child assemblies.
    ExchangeChildren(ar);
    AdoptPayload();
    BuildContents();
}

void CAssemblyTree::ExchangeChildren(CRhArchive& ar) {
    int count = static_cast<int>(GetChildren().size());
    ar.XObjectListHeader(count);
    if (ar.IsStoring()) {
        for (const auto& child : GetChildren()) {
            ar.XObjectByClass(&CAssemblyTree::Runtime(), *child);
        }
        ar.XListEnd();
        return;
    }
    // Reading goes by the end of the list, not by the header's count, and the count serves as a
    // check: a header of 3 followed by 2 nodes fails with badListCount.
    int read = 0;
    while (!ar.IsEndOfObject()) {
        // In the tree before its record is read, so that the lookups of its contigs reach it
        // and the nodes read before it.
        auto* child = AsNode(AddChild(std::make_unique<CAssemblyTree>()));
        ar.XObjectByClass(&CAssemblyTree::Runtime(), *child);
        ++read;
    }
    if (read != count) {
        ar.Fail(CRhArchiveException::badListCount);
    }
    ar.XListEnd();
}

// --- Explorer entries --------------------------------------------------------------------------

void CAssemblyTree::RecountContigEntries() {
    // The cached count has to follow each change of m_entries that may touch contig entries.
    m_contig_entries = static_cast<std::int32_t>(std::count_if(
        m_entries.begin(), m_entries.end(), [](const auto& e) { return IsContigEntry(*e); }));
}

void CAssemblyTree::BuildContents() {
    // Appends without clearing, so the list must be empty beforehand: reading clears it, and a
    // copied node starts with none.
    AppendContents();
    RecountContigEntries();
}

void CAssemblyTree::AppendContents() {
    if (GetNodeData() == nullptr) {
        return;
    }
    CAssembly* assembly = GetAssembly();
    // Entries listed directly at the root carry -1 as parent, the id for which FindById gives the
    // root.
    const std::int32_t p = assembly != nullptr ? assembly->m_id : -1;
    for (const auto& child : GetChildren()) {
        if (const CAssembly* a = AsNode(child.get())->GetAssembly(); a != nullptr) {
            m_entries.push_back(std::make_unique<CObjInfo>(a->m_name, a->m_id, objAssembly, p));
        }
    }
    if (const CKySeqFragList* fragments = GetFragments(); fragments != nullptr) {
        for (const auto& frag : fragments->m_fragments) {
            m_entries.push_back(
                std::make_unique<CObjInfo>(frag->m_name, frag->m_key, objFragment, -1));
        }
        return;
    }
    if (assembly == nullptr) {
        return;
    }
    AddInheritedContigEntries();
    for (const auto& contig : assembly->m_contigs) {
        m_entries.push_back(std::make_unique<CObjInfo>(contig->m_name, contig->m_id, objContig, p));
        // A contig's reads directly follow its entry; PurgeOrphanContigEntries relies on that to
        // find where the contig's block ends.
        for (const auto& entry : contig->GetFragmentList()) {
            m_entries.push_back(std::make_unique<CObjInfo>(*entry));
        }
    }
    for (const auto& entry : assembly->m_unassembled) {
        m_entries.push_back(std::make_unique<CObjInfo>(*entry));
    }
    for (const auto& entry : assembly->m_others) {
        m_entries.push_back(std::make_unique<CObjInfo>(*entry));
    }
    for (const auto& frag : assembly->m_fragments) {
        m_entries.push_back(std::make_unique<CObjInfo>(frag->m_name, frag->m_key, objFragment, p));
    }
}

// Puts a new read into the lists of the whole tree: at the given place among the root's fragments,
// and as a read that took no part in the assemblies below. A negative index, or one at or past the
// end, appends.
void CAssemblyTree::AddFragmentEntry(const CObjInfo& entry, std::int32_t index) {
    for (CAssemblyTree* node : AllNodes()) {
        if (!node->IsRoot()) {
            // A read that joins the project after a run took no part in it: the assembly keeps
            // it among its other reads, so that its list is the same once the project is read
            // again.
            CAssembly* assembly = node->GetAssembly();
            auto copy = std::make_unique<CObjInfo>(entry);
            copy->m_type = objFragmentNotParticipated;
            if (assembly != nullptr) {
                copy->m_parent = assembly->m_id;
                assembly->m_others.push_back(std::make_unique<CObjInfo>(*copy));
            }
            node->m_entries.push_back(std::move(copy));
            continue;
        }
        // The root lists its assemblies first and then the fragments in the project's order.
        EntryList& entries = node->m_entries;
        const auto assemblies = std::count_if(
            entries.begin(), entries.end(), [](const auto& e) { return e->m_type == objAssembly; });
        // With 2 assemblies and 5 fragments, index 3 inserts at position 5; index 5 gives 7, the
        // size of the list, and appends.
        const bool append = index < 0 || assemblies + index >= std::ssize(entries);
        const auto at = append ? entries.end() : entries.begin() + assemblies + index;
        entries.insert(at, std::make_unique<CObjInfo>(entry));
        node->m_contig_entries += IsContigEntry(entry) ? 1 : 0;
    }
}

// Takes ownership of the child and lists its assembly here before adding it to the tree; gives
// back the added node, or null for null. The contig count needs no renewal, since an assembly
// entry is not a contig entry.
CAssemblyTree* CAssemblyTree::AttachChild(std::unique_ptr<CAssemblyTree> child) {
    if (child == nullptr) {
        return nullptr;
    }
    if (const CAssembly* a = child->GetAssembly(); a != nullptr) {
        const CAssembly* mine = GetAssembly();
        const std::int32_t p = IsRoot() || mine == nullptr ? -1 : mine->m_id;
        // After the entries of the assemblies already below this node.
        std::set<std::int32_t> childIds;
        for (const auto& c : GetChildren()) {
            if (const CAssembly* ca = AsNode(c.get())->GetAssembly(); ca != nullptr) {
                childIds.insert(ca->m_id);
            }
        }
        // Ends one past the last entry of a child assembly. With entries for child assemblies 12
        // and 15 followed by contigs, the new one goes to position 2; without children it goes to
        // the front.
        std::size_t at = 0;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i]->m_type == objAssembly && childIds.count(m_entries[i]->m_id) != 0) {
                at = i + 1;
            }
        }
        m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(at),
                         std::make_unique<CObjInfo>(a->m_name, a->m_id, objAssembly, p));
    }
    return AsNode(AddChild(std::move(child)));
}

// Deletes a direct child and its entry here; a null, a root or a node from elsewhere in the tree
// is left alone. The caller's pointer is invalid after a deletion.
void CAssemblyTree::DetachChild(CAssemblyTree* child) {
    if (child == nullptr || child->IsRoot() || child->GetParent() != this) {
        return;
    }
    if (const CAssembly* a = child->GetAssembly(); a != nullptr) {
        RemoveFirst(m_entries, [a](const CObjInfo& e) {
            return e.m_type == objAssembly && e.m_id == a->m_id;
        });
    }
    child->m_entries.clear();
    child->m_contig_entries = 0;
    DeleteNode(child);
}

// Dissolves a node: its children move up to its parent, and the node itself, cut out of the tree,
// goes to the caller, who then owns it. Null, and no change, for a null, the root or a node
// without parent.
std::unique_ptr<CAssemblyTree> CAssemblyTree::MergeInto(CAssemblyTree* node) {
    if (node == nullptr || node->IsRoot() || node->GetParentNode() == nullptr) {
        return nullptr;
    }
    CAssemblyTree* parent = node->GetParentNode();
    if (const CAssembly* a = node->GetAssembly(); a != nullptr) {
        RemoveFirst(parent->m_entries, [a](const CObjInfo& e) {
            return e.m_type == objAssembly && e.m_id == a->m_id;
        });
    }
    // The children's entries leave with the children; AttachChild lists them anew at the parent.
    std::erase_if(node->m_entries, [](const auto& e) { return e->m_type == objAssembly; });
    node->RecountContigEntries();
    while (CObTree* child = GetFirstChild(node)) {
        std::unique_ptr<CObTree> detached = DetachNode(child);
        parent->AttachChild(std::unique_ptr<CAssemblyTree>(AsNode(detached.release())));
    }
    std::unique_ptr<CObTree> detached = DetachNode(node);
    return std::unique_ptr<CAssemblyTree>(AsNode(detached.release()));
}

// Takes the first entry with the id out of each node in the tree, whichever node this is called
// on. The content lists of contigs are left as they are.
void CAssemblyTree::RemoveEntryEverywhere(std::int32_t id) {
    const auto sameId = [id](const CObjInfo& e) { return e.m_id == id; };
    for (CAssemblyTree* node : AllNodes()) {
        RemoveFirst(node->m_entries, sameId);
        node->RecountContigEntries();
        // And from the lists the node's entries are built from when the project is read.
        if (CAssembly* assembly = node->GetAssembly()) {
            RemoveFirst(assembly->m_unassembled, sameId);
            RemoveFirst(assembly->m_others, sameId);
        }
    }
}

// Drops contig entries whose parent assembly is no longer in the tree, with the read entries
// behind them. An entry with parent -1 stays, since that id finds the root.
void CAssemblyTree::PurgeOrphanContigEntries() {
    const CAssemblyTree* root = GetRootNode();
    for (std::size_t i = 0; i < m_entries.size();) {
        const CObjInfo& entry = *m_entries[i];
        if (!IsContigEntry(entry) || root->FindById(entry.m_parent) != nullptr) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < m_entries.size() && m_entries[end]->m_type == objFragmentInContig) {
            ++end;
        }
        // The index stays where it is, because the next entry moves into its place. With a contig
        // and two reads at 0 to 2, end is 3, and the entry from position 3 is examined next at 0.
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i),
                        m_entries.begin() + static_cast<std::ptrdiff_t>(end));
    }
    RecountContigEntries();
}

// Appends the parent's contigs that share no read with this assembly, with their content entries.
// The parent's list also has what it inherited itself, so contigs pass down level by level.
// Nothing looks for entries already present: a second call on the same list adds them again.
void CAssemblyTree::AddInheritedContigEntries() {
    const CAssemblyTree* parent = GetParentNode();
    const CAssembly* assembly = GetAssembly();
    if (parent == nullptr || parent->IsRoot() || assembly == nullptr) {
        return;
    }
    const CAssemblyTree* root = GetRootNode();
    EntryList inherited;
    for (const auto& entry : parent->m_entries) {
        if (!IsContigEntry(*entry)) {
            continue;
        }
        const CKyContig* contig = root->GetContigByInfo(*entry);
        // One shared read is enough to leave a contig out: with reads 3, 4 and 5 in the parent's
        // contig, an assembly that contains 4 does not inherit it.
        if (contig == nullptr ||
            std::any_of(contig->m_placements.begin(), contig->m_placements.end(),
                        [&](const auto& p) { return assembly->ContainsFragment(p->m_key); })) {
            continue;
        }
        inherited.push_back(std::make_unique<CObjInfo>(*entry));
        for (const auto& content : contig->GetFragmentList()) {
            inherited.push_back(std::make_unique<CObjInfo>(*content));
        }
    }
    for (auto& entry : inherited) {
        m_entries.push_back(std::move(entry));
    }
    RecountContigEntries();
}

// Supplies the inherited contigs that lists lack when children were built before their parents, as
// on reading. A parent has to be handled before its children, or contigs inherited over two levels
// would be missed.
void CAssemblyTree::ForEachReset() {
    for (CAssemblyTree* node : AllNodes()) {
        if (!node->IsRoot()) {
            node->AddInheritedContigEntries();
        }
    }
}

// --- Names -------------------------------------------------------------------------------------

void CAssemblyTree::NameAssembly() {
    CAssemblyTree* parent = GetParentNode();
    CAssembly* assembly = GetAssembly();
    if (parent == nullptr || assembly == nullptr) {
        return;
    }
    if (parent->IsRoot()) {
        const auto children = static_cast<std::int32_t>(parent->GetChildren().size());
        for (std::int32_t k = 1;; ++k) {
            // Counting starts from the number of children, and names in use are skipped: with
            // three children Assembly 4 is tried first, then Assembly 5.
            const std::string name = "Assembly " + std::to_string(children + k);
            if (parent->FindNodeByName(name) == nullptr) {
                assembly->m_name = name;
                return;
            }
        }
    }
    const CAssembly* parentAssembly = parent->GetAssembly();
    const std::string base = parentAssembly != nullptr ? parentAssembly->m_name : std::string();
    const std::int32_t count = parent->GetDescendantCount();
    const NodeList subtree = parent->CollectNodes(nullptr);
    for (std::int32_t k = 1;; ++k) {
        // Below another assembly the number starts at the count of descendants: under Assembly 1
        // with a count of two, Assembly 1.2 is tried first and Assembly 1.3 next. The check covers
        // the parent's subtree alone.
        const std::string name = base + "." + std::to_string(count + k - 1);
        const bool taken = std::any_of(subtree.begin(), subtree.end(), [&](const auto* n) {
            const CAssembly* a = n->GetAssembly();
            return a != nullptr && a->m_name == name;
        });
        if (!taken) {
            assembly->m_name = name;
            return;
        }
    }
}

// Numbers the assembly's own contigs from one past the parent's m_contig_base, in the order of the
// entry list, which therefore has to be built first. m_contig_base is not moved on here.
void CAssemblyTree::NameContigs() {
    const CAssembly* assembly = GetAssembly();
    const CAssemblyTree* parent = GetParentNode();
    if (IsRoot() || assembly == nullptr || parent == nullptr) {
        return;
    }
    std::int32_t n = parent->m_contig_base + 1;
    for (const auto& entry : m_entries) {
        if (!IsContigEntry(*entry) || entry->m_parent != assembly->m_id) {
            continue;
        }
        std::string name = "Contig " + std::to_string(n);
        const auto inheritedHas = [&](const std::string& candidate) {
            return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& e) {
                return IsContigEntry(*e) && e->m_parent != assembly->m_id && e->m_name == candidate;
            });
        };
        // Names borne by inherited contigs are passed over. With base 0 and an inherited Contig 2,
        // two own contigs become Contig 1 and Contig 3.
        while (inheritedHas(name)) {
            name = "Contig " + std::to_string(++n);
        }
        entry->m_name = name;
        if (CKyContig* contig = FindContigById(std::to_string(entry->m_id)); contig != nullptr) {
            contig->m_name = name;
        }
        ++n;
    }
}

void CAssemblyTree::RenameAssembly(const std::string& name) {
    CAssembly* assembly = GetAssembly();
    if (assembly == nullptr) {
        return;
    }
    assembly->m_name = name;
    if (const CAssemblyTree* parent = GetParentNode(); parent != nullptr) {
        if (CObjInfo* entry = parent->FindEntryById(assembly->m_id); entry != nullptr) {
            entry->m_name = name;
        }
    }
}

// Renames the copies of a read's name at this node and below: entries, the assembly's kept lists,
// and the contigs' own copies. The fragment objects in the root's list are not touched.
void CAssemblyTree::RenameFragmentBelow(std::int32_t key, const std::string& name) {
    const CAssemblyTree* root = GetRootNode();
    ForEach(this, [&](CObTree& visited) {
        auto& node = static_cast<CAssemblyTree&>(visited);
        const auto rename = [&](const auto& entries) {
            for (const auto& entry : entries) {
                if (entry->m_id == key) {
                    entry->m_name = name;
                }
            }
        };
        if (CAssembly* assembly = node.GetAssembly(); assembly != nullptr) {
            rename(assembly->m_unassembled);
            rename(assembly->m_others);
        }
        rename(node.m_entries);
        // Every contig listed at the node renames its entry and copies of the read.
        for (const auto& entry : node.m_entries) {
            if (entry->m_type != objContig && entry->m_type != objContigItem) {
                continue;
            }
            // Looked up from the root, because an inherited entry belongs to a contig of a node
            // further up.
            CKyContig* contig = root->FindContigById(std::to_string(entry->m_id));
            if (contig == nullptr) {
                continue;
            }
            if (CObjInfo* info = contig->FindContentInfo(key); info != nullptr) {
                info->m_name = name;
            }
            if (CKySeqFrag* source = contig->FindSourceFragmentByKey(key); source) {
                source->m_name = name;
            }
            if (CKySeqFrag* placed = contig->FindPlacedFragmentByKey(key); placed) {
                placed->m_name = name;
            }
        }
    });
}

// Renames the entries of a contig throughout the tree, also where another contig lists it in its
// content. The contig's own m_name is not set here.
void CAssemblyTree::RenameContigEverywhere(std::int32_t id, const std::string& name) {
    CObTree* root = GetRoot();
    root->ForEach(root, [&](CObTree& visited) {
        auto& node = static_cast<CAssemblyTree&>(visited);
        if (CObjInfo* entry = node.FindEntryById(id); entry != nullptr) {
            entry->m_name = name;
        }
        if (const auto* contigs = node.GetContigList(); contigs != nullptr) {
            for (const auto& contig : *contigs) {
                if (CObjInfo* entry = contig->FindContentInfo(id); entry != nullptr) {
                    entry->m_name = name;
                }
            }
        }
    });
}

void CAssemblyTree::SetModifiedTime(DBTime time) {
    if (CAssembly* assembly = GetAssembly(); assembly != nullptr) {
        assembly->m_modified = time;
    }
}

// --- Collections -------------------------------------------------------------------------------

CAssemblyTree::NodeList CAssemblyTree::AllNodes() const {
    // Starts from the root, whichever node is asked, and includes it. The pointers hold until a
    // node is deleted.
    NodeList nodes;
    GetRoot()->ForEach(nullptr, [&nodes](CObTree& node) { nodes.push_back(AsNode(&node)); });
    return nodes;
}

// Gathers the assemblies that use the id, in a contig for instance; a read listed as left over or
// as having taken no part does not count. The first entry with the id decides.
CAssemblyTree::NodeList CAssemblyTree::CollectAssemblies(std::int32_t id) const {
    NodeList nodes;
    for (CAssemblyTree* node : AllNodes()) {
        if (node->IsRoot()) {
            continue;
        }
        const CObjInfo* entry = node->FindEntryById(id);
        if (entry != nullptr && entry->m_type != objFragmentUnassembled &&
            entry->m_type != objFragmentNotParticipated) {
            nodes.push_back(node);
        }
    }
    return nodes;
}

bool CAssemblyTree::HasAssemblies(std::int32_t id) const {
    return !CollectAssemblies(id).empty();
}

CAssemblyTree::NodeList CAssemblyTree::CollectNodes(const CAssemblyTree* excluded) const {
    NodeList nodes;
    // The casts are there because ForEach works on nodes that are not const. Leaving out a node
    // does not leave out its descendants.
    const_cast<CAssemblyTree*>(this)->ForEach(const_cast<CAssemblyTree*>(this), [&](CObTree& node) {
        if (&node != excluded) {
            nodes.push_back(AsNode(&node));
        }
    });
    return nodes;
}

void CAssemblyTree::CollectContigsWithFragment(std::vector<CKyContig*>& list,
                                               std::int32_t id) const {
    for (CAssemblyTree* node : AllNodes()) {
        if (const auto* contigs = node->GetContigList(); contigs != nullptr) {
            for (const auto& contig : *contigs) {
                if (contig->FindContentInfo(id) != nullptr) {
                    list.push_back(contig.get());
                }
            }
        }
    }
}

// --- Lookups -----------------------------------------------------------------------------------

CAssemblyTree* CAssemblyTree::Search(const std::function<bool(const CAssemblyTree&)>& test) const {
    // From the root the search begins at the first child, so the root itself is not tested; from
    // another node it covers that node, its later siblings and what lies below them. Earlier
    // siblings and the parent are missed, so a lookup meant for the whole tree has to start from
    // the root.
    const CObTree* start = IsRoot() ? GetFirstChild(const_cast<CAssemblyTree*>(this)) : this;
    for (const CObTree* from = start; from != nullptr; from = from->GetNextSibling()) {
        CAssemblyTree* found = nullptr;
        const_cast<CObTree*>(from)->ForEach(const_cast<CObTree*>(from), [&](CObTree& node) {
            // The visit runs on after a hit, so later nodes are skipped once one is found. Tests
            // that store a pointer as they match rely on this: another call could overwrite the
            // first hit.
            if (found == nullptr && test(*AsNode(&node))) {
                found = AsNode(&node);
            }
        });
        if (found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

CAssemblyTree* CAssemblyTree::FindById(std::int32_t id) const {
    if (id == -1) {
        return GetRootNode();
    }
    return Search([id](const CAssemblyTree& node) {
        const CAssembly* a = node.GetAssembly();
        return a != nullptr && a->m_id == id;
    });
}

CAssemblyTree* CAssemblyTree::FindNodeByName(const std::string& name) const {
    return Search([&name](const CAssemblyTree& node) {
        const CAssembly* a = node.GetAssembly();
        return a != nullptr && a->m_name == name;
    });
}

// Compares addresses, not ids, because the same read can have entries at several nodes and in
// contigs.
CAssemblyTree* CAssemblyTree::FindNode(const CObjInfo* entry) const {
    return Search([entry](const CAssemblyTree& node) {
        for (const auto& e : node.m_entries) {
            if (e.get() == entry) {
                return true;
            }
        }
        if (const auto* contigs = node.GetContigList(); contigs != nullptr) {
            for (const auto& contig : *contigs) {
                for (const auto& e : contig->GetFragmentList()) {
                    if (e.get() == entry) {
                        return true;
                    }
                }
            }
        }
        return false;
    });
}

// The entry that stands for an assembly is kept by its parent node, so the search goes one level
// up from the assembly's own node. Null for the root.
CObjInfo* CAssemblyTree::FindAssemblyEntry(std::int32_t id) const {
    const CAssemblyTree* node = FindById(id);
    if (node == nullptr || node->IsRoot() || node->GetParentNode() == nullptr) {
        return nullptr;
    }
    return node->GetParentNode()->FindEntryById(id);
}

CKyContig* CAssemblyTree::FindContigByName(const std::string& name) const {
    CKyContig* found = nullptr;
    Search([&](const CAssemblyTree& node) {
        if (const auto* contigs = node.GetContigList(); contigs != nullptr) {
            for (const auto& contig : *contigs) {
                if (contig->m_name == name) {
                    found = contig.get();
                    return true;
                }
            }
        }
        return false;
    });
    return found;
}

CKyContig* CAssemblyTree::FindContigById(const std::string& id) const {
    CKyContig* found = nullptr;
    Search([&](const CAssemblyTree& node) {
        if (const auto* contigs = node.GetContigList(); contigs != nullptr) {
            for (const auto& contig : *contigs) {
                // Contig ids are compared as text, so callers with a number convert it first, as
                // GetContigByInfo does.
                if (contig->m_id_text == id) {
                    found = contig.get();
                    return true;
                }
            }
        }
        return false;
    });
    return found;
}

CKyContig* CAssemblyTree::GetContigByInfo(const CObjInfo& entry) const {
    return FindContigById(std::to_string(entry.m_id));
}

// The root's list is tried first when asked for, since Search passes the root by. A read present
// in both places is then found as the project's own object, not as an assembly's.
CKySeqFrag* CAssemblyTree::FindFragment(const std::function<bool(const CKySeqFrag&)>& matches,
                                        bool alsoRoot) const {
    if (alsoRoot) {
        if (const CKySeqFragList* list = GetRootNode()->GetFragments(); list != nullptr) {
            for (const auto& frag : list->m_fragments) {
                if (matches(*frag)) {
                    return frag.get();
                }
            }
        }
    }
    CKySeqFrag* found = nullptr;
    Search([&](const CAssemblyTree& node) {
        if (const CAssembly* a = node.GetAssembly(); a != nullptr) {
            for (const auto& frag : a->m_fragments) {
                if (matches(*frag)) {
                    found = frag.get();
                    return true;
                }
            }
        }
        return false;
    });
    return found;
}

CKySeqFrag* CAssemblyTree::FindFragmentByName(const std::string& name, bool alsoRoot) const {
    return FindFragment([&name](const CKySeqFrag& f) { return f.m_name == name; }, alsoRoot);
}

CKySeqFrag* CAssemblyTree::FindFragmentById(const std::string& id, bool alsoRoot) const {
    return FindFragment([&id](const CKySeqFrag& f) { return f.m_id == id; }, alsoRoot);
}

CObjInfo* CAssemblyTree::FindEntryById(std::int32_t id) const {
    // The first match wins whatever its type, so the order of the list matters where an id occurs
    // twice. The pointer is valid until the entry is removed.
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [id](const auto& e) { return e->m_id == id; });
    return found != m_entries.end() ? found->get() : nullptr;
}

CObjInfo* CAssemblyTree::FindEntryByName(const std::string& name) const {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&name](const auto& e) { return e->m_name == name; });
    return found != m_entries.end() ? found->get() : nullptr;
}
