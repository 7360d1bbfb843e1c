/*
 * Checks and repairs the explorer's state against the project and derives the caption and status
 * texts from it. The state names its set by type and name only, so each check looks the set up
 * again. The pane texts are computed from a snapshot of state, selection and list count, and
 * change nothing.
 */
#include "explorer/model/ExplorerState.h"

#include <cctype>
#include <cstdio>

#include "explorer/model/ExplorerAdapter.h"
#include "sequencing/project/ObjectNames.h"

namespace explorer {

CObjInfo StateSetDescriptor(const ExplorerState& state) {
    return CObjInfo(state.setName, 0, state.setType, -1);
}

bool StateSetExists(const CKySeqProject* project, const ExplorerState& state) {
    CSubsetInfo info;
    // A contig is described by its id, which the state does not carry: its set is known by its
    // name, which no other contig of the project has.
    if (IsContigType(state.setType)) {
        // The entry found by name carries the contig's id, which the lookup by descriptor on the
        // next line needs.
        const CObjInfo* contig = FindExplorerObject(project, state.setType, state.setName);
        return contig != nullptr && GetExplorerItemInfo(project, *contig, info);
    }
    return GetExplorerItemInfo(project, StateSetDescriptor(state), info);
}

bool ValidateExplorerState(const CKySeqProject* project, ExplorerState& state) {
    bool valid = true;
    if (state.dataKind < 1 || state.dataKind > 2) {
        state.dataKind = 1;
        valid = false;
    }
    // The type is repaired before the name is checked, because the lookup depends on it: type 9
    // with name "X" becomes type 2, and "X" is then sought as an assembly.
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

bool FollowSetRename(ExplorerState& state, const CObjInfo& renamed, const std::string& newName) {
    // The two contig types count as one kind, so a state of type 7 follows a rename reported with
    // type 8.
    const bool sameKind = state.setType == renamed.m_type ||
                          (IsContigType(state.setType) && IsContigType(renamed.m_type));
    if (!sameKind || state.setName != renamed.m_name ||
        state.setName == ExplorerState::kMainSetName) {
        return false;
    }
    state.setName = newName;
    return true;
}

std::string ExplorerCaption(const std::string* documentTitle) {
    std::string caption = "Tarnwickglade Project";
    if (documentTitle != nullptr) {
        caption += " - <" + *documentTitle + ">";
    }
    return caption;
}

const CObjInfo* ExplorerSelection::GetSingleObject() const {
    // Compares pointers, so a single selected object gives null when the focus is on another
    // entry.
    return selected.size() == 1 && selected.front() == focused ? focused : nullptr;
}

namespace {

std::string LowerNoun(std::int32_t type, bool plural) {
    return GetItemTypeNoun(type, plural, false);
}

std::string Counted(int count, const std::string& noun) {
    return std::to_string(count) + " " + noun;
}

}  // namespace

// Tries the most specific text first: the status field of a single object, then the number
// selected, then the size of the set.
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
        // A cell with nothing to show may be empty or one blank; both fall through to the count.
        if (!text.empty() && text != " ") {
            return text;
        }
    }
    const int selected = input.data->GetSelectedCount();
    if (selected > 0) {
        const std::int32_t common = input.data->selected.CommonType();
        return Counted(selected, LowerNoun(common, selected != 1)) + " selected";
    }
    return setText;
}

std::string ExplorerSetPaneText(const ExplorerStatusInput& input) {
    if (!input.setKnown || input.project == nullptr) {
        return " ";
    }
    // This number is the length of the list as shown, while the message pane asks the project for
    // its count, so the two can differ.
    if (input.state.setType == objMainSet) {
        return std::to_string(input.listCount) + " fragment(s) in project";
    }
    return std::to_string(input.listCount) + " item(s) in '" + input.state.setName + "'";
}

std::string ExplorerModePaneText(int treeView) {
    return treeView == 1 ? "Content View" : "History View";
}

}  // namespace explorer
