#pragma once

// The explorer's display choices as the profile keeps them, one section per data kind and set
// type ("View Local Fragments", "View Local Assemblies", ...): the columns shown after the name
// column, each column's format text and the status-bar field; and the column lists that the
// Options and Columns sheets edit.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "explorer/model/ExplorerColumns.h"
#include "explorer/model/ObjectList.h"

namespace platform {
class Profile;
}

namespace explorer {

// "View " + storage word + " " + plural capitalised noun of the set type.
std::string ViewProfileSectionName(int dataKind, std::int32_t setType);

// One view section of the profile: "$Fields" (the titles after the name column, joined by
// vertical bars), "$StatusField", and one format text per column title ("+l$100"). The frame
// reads its columns and status field from it; the Options and Columns sheets edit it.
class ViewProfileSection {
public:
    ViewProfileSection(platform::Profile& profile, int dataKind, std::int32_t setType);

    const std::string& Name() const { return section_; }
    // "$Fields": the titles split at vertical bars, keeping those that name a column.
    std::vector<std::string> GetFieldNames() const;
    void SetFieldNames(const std::vector<std::string>& titles);
    // The name column (always first), then a column per field name with its stored format.
    std::vector<XObjListColumn> BuildColumns() const;
    // Writes each column's format under its title.
    void SaveColumnLayout(const std::vector<XObjListColumn>& columns);
    // The non-empty format texts by title of the name column, the columns offered for the set
    // type and the columns the Details page offers.
    std::map<std::string, std::string> GetColumnFormats() const;
    void SetColumnFormats(const std::map<std::string, std::string>& formats);
    // "$StatusField".
    std::string GetStatusFieldName() const;
    void SetStatusFieldName(const std::string& title);
    // The status field's definition, or nothing when the title names no column.
    std::optional<CDBFieldDef> LoadStatusField() const;

private:
    platform::Profile& profile_;
    int dataKind_;
    std::int32_t setType_;
    std::string section_;
};

// The column lists of the Details page: fields not shown (sorted), fields shown (in order) and
// the format texts by title.
class DetailsFields {
public:
    // Shown: the section's fields; available: the contig columns that are not shown.
    static DetailsFields FromProfile(const ViewProfileSection& section, int dataKind);
    DetailsFields(std::vector<std::string> available, std::vector<std::string> displayed,
                  std::map<std::string, std::string> formats);

    const std::vector<std::string>& Available() const { return available_; }
    const std::vector<std::string>& Displayed() const { return displayed_; }

    // ">>": the available field moves into the shown list before `before` (appended when -1);
    // its new index, or -1 when `index` is outside.
    int Show(int index, int before);
    // "<<": the shown field moves back to the available list; its index there, or -1.
    int Hide(int index);
    // "Move &Up" / "Move &Down": the new index (unchanged at the ends).
    int MoveUp(int index);
    int MoveDown(int index);
    bool CanMoveUp(int index) const { return index > 0 && index < Count(); }
    bool CanMoveDown(int index) const { return index >= 0 && index + 1 < Count(); }
    // The shown field's alignment: 0 left, 1 right, 2 centre; -1 outside.
    int Alignment(int index) const;
    // Rewrites the field's format text with the alignment, keeping direction and width (a
    // field without a format gets direction +1 and width 100).
    void SetAlignment(int index, int alignment);

    // Stores the shown fields and their format texts in the section.
    void Store(ViewProfileSection& section) const;

private:
    int Count() const { return static_cast<int>(displayed_.size()); }

    std::vector<std::string> available_;
    std::vector<std::string> displayed_;
    std::map<std::string, std::string> formats_;
};

// The copy formats of the Options sheet's "Copy Fragment/Contig" page: the page's selection 0
// to 2 is the application's fragment exchange format 1 (GenBank), 2 (EMBL), 3 (FASTA).
inline int CopyPageSelection(int exchangeFormat) {
    return exchangeFormat >= 1 && exchangeFormat <= 3 ? exchangeFormat - 1 : 0;
}
inline int ExchangeFormatOfCopyPage(int selection) {
    return selection >= 0 && selection <= 2 ? selection + 1 : 1;
}

}  // namespace explorer
