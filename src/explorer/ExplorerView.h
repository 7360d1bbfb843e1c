#pragma once

// The explorer window as its commands, its drag and drop and its label edits see it: what it
// shows (the state, the list's columns and view mode, the set tree's view), its two panes and
// which of them is active, and the few window actions a command asks for. The explorer frame
// implements it; the command groups are written against it and never against the frame, so that
// a command reads like the user's action on the window, and tests can drive the commands over
// any window that keeps these promises.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "explorer/model/ExplorerState.h"

class CObjInfo;
namespace explorer {

class CXObjListBox;
class CXSetListBox;

class ExplorerView {
public:
    enum class Pane { list = 1, tree = 2 };
    // The set tree's views.
    static constexpr int kHistoryTreeView = 0;
    static constexpr int kContentTreeView = 1;

    virtual ~ExplorerView() = default;

    // --- What the window shows ---
    virtual const ExplorerState& GetState() const = 0;
    // Saves the column layout of the current state, applies the new one and updates the panes;
    // false when nothing changed.
    virtual bool ApplyState(const ExplorerState& state) = 0;
    // The set type's main set, and the project's main fragment set, with everything refreshed.
    virtual bool ShowSetType(std::int32_t setType) = 0;
    virtual void ShowMainSet() = 0;
    // Rebuilds the tree and the list: the tree keeps its open items, the list its order, its
    // selection, its focused object in view and the keyboard focus.
    virtual void RefreshAll() = 0;
    // The same after the object took the new name: when it is the set the window shows, the
    // window shows it under its new name.
    virtual void RefreshAfterRename(const CObjInfo& object, const std::string& newName) = 0;
    // The set tree's history or content view; the explorer is refreshed on a change.
    virtual void SetTreeView(int view) = 0;
    // The list's view mode: 1 list, 2 details, 3 large icons, 4 small icons.
    virtual int GetViewMode() const = 0;
    virtual void SetViewMode(int mode) = 0;
    // The list's columns, and their layout written to the current state's profile section.
    virtual const std::vector<XObjListColumn>& Columns() const = 0;
    virtual void SaveColumnLayout() = 0;
    // Renews the caption from the project document.
    virtual void UpdateCaption() = 0;

    // --- The panes ---
    virtual CXSetListBox& Tree() = 0;
    virtual CXObjListBox& List() = 0;
    virtual Pane ActivePane() const = 0;
    // The set the user acts on: the item under the set tree's context menu while it is up, else
    // the tree's selected set.
    virtual const CObjInfo* GetActiveSetNode() const = 0;
    // Opens the label of the set, or of the list's object (selected and focused), for editing;
    // false when the pane does not show it.
    virtual bool BeginSetRename(const CObjInfo* entry) = 0;
    virtual bool BeginListRename(const CObjInfo* entry) = 0;
    // Gives the list's view the keyboard focus and makes the list the active pane.
    virtual void FocusList() = 0;
    // Runs the work once the event being handled is over (a drag's loop ended, an editor
    // closed), before anything from outside the program changes it, and only on the project open
    // now: the work is dropped when another project is open by then.
    virtual void AfterThisEvent(std::function<void()> work) = 0;

    // --- The window ---
    // Closes the window as the user does (its save questions first).
    virtual void CloseWindow() = 0;
};

}  // namespace explorer
