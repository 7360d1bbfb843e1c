/*
 * Implements a tree in which each node owns its children through their unique_ptr list, while the
 * parent and root links are plain pointers kept beside it. Changes of structure go through
 * AddChild and DetachNode, which keep the list and the links in step; loading an archive attaches
 * children by the same path. Searches, counts and positions share one pre-order walk, whose
 * visitor ends it early by returning false. The walks use a stack on the heap, so a deep tree
 * doesn't deepen the call stack.
 */
#include "sequencing/tree/ObTree.h"

#include <algorithm>
#include <vector>

#include "moldata/archive/RhArchive.h"

CObTree::CObTree() {
    // A virtual call in a constructor never reaches a derived override, so a derived class must
    // assign its own id afterwards.
    CObTree::ResetId();
}

CObTree::CObTree(CObTree* parent, std::unique_ptr<CObject> payload) : m_data(std::move(payload)) {
    SetParent(parent);
    CObTree::ResetId();
}

CObTree::CObTree(const CObTree& other) : CObject() {
    CObTree::ResetId();
    CopyFrom(other);
}

CObTree::~CObTree() = default;

void CObTree::CopyFrom(const CObTree& other) {
    m_data.reset();
    if (other.m_data != nullptr) {
        m_data = other.m_data->GetRuntimeClass().CreateObject();
    }
    m_children.clear();
    // This records the id of the other's root, not of its parent; m_parent and m_root stay
    // untouched.
    m_parent_id = other.m_root != nullptr ? other.m_root->m_id : 0;
    m_id = other.m_id;
}

void CObTree::ResetId() {
    m_id = 0;
}

// --- Archive -----------------------------------------------------------------------------------

void CObTree::Exchange(CRhArchive& ar) {
    if (ar.IsStoring()) {
        ar.XMember(m_parent_id).XMember(m_id);
        ar.XObjectPtr(m_data);
        ar.XObList(m_children);
        return;
    }
    m_children.clear();
    m_data.reset();
    // The id must be read before the children, because AddChild copies it into each child's parent
    // id.
    ar.XMember(m_parent_id).XMember(m_id);
    // Until a node's list adopts it, the node is the root of what has been read.
    m_parent = nullptr;
    m_root = this;
    ar.XObjectPtr(m_data);
    Children read;
    ar.XObList(read);
    for (std::unique_ptr<CObTree>& child : read) {
        AddChild(std::move(child));
    }
}

// --- Structure ---------------------------------------------------------------------------------

void CObTree::SetParent(CObTree* parent) {
    m_parent = parent;
    if (parent != nullptr) {
        m_root = parent->m_root;
        // A snapshot: if the parent's id changes later, this value doesn't follow.
        m_parent_id = parent->m_id;
    } else {
        m_root = this;
        m_parent_id = 0;
    }
}

// Hands this node's m_root down to all descendants, so m_root must be right before the call.
void CObTree::SetSubtreeRoot() {
    std::vector<CObTree*> pending{this};
    while (!pending.empty()) {
        CObTree* node = pending.back();
        pending.pop_back();
        for (const std::unique_ptr<CObTree>& child : node->m_children) {
            child->m_root = m_root;
            pending.push_back(child.get());
        }
    }
}

CObTree* CObTree::AddChild(std::unique_ptr<CObTree> child) {
    if (child == nullptr) {
        return nullptr;
    }
    CObTree* node = child.get();
    // Two unique_ptrs now hold the same node; letting the argument destroy it would leave a
    // dangling entry in the list.
    if (IndexOfChild(node) >= 0) {
        // Already ours: the list keeps owning it.
        child.release();
        return node;
    }
    m_children.push_back(std::move(child));
    // SetParent fixes only the node's own root, which SetSubtreeRoot then passes on below it.
    node->SetParent(this);
    node->SetSubtreeRoot();
    return node;
}

// Works through the node's own parent, so it can be called on any node, whichever tree that
// belongs to.
std::unique_ptr<CObTree> CObTree::DetachNode(CObTree* node) {
    if (node == nullptr || node->IsRoot() || node->m_parent == nullptr) {
        return nullptr;
    }
    Children& siblings = node->m_parent->m_children;
    const auto at =
        std::find_if(siblings.begin(), siblings.end(),
                     [node](const std::unique_ptr<CObTree>& c) { return c.get() == node; });
    if (at == siblings.end()) {
        return nullptr;
    }
    // Ownership moves out first, since erasing a filled entry would delete the node.
    std::unique_ptr<CObTree> detached = std::move(*at);
    siblings.erase(at);
    return detached;
}

void CObTree::DeleteNode(CObTree* node) {
    DetachNode(node).reset();
}

// --- Navigation --------------------------------------------------------------------------------

CObTree* CObTree::GetFirstChild(CObTree* node) const {
    const CObTree* of = node != nullptr ? node : m_root;
    return of->m_children.empty() ? nullptr : of->m_children.front().get();
}

CObTree* CObTree::GetNextSibling() const {
    if (IsRoot() || m_parent == nullptr) {
        return nullptr;
    }
    const std::int32_t at = m_parent->IndexOfChild(this);
    // With three children, position 2 gives 3 >= 3, so the last one has no next sibling.
    if (at < 0 || static_cast<std::size_t>(at) + 1 >= m_parent->m_children.size()) {
        return nullptr;
    }
    return m_parent->m_children[static_cast<std::size_t>(at) + 1].get();
}

CObTree* CObTree::GetPrevSibling() const {
    if (IsRoot() || m_parent == nullptr) {
        return nullptr;
    }
    const std::int32_t at = m_parent->IndexOfChild(this);
    // Covers both the first child (0) and a node not in the list (-1).
    if (at <= 0) {
        return nullptr;
    }
    return m_parent->m_children[static_cast<std::size_t>(at) - 1].get();
}

std::int32_t CObTree::IndexOfChild(const CObTree* child) const {
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

bool CObTree::Walk(const CObTree* start, const std::function<bool(const CObTree&)>& visit) {
    std::vector<const CObTree*> pending{start};
    while (!pending.empty()) {
        const CObTree* node = pending.back();
        pending.pop_back();
        if (!visit(*node)) {
            return false;
        }
        // Pushed in reverse so that the first child is popped first. For a root with children A
        // and B, where A has child C, the order is root, A, C, B.
        for (auto child = node->m_children.rbegin(); child != node->m_children.rend(); ++child) {
            pending.push_back(child->get());
        }
    }
    return true;
}

CObTree* CObTree::FindNodeById(CObTree* start, std::int32_t id) {
    // Id 0 marks a node without an id, so such nodes can't be searched for.
    if (id == 0) {
        return m_root;
    }
    const CObTree* found = nullptr;
    Walk(start != nullptr ? start : m_root, [&found, id](const CObTree& node) {
        if (node.m_id == id) {
            found = &node;
            return false;
        }
        return true;
    });
    return const_cast<CObTree*>(found);
}

void CObTree::ForEach(CObTree* start, const std::function<void(CObTree&)>& callback) {
    CObTree* from = start != nullptr ? start : m_root;
    if (!callback || from == nullptr) {
        return;
    }
    // Collected first, so that a callback that changes payloads cannot disturb the walk.
    std::vector<CObTree*> nodes;
    // The list holds bare pointers, so a callback must not delete a node still to be visited.
    Walk(from, [&nodes](const CObTree& node) {
        nodes.push_back(const_cast<CObTree*>(&node));
        return true;
    });
    for (CObTree* node : nodes) {
        callback(*node);
    }
}

CObTree* CObTree::GetNodeAt(std::int32_t index) const {
    if (index < 0) {
        return nullptr;
    }
    const CObTree* found = nullptr;
    std::int32_t position = 0;
    Walk(m_root, [&](const CObTree& node) {
        // Compares before counting, so index 0 is the root.
        if (position++ == index) {
            found = &node;
            return false;
        }
        return true;
    });
    return const_cast<CObTree*>(found);
}

std::int32_t CObTree::IndexOf(const CObTree* node) const {
    std::int32_t position = 0;
    // The root also yields 0; Contains tells it from an absent node.
    std::int32_t found = 0;
    Walk(m_root, [&](const CObTree& visited) {
        if (&visited == node) {
            found = position;
            return false;
        }
        ++position;
        return true;
    });
    return found;
}

bool CObTree::Contains(const CObTree* node) const {
    // Walk returns false only when the visitor stopped it, which here means the node was found.
    return !Walk(m_root, [node](const CObTree& visited) { return &visited != node; });
}

bool CObTree::IsInSubtree(const CObTree* node) const {
    return !Walk(this, [node](const CObTree& visited) { return &visited != node; });
}

std::int32_t CObTree::GetDescendantCount() const {
    // Below the root, grandchildren aren't counted: a node with one child that has five children
    // gives 2.
    if (!IsRoot()) {
        return 1 + static_cast<std::int32_t>(m_children.size());
    }
    std::int32_t count = 0;
    Walk(this, [&count](const CObTree&) {
        ++count;
        return true;
    });
    return count;
}
