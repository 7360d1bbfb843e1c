#pragma once

// A generic tree node: one owned payload object and an ordered list of owned child nodes, with
// links to its parent and to the root of its tree. The project's tree of fragments and
// assemblies is built from it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "moldata/archive/RhObject.h"

class CRhArchive;

class CObTree : public CObject {
    RH_OBJECT(CObTree, CObject)

public:
    using Children = std::vector<std::unique_ptr<CObTree>>;

    // A root without payload, children or id.
    CObTree();
    // A node for `parent` (a root when null) holding `payload`. It takes the parent's root and
    // id but is not yet one of its children: AddChild puts it there.
    CObTree(CObTree* parent, std::unique_ptr<CObject> payload);
    // A node with the other's id, an empty payload of the other payload's class and no
    // children; it is a root of its own (see CopyFrom).
    CObTree(const CObTree& other);
    CObTree& operator=(const CObTree&) = delete;
    // Deletes the children with their subtrees, and the payload.
    ~CObTree() override;

    // Takes the other's id, and the id of the other's root as parent id; the payload becomes
    // a new, empty object of the other payload's class (the derived class fills it); the
    // children are deleted. The node stays where it is: a tree owns its nodes, so the copy is
    // not put into the other's tree; AddChild attaches it where wanted.
    void CopyFrom(const CObTree& other);

    // Gives the node its id; the base class sets 0.
    virtual void ResetId();

    // The record "ObjectTree": parent id, id, payload, children. Nodes read within a node's
    // child list become its children; the node read at the top becomes the root of the tree.
    void Exchange(CRhArchive& ar);

    // --- Structure -------------------------------------------------------------------------

    // Appends the child, which becomes this node's and is moved with its subtree into this
    // node's tree. A child already in the list stays once (the extra owner is released).
    // Returns the child.
    CObTree* AddChild(std::unique_ptr<CObTree> child);
    // Removes the node from its parent's child list and deletes it with its subtree. Nothing
    // for a root or a node that is not in its parent's list.
    void DeleteNode(CObTree* node);
    // Removes the node from its parent's child list without deleting it; it keeps its parent
    // and root links until it is attached again. Null for a root or a node not in its
    // parent's list.
    std::unique_ptr<CObTree> DetachNode(CObTree* node);
    // Parent link; a null parent makes the node a root (parent id 0).
    void SetParent(CObTree* parent);

    // --- Navigation ------------------------------------------------------------------------

    // The first child of the node (of the root for null); null when it has none.
    CObTree* GetFirstChild(CObTree* node = nullptr) const;
    // The next or previous node in the parent's child list; null for a root, at the ends, and
    // for a node that is not in its parent's list.
    CObTree* GetNextSibling() const;
    CObTree* GetPrevSibling() const;
    // Position of the child in the child list, -1 when absent.
    std::int32_t IndexOfChild(const CObTree* child) const;
    // The root for id 0; otherwise the first node with the id in pre-order from `start` (the
    // root for null); null when none.
    CObTree* FindNodeById(CObTree* start, std::int32_t id);
    // Calls the callback for `start` (the root for null) and every node below it, pre-order.
    void ForEach(CObTree* start, const std::function<void(CObTree&)>& callback);
    // The node at the 0-based position of the pre-order walk from the root; null out of range.
    CObTree* GetNodeAt(std::int32_t index) const;
    // The pre-order position of the node in the walk from the root; 0 when not in the tree.
    std::int32_t IndexOf(const CObTree* node) const;
    // Whether the node is met in the walk from the root, or from this node.
    bool Contains(const CObTree* node) const;
    bool IsInSubtree(const CObTree* node) const;

    // --- Accessors -------------------------------------------------------------------------

    CObject* GetNodeData() const { return m_data.get(); }
    void SetNodeData(std::unique_ptr<CObject> data) { m_data = std::move(data); }
    std::unique_ptr<CObject> TakeNodeData() { return std::move(m_data); }
    CObTree* GetRoot() const { return m_root; }
    CObTree* GetParent() const { return m_parent; }
    const Children& GetChildren() const { return m_children; }
    bool IsRoot() const { return m_root == this; }
    // 1 for the node and one for each child; on the root, one for every node of the tree.
    std::int32_t GetDescendantCount() const;
    std::int32_t GetId() const { return m_id; }
    std::int32_t GetParentId() const { return m_parent_id; }

protected:
    void SetId(std::int32_t id) { m_id = id; }
    // The parent id as a record gives it (derived records read their own).
    void SetParentId(std::int32_t id) { m_parent_id = id; }

private:
    // Makes every node below this one belong to this node's tree.
    void SetSubtreeRoot();
    // Pre-order walk from `start`; stops when the visitor returns false.
    static bool Walk(const CObTree* start, const std::function<bool(const CObTree&)>& visit);

    std::unique_ptr<CObject> m_data;  // the payload; may be null
    CObTree* m_root = this;           // the root of the node's tree; a root points to itself
    CObTree* m_parent = nullptr;      // null for a root
    Children m_children;              // owned, in order
    std::int32_t m_id = 0;            // 0 until a derived class assigns one
    std::int32_t m_parent_id = 0;     // the parent's id when the parent was set; 0 for a root
};
