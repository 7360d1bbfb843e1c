#pragma once

// How the explorer's generic code of sets (the main fragment set and the assemblies) holding
// items (fragments and contigs) reads and changes the open project. Free functions without
// state; descriptors handed out are the project's own entries: read or copy them, never delete
// them. Every lookup answers null, false or 0 when there is no project or nothing is found.

#include <cstdint>
#include <string>
#include <vector>

#include "records/explorer/ObjInfo.h"

class CKySeqProject;
namespace explorer {

class ExplorerShell;

using ExplorerEntryList = std::vector<const CObjInfo*>;

// A set's description for the set tree.
struct CSubsetInfo {
    std::int32_t m_type = 0;
    std::string m_name;
    std::int32_t m_count = 0;  // entries of the set
    bool m_isMain = false;     // both flags are set for the main set only
    bool m_isTop = false;
    const CObjInfo* m_parent = nullptr;  // the entry of the enclosing set; null at the top level
};

// Appends FindExplorerObject (sequencing/project/ObjectNames.h) of every name found; always
// true.
bool FindExplorerObjectsByName(const CKySeqProject* project, std::int32_t type,
                               const std::vector<std::string>& names, ExplorerEntryList& out);
// Appends the entries of the main set (type 1), of the named assembly (2) or of the contig
// whose id is the descriptor's (7, 8); false when there is no such source.
bool CollectChildEntries(const CKySeqProject* project, std::int32_t type, const CObjInfo& set,
                         ExplorerEntryList& out);
bool GetExplorerItemInfo(const CKySeqProject* project, const CObjInfo& entry, CSubsetInfo& info);
// Main set: its fragments; assembly: its contigs; a single item: 1; others 0.
std::int32_t GetExplorerItemCount(const CKySeqProject* project, std::int32_t type,
                                  const std::string& name);
// The number of assemblies below the main set or the named assembly.
std::int32_t GetExplorerChildCount(const CKySeqProject* project, std::int32_t type,
                                   const std::string& name);
// Whether assembly b is assembly a or lies below it.
bool IsWithinAssembly(const CKySeqProject* project, const CObjInfo& a, const CObjInfo& b);
bool CollectParentAssembly(const CKySeqProject* project, int dataKind, const CObjInfo& entry,
                           ExplorerEntryList& out);
bool CollectChildAssemblies(const CKySeqProject* project, int dataKind, const CObjInfo& entry,
                            ExplorerEntryList& out);

// Renames the assembly, fragment or contig; false for the main set or when nothing is found
// or the name did not change.
bool RenameExplorerObject(CKySeqProject* project, const CObjInfo& entry, const std::string& name);
// Deletes the objects after asking the user (assemblies that hold them go with them when the
// user agrees); true when anything was deleted.
bool DeleteExplorerItems(ExplorerShell& shell, const std::vector<CObjInfo>& entries);
// Adds a copy of each fragment, or a fragment of each contig's ungapped consensus, to the main
// fragment list before `position` (-1: at the end), reverse-complemented when asked; a project
// is made when none is open. True when the last copy handled was added.
bool AddObjectsToExplorerFolder(ExplorerShell& shell, std::int32_t position,
                                const std::vector<CObjInfo>& entries, bool reverseComplement);

inline bool ExplorerOpAllowed() {
    return true;
}
inline bool ExplorerOpRefused() {
    return false;
}

}  // namespace explorer
