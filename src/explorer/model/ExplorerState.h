#pragma once

// What the explorer shows: the kind of data, the current set (the main fragment set, an
// assembly, or in the content view a contig) and how that set's objects are listed, the caption
// and the texts of the status panes (the profile section that keeps each set type's columns and
// status field is ViewProfileSection). Window-free; the frame applies a state to its panes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "explorer/model/ObjectList.h"
#include "explorer/model/ObjectSelection.h"
#include "records/explorer/ObjInfo.h"

class CKySeqProject;

namespace platform {
class Profile;
}

namespace explorer {

// The explorer's state (the frame keeps one; commands of the set tree's context menu act on a
// temporary one for the right-clicked set).
struct ExplorerState {
    static constexpr const char* kMainSetName = "MAIN";

    ExplorerState() = default;
    ExplorerState(int kind, std::int32_t type, const char* name)
        : dataKind(kind), setType(type), setName(name != nullptr ? name : kMainSetName) {}

    int dataKind = 1;                    // 1 "Local", 2 "Shared"
    std::int32_t setType = objAssembly;  // ExplorerObjectType of the current set
    std::string setName = kMainSetName;
    bool keepTree = false;  // the state came from the set tree itself: do not rebuild the tree

    bool operator==(const ExplorerState&) const = default;
    // Whether a step that depends on kind and set type can be skipped after `previous`.
    bool SameKindAndType(const ExplorerState* previous) const {
        return previous != nullptr && previous->dataKind == dataKind &&
               previous->setType == setType;
    }
};

// The descriptor by which the state's set is looked up: its name, id 0, its type, parent -1.
CObjInfo StateSetDescriptor(const ExplorerState& state);
// Whether the project knows the state's set (the main set always counts once a project is open;
// a contig is known by its name).
bool StateSetExists(const CKySeqProject* project, const ExplorerState& state);
// Repairs the state: a kind outside 1..2 becomes 1, a set type outside 1..8 becomes 2, a set
// other than "MAIN" that the project does not know becomes "MAIN". False when anything was
// repaired.
bool ValidateExplorerState(const CKySeqProject* project, ExplorerState& state);
// The state after the set `renamed` (its descriptor as it was before) took the name `newName`:
// when the state shows that set (its name and its kind, an assembly or a contig) it shows it under
// the new name. True when it did; the main set never takes a new name.
bool FollowSetRename(ExplorerState& state, const CObjInfo& renamed, const std::string& newName);

// "Tarnwickglade Project", with " - <title>" when a project document is open.
std::string ExplorerCaption(const std::string* documentTitle);

// A snapshot of the object list's selection for one routed command.
struct ExplorerSelection {
    ObjectSelection selected;  // in list order
    const CObjInfo* focused = nullptr;

    int GetSelectedCount() const { return static_cast<int>(selected.size()); }
    // The focused object when it is the one and only selected object.
    const CObjInfo* GetSingleObject() const;
    const CObjInfo* GetFocusedObject() const { return focused; }
};

// The texts of the status panes.
struct ExplorerStatusInput {
    const CKySeqProject* project = nullptr;
    // Which of the projects made or opened in this run it is (a new value: another project).
    std::uint64_t projectGeneration = 0;
    ExplorerState state;
    const ExplorerSelection* data = nullptr;  // null while the set tree is active
    std::optional<CDBFieldDef> statusField;
    int listCount = 0;     // items in the object list
    bool setKnown = true;  // the current set was found
};
// The message pane: the status field of a single selected object, "%d %s selected", or the
// number of objects of the set.
std::string ExplorerMessagePaneText(const ExplorerStatusInput& input);
// The set pane: "%i fragment(s) in project", "%i item(s) in '%s'" or one blank.
std::string ExplorerSetPaneText(const ExplorerStatusInput& input);
// The mode pane: "Content View" or "History View".
std::string ExplorerModePaneText(int treeView);

}  // namespace explorer
