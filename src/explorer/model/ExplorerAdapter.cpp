/*
 * Answers the explorer's questions about a project (lists, counts, parents) and carries out its
 * renames, deletions and additions. Lookups start at the root of the project's assembly tree and
 * go by entry type: assemblies are found by name in the tree, contigs and fragments through the
 * project. The lists handed out hold borrowed pointers to the project's own entries. Deletion
 * works on copies of the entries and goes through the shell for its questions, so that nothing is
 * removed before the user and the open windows have agreed.
 */
#include "explorer/model/ExplorerAdapter.h"

#include <algorithm>

#include "explorer/model/ExplorerShell.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/project/ObjectNames.h"

namespace explorer {

namespace {

// Gives null for a missing project as well as for a missing tree, so callers that have tested the
// root may use the project without a test of its own.
CAssemblyTree* RootOf(const CKySeqProject* project) {
    return project != nullptr ? project->GetAssemblyTree() : nullptr;
}

void AppendEntries(const CAssemblyTree::EntryList& entries, ExplorerEntryList& out) {
    // The raw pointers do not keep the entries alive; they are good only as long as the tree or
    // contig still holds them. Entries are appended, and what the list held before stays.
    for (const auto& entry : entries)
        out.push_back(entry.get());
}

}  // namespace

bool FindExplorerObjectsByName(const CKySeqProject* project, std::int32_t type,
                               const std::vector<std::string>& names, ExplorerEntryList& out) {
    // Names that are not found are skipped, and the answer is true all the same; a caller learns
    // what was found from the list. A name given twice is added twice.
    for (const std::string& name : names) {
        if (const CObjInfo* entry = FindExplorerObject(project, type, name))
            out.push_back(entry);
    }
    return true;
}

// Lists what is directly inside a set: the root's entries, an assembly's entries or a contig's
// fragments. False means that the set was not found or that its type has no children; an empty set
// that exists gives true.
bool CollectChildEntries(const CKySeqProject* project, std::int32_t type, const CObjInfo& set,
                         ExplorerEntryList& out) {
    CAssemblyTree* root = RootOf(project);
    if (root == nullptr)
        return false;
    if (type == objMainSet) {
        AppendEntries(root->Entries(), out);
        return true;
    }
    if (type == objAssembly) {
        const CAssemblyTree* node = root->FindNodeByName(set.m_name);
        if (node == nullptr)
            return false;
        AppendEntries(node->Entries(), out);
        return true;
    }
    if (IsContigType(type)) {
        const CKyContig* contig = project->FindContigByInfo(set);
        if (contig == nullptr)
            return false;
        AppendEntries(contig->GetFragmentList(), out);
        return true;
    }
    return false;
}

bool GetExplorerItemInfo(const CKySeqProject* project, const CObjInfo& entry, CSubsetInfo& info) {
    CAssemblyTree* root = RootOf(project);
    if (root == nullptr)
        return false;
    // Reset before the lookups, so nothing of an earlier item remains. When a lookup below fails,
    // the type and name are already filled in, so the record counts only if the result is true.
    info = CSubsetInfo{};
    info.m_type = entry.m_type;
    info.m_name = entry.m_name;
    switch (entry.m_type) {
        case objMainSet:
            info.m_isMain = info.m_isTop = true;
            info.m_count = static_cast<std::int32_t>(root->Entries().size());
            return true;
        case objAssembly: {
            const CAssemblyTree* node = root->FindNodeByName(entry.m_name);
            if (node == nullptr)
                return false;
            info.m_count = static_cast<std::int32_t>(node->Entries().size());
            const CAssemblyTree* parent = node->GetParentNode();
            // A parent is given only when the node above is not the root itself. An assembly
            // directly under the root keeps the reset value; one nested in another assembly gets
            // that assembly's entry.
            if (parent != nullptr && parent->GetParentNode() != nullptr) {
                if (parent->GetAssembly() == nullptr)
                    return false;
                info.m_parent = AssemblyEntryOf(parent);
            }
            return true;
        }
        case objFragmentUnassembled: {
            // Found by the address of the entry, not by its name, so the caller must pass the
            // tree's own object and not a copy of it.
            const CAssemblyTree* node = root->FindNode(&entry);
            info.m_parent = AssemblyEntryOf(node);
            return info.m_parent != nullptr;
        }
        case objContig:
        case objContigItem: {
            const CKyContig* contig = project->FindContigByInfo(entry);
            if (contig == nullptr)
                return false;
            info.m_count = static_cast<std::int32_t>(contig->GetFragmentList().size());
            info.m_parent = AssemblyEntryOf(contig->GetAssembly());
            return true;
        }
        default:
            return false;
    }
}

// The number of items the explorer shows for a set, which is not the count in GetExplorerItemInfo:
// there the main set counts its direct entries, here all the fragments of the project.
std::int32_t GetExplorerItemCount(const CKySeqProject* project, std::int32_t type,
                                  const std::string& name) {
    CAssemblyTree* root = RootOf(project);
    if (root == nullptr)
        return 0;
    if (type == objMainSet) {
        // The main set lists every fragment of the project, so the project's list counts them
        // without a walk over the entries: idle updates cost the same for any project size.
        const CKySeqFragList* fragments = root->GetFragments();
        return fragments != nullptr ? static_cast<std::int32_t>(fragments->m_fragments.size()) : 0;
    }
    if (type == objAssembly) {
        // An assembly lists its contigs, which its node counts as its entries change.
        const CAssemblyTree* node = root->FindNodeByName(name);
        return node != nullptr ? node->GetContigEntryCount() : 0;
    }
    // Rests on the order of the type constants: those from objFragment to objContigItem are single
    // items and count as one. The name is not looked up, so 1 does not show that the item exists.
    return type >= objFragment && type <= objContigItem ? 1 : 0;
}

std::int32_t GetExplorerChildCount(const CKySeqProject* project, std::int32_t type,
                                   const std::string& name) {
    CAssemblyTree* root = RootOf(project);
    if (root == nullptr)
        return 0;
    if (type == objMainSet)
        return root->GetDescendantCount() - 1;
    if (type == objAssembly) {
        const CAssemblyTree* node = root->FindNodeByName(name);
        return node != nullptr ? node->GetDescendantCount() : 0;
    }
    return 0;
}

// Both entries must be assemblies that are still in the tree. An assembly counts as being within
// itself, and the order of the two matters otherwise.
bool IsWithinAssembly(const CKySeqProject* project, const CObjInfo& a, const CObjInfo& b) {
    CAssemblyTree* root = RootOf(project);
    if (root == nullptr || a.m_type != objAssembly || b.m_type != objAssembly)
        return false;
    const CAssemblyTree* nodeA = root->FindNodeByName(a.m_name);
    const CAssemblyTree* nodeB = root->FindNodeByName(b.m_name);
    return nodeA != nullptr && nodeB != nullptr && (nodeA == nodeB || nodeA->IsInSubtree(nodeB));
}

bool CollectParentAssembly(const CKySeqProject* project, int dataKind, const CObjInfo& entry,
                           ExplorerEntryList& out) {
    CAssemblyTree* root = RootOf(project);
    // Parents and children of assemblies are answered for data kind 1 only.
    if (root == nullptr || dataKind != 1 || entry.m_type != objAssembly)
        return false;
    const CObjInfo* parent = root->FindAssemblyEntry(entry.m_parent);
    if (parent == nullptr)
        return false;
    out.push_back(parent);
    return true;
}

bool CollectChildAssemblies(const CKySeqProject* project, int dataKind, const CObjInfo& entry,
                            ExplorerEntryList& out) {
    CAssemblyTree* root = RootOf(project);
    if (root == nullptr || dataKind != 1 || entry.m_type != objAssembly)
        return false;
    const CAssemblyTree* node = root->FindNodeByName(entry.m_name);
    if (node == nullptr)
        return false;
    for (const auto& child : node->Entries()) {
        // Only assemblies are taken; the node's contigs and fragments are passed over, and the
        // search does not go below the direct children.
        if (child->m_type == objAssembly)
            out.push_back(child.get());
    }
    // Judged by the list as a whole, so the answer tells of children found only if the caller
    // passes an empty list.
    return !out.empty();
}

bool RenameExplorerObject(CKySeqProject* project, const CObjInfo& entry, const std::string& name) {
    CAssemblyTree* root = RootOf(project);
    // The name alone decides, whatever the type of the entry: anything called "MAIN" keeps its
    // name.
    if (root == nullptr || entry.m_name == "MAIN")
        return false;
    if (entry.m_type == objAssembly) {
        CAssemblyTree* node = root->FindNodeByName(entry.m_name);
        // A rename to the name the object already has gives false, here and for fragments and
        // contigs below, so true means that a name was really changed.
        if (node == nullptr || node->GetAssembly() == nullptr ||
            node->GetAssembly()->m_name == name)
            return false;
        node->RenameAssembly(name);
        return true;
    }
    if (IsFragmentType(entry.m_type)) {
        CKySeqFrag* fragment = project->FindFragmentByInfo(entry);
        if (fragment == nullptr || fragment->m_name == name)
            return false;
        project->RenameFragment(*fragment, name);
        return true;
    }
    if (IsContigType(entry.m_type)) {
        CKyContig* contig = project->FindContigByInfo(entry);
        if (contig == nullptr || contig->m_name == name)
            return false;
        project->RenameContig(*contig, name);
        return true;
    }
    return false;
}

namespace {

void RemoveUnlessContig(CKySeqProject& project, const CObjInfo& entry) {
    // Contigs are passed over, so the deletion loops can hand in every entry without sorting by
    // type; a contig goes only with its assembly.
    if (!IsContigType(entry.m_type))
        project.RemoveFragmentByKey(entry.m_id);
}

std::string QuotedNames(const CAssemblyTree::NodeList& nodes) {
    std::string names;
    for (const CAssemblyTree* node : nodes) {
        // Nodes without an assembly have no name to show. If none has one, the text is empty, and
        // the caller then asks the plain question; two give 'A', 'B'.
        if (node->GetAssembly() == nullptr)
            continue;
        if (!names.empty())
            names += ", ";
        names += "'" + node->GetAssembly()->m_name + "'";
    }
    return names;
}

// The ids of the contigs of the nodes' assemblies and of every assembly below them.
std::vector<std::int32_t> ContigIdsBelow(const CAssemblyTree::NodeList& nodes) {
    std::vector<std::int32_t> ids;
    for (const CAssemblyTree* node : nodes) {
        for (const CAssemblyTree* below : node->CollectNodes(nullptr)) {
            const auto* contigs = below->GetContigList();
            if (contigs == nullptr)
                continue;
            for (const auto& contig : *contigs) {
                // One node of the list may lie below another, and its contigs are then met twice;
                // each id is kept once, in the order first met.
                if (std::find(ids.begin(), ids.end(), contig->GetId()) == ids.end())
                    ids.push_back(contig->GetId());
            }
        }
    }
    return ids;
}

}  // namespace

bool DeleteExplorerItems(ExplorerShell& shell, const std::vector<CObjInfo>& entries) {
    CKySeqProject* project = shell.GetProject();
    CAssemblyTree* root = RootOf(project);
    if (root == nullptr || entries.empty())
        return false;
    // Copies: the selection may change while the questions are up.
    const std::vector<CObjInfo> copies = entries;
    // One entry that belongs to an assembly sends the whole selection down the second path: of
    // five items with one such read, each of the five gets its own question. Otherwise one
    // question covers them all.
    bool anyInAssembly = false;
    for (const CObjInfo& entry : copies) {
        if (root->HasAssemblies(entry.m_id)) {
            anyInAssembly = true;
            break;
        }
    }
    if (!anyInAssembly) {
        const std::string question =
            copies.size() == 1
                ? "Delete an item '" + copies.front().m_name + "'?"
                : "Delete " + std::to_string(copies.size()) + " items from the project?";
        if (shell.AskYesNo(question) != ExplorerShell::answerYes)
            return false;
        // The reads' open windows ask about their unsaved edits before they close with them.
        WindowReach reach;
        for (const CObjInfo& entry : copies) {
            if (!IsContigType(entry.m_type))
                reach.removedFragments.push_back(entry.m_id);
        }
        if (!shell.ConfirmWindowReach(reach))
            return false;
        for (const CObjInfo& entry : copies)
            RemoveUnlessContig(*project, entry);
        return true;
    }
    // Becomes true with the first item removed and stays so; a later Cancel keeps what has already
    // been deleted.
    bool deleted = false;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const CObjInfo& entry = copies[i];
        // Collected anew for each item, because deleting an earlier one may have dismissed
        // assemblies, and node pointers gathered before the loop could then be stale.
        const CAssemblyTree::NodeList nodes = root->CollectAssemblies(entry.m_id);
        const std::string names = QuotedNames(nodes);
        std::string question;
        if (names.empty()) {
            question = "Delete an item '" + entry.m_name + "'?";
        } else {
            const bool several = nodes.size() > 1;
            question = "You are about to delete an item '" + entry.m_name +
                       (several ? "' included in assemblies " : "' included in assembly ") + names +
                       (several ? ". Those assemblies " : ". That assembly ") +
                       "will be deleted as well. Do you want to continue?";
        }
        // Cancel stops before the items still to come; for the last one it would be No.
        const bool last = i + 1 == copies.size();
        const ExplorerShell::Answer answer =
            last ? shell.AskYesNo(question) : shell.AskYesNoCancel(question);
        if (answer == ExplorerShell::answerCancel)
            break;
        if (answer == ExplorerShell::answerNo)
            continue;
        // The names first: dismissing one assembly takes those below it along.
        std::vector<std::string> assemblies;
        for (const CAssemblyTree* node : nodes) {
            if (node->GetAssembly() != nullptr)
                assemblies.push_back(node->GetAssembly()->m_name);
        }
        // Their open contig windows, and the read's, ask about unsaved edits before they close
        // with them.
        WindowReach reach;
        reach.dismissed = ContigIdsBelow(nodes);
        if (!IsContigType(entry.m_type))
            reach.removedFragments.push_back(entry.m_id);
        // A refusal here ends the loop as Cancel does, even though the user answered Yes for this
        // item; nothing of the item has been removed yet.
        if (!shell.ConfirmWindowReach(reach))
            break;
        for (const std::string& name : assemblies) {
            // With B inside A and both in the list, dismissing A takes B along, so B must be
            // looked up again before it is dismissed by name.
            if (root->FindNodeByName(name) != nullptr)
                project->DismissAssembly(name);
        }
        RemoveUnlessContig(*project, entry);
        // Done after each item, before the next question, so the explorer does not stay on an
        // assembly that has just been dismissed.
        shell.ShowMainSet();
        deleted = true;
    }
    return deleted;
}

// Adds a copy of each fragment, or a consensus fragment for each contig, to the project at the
// given position; the source objects are left as they are. Without an open project the shell is
// asked for a new one, and it may decline. Entries of other types, or whose object cannot be
// found, are skipped.
bool AddObjectsToExplorerFolder(ExplorerShell& shell, std::int32_t position,
                                const std::vector<CObjInfo>& entries, bool reverseComplement) {
    CKySeqProject* project = shell.GetProject();
    if (project == nullptr)
        project = shell.NewProject();
    if (project == nullptr)
        return false;
    bool result = false;
    for (const CObjInfo& entry : entries) {
        std::unique_ptr<CKySeqFrag> copy;
        std::string sourceName;
        if (IsFragmentType(entry.m_type)) {
            const CKySeqFrag* fragment = project->FindFragmentByName(entry.m_name, true);
            if (fragment == nullptr)
                continue;
            copy = std::make_unique<CKySeqFrag>(*fragment);
            // The copy starts with its source's id and must get its own before it enters the
            // project, where fragments are removed by id.
            copy->AssignNewId(*project);
            sourceName = fragment->m_name;
        } else if (IsContigType(entry.m_type)) {
            const CKyContig* contig = project->FindContigByInfo(entry);
            if (contig == nullptr)
                continue;
            copy = contig->CreateConsensusFragment(*project);
            if (copy == nullptr)
                continue;
            copy->AssignNewId(*project);
            sourceName = contig->m_name;
        } else {
            continue;
        }
        // Asked for inside the loop, when the copies made for earlier entries are already in the
        // project and their names are known to it.
        copy->m_name = project->MakeCopyName(sourceName);
        if (reverseComplement) {
            // The mark follows the finished copy name, and only the copy is turned round.
            copy->m_name += " (c)";
            copy->MakeReverseComplement();
        }
        // Holds the outcome of the latest addition: skipped entries leave it alone, and if nothing
        // was added it is still false. The copy has been moved away here, so its name, id and
        // direction must be settled before.
        result = project->AddFragment(std::move(copy), position);
    }
    return result;
}

}  // namespace explorer
