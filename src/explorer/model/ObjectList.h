#pragma once

// The explorer's object list without its window: the column definitions with their saved column
// codes texts, which descriptors the show flags let through, the items of the set shown in their
// order, sorting by a column, and the table of its rows for writing them out.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "explorer/model/ExplorerColumns.h"

namespace explorer {

// One column of the object list: a column definition with its header title, width, alignment
// and sort direction. Saved in the profile as a column code "+l$100" (direction, alignment, "$"
// and the width).
struct XObjListColumn : CDBFieldDef {
    enum Alignment : int { alignLeft = 0, alignRight = 1, alignCenter = 2 };
    static constexpr int kDefaultWidth = 100;

    XObjListColumn() = default;
    // Copies the definition (when given) and parses the column code (null or empty: the defaults).
    XObjListColumn(std::string header, const CDBFieldDef* definition, const char* spec);
    XObjListColumn(std::string header, const CDBFieldDef* definition, int width, int alignment,
                   int direction);

    void ParseSpec(const char* spec);
    std::string GetSpec() const;

    std::string m_header;
    int m_width = kDefaultWidth;
    int m_alignment = alignLeft;
    int m_direction = 1;     // +1 ascending, -1 descending
    int m_sortDataKind = 0;  // the list's data kind when it last sorted by this column
    // No width was ever chosen for the column: the list fits it to its contents until the user
    // sets one.
    bool m_fitContents = false;
};

// Whether a column width dragged to `width` pixels is kept (11 to 1,999 pixels).
bool IsStorableColumnWidth(int width);
// The index of the column of `columns` that shows what `definition` names (the same id, value
// and title), or -1.
int FindColumn(const std::vector<XObjListColumn>& columns, const CDBFieldDef& definition);

// What names a project object, whatever its name now: its type, id and parent. The list keeps
// one with each item, taken while the item's descriptor was valid, so that it can still be read
// when the project has dropped that descriptor.
struct ObjectKey {
    std::int32_t type = 0;
    std::int32_t id = 0;
    std::int32_t parent = -1;

    static ObjectKey Of(const CObjInfo& object) {
        return {object.m_type, object.m_id, object.m_parent};
    }
    bool Names(const CObjInfo& object) const { return Of(object) == *this; }
    auto operator<=>(const ObjectKey&) const = default;
};

// The show flags: which kinds of descriptors the list shows.
enum ObjectListShowFlag : int {
    showUnassembled = 1,      // type 5
    showNotParticipated = 2,  // type 6
    showContigs = 4,          // type 7; with showContigItems also type 4
    showContigItems = 8,      // type 8; with showContigs also type 4
    showAll = 15,
};

// Whether a descriptor of the type is listed under the show flags: never an assembly, always
// the main set and fragments of the main list, the others by their flags.
bool IsListedInObjectList(std::int32_t type, int showFlags);
// Whether the item stands one level indented (a contig member in a list that shows more than
// one contig, in the flat advanced look).
bool IsIndentedInObjectList(std::int32_t type, std::int32_t setType, bool advancedLook);

// A list to be written out (ListTableWriter.h): one header title and one alignment letter (">"
// right, "|" centre, "<" left) per column, and the rows' cells.
struct ListTable {
    std::vector<std::string> headers;
    std::string alignments;
    std::vector<std::vector<std::string>> rows;
};

// The items of the object list and how they are shown.
class CObjectList {
public:
    enum ViewMode : int {
        modeHidden = 0,  // one column "(invisible)" without header
        modeList = 1,
        modeDetails = 2,
        modeLargeIcons = 3,
        modeSmallIcons = 4,
    };
    static constexpr const char* kHiddenColumnTitle = "(invisible)";

    // Stores the context of the set shown and the columns (not owned; they must outlive the
    // list, which stores sort directions in them) and applies the view mode; the items are
    // dropped.
    void Init(int dataKind, std::int32_t setType, std::string setName, int viewMode,
              std::vector<XObjListColumn>* columns);
    // Another view mode with the same items, sorted again by the sort column when there is one.
    void SetViewMode(const CKySeqProject* project, int mode);
    int GetViewMode() const { return m_viewMode; }
    void SetShowFlags(int flags) { m_showFlags = flags; }
    int GetShowFlags() const { return m_showFlags; }
    int GetDataKind() const { return m_dataKind; }
    std::vector<XObjListColumn>* GetColumns() const { return m_columns; }
    std::int32_t GetSetType() const { return m_setType; }
    const std::string& GetSetName() const { return m_setName; }

    void DeleteAll() {
        m_items.clear();
        m_keys.clear();
    }
    // Drops the items and appends the set's children that the show flags let through; answers
    // how many descriptors the set holds.
    int Fill(const CKySeqProject* project, const CObjInfo& set);
    // Appends the descriptor when the show flags let it through; its index or -1.
    int InsertObject(const CObjInfo* entry);

    int GetCount() const { return static_cast<int>(m_items.size()); }
    const CObjInfo* GetObjectAt(int index) const;
    int FindData(const CObjInfo* entry) const;
    // The key of the item at the index (an empty key outside), and the index of the item that
    // the key names, or -1.
    ObjectKey GetKeyAt(int index) const;
    int FindKey(const ObjectKey& key) const;
    const std::vector<const CObjInfo*>& Items() const { return m_items; }

    // The columns the view shows: the definitions in details mode, one in mode 0, else none.
    int GetVisibleColumnCount() const;
    int GetDefinitionCount() const;
    // The title of a shown column, "(invisible)" in mode 0; empty outside.
    std::string GetColumnTitle(int column) const;
    int GetColumnAlignment(int column) const;
    // Column 0: the name; column k: the explorer's cell text of definition k.
    std::string GetCellText(const CKySeqProject* project, int index, int column) const;

    // Sorts by definition `column` in `direction` (stable); false for a column outside.
    bool SortByColumn(const CKySeqProject* project, int column, int direction);
    // A click on a column header: the opposite of the stored direction for the current sort
    // column, else the stored direction.
    bool ClickColumn(const CKySeqProject* project, int column);
    int GetSortColumn() const { return m_sortColumn; }
    int GetSortDirection(int column) const;
    // The column and direction the items stand sorted by now: none once the items were filled
    // anew (a fill keeps the order the set gives).
    std::optional<std::pair<int, int>> GetShownSort() const;

    // The shown columns and the rows (every item, or those of `indices` in list order). A list
    // without shown columns is written as one column of names under an empty title.
    ListTable MakeTable(const CKySeqProject* project, const std::vector<int>* indices) const;

private:
    int m_dataKind = 1;
    std::int32_t m_setType = objMainSet;
    std::string m_setName;
    int m_viewMode = modeList;
    int m_showFlags = showAll;
    int m_sortColumn = -1;
    bool m_sorted = false;  // the items stand in the sort column's order
    std::vector<XObjListColumn>* m_columns = nullptr;
    std::vector<const CObjInfo*> m_items;
    std::vector<ObjectKey> m_keys;  // one per item, in the items' order
};

}  // namespace explorer
