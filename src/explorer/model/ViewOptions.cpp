/*
 * Reads and writes the explorer's display choices in one profile section and edits the column
 * lists of the Details page. ViewProfileSection caches no settings: its getters read the profile
 * and its setters write it at once. DetailsFields is a working copy instead: FromProfile fills it,
 * the moves and alignments change it in memory, and the profile sees nothing until Store. Column
 * titles are the keys throughout, both for looking up a column's definition and for finding its
 * format text.
 */
#include "explorer/model/ViewOptions.h"

#include <algorithm>

#include "explorer/model/ExplorerColumns.h"
#include "explorer/model/ObjectList.h"
#include "platform/Profile.h"

namespace explorer {

namespace {

// These keys share the section with the format texts, which are stored under the plain column
// titles.
constexpr const char* kFieldsKey = "$Fields";
constexpr const char* kStatusFieldKey = "$StatusField";
constexpr const char* kNameTitle = "Name";
constexpr const char* kFirstStartFields = "Status|Type|Length|Date created|Date modified";

// The definition is only a scratch target for the lookup; what counts is whether the title is
// known. An empty title is refused without asking.
bool NamesColumn(const std::string& title) {
    CDBFieldDef column;
    return !title.empty() && GetExplorerColumnId(title, column);
}

}  // namespace

std::string ViewProfileSectionName(int dataKind, std::int32_t setType) {
    return "View " + GetStorageWord(dataKind, true) + " " + GetItemTypeNoun(setType, true, true);
}

// The profile is held by reference and must outlive this object. The section name is worked out
// once, so an object stays with the data kind and set type it was made for.
ViewProfileSection::ViewProfileSection(platform::Profile& profile, int dataKind,
                                       std::int32_t setType)
    : profile_(profile),
      dataKind_(dataKind),
      setType_(setType),
      section_(ViewProfileSectionName(dataKind, setType)) {}

std::vector<std::string> ViewProfileSection::GetFieldNames() const {
    // A section never written (a first start) shows what tells objects apart; a list the user
    // chose, even an empty one, stays as chosen.
    const std::string value = profile_.GetString(section_, kFieldsKey).value_or(kFirstStartFields);
    std::vector<std::string> titles;
    std::size_t start = 0;
    // The last title has no bar after it, so the loop ends only after handling it.
    // "Status||Length" splits into "Status", an empty title and "Length", and the empty one is
    // dropped; an empty value makes one pass and yields nothing.
    for (;;) {
        const std::size_t bar = value.find('|', start);
        const std::string title =
            value.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        // Unknown titles are left out of the result only; the stored text is not rewritten.
        if (NamesColumn(title)) {
            titles.push_back(title);
        }
        if (bar == std::string::npos) {
            break;
        }
        start = bar + 1;
    }
    return titles;
}

// Titles are joined without escaping, so a title containing a bar would come back as two. An empty
// list is written as an empty value, which differs from a missing key and so does not bring back
// the first-start columns.
void ViewProfileSection::SetFieldNames(const std::vector<std::string>& titles) {
    std::string value;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        value += (i > 0 ? "|" : "") + titles[i];
    }
    profile_.WriteString(section_, kFieldsKey, value);
}

std::vector<XObjListColumn> ViewProfileSection::BuildColumns() const {
    std::vector<XObjListColumn> columns;
    const std::string nameFormat = profile_.GetString(section_, kNameTitle, "");
    // The name column has no field definition and is not listed in "$Fields", so it is added by
    // hand before the others.
    columns.emplace_back(kNameTitle, nullptr, nameFormat.c_str());
    for (const std::string& title : GetFieldNames()) {
        CDBFieldDef definition;
        definition.m_title = title;
        // The lookup also fills the definition that the column is built from, so it is needed
        // although GetFieldNames has already filtered the titles.
        if (!GetExplorerColumnId(title, definition)) {
            continue;
        }
        const std::string format = profile_.GetString(section_, title, "");
        columns.emplace_back(title, &definition, format.c_str());
    }
    return columns;
}

// Saves formats only. Which columns are shown, and in what order, lives in "$Fields" and is not
// changed here; BuildColumns finds each format again by the same title.
void ViewProfileSection::SaveColumnLayout(const std::vector<XObjListColumn>& columns) {
    for (const XObjListColumn& column : columns) {
        profile_.WriteString(section_, column.m_header, column.GetSpec());
    }
}

std::map<std::string, std::string> ViewProfileSection::GetColumnFormats() const {
    // The columns of the set type and those the Details page offers (the contig columns): the
    // main set offers no columns of its own, yet its list shows fragment columns.
    std::vector<std::string> titles{kNameTitle};
    GetExplorerColumns(setType_, dataKind_, titles);
    GetExplorerColumns(objContig, dataKind_, titles);
    std::map<std::string, std::string> formats;
    // A title that occurs in both column sets just sets the same map entry again.
    for (const std::string& title : titles) {
        std::string value = profile_.GetString(section_, title, "");
        // Missing and empty formats are treated alike: the title gets no entry, and Alignment then
        // falls back to the defaults of ParseSpec.
        if (!value.empty()) {
            formats[title] = std::move(value);
        }
    }
    return formats;
}

// Titles absent from the map keep whatever the profile holds for them; nothing is removed.
void ViewProfileSection::SetColumnFormats(const std::map<std::string, std::string>& formats) {
    for (const auto& [title, format] : formats) {
        profile_.WriteString(section_, title, format);
    }
}

std::string ViewProfileSection::GetStatusFieldName() const {
    return profile_.GetString(section_, kStatusFieldKey, "");
}

void ViewProfileSection::SetStatusFieldName(const std::string& title) {
    profile_.WriteString(section_, kStatusFieldKey, title);
}

// The status field is stored as a title only, so its definition is looked up afresh on each call,
// and a title that no longer names a column gives nothing.
std::optional<CDBFieldDef> ViewProfileSection::LoadStatusField() const {
    CDBFieldDef definition;
    definition.m_title = GetStatusFieldName();
    if (definition.m_title.empty() || !GetExplorerColumnId(definition.m_title, definition)) {
        return std::nullopt;
    }
    return definition;
}

DetailsFields DetailsFields::FromProfile(const ViewProfileSection& section, int dataKind) {
    std::vector<std::string> displayed = section.GetFieldNames();
    std::vector<std::string> offered;
    GetExplorerColumns(objContig, dataKind, offered);
    std::vector<std::string> available;
    for (const std::string& title : offered) {
        // The name column is never offered, because BuildColumns always puts it first. Fields
        // already shown are left out so that a title does not stand in both lists.
        if (title != "Name" && NamesColumn(title) &&
            std::find(displayed.begin(), displayed.end(), title) == displayed.end()) {
            available.push_back(title);
        }
    }
    return DetailsFields(std::move(available), std::move(displayed), section.GetColumnFormats());
}

DetailsFields::DetailsFields(std::vector<std::string> available, std::vector<std::string> displayed,
                             std::map<std::string, std::string> formats)
    : available_(std::move(available)),
      displayed_(std::move(displayed)),
      formats_(std::move(formats)) {
    // Hide finds its insertion place by binary search, which needs this list sorted. The shown
    // list keeps the user's order.
    std::sort(available_.begin(), available_.end());
}

// A `before` that is not a valid index appends: with three fields shown, 1 inserts at 1, while -1
// and 3 both give 3.
int DetailsFields::Show(int index, int before) {
    if (index < 0 || index >= static_cast<int>(available_.size())) {
        return -1;
    }
    // The title is copied because the erase below would leave a reference to it pointing at
    // another element or past the end.
    const std::string title = available_[static_cast<std::size_t>(index)];
    available_.erase(available_.begin() + index);
    const int at = before >= 0 && before < Count() ? before : Count();
    displayed_.insert(displayed_.begin() + at, title);
    return at;
}

// The field goes back to its sorted place: hiding "B" while "A" and "C" are available returns 1.
// Its format text stays in the map, so showing it again brings back its alignment.
int DetailsFields::Hide(int index) {
    if (index < 0 || index >= Count()) {
        return -1;
    }
    const std::string title = displayed_[static_cast<std::size_t>(index)];
    displayed_.erase(displayed_.begin() + index);
    const auto at = std::lower_bound(available_.begin(), available_.end(), title);
    // Taken before the insertion, which may invalidate the iterator.
    const int position = static_cast<int>(at - available_.begin());
    available_.insert(at, title);
    return position;
}

int DetailsFields::MoveUp(int index) {
    if (!CanMoveUp(index)) {
        return index;
    }
    std::swap(displayed_[static_cast<std::size_t>(index)],
              displayed_[static_cast<std::size_t>(index - 1)]);
    return index - 1;
}

// Like MoveUp, it returns the index as given when no move is possible, also for an index outside
// the list, so the result alone does not prove that the index was valid.
int DetailsFields::MoveDown(int index) {
    if (!CanMoveDown(index)) {
        return index;
    }
    std::swap(displayed_[static_cast<std::size_t>(index)],
              displayed_[static_cast<std::size_t>(index + 1)]);
    return index + 1;
}

int DetailsFields::Alignment(int index) const {
    if (index < 0 || index >= Count()) {
        return -1;
    }
    const auto found = formats_.find(displayed_[static_cast<std::size_t>(index)]);
    XObjListColumn column;
    column.ParseSpec(found == formats_.end() ? nullptr : found->second.c_str());
    return column.m_alignment;
}

// The bounds are tested first because the map access below creates an entry for a field that has
// none, and a refused call must not leave an empty format behind.
void DetailsFields::SetAlignment(int index, int alignment) {
    if (index < 0 || index >= Count() || alignment < 0 || alignment > 2) {
        return;
    }
    std::string& format = formats_[displayed_[static_cast<std::size_t>(index)]];
    XObjListColumn column;
    // Parsing the old text first carries its direction and width over; only the alignment is
    // replaced before the text is written anew.
    column.ParseSpec(format.empty() ? nullptr : format.c_str());
    column.m_alignment = alignment;
    format = column.GetSpec();
}

// The format texts of fields hidden in the meantime are written too, so their layout survives
// until they are shown again.
void DetailsFields::Store(ViewProfileSection& section) const {
    section.SetFieldNames(displayed_);
    section.SetColumnFormats(formats_);
}

}  // namespace explorer
