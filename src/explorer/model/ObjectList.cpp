/*
 * Keeps the rows of the object list as two parallel vectors, borrowed descriptor pointers and the
 * keys that name them, and filters, sorts, finds and tabulates them. Init sets the context and the
 * columns, then Fill collects the set's children and passes each through InsertObject, where the
 * show flags decide. The columns belong to the caller, and sorting writes the direction into them,
 * so the caller's definitions carry it on. Whoever changes the items must keep both vectors the
 * same length and in the same order.
 */
#include "explorer/model/ObjectList.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

#include "explorer/model/ExplorerAdapter.h"

namespace explorer {

namespace {

// The header of a column is read into a buffer of 120 characters.
constexpr std::size_t kHeaderLimit = 119;

char AlignmentLetter(int alignment) {
    switch (alignment) {
        case XObjListColumn::alignRight:
            return '>';
        case XObjListColumn::alignCenter:
            return '|';
        default:
            return '<';
    }
}

}  // namespace

XObjListColumn::XObjListColumn(std::string header, const CDBFieldDef* definition, const char* spec)
    : m_header(std::move(header)) {
    if (definition != nullptr)
        CopyFrom(*definition);
    ParseSpec(spec);
}

XObjListColumn::XObjListColumn(std::string header, const CDBFieldDef* definition, int width,
                               int alignment, int direction)
    : m_header(std::move(header)), m_width(width), m_alignment(alignment), m_direction(direction) {
    if (definition != nullptr)
        CopyFrom(*definition);
}

// Reads the code by position: direction first, alignment second, then the width after the next
// "$". "-r$80" gives descending, right and 80. The defaults are set first, so every early return
// leaves the parts not yet read at their defaults.
void XObjListColumn::ParseSpec(const char* spec) {
    m_width = kDefaultWidth;
    m_alignment = alignLeft;
    m_direction = 1;
    m_fitContents = spec == nullptr || spec[0] == '\0';
    if (m_fitContents)
        return;
    if (spec[0] == '+')
        m_direction = 1;
    else if (spec[0] == '-')
        m_direction = -1;
    // A code of one character ends here, because the search below starts at the third character
    // and would begin behind the closing NUL.
    if (spec[1] == '\0')
        return;
    if (spec[1] == 'c')
        m_alignment = alignCenter;
    else if (spec[1] == 'r')
        m_alignment = alignRight;
    const char* dollar = std::strchr(spec + 2, '$');
    if (dollar == nullptr || !std::isdigit(static_cast<unsigned char>(dollar[1])))
        return;
    long width = 0;
    for (const char* p = dollar + 1; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        width = width * 10 + (*p - '0');
        if (width > INT_MAX / 10)
            return;  // a number no column can be wide: the default stays
    }
    m_width = static_cast<int>(width);
}

// Writes the form that ParseSpec reads; a default column gives "+l$100". Fitting to the contents
// is not part of the code, so a column parsed from this text has a chosen width.
std::string XObjListColumn::GetSpec() const {
    std::string spec;
    spec += m_direction >= 0 ? '+' : '-';
    spec += m_alignment == alignCenter ? 'c' : m_alignment == alignRight ? 'r' : 'l';
    spec += '$';
    spec += std::to_string(m_width);
    return spec;
}

bool IsStorableColumnWidth(int width) {
    return width > 10 && width < 2000;
}

int FindColumn(const std::vector<XObjListColumn>& columns, const CDBFieldDef& definition) {
    const auto it = std::find_if(columns.begin(), columns.end(), [&](const XObjListColumn& c) {
        return c.m_id == definition.m_id && c.m_value == definition.m_value &&
               c.m_title == definition.m_title;
    });
    return it == columns.end() ? -1 : static_cast<int>(it - columns.begin());
}

bool IsListedInObjectList(std::int32_t type, int showFlags) {
    switch (type) {
        case objMainSet:
        case objFragment:
            return true;
        case objFragmentUnassembled:
            return (showFlags & showUnassembled) != 0;
        case objFragmentNotParticipated:
            return (showFlags & showNotParticipated) != 0;
        case objContig:
            return (showFlags & showContigs) != 0;
        case objContigItem:
            return (showFlags & showContigItems) != 0;
        case objFragmentInContig:
            // Both bits are needed: with showContigs alone the masked flags are 4, not 12, and the
            // type is not listed.
            return (showFlags & (showContigs | showContigItems)) == (showContigs | showContigItems);
        default:
            return false;  // assemblies stand in the set tree
    }
}

bool IsIndentedInObjectList(std::int32_t type, std::int32_t setType, bool advancedLook) {
    return (type == objFragmentInContig || type == objContigItem) && setType != objContig &&
           advancedLook;
}

// The sort column and the show flags survive a new set. The kept index may lie outside the new
// columns, so the methods that use it check its range.
void CObjectList::Init(int dataKind, std::int32_t setType, std::string setName, int viewMode,
                       std::vector<XObjListColumn>* columns) {
    m_dataKind = dataKind;
    m_setType = setType;
    m_setName = std::move(setName);
    m_columns = columns;
    DeleteAll();
    m_sorted = false;
    m_viewMode = viewMode;
}

void CObjectList::SetViewMode(const CKySeqProject* project, int mode) {
    m_viewMode = mode;
    // Repeats the stored direction instead of turning it; SortByColumn refuses an index that the
    // present columns no longer reach.
    if (m_sortColumn >= 0)
        SortByColumn(project, m_sortColumn, GetSortDirection(m_sortColumn));
}

// The result counts the descriptors collected before the show flags are applied, so it can be
// greater than GetCount.
int CObjectList::Fill(const CKySeqProject* project, const CObjInfo& set) {
    DeleteAll();
    m_sorted = false;
    ExplorerEntryList entries;
    CollectChildEntries(project, m_setType, set, entries);
    m_items.reserve(entries.size());
    m_keys.reserve(entries.size());
    for (const CObjInfo* entry : entries)
        InsertObject(entry);
    return static_cast<int>(entries.size());
}

int CObjectList::InsertObject(const CObjInfo* entry) {
    if (entry == nullptr || !IsListedInObjectList(entry->m_type, m_showFlags))
        return -1;
    m_items.push_back(entry);
    // The key is taken while the descriptor can be read, and pushed together with the item so that
    // one index serves both vectors. An appended item may break the sorted order, hence the reset
    // below.
    m_keys.push_back(ObjectKey::Of(*entry));
    m_sorted = false;
    return static_cast<int>(m_items.size()) - 1;
}

const CObjInfo* CObjectList::GetObjectAt(int index) const {
    return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)] : nullptr;
}

// Compares addresses only and never reads the descriptors; FindKey is the search by identity.
int CObjectList::FindData(const CObjInfo* entry) const {
    const auto it = std::find(m_items.begin(), m_items.end(), entry);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

ObjectKey CObjectList::GetKeyAt(int index) const {
    return index >= 0 && index < GetCount() ? m_keys[static_cast<std::size_t>(index)] : ObjectKey{};
}

int CObjectList::FindKey(const ObjectKey& key) const {
    const auto it = std::find(m_keys.begin(), m_keys.end(), key);
    return it == m_keys.end() ? -1 : static_cast<int>(it - m_keys.begin());
}

int CObjectList::GetDefinitionCount() const {
    return m_columns != nullptr ? static_cast<int>(m_columns->size()) : 0;
}

int CObjectList::GetVisibleColumnCount() const {
    if (m_viewMode == modeDetails)
        return GetDefinitionCount();
    return m_viewMode == modeHidden ? 1 : 0;
}

std::string CObjectList::GetColumnTitle(int column) const {
    // In details mode this check also covers missing columns, since a null m_columns counts as no
    // definitions.
    if (column < 0 || column >= GetVisibleColumnCount())
        return {};
    if (m_viewMode == modeHidden)
        return kHiddenColumnTitle;
    return (*m_columns)[static_cast<std::size_t>(column)].m_header;
}

int CObjectList::GetColumnAlignment(int column) const {
    if (m_viewMode != modeDetails || column < 0 || column >= GetDefinitionCount())
        return XObjListColumn::alignLeft;
    return (*m_columns)[static_cast<std::size_t>(column)].m_alignment;
}

std::string CObjectList::GetCellText(const CKySeqProject* project, int index, int column) const {
    const CObjInfo* entry = GetObjectAt(index);
    if (entry == nullptr || project == nullptr)
        return {};
    // Column 0 is answered before the definitions are consulted, so names come out even when no
    // columns are set; MakeTable relies on this.
    if (column == 0)
        return entry->m_name;
    if (column < 0 || column >= GetDefinitionCount())
        return {};
    return GetExplorerCellText(project, *entry, (*m_columns)[static_cast<std::size_t>(column)]);
}

bool CObjectList::SortByColumn(const CKySeqProject* project, int column, int direction) {
    if (column < 0 || column >= GetDefinitionCount())
        return false;
    XObjListColumn& definition = (*m_columns)[static_cast<std::size_t>(column)];
    definition.m_direction = direction;
    definition.m_sortDataKind = m_dataKind;
    // Items that compare equal keep their present order, whatever earlier sort or fill gave it.
    std::stable_sort(m_items.begin(), m_items.end(), [&](const CObjInfo* a, const CObjInfo* b) {
        return CompareExplorerEntries(project, *a, *b, definition, direction) < 0;
    });
    // Only the items were sorted, so the keys are made anew to match. This reads every descriptor,
    // so all of them must still be valid.
    std::transform(m_items.begin(), m_items.end(), m_keys.begin(),
                   [](const CObjInfo* item) { return ObjectKey::Of(*item); });
    m_sortColumn = column;
    m_sorted = true;
    return true;
}

// When column 2 is the sort column with +1, a click on it sorts by -1, while a click on column 3
// uses that column's own stored direction. A refill keeps the sort column, so the next click on it
// still reverses.
bool CObjectList::ClickColumn(const CKySeqProject* project, int column) {
    const int stored = GetSortDirection(column);
    return SortByColumn(project, column, column == m_sortColumn ? -stored : stored);
}

std::optional<std::pair<int, int>> CObjectList::GetShownSort() const {
    // The sort column alone is not enough, since it outlives a refill; m_sorted tells whether the
    // order still holds.
    if (!m_sorted || m_sortColumn < 0 || m_sortColumn >= GetDefinitionCount())
        return std::nullopt;
    return std::pair{m_sortColumn, GetSortDirection(m_sortColumn)};
}

int CObjectList::GetSortDirection(int column) const {
    if (column < 0 || column >= GetDefinitionCount())
        return 1;
    return (*m_columns)[static_cast<std::size_t>(column)].m_direction;
}

ListTable CObjectList::MakeTable(const CKySeqProject* project,
                                 const std::vector<int>* indices) const {
    ListTable table;
    // List and icon modes show no columns, yet at least one is written: its title is empty, its
    // alignment left and its cells are the names.
    const int columns = std::max(1, GetVisibleColumnCount());
    for (int c = 0; c < columns; ++c) {
        std::string title = GetColumnTitle(c);
        if (title.size() > kHeaderLimit)
            title.resize(kHeaderLimit);
        table.headers.push_back(std::move(title));
        table.alignments += AlignmentLetter(GetColumnAlignment(c));
    }
    const auto addRow = [&](int index) {
        std::vector<std::string> cells;
        for (int c = 0; c < columns; ++c)
            cells.push_back(GetCellText(project, index, c));
        table.rows.push_back(std::move(cells));
    };
    if (indices == nullptr) {
        for (int i = 0; i < GetCount(); ++i)
            addRow(i);
    } else {
        // A sorted copy puts the rows in list order and leaves the caller's selection alone: {5,
        // 1, 3} is written as 1, 3, 5. Indices outside the list are dropped, and one given twice
        // is written twice.
        std::vector<int> sorted = *indices;
        std::sort(sorted.begin(), sorted.end());
        for (const int i : sorted) {
            if (GetObjectAt(i) != nullptr)
                addRow(i);
        }
    }
    return table;
}

}  // namespace explorer
