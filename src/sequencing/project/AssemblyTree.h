#pragma once

// A node of the project tree. The root holds the list of all project fragments; every other
// node holds one assembly and hangs under the node of the set its run was started from. Each
// node keeps the explorer entries of what it shows.
//
// The node's members are defined in:
// - AssemblyTree.cpp: the tree, its entries, the lookups and the archive;
// - AssemblyTreePrint.cpp: the printed listing of the tree.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "moldata/dbtime/DBTime.h"
#include "platform/Geometry.h"
#include "platform/draw/DeviceContext.h"
#include "records/explorer/ObjInfo.h"
#include "sequencing/project/KySeqFragList.h"
#include "sequencing/tree/ObTree.h"

class CAssembly;
class CKyContig;
class CKySeqFrag;
class CRhArchive;
class ObjectIdSource;

class CAssemblyTree : public CObTree {
    RH_OBJECT(CAssemblyTree, CObTree)

public:
    using EntryList = std::vector<std::unique_ptr<CObjInfo>>;
    using NodeList = std::vector<CAssemblyTree*>;

    // A root without payload and without id (the project gives the roots it makes an id; a
    // node read from a file takes the stored one).
    CAssemblyTree();
    // A new node for `parent` holding the assembly, with a new id from `ids`; AttachChild puts
    // it into the parent's child list.
    CAssemblyTree(CAssemblyTree* parent, std::unique_ptr<CAssembly> assembly, ObjectIdSource& ids);
    // A node with the other's id and copies of its fragments or assembly, not in any tree; its
    // entries are built anew.
    CAssemblyTree(const CAssemblyTree& other);
    CAssemblyTree& operator=(const CAssemblyTree&) = delete;
    ~CAssemblyTree() override;

    // The node id becomes the next id of the source.
    void AssignId(ObjectIdSource& ids);

    // The archive record "AssemblyTree": parent id, id, the payload (the root's fragments, or
    // the node's assembly), the contig number base and the child nodes. A node read within a
    // child list becomes that node's child as soon as its record starts, so that what its
    // contigs look up while they are read finds the nodes read before. Afterwards the nodes'
    // fragments and contigs point to their node and the entries are built.
    void Exchange(CRhArchive& ar);

    // --- Payload --------------------------------------------------------------------------

    // The assembly of a non-root node; null for the root.
    CAssembly* GetAssembly() const;
    // The fragment list of the root; null elsewhere.
    CKySeqFragList* GetFragments() const;
    // The assembly's contigs; null for the root.
    std::vector<std::unique_ptr<CKyContig>>* GetContigList() const;

    CAssemblyTree* GetParentNode() const { return static_cast<CAssemblyTree*>(GetParent()); }
    CAssemblyTree* GetRootNode() const { return static_cast<CAssemblyTree*>(GetRoot()); }

    // --- Explorer entries -----------------------------------------------------------------

    // The entries, in the order the explorer lists them.
    const EntryList& Entries() const { return m_entries; }
    // How many of the entries are contigs (what an assembly's set counts), kept as the entries
    // change rather than counted on each call.
    std::int32_t GetContigEntryCount() const { return m_contig_entries; }
    // Appends the node's entries: its child assemblies, then on the root its fragments, and
    // elsewhere the contigs inherited from the parent, its contigs each with their content,
    // its unassembled and other reads and the fragments of its assembly.
    void BuildContents();
    // On the root, inserts the entry of a new project fragment before `index` (-1: at the
    // end); every other node gets a copy listed as not taking part in its run, which its
    // assembly keeps among its other reads (and so in the project file).
    void AddFragmentEntry(const CObjInfo& entry, std::int32_t index);
    // Lists the child's assembly after those of the existing children and adds the child.
    CAssemblyTree* AttachChild(std::unique_ptr<CAssemblyTree> child);
    // Removes this node's entry of the child's assembly and deletes the child with its subtree.
    void DetachChild(CAssemblyTree* child);
    // Hands the node's children to its parent and takes the node out of the tree (it is
    // returned, not deleted), with its parent's entry and its own child entries removed.
    std::unique_ptr<CAssemblyTree> MergeInto(CAssemblyTree* node);
    // Removes the first entry with the id from every node of the tree, and from the unassembled
    // and other reads of every assembly.
    void RemoveEntryEverywhere(std::int32_t id);
    // Removes each contig entry whose assembly is gone, with the entries of its content.
    void PurgeOrphanContigEntries();
    // Copies the parent's contig entries (with their content) that share no read with this
    // node's assembly; for nodes whose parent is not the root.
    void AddInheritedContigEntries();
    // AddInheritedContigEntries for every non-root node, in walk order.
    void ForEachReset();

    // --- Names ---------------------------------------------------------------------------

    // Gives the assembly of a new node (its parent set, not yet attached) a free name:
    // "Assembly %d" under the root, "<parent's name>.%d" under an assembly.
    void NameAssembly();
    // Names the node's own contigs "Contig %d", counting on from the parent's contig number
    // base and skipping the names of inherited contigs.
    void NameContigs();
    // Renames the assembly and the parent's entry of it.
    void RenameAssembly(const std::string& name);
    // Renames the read with the key in every entry of this node and the nodes below it, and in
    // the contigs listed there: their content entries and their copies of the read.
    void RenameFragmentBelow(std::int32_t key, const std::string& name);
    // Renames the contig with the id in every entry of the whole tree that shows it: the
    // nodes' own entries and the contigs' content entries.
    void RenameContigEverywhere(std::int32_t id, const std::string& name);
    void SetModifiedTime(DBTime time);
    std::int32_t GetContigNumberBase() const { return m_contig_base; }
    void SetContigNumberBase(std::int32_t value) { m_contig_base = value; }

    // --- Collections ---------------------------------------------------------------------

    // The nodes, in walk order from the root, in whose run the object took part.
    NodeList CollectAssemblies(std::int32_t id) const;
    bool HasAssemblies(std::int32_t id) const;
    // This node and every node below it, in walk order, except `excluded`.
    NodeList CollectNodes(const CAssemblyTree* excluded) const;
    // Appends every contig, over all assembly nodes in walk order, that lists the id.
    void CollectContigsWithFragment(std::vector<CKyContig*>& list, std::int32_t id) const;

    // --- Lookups --------------------------------------------------------------------------
    // A lookup starts at this node (at the root's first child when called on the root), tests
    // it and its subtree depth first and goes on with the start node's following siblings.

    CAssemblyTree* FindById(std::int32_t id) const;  // -1 gives the root
    CAssemblyTree* FindNodeByName(const std::string& name) const;
    // The node that holds this very entry, among its own or its contigs' entries.
    CAssemblyTree* FindNode(const CObjInfo* entry) const;
    // The parent's entry of the assembly with that id.
    CObjInfo* FindAssemblyEntry(std::int32_t id) const;
    CKyContig* FindContigByName(const std::string& name) const;
    CKyContig* FindContigById(const std::string& id) const;
    CKyContig* GetContigByInfo(const CObjInfo& entry) const;
    // With `alsoRoot` the root's fragment list is searched first; then the assemblies'.
    CKySeqFrag* FindFragmentByName(const std::string& name, bool alsoRoot) const;
    CKySeqFrag* FindFragmentById(const std::string& id, bool alsoRoot) const;
    // In this node's entries only.
    CObjInfo* FindEntryById(std::int32_t id) const;
    CObjInfo* FindEntryByName(const std::string& name) const;

    // --- Printing (on the root) -----------------------------------------------------------
    // The tree prints one node per row, in walk order from the root: a framed box with the
    // node's name ("Fragments (MAIN)" for the root), indented by its depth and joined to its
    // parent by a connector. Pages are in the context's logical units with y growing downward.

    // The print font: 12-point Arial at the context's vertical resolution.
    void CreatePrintFont(const platform::DeviceContext& dc);
    // How many rows fit the page; answers the number of pages the tree needs (at least 1).
    std::int32_t PaginateForPrint(platform::DeviceContext& dc, const CRect& page);
    // Prints the rows of the page (from 1) into the page rectangle. A page past the last
    // prints nothing. Pages may be printed in any order.
    void PrintPage(platform::DeviceContext& dc, const CRect& page, std::int32_t pageNumber);
    void DeletePrintFont();
    std::int32_t GetRowsPerPage() const { return m_rows_per_page; }
    // Where the node was last printed.
    const CRect& GetPrintBox() const { return m_box; }

    static constexpr const char* kPrintedRootName = "Fragments (MAIN)";

    std::int32_t m_contig_base = 0;

private:
    // Every change of the entries goes through this class, which then recounts its contigs.
    void RecountContigEntries();
    void AppendContents();

    EntryList m_entries;
    std::int32_t m_contig_entries = 0;
    // The print font, or the one CreatePrintFont would make when none was made.
    platform::LogFont PrintFont(const platform::DeviceContext& dc) const;
    // The row pitch of the printed tree and the height of a box, for the print font selected.
    struct RowMetrics {
        std::int32_t boxHeight = 0;
        std::int32_t pitch = 0;
    };
    RowMetrics MeasureRows(platform::DeviceContext& dc) const;

    platform::CFont m_print_font;
    std::int32_t m_rows_per_page = 0;
    CRect m_box;
    std::int16_t m_row_gap = 50;
    std::int16_t m_indent = 50;

    // The first node in lookup order for which the test holds.
    CAssemblyTree* Search(const std::function<bool(const CAssemblyTree&)>& test) const;
    // The first fragment that passes the test: in the root's list first when asked, then in
    // the assemblies' fragment lists in walk order.
    CKySeqFrag* FindFragment(const std::function<bool(const CKySeqFrag&)>& matches,
                             bool alsoRoot) const;
    // Every node of the walk from this node's tree root, pre-order.
    NodeList AllNodes() const;
    // Points the fragments or contigs of the payload back to this node.
    void AdoptPayload();
    void ExchangeChildren(CRhArchive& ar);
};
