#pragma once

// The explorer's tree of sets without its window: the main fragment set as the root, the
// assemblies and, in the content view, their contigs, each item carrying the descriptor of its
// set. The history view stands each assembly under the set it was made from; the content view
// stands every assembly under the root, after the assembly it was made from, with its contigs
// under it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/explorer/ObjInfo.h"

class CKySeqProject;

namespace explorer {

struct SetTreeItem {
    const CObjInfo* descriptor = nullptr;  // the tree's own root descriptor, or the project's
    std::string label;
    std::int32_t image = 0;
    bool cut = false;  // shown greyed: a set whose description is incomplete
    SetTreeItem* parent = nullptr;
    std::vector<std::unique_ptr<SetTreeItem>> children;

    int Row() const;
};

class CSetTree {
public:
    enum View : int { historyView = 0, contentView = 1 };
    static constexpr const char* kMainSetName = "MAIN";

    CSetTree();

    void SetContext(int dataKind, std::int32_t setType);
    int GetDataKind() const { return m_dataKind; }
    int GetView() const { return m_view; }

    void DeleteAll() { m_root.reset(); }
    // Nothing when the view is the current one (false); otherwise refills the tree in the view.
    bool SetView(const CKySeqProject* project, int view);
    // Inserts the root into an empty tree; the root, or null when the tree was not empty.
    SetTreeItem* InsertRoot();
    // The root and every set below the main set.
    void FillTree(const CKySeqProject* project);
    // Places one set under the item of its parent set; its item (the existing one when the
    // descriptor is there already), or null when it is no set or its parent is not in the tree.
    SetTreeItem* InsertSet(const CKySeqProject* project, const CObjInfo* set);
    // Places the set's children and, below each placed child, its children.
    void FillChildren(const CKySeqProject* project, const CObjInfo& set, std::int32_t type,
                      bool markIncomplete);

    SetTreeItem* GetRoot() const { return m_root.get(); }
    int GetCount() const;

    // The root for null or "MAIN"; else the item whose data is that very descriptor.
    SetTreeItem* FindItemByDescriptor(SetTreeItem* start, const CObjInfo* descriptor) const;
    SetTreeItem* FindItemById(SetTreeItem* start, const CObjInfo& descriptor) const;
    // The item whose label equals the name ignoring case; the root answers to "MAIN".
    SetTreeItem* FindItemByLabel(SetTreeItem* start, const std::string& name) const;
    SetTreeItem* FindSetItem(const std::string& name) const {
        return FindItemByLabel(nullptr, name);
    }

    // Relabels the item and every other item of the same object (same id); false for null, the
    // root or an unchanged tree.
    bool RenameItem(SetTreeItem* item, const std::string& name);
    // Whether the item's label may be edited: every item but the root.
    bool CanEditLabel(const SetTreeItem* item) const;
    // Whether objects dragged from the set `sourceSet` may be dropped on the item: the root for a
    // drag from outside any set, an assembly other than the source set.
    bool AcceptsDrop(const SetTreeItem* item, const std::string& sourceSet) const;

    // Calls the function for the item and, depth first, every item below it.
    static void ForEachItem(SetTreeItem* item, const std::function<void(SetTreeItem&)>& function);

private:
    SetTreeItem* StartOf(SetTreeItem* start) const {
        return start != nullptr ? start : m_root.get();
    }
    SetTreeItem* Find(SetTreeItem* start,
                      const std::function<bool(const SetTreeItem&)>& test) const;
    SetTreeItem* PlaceInContentView(const CKySeqProject* project, const CObjInfo& set,
                                    SetTreeItem& parentItem);

    int m_dataKind = 1;
    std::int32_t m_setType = objMainSet;
    int m_view = historyView;
    CObjInfo m_rootDescriptor{kMainSetName, 0, objMainSet, -1};
    std::unique_ptr<SetTreeItem> m_root;
};

}  // namespace explorer
