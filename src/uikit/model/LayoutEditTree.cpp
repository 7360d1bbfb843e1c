/*
 * Keeps a layout as nodes in one vector, with an id being a node's index, and turns it back into a
 * layout string after edits. Load copies a parsed tree in. The editing calls check their own
 * conditions first and change nothing when they refuse. Edits relink children through Detach,
 * Append and Swap and never erase a node, so ids stay valid until the next Load. The preset list
 * splits a text into name and layout pairs and finds the entry matching a layout.
 */
#include "uikit/model/LayoutEditTree.h"

#include <algorithm>

namespace uikit {

void CLayoutEditTree::Load(const CLayoutItem* root) {
    nodes_.clear();
    root_ = kNone;
    // The parser reduces "(3)" to a bare view, and that leaves nothing to edit because the root
    // here has to be a group.
    if (root == nullptr || root->IsView())
        return;
    Insert(*root, kNone);
}

// Climbs from the item to the root and requires each parent to list the child it came from. A
// dismissed group still has a slot in the vector but no parent, so the climb ends there with
// false.
bool CLayoutEditTree::Contains(NodeId id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= nodes_.size())
        return false;
    while (id != root_) {
        const NodeId parent = Get(id).parent;
        if (parent == kNone)
            return false;
        const std::vector<NodeId>& siblings = Get(parent).children;
        if (std::find(siblings.begin(), siblings.end(), id) == siblings.end())
            return false;
        id = parent;
    }
    return true;
}

std::vector<CLayoutEditTree::NodeId> CLayoutEditTree::Items() const {
    std::vector<NodeId> items;
    if (root_ == kNone)
        return items;
    // A stack replaces recursion. Children are pushed in reverse so the first one is on top: for a
    // root with A and B, B then A are pushed and A is taken next.
    std::vector<NodeId> pending{root_};
    while (!pending.empty()) {
        const NodeId id = pending.back();
        pending.pop_back();
        items.push_back(id);
        const std::vector<NodeId>& children = Get(id).children;
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return items;
}

CLayoutEditTree::NodeId CLayoutEditTree::NewNode(int kind, NodeId parent) {
    Node node;
    node.kind = kind;
    // Growing the vector can move every node, so no Node reference may be held across this call;
    // callers pass ids instead.
    nodes_.push_back(node);
    const NodeId id = static_cast<NodeId>(nodes_.size() - 1);
    if (parent == kNone)
        root_ = id;
    else
        Append(id, parent);
    return id;
}

// The order number comes from the parent's counter, which only rises, so a new member sorts last
// even when earlier members have left gaps. The child must already be detached from any former
// parent.
void CLayoutEditTree::Append(NodeId child, NodeId parent) {
    Node& owner = At(parent);
    At(child).order = owner.nextOrder++;
    At(child).parent = parent;
    owner.children.push_back(child);
}

void CLayoutEditTree::Insert(const CLayoutItem& item, NodeId parent) {
    const NodeId id = NewNode(item.kind, parent);
    for (const CLayoutItem& member : item.members)
        Insert(member, id);
}

void CLayoutEditTree::Detach(NodeId id) {
    Node& node = At(id);
    if (node.parent == kNone)
        return;
    std::vector<NodeId>& siblings = At(node.parent).children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
    node.parent = kNone;
}

bool CLayoutEditTree::IsInside(NodeId id, NodeId ancestor) const {
    for (NodeId at = id; at != kNone; at = Get(at).parent) {
        if (at == ancestor)
            return true;
    }
    return false;
}

void CLayoutEditTree::AppendText(NodeId id, std::string& text) const {
    const Node& node = Get(id);
    if (!node.IsGroup()) {
        text += std::to_string(node.kind);
        return;
    }
    text += LayoutTokenToText(node.kind);
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        if (i > 0)
            text += ',';
        AppendText(node.children[i], text);
    }
    text += LayoutTokenToText(LayoutCloseToken(node.kind));
}

std::string CLayoutEditTree::ToString() const {
    std::string text;
    if (root_ != kNone)
        AppendText(root_, text);
    return text;
}

bool CLayoutEditTree::ChangeKind(NodeId id, int kind) {
    // Only the three opening codes have a closing code, so this test also keeps view numbers and
    // closing codes from becoming a group's kind.
    if (!Contains(id) || !Get(id).IsGroup() || Get(id).kind == kind ||
        LayoutCloseToken(kind) == layoutNoToken)
        return false;
    At(id).kind = kind;
    return true;
}

CLayoutEditTree::NodeId CLayoutEditTree::AddGroup(NodeId id, int kind) {
    if (!Contains(id) || LayoutCloseToken(kind) == layoutNoToken)
        return kNone;
    // A view cannot hold members, so the new group goes to the end of the view's own parent.
    const NodeId parent = Get(id).IsGroup() ? id : Get(id).parent;
    if (parent == kNone || Get(parent).children.size() >= CLayoutItem::kMaxMembers)
        return kNone;
    return NewNode(kind, parent);
}

bool CLayoutEditTree::CanDismiss(NodeId id) const {
    return Contains(id) && Get(id).IsGroup() && Get(id).parent != kNone;
}

bool CLayoutEditTree::Dismiss(NodeId id) {
    if (!CanDismiss(id))
        return false;
    const NodeId parent = Get(id).parent;
    // This has to be a copy: the group's own list is cleared below, before its members are
    // appended to the parent with new order numbers.
    const std::vector<NodeId> children = Get(id).children;
    Detach(id);
    At(id).children.clear();
    for (const NodeId child : children)
        Append(child, parent);
    return true;
}

bool CLayoutEditTree::CanMoveUp(NodeId id) const {
    if (!Contains(id) || Get(id).parent == kNone)
        return false;
    // Contains has just found the item in its parent's list, so the list is not empty and front()
    // is valid.
    return Get(Get(id).parent).children.front() != id;
}

bool CLayoutEditTree::CanMoveDown(NodeId id) const {
    if (!Contains(id) || Get(id).parent == kNone)
        return false;
    return Get(Get(id).parent).children.back() != id;
}

// Exchanges the order numbers and sorts again. With orders 0, 3, 4, moving the last item up gives
// it 3 and its neighbour 4. The neighbour must exist, which CanMoveUp or CanMoveDown has to
// establish first.
bool CLayoutEditTree::Swap(NodeId id, int step) {
    std::vector<NodeId>& siblings = At(Get(id).parent).children;
    const auto at = std::find(siblings.begin(), siblings.end(), id) - siblings.begin();
    const NodeId other = siblings[static_cast<std::size_t>(at + step)];
    std::swap(At(id).order, At(other).order);
    std::sort(siblings.begin(), siblings.end(),
              [this](NodeId a, NodeId b) { return Get(a).order < Get(b).order; });
    return true;
}

bool CLayoutEditTree::MoveUp(NodeId id) {
    return CanMoveUp(id) && Swap(id, -1);
}

bool CLayoutEditTree::MoveDown(NodeId id) {
    return CanMoveDown(id) && Swap(id, +1);
}

bool CLayoutEditTree::CanDrop(NodeId dragged, NodeId target) const {
    if (!Contains(dragged) || !Contains(target) || !Get(target).IsGroup())
        return false;
    // IsInside counts an item as inside itself, so this refuses a drop on the item itself as well
    // as on its descendants, either of which would form a cycle. The root can never be dragged,
    // since every group lies inside it.
    return !IsInside(target, dragged) && Get(dragged).parent != target;
}

bool CLayoutEditTree::Drop(NodeId dragged, NodeId target) {
    // The member limit is tested here and not in CanDrop, so a target that CanDrop allows can
    // still be refused when full.
    if (!CanDrop(dragged, target) || Get(target).children.size() >= CLayoutItem::kMaxMembers)
        return false;
    Detach(dragged);
    Append(dragged, target);
    return true;
}

CLayoutPresets::CLayoutPresets(std::optional<std::string_view> presetText) {
    names_.emplace_back(kCustom);
    layouts_.emplace_back();
    if (!presetText)
        return;
    enabled_ = true;
    std::vector<std::string> fields;
    std::string_view text = *presetText;
    while (true) {
        const std::size_t bar = text.find('|');
        fields.emplace_back(text.substr(0, bar));
        if (bar == std::string_view::npos)
            break;
        text.remove_prefix(bar + 1);
    }
    // Fields are taken in pairs: "A|x|B" gives A, x, B, and only A with x is stored because B has
    // no partner.
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        names_.push_back(fields[i]);
        layouts_.push_back(fields[i + 1]);
    }
}

// The search starts at 1 because entry 0 is the scratch entry. Among equal presets the first wins,
// and a match leaves entry 0 as it was.
int CLayoutPresets::Select(const std::string& layout) {
    for (std::size_t i = 1; i < layouts_.size(); ++i) {
        if (layouts_[i] == layout)
            return static_cast<int>(i);
    }
    layouts_[0] = layout;
    return 0;
}

}  // namespace uikit
