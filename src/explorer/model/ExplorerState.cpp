#include "explorer/model/ExplorerState.h"

#include <cctype>
#include <cstdio>

#include "explorer/model/ExplorerAdapter.h"
#include "platform/Profile.h"

CObjInfo StateSetDescriptor(const ExplorerState& state) {
    return CObjInfo(state.setName, 0, state.setType, -1);
}

bool StateSetExists(const CKySeqProject* project, const ExplorerState& state) {
    CSubsetInfo info;
    return GetExplorerItemInfo(project, StateSetDescriptor(state), info);
}

bool ValidateExplorerState(const CKySeqProject* project, ExplorerState& state) {
    bool valid = true;
    if (state.dataKind < 1 || state.dataKind > 2) {
        state.dataKind = 1;
        valid = false;
    }
    if (state.setType < objMainSet || state.setType > objContigItem) {
        state.setType = objAssembly;
        valid = false;
    }
    if (state.setName != ExplorerState::kMainSetName && !StateSetExists(project, state)) {
        state.setName = ExplorerState::kMainSetName;
        valid = false;
    }
    return valid;
}

std::string ExplorerProfileSection(const ExplorerState& state) {
    return state.profilePrefix + " " + GetStorageWord(state.dataKind, true) + " " +
           GetItemTypeNoun(state.setType, true, true);
}

ExplorerViewProfile::ExplorerViewProfile(platform::Profile& profile, const ExplorerState& state)
    : profile_(profile), state_(state), section_(ExplorerProfileSection(state)) {}

std::vector<std::string> ExplorerViewProfile::GetFieldNames() const {
    std::vector<std::string> titles;
    const std::string value = profile_.GetString(section_, kFieldsKey, "");
    std::size_t start = 0;
    while (start <= value.size()) {
        const std::size_t bar = value.find('|', start);
        const std::string title =
            value.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        CDBFieldDef definition;
        if (!title.empty() && GetExplorerColumnId(title, definition)) {
            titles.push_back(title);
        }
        if (bar == std::string::npos) {
            break;
        }
        start = bar + 1;
    }
    return titles;
}

void ExplorerViewProfile::SetFieldNames(const std::vector<std::string>& titles) {
    std::string value;
    for (const std::string& title : titles) {
        if (!value.empty()) {
            value += '|';
        }
        value += title;
    }
    profile_.WriteString(section_, kFieldsKey, value);
}

std::string ExplorerViewProfile::GetStatusFieldName() const {
    return profile_.GetString(section_, kStatusFieldKey, "");
}

void ExplorerViewProfile::SetStatusFieldName(const std::string& title) {
    profile_.WriteString(section_, kStatusFieldKey, title);
}

std::optional<CDBFieldDef> ExplorerViewProfile::LoadStatusField() const {
    CDBFieldDef definition;
    definition.m_title = GetStatusFieldName();
    if (definition.m_title.empty() || !GetExplorerColumnId(definition.m_title, definition)) {
        return std::nullopt;
    }
    return definition;
}

std::vector<XObjListColumn> ExplorerViewProfile::BuildColumns() const {
    std::vector<XObjListColumn> columns;
    const std::string nameFormat = profile_.GetString(section_, kNameTitle, "");
    columns.emplace_back(kNameTitle, nullptr, nameFormat.c_str());
    for (const std::string& title : GetFieldNames()) {
        CDBFieldDef definition;
        definition.m_title = title;
        if (!GetExplorerColumnId(title, definition)) {
            continue;
        }
        const std::string format = profile_.GetString(section_, title, "");
        columns.emplace_back(title, &definition, format.c_str());
    }
    return columns;
}

void ExplorerViewProfile::SaveColumnLayout(const std::vector<XObjListColumn>& columns) {
    for (const XObjListColumn& column : columns) {
        profile_.WriteString(section_, column.m_header, column.GetSpec());
    }
}

std::vector<std::pair<std::string, std::string>> ExplorerViewProfile::GetColumnFormats() const {
    std::vector<std::string> titles{kNameTitle};
    GetExplorerColumns(state_.setType, state_.dataKind, titles);
    std::vector<std::pair<std::string, std::string>> formats;
    for (const std::string& title : titles) {
        const std::string value = profile_.GetString(section_, title, "");
        if (!value.empty()) {
            formats.emplace_back(title, value);
        }
    }
    return formats;
}

void ExplorerViewProfile::SetColumnFormats(
    const std::vector<std::pair<std::string, std::string>>& formats) {
    for (const auto& [title, format] : formats) {
        profile_.WriteString(section_, title, format);
    }
}

std::string ExplorerCaption(const std::string* documentTitle) {
    std::string caption = "Tarnwickglade Project";
    if (documentTitle != nullptr) {
        caption += " - <" + *documentTitle + ">";
    }
    return caption;
}

const CObjInfo* ExplorerSelection::GetSingleObject() const {
    return selected.size() == 1 && selected.front() == focused ? focused : nullptr;
}

const CObjInfo* ExplorerSelection::GetFirstSelected() const {
    return selected.empty() ? nullptr : selected.front();
}

const CObjInfo* ContextOrFirst(const CObjInfo* contextItem, const ExplorerSelection* data) {
    if (contextItem != nullptr) {
        return contextItem;
    }
    return data != nullptr ? data->GetFirstSelected() : nullptr;
}

const CObjInfo* ContextOrSingle(const CObjInfo* contextItem, const ExplorerSelection* data) {
    if (contextItem != nullptr) {
        return contextItem;
    }
    return data != nullptr ? data->GetSingleObject() : nullptr;
}

std::vector<const CObjInfo*> ContextOrSelection(const CObjInfo* contextItem,
                                                const ExplorerSelection* data) {
    if (contextItem != nullptr) {
        return {contextItem};
    }
    return data != nullptr ? data->selected : std::vector<const CObjInfo*>{};
}

std::vector<const CObjInfo*> TreeOrSelection(const CObjInfo* contextItem,
                                             const ExplorerSelection* data,
                                             const CObjInfo* treeSelection) {
    if (data != nullptr) {
        return data->selected;
    }
    if (contextItem != nullptr) {
        return {contextItem};
    }
    if (treeSelection != nullptr) {
        return {treeSelection};
    }
    return {};
}

namespace {

std::string LowerNoun(std::int32_t type, bool plural) {
    return GetItemTypeNoun(type, plural, false);
}

std::string Counted(int count, const std::string& noun) {
    return std::to_string(count) + " " + noun;
}

}  // namespace

std::string ExplorerMessagePaneText(const ExplorerStatusInput& input) {
    const ExplorerState& state = input.state;
    // An assembly lists its contigs: they are what the number counts.
    const std::int32_t countedType = state.setType == objAssembly ? objContig : state.setType;
    const int count = GetExplorerItemCount(input.project, state.setType, state.setName);
    const std::string setText = Counted(count, LowerNoun(countedType, count != 1));
    if (input.data == nullptr) {
        return setText;
    }
    const CObjInfo* single = input.data->GetSingleObject();
    if (single != nullptr && input.statusField.has_value()) {
        std::string text = GetExplorerCellText(input.project, *single, *input.statusField);
        if (!text.empty() && text != " ") {
            return text;
        }
    }
    const int selected = input.data->GetSelectedCount();
    if (selected > 0) {
        std::int32_t common = input.data->selected.front()->m_type;
        for (const CObjInfo* entry : input.data->selected) {
            if (entry->m_type != common) {
                common = 0;
            }
        }
        return Counted(selected, LowerNoun(common, selected != 1)) + " selected";
    }
    return setText;
}

std::string ExplorerSetPaneText(const ExplorerStatusInput& input) {
    if (!input.setKnown || input.project == nullptr) {
        return " ";
    }
    if (input.state.setType == objMainSet) {
        return std::to_string(input.listCount) + " fragment(s) in project";
    }
    return std::to_string(input.listCount) + " item(s) in '" + input.state.setName + "'";
}

std::string ExplorerModePaneText(int treeView) {
    return treeView == 1 ? "Content View" : "History View";
}
