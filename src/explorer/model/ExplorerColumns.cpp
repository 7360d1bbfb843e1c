/*
 * Turns the project's objects into the cells and the order of a sortable list. A column title is
 * resolved to an id; with that id, the entry's type picks the assembly, contig or fragment
 * routine, which finds the object in the project and formats one field. Sorting takes a separate
 * path: each entry is reduced to a key, and two keys are compared by group, then by contig, then
 * by column. Nothing is kept between calls, so every answer reflects the project as it stands at
 * that moment.
 */
#include "explorer/model/ExplorerColumns.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <tuple>

#include "moldata/dbtime/DBTime.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/util/Utilities.h"

namespace explorer {

namespace {

struct ColumnTitle {
    ExplorerColumnId id;
    const char* title;
};

// GetExplorerColumnId searches these texts, while GetExplorerColumns spells the titles it offers
// as literals of its own. A title changed in only one of the two places would no longer resolve to
// an id, so change both together.
constexpr ColumnTitle kTitles[] = {
    {colType, "Type"},
    {colLength, "Length"},
    {colChromatogram, "Chromatogram"},
    {colDateCreated, "Date created"},
    {colDateModified, "Date modified"},
    {colDescription, "Description"},
    {colStatus, "Status"},
    {colContigCount, "Number of contigs"},
    {colSettingsDescription, "Settings description"},
    {colComment, "Comment"},
};

// A blank for a date never set.
std::string DateText(DBTime stamp) {
    std::string text = DBTimeText(stamp);
    return text.empty() ? " " : text;
}

// The first line, with "..." when more follow; a blank for none.
std::string FirstCommentLine(const std::vector<std::string>& lines) {
    if (lines.empty())
        return " ";
    return lines.size() > 1 ? lines.front() + "..." : lines.front();
}

std::string AssemblyCell(const CKySeqProject& project, const CObjInfo& entry, std::int32_t column) {
    // The name alone identifies an assembly here; the entry's id is not used. The tree node and
    // the assembly it carries are tested separately, because either may be null.
    const CAssemblyTree* node = project.FindAssemblyByName(entry.m_name);
    const CAssembly* assembly = node != nullptr ? node->GetAssembly() : nullptr;
    if (assembly == nullptr)
        return " ";
    switch (column) {
        case colDateCreated:
            return DateText(assembly->m_created);
        case colDateModified:
            return DateText(assembly->m_modified);
        case colContigCount:
            return std::to_string(assembly->m_contigs.size());
        case colSettingsDescription:
            return assembly->m_description;
        default:
            return " ";
    }
}

std::string ContigCell(const CKySeqProject& project, const CObjInfo& entry, std::int32_t column) {
    const CKyContig* contig = project.FindContigByInfo(entry);
    if (contig == nullptr)
        return " ";
    switch (column) {
        case colType:
            return "Contig";
        case colLength:
            return std::to_string(contig->m_consensus.size());
        case colDateCreated:
            return DateText(contig->m_created);
        case colDateModified:
            return DateText(contig->m_modified);
        case colDescription:
            return contig->m_comment;
        case colComment:
            return FirstCommentLine(contig->m_strings);
        case colStatus: {
            const CAssemblyTree* node = contig->GetAssembly();
            const CAssembly* assembly = node != nullptr ? node->GetAssembly() : nullptr;
            // Only an assembly whose node has a parent is named. A node at the top of the tree, or
            // no node at all, gives the text without a name.
            if (assembly != nullptr && node->GetParent() != nullptr)
                return "Included in assembly '" + assembly->m_name + "'";
            return "Included in assembly ";
        }
        default:
            return " ";
    }
}

std::string FragmentCell(const CKySeqProject& project, const CObjInfo& entry, std::int32_t column) {
    const CKySeqFrag* fragment = project.FindFragmentByInfo(entry);
    if (fragment == nullptr)
        return " ";
    switch (column) {
        case colType:
            return "Fragment";
        case colLength:
            return std::to_string(fragment->CountBases());
        case colChromatogram:
            return fragment->HasChromatogram() ? "Data exists" : "No data";
        case colDateCreated:
            return DateText(fragment->m_created);
        case colDateModified:
            return DateText(fragment->m_modified);
        case colDescription:
            return fragment->m_description;
        case colComment:
            return FirstCommentLine(fragment->m_comments);
        case colStatus:
            // The status comes from the type of the entry, not from a field of the fragment, so
            // the entry must carry the type under which the fragment is listed.
            switch (entry.m_type) {
                case objFragment:
                    return "In main fragments list";
                case objFragmentInContig: {
                    // For a fragment placed in a contig, m_parent holds the contig's id. It is
                    // turned into text because the lookup takes a string.
                    const CKyContig* contig =
                        project.FindContigById(std::to_string(entry.m_parent));
                    return contig != nullptr ? "In contig '" + contig->m_name + "'" : std::string();
                }
                case objFragmentUnassembled:
                    return "Not assembled";
                default:
                    return {};
            }
        default:
            return " ";
    }
}

// Compares byte by byte after lowering the case. When one text is the beginning of the other, the
// shorter comes first: "Read" against "read2" finds four equal characters and then gives -1 by
// length.
int CompareNoCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast matters: std::tolower is undefined for negative values other than EOF, which a
        // plain char above 127 can become.
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

template <class T>
int Sign(const T& a, const T& b) {
    // Comparing instead of subtracting avoids wrap-around: the unsigned lengths 3 and 5 give -1
    // here, while 3 - 5 would be a huge positive number.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// What an entry sorts by.
struct SortKey {
    // The numbers are the order of the groups in the list, since CompareExplorerEntries compares
    // them with <. A key that is never filled keeps missingGroup and so sorts last.
    enum Group { contigGroup = 0, looseGroup = 1, missingGroup = 2 };
    Group group = missingGroup;
    // The contig group: the contig the entry belongs to, and whether the entry is a fragment
    // placed in it (the contig itself comes first).
    const CKyContig* contig = nullptr;
    bool placed = false;
    // The column key of the contig (contig group) or of the fragment (loose group).
    std::string name;
    std::size_t length = 0;
    DBTime created = 0;
};

// Tries the contig first, for a contig entry as well as for a fragment placed in one, then falls
// back to the fragment itself. Entries that match neither, and all entries without a project, keep
// missingGroup.
SortKey KeyOf(const CKySeqProject* project, const CObjInfo& entry) {
    SortKey key;
    if (project == nullptr)
        return key;
    const CKyContig* contig = nullptr;
    if (IsContigEntry(entry)) {
        contig = project->FindContigByInfo(entry);
    } else if (IsContigFragmentEntry(entry) && project->FindFragmentByInfo(entry) != nullptr) {
        // Reached only when the fragment itself was found, so an entry whose fragment is gone does
        // not join the contig's block even if the contig still exists.
        contig = project->FindContigById(std::to_string(entry.m_parent));
        // Set before the contig is known to exist. If it does not, the entry ends in the loose
        // group, whose comparison does not read this flag.
        key.placed = true;
    }
    if (contig != nullptr) {
        key.group = SortKey::contigGroup;
        key.contig = contig;
        // A placed fragment takes the contig's values, not its own, which keeps the block
        // together. With contig A of length 900 holding a read of 400, and contig B of length 500,
        // ascending length gives B, A, then A's read.
        key.name = contig->m_name;
        key.length = contig->m_consensus.size();
        key.created = contig->m_created;
        return key;
    }
    // A placed fragment whose contig is gone sorts as a loose one.
    if (IsFragmentType(entry.m_type)) {
        if (const CKySeqFrag* fragment = project->FindFragmentByInfo(entry)) {
            key.group = SortKey::looseGroup;
            key.name = entry.m_name;
            key.length = static_cast<std::size_t>(fragment->CountBases());
            key.created = fragment->m_created;
        }
    }
    return key;
}

// Only length and creation date have keys of their own; every other column, the modification date
// included, sorts by name.
int CompareByColumn(const SortKey& a, const SortKey& b, std::int32_t column) {
    switch (column) {
        case colLength:
            return Sign(a.length, b.length);
        case colDateCreated:
            return Sign(a.created, b.created);
        default:
            return CompareNoCase(a.name, b.name);
    }
}

}  // namespace

// Titles are appended, so a caller that wants a fresh list must pass an empty one. A type without
// columns adds nothing and still returns true.
bool GetExplorerColumns(std::int32_t type, int, std::vector<std::string>& titles) {
    switch (type) {
        case objAssembly:
            titles.insert(titles.end(), {"Number of contigs", "Date created", "Date modified",
                                         "Settings description"});
            break;
        case objFragment:
        case objFragmentInContig:
        case objFragmentUnassembled:
        case objFragmentNotParticipated:
            titles.insert(titles.end(), {"Type", "Length", "Chromatogram", "Date created",
                                         "Date modified", "Description", "Comment", "Status"});
            break;
        case objContig:
        case objContigItem:
            titles.insert(titles.end(), {"Type", "Length", "Date created", "Date modified",
                                         "Description", "Comment", "Status"});
            break;
        default:
            break;
    }
    return true;
}

// Changes only the id, and only on a match; after a false return the definition is as it was.
bool GetExplorerColumnId(const std::string& title, CDBFieldDef& column) {
    for (const ColumnTitle& t : kTitles) {
        if (title == t.title) {
            column.m_id = t.id;
            return true;
        }
    }
    return false;
}

std::string GetExplorerCellText(const CKySeqProject* project, const CObjInfo& entry,
                                const CDBFieldDef& column) {
    if (project == nullptr)
        return " ";
    if (entry.m_type == objAssembly)
        return AssemblyCell(*project, entry, column.m_id);
    if (IsContigEntry(entry))
        return ContigCell(*project, entry, column.m_id);
    if (IsFragmentType(entry.m_type))
        return FragmentCell(*project, entry, column.m_id);
    return " ";
}

// Returns a negative, zero or positive number. The direction is applied to column results only, so
// a descending sort reverses the contigs among themselves and the loose fragments among
// themselves, but not the order of the groups.
int CompareExplorerEntries(const CKySeqProject* project, const CObjInfo& a, const CObjInfo& b,
                           const CDBFieldDef& column, int direction) {
    const SortKey ka = KeyOf(project, a);
    const SortKey kb = KeyOf(project, b);
    if (ka.group != kb.group)
        return ka.group < kb.group ? -1 : 1;
    switch (ka.group) {
        case SortKey::contigGroup:
            if (ka.contig != kb.contig) {
                if (const int c = CompareByColumn(ka, kb, column.m_id) * direction)
                    return c;
                // Two contigs with equal keys stay apart, each with its fragments.
                return Sign(ka.contig->m_id, kb.contig->m_id);
            }
            // Not multiplied by the direction, so the contig stays above its fragments in a
            // descending list too. Two fragments of the same contig compare equal here, and their
            // order is left to the sort that calls this.
            return Sign(ka.placed, kb.placed);
        case SortKey::looseGroup:
            return CompareByColumn(ka, kb, column.m_id) * direction;
        case SortKey::missingGroup:
            break;
    }
    if (const int c = CompareNoCase(a.m_name, b.m_name))
        return c;
    return Sign(a.m_id, b.m_id);
}

std::string GetStorageWord(int kind, bool capitalise) {
    if (kind == 1)
        return capitalise ? "Local" : "local";
    if (kind == 2)
        return capitalise ? "Shared" : "shared";
    return " ";
}

bool IsContigEntry(const CObjInfo& entry) {
    return IsContigType(entry.m_type);
}

// Judges by the entry's type alone. The loose group used for sorting is wider: KeyOf also puts a
// placed fragment there when its contig cannot be found.
bool IsLooseFragmentEntry(const CObjInfo& entry) {
    return entry.m_type == objFragment || entry.m_type == objFragmentUnassembled ||
           entry.m_type == objFragmentNotParticipated;
}

bool IsContigFragmentEntry(const CObjInfo& entry) {
    return entry.m_type == objFragmentInContig;
}

}  // namespace explorer
