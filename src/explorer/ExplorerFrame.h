#pragma once

// The explorer: the program's visible main window. It shows the open project as a tree of sets
// (the main fragment set and the assemblies) beside a list of the current set's objects, with
// an info bar of two panes under the toolbar and a status bar. The frame holds the layout and
// the wiring: its menus and toolbar come from explorer/ExplorerMenus.h (built by
// ExplorerFrameMenus), its status texts are ExplorerStatusPanes', the events of its panes reach
// it through ExplorerPaneEvents, its commands come from the command groups registered in its
// routing (explorer/ExplorerRouting.h), which reach the window through explorer/ExplorerView.h;
// every menu, toolbar and key command goes first to the state's commands (for the right-clicked
// set while the tree's context menu is up) and then to the window's. What the user's last action
// queues (a rename after its editor closed, the assembly of a drop) runs through the frame, which
// tells the application, with a name being edited, that it is not at rest.

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/api/AppShell.h"
#include "explorer/ExplorerCommandTable.h"
#include "explorer/ExplorerDisplay.h"
#include "explorer/ExplorerFrameMenus.h"
#include "explorer/ExplorerOpeningSize.h"
#include "explorer/ExplorerRouting.h"
#include "explorer/ExplorerStatusPanes.h"
#include "explorer/ExplorerView.h"
#include "explorer/model/ExplorerState.h"
#include "platform/qt/Commands.h"
#include "platform/qt/CoolMenuManager.h"
#include "platform/qt/QueuedCalls.h"
#include "resources/ProgramImages.h"

namespace explorer {

class ExplorerDragDrop;

class CExplorerFrame final : public QMainWindow, public app::ExplorerWindow, public ExplorerView {
public:
    // Made with kind 1, set type 1, the main set and the details mode; `services` null: the
    // program's own dialogs.
    CExplorerFrame(app::Application& application, app::MainFrameHub& hub,
                   ExplorerCommandGroups groups = {},
                   std::unique_ptr<ExplorerServices> services = nullptr);
    ~CExplorerFrame() override;

    // --- app::ExplorerWindow ---
    QWidget* Widget() override { return this; }
    void Activate() override;
    void ShowMainSet() override { display_->ShowMainSet(); }
    void RefreshAll() override { display_->Refresh(); }
    void RefreshAfterRename(const CObjInfo& object, const std::string& newName) override {
        display_->RefreshAfterRename(object, newName);
    }
    void SetRefreshPending() override { refreshPending_ = true; }
    void BeginLoadProgress(const std::string& path) override { status_->BeginLoadProgress(path); }
    void SetLoadProgress(std::uint32_t percent) override { status_->SetLoadProgress(percent); }
    void EndLoadProgress() override { status_->EndLoadProgress(); }
    std::vector<CObjInfo> SelectedObjects() const override {
        return activePane_ == Pane::list ? display_->SelectedObjects() : std::vector<CObjInfo>{};
    }
    std::optional<CObjInfo> CurrentSet() const override { return display_->CurrentSet(); }
    bool EditsName() const override;
    bool HasQueuedWork() const override { return queued_.Waiting(); }
    bool CloseToolWindows() override;

    // --- ExplorerView ---
    const ExplorerState& GetState() const override { return display_->State(); }
    bool ApplyState(const ExplorerState& state) override { return display_->Apply(state); }
    bool ShowSetType(std::int32_t setType) override;
    void SetTreeView(int view) override { display_->SetTreeView(view); }
    int GetViewMode() const override { return display_->ViewMode(); }
    void SetViewMode(int mode) override { display_->SetViewMode(mode); }
    const std::vector<XObjListColumn>& Columns() const override { return display_->Columns(); }
    void SaveColumnLayout() override { display_->SaveColumnLayout(); }
    void UpdateCaption() override;
    CXSetListBox& Tree() override { return *tree_; }
    CXObjListBox& List() override { return *list_; }
    Pane ActivePane() const override { return activePane_; }
    const CObjInfo* GetActiveSetNode() const override;
    bool BeginSetRename(const CObjInfo* entry) override { return display_->BeginSetRename(entry); }
    bool BeginListRename(const CObjInfo* entry) override;
    void FocusList() override;
    void AfterThisEvent(std::function<void()> work) override;
    void CloseWindow() override { close(); }

    // --- The rest of the window's operations ---
    bool ShowSet(const std::string& setName);
    void SetActivePane(Pane pane);
    bool CollectSelection(std::vector<const CObjInfo*>& out) const {
        return display_->CollectSelection(out);
    }
    bool FocusListItem(const CObjInfo* entry) { return display_->FocusListItem(entry); }
    void SelectListItems(const std::vector<const CObjInfo*>& entries) {
        display_->SelectListItems(entries);
    }
    // Drags and drops of the panes.
    ExplorerDragDrop& DragDrop() { return *dragDrop_; }
    // The texts of the info bar's panes and the status bar's message pane, as last updated.
    QString ModePaneText() const { return status_->ModeText(); }
    QString SetPaneText() const { return status_->SetText(); }
    QString MessagePaneText() const { return status_->MessageText(); }
    void UpdateStatusPanes();

    // --- Commands ---
    platform::qt::CommandActions& Actions() { return *actions_; }
    // Runs the command as a menu item does (its update first); false when it was disabled.
    bool RunCommand(app::cmd::Id id) { return actions_->Run(id); }
    // The command's state as menus and toolbar show it.
    platform::qt::CommandState CommandStateOf(app::cmd::Id id) { return actions_->StateOf(id); }
    // Runs a command of the set tree's context menu for the item, as a right click does.
    bool RunTreeContextCommand(const CObjInfo* item, app::cmd::Id id);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void RegisterCommands(const ExplorerCommandGroups& groups);
    void BuildPanes();
    void WirePanes();
    // The panes were filled from a state: the caption and the status texts follow; the tree
    // becomes the active pane, unless the list kept the user's place: then the pane that kept the
    // keyboard focus stays the active one.
    void OnShown(bool placeKept);
    void OnListSelectionChanged();
    // The pane that holds the keyboard focus (an editor of its labels counts as the pane's)
    // becomes the active one; nothing when neither holds it.
    void ActivateFocusedPane();
    // A label edited in the pane: handed to the rename handler with the pane's context.
    void OnLabelEdited(Pane pane, const CObjInfo* object, const std::string& name);
    void SwitchPane();

    app::Application& app_;
    app::MainFrameHub& hub_;
    ExplorerRouting routing_;
    std::unique_ptr<ExplorerDisplay> display_;  // made with the panes
    bool refreshPending_ = false;
    Pane activePane_ = Pane::tree;
    std::function<void(ExplorerCommandContext&, const CObjInfo&, const std::string&)> rename_;

    platform::qt::CommandActions* actions_ = nullptr;
    // Gives the commands their images in the menus and on the toolbar.
    platform::qt::CCoolMenuManager menuManager_{resources::ProgramImage};
    CXSetListBox* tree_ = nullptr;
    CXObjListBox* list_ = nullptr;
    std::unique_ptr<ExplorerStatusPanes> status_;  // made with the panes
    std::unique_ptr<ExplorerFrameMenus> menus_;
    ExplorerOpeningSize openingSize_;
    ExplorerDragDrop* dragDrop_ = nullptr;  // owned by the frame
    // What the user's last action queued; it goes before the panes, its calls with it.
    platform::qt::QueuedCalls queued_;
};

}  // namespace explorer
