#pragma once

// The vocabulary of the explorer's object list: the columns each kind of object offers, the
// text of every cell, how two entries compare when the list is sorted, the nouns of the object
// types and the rules for new names. Free functions without state; objects are looked up in the
// project at the moment they are asked for.

#include <cstdint>
#include <string>
#include <vector>

#include "records/explorer/ObjInfo.h"

class CKySeqProject;

namespace explorer {

enum ExplorerColumnId : std::int32_t {
    colType = 0,
    colLength = 1,
    colChromatogram = 2,
    colDateCreated = 3,
    colDateModified = 4,
    colDescription = 5,
    colStatus = 6,
    colContigCount = 7,
    colSettingsDescription = 8,
    colComment = 9,
};

// One column definition of the object list: its id, a second value carried along, its title.
struct CDBFieldDef {
    std::int32_t m_id = 0;
    std::int32_t m_value = 0;
    std::string m_title;

    void CopyFrom(const CDBFieldDef& other) { *this = other; }
};

// Appends the column titles offered for the object type; the data kind is not used.
bool GetExplorerColumns(std::int32_t type, int dataKind, std::vector<std::string>& titles);
// Sets the definition's id from its title (compared exactly); false for an unknown title.
bool GetExplorerColumnId(const std::string& title, CDBFieldDef& column);
// The text of the cell of `entry` in the column: a single blank when the object or the
// column has nothing to show, or there is no project.
std::string GetExplorerCellText(const CKySeqProject* project, const CObjInfo& entry,
                                const CDBFieldDef& column);
// The sort order of the object list, direction +1 ascending or -1 descending: each contig
// followed by the fragments placed in it, contigs before the other fragments, and each of the
// two groups ordered by the column. Entries whose object is not in the project come last, by
// name and then id, so the order is a strict weak order whatever the project holds.
int CompareExplorerEntries(const CKySeqProject* project, const CObjInfo& a, const CObjInfo& b,
                           const CDBFieldDef& column, int direction);

// "Local" for data kind 1, "Shared" for 2, a blank otherwise.
std::string GetStorageWord(int kind, bool capitalise);

bool IsContigEntry(const CObjInfo& entry);          // types 7 and 8
bool IsLooseFragmentEntry(const CObjInfo& entry);   // types 3, 5 and 6
bool IsContigFragmentEntry(const CObjInfo& entry);  // type 4

}  // namespace explorer
