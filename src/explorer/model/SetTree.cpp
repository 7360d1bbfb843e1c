/*
 * Builds and searches the tree of sets shown by the explorer. SetView or FillTree starts at the
 * root, and FillChildren collects the child entries of a set, places each through InsertSet and
 * descends into those that were placed. InsertSet looks up the parent's item, so a parent has to
 * be in the tree before its children, and the current view decides where an item goes. Lookups and
 * renaming share the depth-first walk of ForEachItem.
 */
#include "explorer/model/SetTree.h"

#include <algorithm>

#include "explorer/model/ExplorerAdapter.h"
#include "explorer/model/ExplorerColumns.h"
#include "platform/TextCase.h"

namespace explorer {

namespace {

// The item keeps the descriptor pointer and no copy, so the descriptor must outlive the item.
// Children are held by unique_ptr, which keeps item addresses and parent pointers valid when a
// child list grows or shifts.
std::unique_ptr<SetTreeItem> MakeItem(const CObjInfo* descriptor, std::string label,
                                      SetTreeItem* parent) {
    auto item = std::make_unique<SetTreeItem>();
    item->descriptor = descriptor;
    item->label = std::move(label);
    item->image = descriptor->m_type;
    item->parent = parent;
    return item;
}

}  // namespace

int SetTreeItem::Row() const {
    if (parent == nullptr)
        return 0;
    const auto& siblings = parent->children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    }
    return 0;
}

CSetTree::CSetTree() = default;

void CSetTree::SetContext(int dataKind, std::int32_t setType) {
    m_dataKind = dataKind;
    m_setType = setType;
}

bool CSetTree::SetView(const CKySeqProject* project, int view) {
    if (view == m_view)
        return false;
    // The view is stored before refilling because InsertSet reads it, and the old tree is dropped
    // first because InsertRoot does nothing while a root exists.
    m_view = view;
    DeleteAll();
    InsertRoot();
    FillTree(project);
    return true;
}

SetTreeItem* CSetTree::InsertRoot() {
    if (m_root != nullptr)
        return nullptr;
    m_root =
        MakeItem(&m_rootDescriptor, GetItemTypeNoun(objMainSet, true, true) + " (MAIN)", nullptr);
    return m_root.get();
}

void CSetTree::FillTree(const CKySeqProject* project) {
    FillChildren(project, m_rootDescriptor, objMainSet, false);
}

SetTreeItem* CSetTree::InsertSet(const CKySeqProject* project, const CObjInfo* set) {
    InsertRoot();
    if (set == nullptr)
        return nullptr;
    if (SetTreeItem* existing = FindItemByDescriptor(nullptr, set))
        return existing;
    CSubsetInfo info;
    if (!GetExplorerItemInfo(project, *set, info))
        return nullptr;
    // A null parent descriptor finds the root, so a set without a parent lands directly below it.
    SetTreeItem* parentItem = FindItemByDescriptor(nullptr, info.m_parent);
    if (parentItem == nullptr)
        return nullptr;
    const bool isAssembly = set->m_type == objAssembly;
    if (m_view == historyView) {
        if (!isAssembly)
            return nullptr;
    } else if (isAssembly) {
        return PlaceInContentView(project, *set, *parentItem);
    } else if (!IsContigEntry(*set)) {
        return nullptr;  // only assemblies and contigs are sets below the main set
    }
    parentItem->children.push_back(MakeItem(set, set->m_name, parentItem));
    return parentItem->children.back().get();
}

// Puts an assembly directly under the root even when it was made from another one; only its place
// in the list shows the origin. With A, A1, B at the top and A1 within A, a new A2 made from A
// starts at index 1, skips A1 and goes in at 2: A, A1, A2, B. When the parent is the root itself,
// the assembly goes to the end.
SetTreeItem* CSetTree::PlaceInContentView(const CKySeqProject* project, const CObjInfo& set,
                                          SetTreeItem& parentItem) {
    auto& top = m_root->children;
    std::size_t at = top.size();
    if (&parentItem != m_root.get()) {
        const auto parentAt = std::find_if(
            top.begin(), top.end(), [&](const auto& item) { return item.get() == &parentItem; });
        if (parentAt != top.end()) {
            at = static_cast<std::size_t>(parentAt - top.begin()) + 1;
            while (at < top.size() && top[at]->descriptor->m_type == objAssembly &&
                   IsWithinAssembly(project, *parentItem.descriptor, *top[at]->descriptor))
                ++at;
        }
    }
    top.insert(top.begin() + static_cast<std::ptrdiff_t>(at),
               MakeItem(&set, set.m_name, m_root.get()));
    return top[at].get();
}

void CSetTree::FillChildren(const CKySeqProject* project, const CObjInfo& set, std::int32_t type,
                            bool markIncomplete) {
    ExplorerEntryList children;
    CollectChildEntries(project, type, set, children);
    for (const CObjInfo* child : children) {
        SetTreeItem* item = InsertSet(project, child);
        // A child that was not placed is skipped together with everything below it.
        if (item == nullptr)
            continue;
        if (markIncomplete) {
            CSubsetInfo info;
            GetExplorerItemInfo(project, *child, info);
            item->cut = info.m_isMain && !info.m_isTop;
        }
        FillChildren(project, *child, child->m_type, markIncomplete);
    }
}

int CSetTree::GetCount() const {
    int count = 0;
    ForEachItem(m_root.get(), [&](SetTreeItem&) { ++count; });
    return count;
}

// The callback must not change the child list of an item above the visited one, since the loops
// there are still walking it.
void CSetTree::ForEachItem(SetTreeItem* item, const std::function<void(SetTreeItem&)>& function) {
    if (item == nullptr)
        return;
    function(*item);
    for (const auto& child : item->children)
        ForEachItem(child.get(), function);
}

// The walk cannot be stopped early, so the null check keeps the first match in depth-first order
// and ignores later ones.
SetTreeItem* CSetTree::Find(SetTreeItem* start,
                            const std::function<bool(const SetTreeItem&)>& test) const {
    SetTreeItem* found = nullptr;
    ForEachItem(StartOf(start), [&](SetTreeItem& item) {
        if (found == nullptr && test(item))
            found = &item;
    });
    return found;
}

// Compares addresses, so an equal copy of a descriptor is not found. Null or a descriptor named
// "MAIN" yields the root whatever the start item is.
SetTreeItem* CSetTree::FindItemByDescriptor(SetTreeItem* start, const CObjInfo* descriptor) const {
    if (descriptor == nullptr || descriptor->m_name == kMainSetName)
        return m_root.get();
    return Find(start, [&](const SetTreeItem& item) { return item.descriptor == descriptor; });
}

SetTreeItem* CSetTree::FindItemById(SetTreeItem* start, const CObjInfo& descriptor) const {
    return Find(start,
                [&](const SetTreeItem& item) { return item.descriptor->m_id == descriptor.m_id; });
}

SetTreeItem* CSetTree::FindItemByLabel(SetTreeItem* start, const std::string& name) const {
    return Find(start, [&](const SetTreeItem& item) {
        // The root's visible label is a noun followed by " (MAIN)", so the bare name is compared
        // in its place.
        return platform::EqualsIgnoringCase(
            &item == m_root.get() ? std::string(kMainSetName) : item.label, name);
    });
}

bool CSetTree::RenameItem(SetTreeItem* item, const std::string& name) {
    if (item == nullptr || item == m_root.get())
        return false;
    const std::int32_t id = item->descriptor->m_id;
    const std::int32_t type = item->descriptor->m_type;
    item->label = name;
    // Both id and type must match, so an object of another type with the same id keeps its label.
    // Only labels change; the descriptor's own name is left as it was.
    ForEachItem(m_root.get(), [&](SetTreeItem& other) {
        if (&other != m_root.get() && other.descriptor->m_id == id &&
            other.descriptor->m_type == type)
            other.label = name;
    });
    return true;
}

bool CSetTree::CanEditLabel(const SetTreeItem* item) const {
    return item != nullptr && item != m_root.get();
}

bool CSetTree::AcceptsDrop(const SetTreeItem* item, const std::string& sourceSet) const {
    if (item == nullptr)
        return false;
    if (item == m_root.get())
        return sourceSet.empty();
    // Contigs refuse every drop. Unlike FindItemByLabel, this comparison with the source set is
    // case-sensitive.
    return item->descriptor->m_type == objAssembly && item->label != sourceSet;
}

}  // namespace explorer
