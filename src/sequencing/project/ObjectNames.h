#pragma once

// The names the project's objects may take, and the lookup of an object by its name: the rules
// of a new object name (a fragment or contig) and of a new item name (a set of the tree, which
// also refuses the reserved item name), and whether another object of the type has the name
// already. A refused name comes with its reason and the caption of the box that shows it. The
// explorer's rename and the Save As and Edit dialogs of the fragment and contig windows check
// names by these rules.

#include <cstdint>
#include <string>

#include "platform/Result.h"
#include "records/explorer/ObjInfo.h"

class CAssemblyTree;
class CKySeqProject;

// A name the rules refused: why, and the caption of the box that shows it (empty: the program's
// own title).
struct NameRefusal {
    std::string reason;
    std::string caption;
};
// A name the rules took, or their refusal.
using NameStatus = platform::Result<platform::Done, NameRefusal>;

// The captions of the new-name rules' refusals.
inline constexpr const char* kNewObjectNameCaption = "New Object Name";
inline constexpr const char* kNewItemNameCaption = "New Item Name";
// The one item name that is reserved.
inline constexpr const char* kReservedItemName = "Temp (auto)";

// Whether a new object may take the name: not empty, none of | " \ $, no blanks around it. A
// refusal's caption is kNewObjectNameCaption.
NameStatus CheckNewObjectName(const std::string& name);
// Whether a new item may take the name: the same rules, and not kReservedItemName. A refusal's
// caption is kNewItemNameCaption.
NameStatus CheckNewItemName(const std::string& name);

// The entry that describes the named object in the node that lists it; null when there is none
// or no project.
const CObjInfo* FindExplorerObject(const CKySeqProject* project, std::int32_t type,
                                   const std::string& name);
// The entry of the assembly whose node holds `node`'s contents, in its parent's list; null for
// the root or a node without assembly.
const CObjInfo* AssemblyEntryOf(const CAssemblyTree* node);

// Whether another object of the type (all fragments for 3 to 6, all contigs for 7 and 8, all
// assemblies for 2, project-wide) already has the new name; the refusal "Cannot rename O: a
// fragment named N already exists.\nSpecify a different name." (caption "Rename") when one has.
NameStatus CheckUniqueItemName(const CKySeqProject* project, std::int32_t type,
                               const std::string& oldName, const std::string& newName);
