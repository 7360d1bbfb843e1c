#pragma once

// What the layout tune-up dialog edits: a layout tree of groups and views whose items keep their
// place among their siblings by order numbers, with the edits the dialog offers (change a
// group's kind, add a group, dissolve a group, move an item up or down, drag an item into
// another group) and the rules for when each is allowed. The dialog's tree control shows it;
// its text is the layout string the dialog ends with. Also the dialog's list of preset layouts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "uikit/model/LayoutString.h"

namespace uikit {

class CLayoutEditTree {
public:
    using NodeId = int;
    static constexpr NodeId kNone = -1;

    struct Node {
        int kind = layoutOpenRow;  // a group's opening code, or the view number
        int order = 0;             // the place among its siblings
        int nextOrder = 0;         // the order number a new member gets
        NodeId parent = kNone;
        std::vector<NodeId> children;  // sorted by order number
        bool IsGroup() const { return kind < 0; }
    };

    // Replaces the tree by `root`; a root that is a single view (or none) gives an empty tree.
    void Load(const CLayoutItem* root);

    NodeId Root() const { return root_; }
    bool Contains(NodeId id) const;
    const Node& Get(NodeId id) const { return nodes_.at(static_cast<std::size_t>(id)); }
    // Every item of the tree, a parent before its children, children in order.
    std::vector<NodeId> Items() const;

    // The layout string of the tree as it stands: brackets, members separated by commas, not
    // normalised (an empty group is written "()").
    std::string ToString() const;

    // Changes a group's kind; false when the item is no group or already of that kind.
    bool ChangeKind(NodeId id, int kind);
    // Appends a new empty group of `kind` under `id` when it is a group, else under its
    // parent; the new item, or kNone when there is no such place.
    NodeId AddGroup(NodeId id, int kind);
    // A group with a parent hands its members, in order, to the end of its parent and goes.
    bool CanDismiss(NodeId id) const;
    bool Dismiss(NodeId id);
    // Swaps an item with its previous or next sibling.
    bool CanMoveUp(NodeId id) const;
    bool CanMoveDown(NodeId id) const;
    bool MoveUp(NodeId id);
    bool MoveDown(NodeId id);
    // An item may be dropped on a group that is not the item, not inside the item's subtree and
    // not the item's own parent.
    bool CanDrop(NodeId dragged, NodeId target) const;
    // Moves the item with its subtree to the end of the target group.
    bool Drop(NodeId dragged, NodeId target);

private:
    NodeId NewNode(int kind, NodeId parent);
    void Insert(const CLayoutItem& item, NodeId parent);
    void Append(NodeId child, NodeId parent);
    void Detach(NodeId id);
    bool IsInside(NodeId id, NodeId ancestor) const;
    bool Swap(NodeId id, int step);
    void AppendText(NodeId id, std::string& text) const;
    Node& At(NodeId id) { return nodes_.at(static_cast<std::size_t>(id)); }

    // Nodes by id; removed nodes stay in place, unreachable from the root.
    std::vector<Node> nodes_;
    NodeId root_ = kNone;
};

// The preset layouts of the dialog: entry 0 "Custom" holds the string being edited, the others
// come from the preset text, names and layouts alternating, all separated by "|"
// ("Standard|{(0,1),2}|Classic|{[0,1],2}"). A trailing name without a layout is ignored.
class CLayoutPresets {
public:
    static constexpr std::string_view kCustom = "Custom";

    explicit CLayoutPresets(std::optional<std::string_view> presetText);

    bool Enabled() const { return enabled_; }
    const std::vector<std::string>& Names() const { return names_; }
    const std::vector<std::string>& Layouts() const { return layouts_; }
    // The entry whose layout equals `layout` from entry 1 on; otherwise entry 0, which then
    // holds `layout`.
    int Select(const std::string& layout);

private:
    bool enabled_ = false;
    std::vector<std::string> names_;
    std::vector<std::string> layouts_;
};

}  // namespace uikit
