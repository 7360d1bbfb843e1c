#pragma once

// What the explorer shows and how its two panes show it: the state (data kind, set type, set),
// the list's view mode and columns with the profile section that keeps them, the status field,
// and the project the panes were filled from. Applying a state fills the set tree and the list
// and then tells the window (its caption, active pane and status texts follow). A list that
// filled anew keeps the user's order: the order it showed when it shows the columns of the same
// kind and set type again, else the order it last stood in with the new state's columns (the
// user goes to an assembly and back); one that shows the same set of the same project again, also
// under the new name the user gave it, keeps the user's place in it (ListPlace); the tree keeps its
// open items. The explorer frame owns one over its panes.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "explorer/model/ExplorerState.h"

class CKySeqProject;
namespace explorer {

class CXObjListBox;
class CXSetListBox;

}  // namespace explorer

namespace app {
class Application;
}

namespace explorer {

// The list's selection and focused object now.
ExplorerSelection ListSelectionOf(const CXObjListBox& list);

class ExplorerDisplay {
public:
    // Kind 1, set type 1, the main set and the details mode. `shown` runs after every state the
    // panes were filled from, told whether the list kept the user's place.
    ExplorerDisplay(app::Application& application, CXSetListBox& tree, CXObjListBox& list,
                    std::function<void(bool placeKept)> shown);

    const ExplorerState& State() const { return state_; }
    // Saves the column layout of the current state, applies the new one and fills the panes.
    bool Apply(const ExplorerState& state);
    // Fills the panes anew from the current state (the tree too, unless the state came from it),
    // keeping the list's order and the user's place.
    void Refresh();
    // Fills the panes anew after the object took the new name: when it is the set the panes show,
    // they show it under its new name, the list keeping the user's place in it.
    void RefreshAfterRename(const CObjInfo& object, const std::string& newName);
    void ShowMainSet();
    // The set selected in the tree, keeping the tree as it is.
    void ShowTreeSelection();
    // The set tree's history (0) or content (1) view; everything is refreshed on a change.
    void SetTreeView(int view);
    int ViewMode() const { return viewMode_; }
    void SetViewMode(int mode);
    const std::vector<XObjListColumn>& Columns() const { return columns_; }
    // Writes the list's column layout to the current state's profile section.
    void SaveColumnLayout();
    // Refreshes when the open project is not the one the panes show (opened, closed or read
    // anew behind the explorer's back), so that no pane keeps descriptors of a project that is
    // gone.
    void EnsureShownProject();
    // What the status panes show, with the list's selection when the list is the active pane.
    ExplorerStatusInput StatusInput(const ExplorerSelection* listSelection) const;

    // --- The panes' objects ---
    // The list's selected objects, copied.
    std::vector<CObjInfo> SelectedObjects() const;
    // The tree's selected set, copied.
    std::optional<CObjInfo> CurrentSet() const;
    // Appends the list's selected objects; true when there is one at least.
    bool CollectSelection(std::vector<const CObjInfo*>& out) const;
    // Selects, focuses and shows the list's item of the object; false when the list does not
    // show it.
    bool FocusListItem(const CObjInfo* entry);
    // Selects exactly the list's items of the objects it shows.
    void SelectListItems(const std::vector<const CObjInfo*>& entries);
    // Opens the tree's label of the set for editing; false for the main set or a set it does
    // not show.
    bool BeginSetRename(const CObjInfo* entry);

private:
    // The column a list stands sorted by, and the direction.
    struct ListOrder {
        CDBFieldDef column;
        int direction = 1;
    };
    // The columns of a data kind and set type.
    using ColumnsKey = std::pair<int, std::int32_t>;

    // The order to sort the list by once it is filled from the current state.
    std::optional<ListOrder> OrderToKeep();
    // `listedAs`: the name the list shows the state's set under, when it is not the set's own (the
    // set was just renamed).
    bool Update(const ExplorerState* previous, const std::string* listedAs = nullptr);
    void ApplyToSetTree();

    app::Application& app_;
    CXSetListBox& tree_;
    CXObjListBox& list_;
    std::function<void(bool)> shown_;
    ExplorerState state_{1, objMainSet, ExplorerState::kMainSetName};
    int viewMode_ = 2;
    std::vector<XObjListColumn> columns_;
    // The order the list last stood in with each kind and set type's columns.
    std::map<ColumnsKey, ListOrder> orders_;
    std::optional<CDBFieldDef> statusField_;
    const CKySeqProject* shownProject_ = nullptr;
    std::uint64_t shownGeneration_ = 0;
};

}  // namespace explorer
