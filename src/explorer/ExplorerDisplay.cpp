/*
 * Keeps the explorer's set tree and object list in step with one state. Changes of state or
 * project lead to Update, which validates the state, notes the list's order and place, fills the
 * tree, then fills the list from the set selected there, and finally calls the window back. What
 * is remembered from the old contents has to be read before the panes are refilled.
 */
#include "explorer/ExplorerDisplay.h"

#include <QWidget>

#include "app/api/AppShell.h"
#include "app/model/ProjectDocument.h"
#include "explorer/ExplorerView.h"
#include "explorer/ObjListBox.h"
#include "explorer/SetListBox.h"
#include "explorer/model/ViewOptions.h"
#include "platform/qt/WaitCursor.h"
#include "sequencing/project/KySeqProject.h"

namespace explorer {

ExplorerSelection ListSelectionOf(const CXObjListBox& list) {
    ExplorerSelection selection;
    selection.selected = list.GetSelection();
    selection.focused = list.GetFocusedObject();
    return selection;
}

// Fills nothing: the panes are first filled by a later call that reaches Update.
ExplorerDisplay::ExplorerDisplay(app::Application& application, CXSetListBox& tree,
                                 CXObjListBox& list, std::function<void(bool)> shown)
    : app_(application), tree_(tree), list_(list), shown_(std::move(shown)) {}

bool ExplorerDisplay::Apply(const ExplorerState& state) {
    const ExplorerState previous = state_;
    // The layout is saved under the kind and set type in state_, so this must come before the new
    // state replaces them.
    SaveColumnLayout();
    state_ = state;
    return Update(&previous);
}

void ExplorerDisplay::Refresh() {
    Update(nullptr);
}

void ExplorerDisplay::RefreshAfterRename(const CObjInfo& object, const std::string& newName) {
    // The list shows the set it showed, under the set's old name.
    const bool followed = FollowSetRename(state_, object, newName);
    // The list still carries the old name at this point, so Update is given that name to recognise
    // the set and keep the user's place.
    Update(nullptr, followed ? &object.m_name : nullptr);
}

void ExplorerDisplay::ShowMainSet() {
    state_.setType = objMainSet;
    state_.setName = ExplorerState::kMainSetName;
    state_.keepTree = false;
    Refresh();
}

void ExplorerDisplay::ShowTreeSelection() {
    const CObjInfo* selected = tree_.GetSelectedDescriptor();
    if (selected == nullptr) {
        return;
    }
    ExplorerState state = state_;
    state.setName = selected->m_name;
    state.setType = selected->m_type;
    // Set for this one Apply, so the tree the selection came from is not filled again. It is
    // cleared afterwards so that a later Refresh does refill the tree.
    state.keepTree = true;
    Apply(state);
    state_.keepTree = false;
}

void ExplorerDisplay::SetTreeView(int view) {
    if (tree_.GetView() == view) {
        return;
    }
    tree_.SetView(view);
    state_.keepTree = false;
    // The history view is entered only with the main set or an assembly; with another set type the
    // state falls back to the main set.
    if (view == ExplorerView::kHistoryTreeView && state_.setType != objMainSet &&
        state_.setType != objAssembly) {
        state_.setType = objMainSet;
        state_.setName = ExplorerState::kMainSetName;
    }
    Refresh();
}

void ExplorerDisplay::SetViewMode(int mode) {
    if (mode == viewMode_) {
        return;
    }
    viewMode_ = mode;
    list_.SetViewMode(mode, true);
}

void ExplorerDisplay::SaveColumnLayout() {
    // No columns are loaded before the first fill, so there is no layout to write yet.
    if (columns_.empty()) {
        return;
    }
    ViewProfileSection profile(app_.Profile(), state_.dataKind, state_.setType);
    profile.SaveColumnLayout(columns_);
}

void ExplorerDisplay::EnsureShownProject() {
    // The generation is compared as well because a project read anew could have the same address
    // as the one shown.
    if (app_.GetProject() != shownProject_ || app_.Session().GetGeneration() != shownGeneration_) {
        Refresh();
    }
}

ExplorerStatusInput ExplorerDisplay::StatusInput(const ExplorerSelection* listSelection) const {
    ExplorerStatusInput input;
    input.project = app_.GetProject();
    input.projectGeneration = app_.Session().GetGeneration();
    input.state = state_;
    input.statusField = statusField_;
    input.listCount = list_.Model().List().GetCount();
    input.setKnown = input.project != nullptr && StateSetExists(input.project, state_);
    input.data = listSelection;
    return input;
}

std::vector<CObjInfo> ExplorerDisplay::SelectedObjects() const {
    std::vector<CObjInfo> objects;
    for (const CObjInfo* object : list_.GetSelectedObjects()) {
        objects.push_back(*object);
    }
    return objects;
}

std::optional<CObjInfo> ExplorerDisplay::CurrentSet() const {
    if (const CObjInfo* set = tree_.GetSelectedDescriptor()) {
        return *set;
    }
    return std::nullopt;
}

bool ExplorerDisplay::CollectSelection(std::vector<const CObjInfo*>& out) const {
    const std::vector<const CObjInfo*> selected = list_.GetSelectedObjects();
    out.insert(out.end(), selected.begin(), selected.end());
    // The result speaks of the list's selection alone; entries already in the vector are kept and
    // do not count.
    return !selected.empty();
}

bool ExplorerDisplay::FocusListItem(const CObjInfo* entry) {
    return list_.FocusData(entry) >= 0;
}

void ExplorerDisplay::SelectListItems(const std::vector<const CObjInfo*>& entries) {
    list_.UnselectAll();
    list_.SelectObjects(entries, true);
}

bool ExplorerDisplay::BeginSetRename(const CObjInfo* entry) {
    if (entry == nullptr || entry->m_type == objMainSet) {
        return false;
    }
    const QModelIndex item = tree_.FindSetItem(entry->m_name);
    if (!item.isValid()) {
        return false;
    }
    tree_.edit(item);
    return true;
}

// Must run after state_ is final and before the list is filled, because it compares the columns
// the list still shows with those wanted next. Going from columns A to B stores A's order and
// returns the one stored for B; coming back to A returns A's.
std::optional<ExplorerDisplay::ListOrder> ExplorerDisplay::OrderToKeep() {
    const CObjectList& shown = list_.Model().List();
    std::optional<ListOrder> order;
    if (const std::optional<std::pair<int, int>> sort = shown.GetShownSort()) {
        // The column's definition is kept instead of its index, so the order can be found again
        // when the columns stand in other positions.
        order =
            ListOrder{(*shown.GetColumns())[static_cast<std::size_t>(sort->first)], sort->second};
    }
    const ColumnsKey shownKey{shown.GetDataKind(), shown.GetSetType()};
    if (order) {
        orders_[shownKey] = *order;
    } else {
        // A list now standing unsorted must not get back an older order later.
        orders_.erase(shownKey);
    }
    const ColumnsKey key{state_.dataKind, state_.setType};
    if (key == shownKey) {
        return order;
    }
    if (const auto kept = orders_.find(key); kept != orders_.end()) {
        return kept->second;
    }
    return std::nullopt;
}

bool ExplorerDisplay::Update(const ExplorerState* previous, const std::string* listedAs) {
    platform::qt::WaitCursor wait;
    const platform::qt::WaitCursor::Scope busy(wait);
    const CKySeqProject* project = app_.GetProject();
    // Worked out before the two members below are overwritten, as afterwards the comparison would
    // always match.
    const bool sameProject = project != nullptr && project == shownProject_ &&
                             app_.Session().GetGeneration() == shownGeneration_;
    shownProject_ = project;
    shownGeneration_ = app_.Session().GetGeneration();
    if (project == nullptr) {
        // With no project the tree has to be refilled too, or it would go on showing the sets of
        // the closed one.
        state_.keepTree = false;
    }
    ValidateExplorerState(project, state_);
    // The list keeps the user's order; and when it shows the same set of the same project, with
    // the same columns, the user's place.
    const std::optional<ListOrder> order = OrderToKeep();
    const CObjectList& shown = list_.Model().List();
    const bool sameColumns =
        shown.GetDataKind() == state_.dataKind && shown.GetSetType() == state_.setType;
    std::optional<ListPlace> place;
    // The place is taken only for the same columns, project and set; after a rename the set is
    // matched by its old name.
    if (sameColumns && sameProject &&
        shown.GetSetName() == (listedAs != nullptr ? *listedAs : state_.setName)) {
        place = list_.Place();
    }
    // The tree keeps the keyboard focus too (an editor of its label counts as the tree's), which
    // its items made anew would let go.
    const QWidget* focus = tree_.window()->focusWidget();
    const bool treeFocused = focus != nullptr && (focus == &tree_ || tree_.isAncestorOf(focus));
    // The tree comes before the list, because the list is filled from the set selected in the
    // tree.
    ApplyToSetTree();
    ViewProfileSection profile(app_.Profile(), state_.dataKind, state_.setType);
    if (!state_.SameKindAndType(previous)) {
        statusField_ = profile.LoadStatusField();
        columns_ = profile.BuildColumns();
    }
    list_.SetProject(project);
    list_.Init(state_.dataKind, state_.setType, state_.setName, viewMode_, &columns_);
    if (const CObjInfo* set = tree_.GetSelectedDescriptor(); set != nullptr && project != nullptr) {
        list_.Refresh(*set, false);
    }
    // Sorting precedes restoring the place, which would otherwise be applied to rows about to
    // move. A column missing from the new set gives a negative index and the sort is skipped.
    if (order) {
        if (const int column = FindColumn(columns_, order->column); column >= 0) {
            list_.SortByColumn(column, order->direction);
        }
    }
    if (place) {
        list_.Restore(*place);
        if (treeFocused) {
            tree_.setFocus(Qt::OtherFocusReason);
        }
    }
    if (shown_) {
        // Called last, so the window sees both panes filled and learns whether the place was kept.
        shown_(place.has_value());
    }
    return true;
}

void ExplorerDisplay::ApplyToSetTree() {
    if (state_.keepTree) {
        return;
    }
    tree_.SetContext(state_.dataKind, state_.setType);
    tree_.SetProject(app_.GetProject());
    const QModelIndex item = tree_.FindSetItem(state_.setName);
    if (item.isValid()) {
        // Opens every ancestor of the item, so that the selected set is not hidden in a closed
        // branch. When the set is not found, nothing is expanded or selected here.
        for (QModelIndex parent = item.parent(); parent.isValid(); parent = parent.parent()) {
            tree_.expand(parent);
        }
        tree_.SelectSetItem(item);
    }
}

}  // namespace explorer
