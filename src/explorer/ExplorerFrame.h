#pragma once

// The explorer: the program's visible main window. It shows the open project as a tree of sets
// (the main fragment set and the assemblies) beside a list of the current set's objects, with
// an info bar of two panes under the toolbar and a status bar; it keeps the explorer's state
// and routes every menu, toolbar and key command first to the state's commands (for the
// right-clicked set while the tree's context menu is up) and then to its own.

#include <QMainWindow>
#include <memory>
#include <optional>
#include <vector>

#include "app/api/AppShell.h"
#include "explorer/ExplorerCommandTable.h"
#include "explorer/model/ExplorerState.h"
#include "platform/Result.h"

class CXObjListBox;
class CXSetListBox;
class QLabel;
struct ObjectExchangeBlock;
class QMenu;
class QProgressBar;
class QSplitter;
class QToolBar;

namespace platform::qt {
class CommandActions;
}

namespace explorer {

class ExplorerDragDrop;

// The dialogs the explorer's commands show; the program's are Qt's, tests script them.
struct ExplorerServices {
    std::unique_ptr<FileDialogService> fileDialogs;
    std::unique_ptr<DocumentPrompter> prompter;
    // Asks whether a file that nothing recognised is imported as raw sequence text.
    std::function<bool(const std::string& path)> confirmRawText;
    // Runs a drag of the list's objects (empty: Qt's drag loop); the action taken.
    std::function<Qt::DropAction(QWidget* source, const ObjectExchangeBlock& block)> runDrag;
    // Shows the menu of a right-button drop (empty: the menu's own loop); the command id chosen,
    // 0 for none.
    std::function<int(QMenu& menu, QPoint globalPos)> runDropMenu;
};

class CExplorerFrame final : public QMainWindow,
                             public app::ExplorerWindow,
                             private ExplorerCommandContext,
                             private ExplorerCommandTable::Capture {
public:
    enum class Pane { list = 1, tree = 2 };

    // Made with kind 1, set type 1, the main set and the details mode; `services` null: the
    // program's own dialogs.
    CExplorerFrame(app::Application& application, app::MainFrameHub& hub,
                   ExplorerCommandGroups groups = {},
                   std::unique_ptr<ExplorerServices> services = nullptr);
    ~CExplorerFrame() override;

    // --- app::ExplorerWindow ---
    QWidget* Widget() override { return this; }
    void Activate() override;
    void ShowMainSet() override;
    void RefreshAll() override;
    void SetRefreshPending() override { refreshPending_ = true; }
    void BeginLoadProgress(const std::string& path) override;
    void SetLoadProgress(std::uint32_t percent) override;
    void EndLoadProgress() override;
    std::vector<CObjInfo> SelectedObjects() const override;
    std::optional<CObjInfo> CurrentSet() const override;

    // --- The state ---
    const ExplorerState& GetState() const { return state_; }
    // Saves the column layout of the current state, applies the new one and updates the panes.
    bool ApplyState(const ExplorerState& state);
    bool ShowSetType(std::int32_t setType);
    bool ShowSet(const std::string& setName);
    bool RefreshIfShowing(const std::string& setName);
    int GetViewMode() const { return viewMode_; }
    void SetViewMode(int mode);
    const std::vector<XObjListColumn>& Columns() const { return columns_; }
    // Writes the list's column layout to the current state's profile section.
    void SaveColumnLayout();

    // --- The panes ---
    CXSetListBox& Tree() { return *tree_; }
    CXObjListBox& List() { return *list_; }
    Pane ActivePane() const { return activePane_; }
    void SetActivePane(Pane pane);
    // Drags and drops of the panes.
    ExplorerDragDrop& DragDrop() { return *dragDrop_; }
    // The set the user acts on: the context item while the tree's menu is up, else the tree's
    // selected set.
    const CObjInfo* GetActiveSetNode() const;
    bool CollectSelection(std::vector<const CObjInfo*>& out) const;
    bool FocusListItem(const CObjInfo* entry);
    void SelectListItems(const std::vector<const CObjInfo*>& entries);
    bool BeginSetRename(const CObjInfo* entry);
    // Selects and focuses the list's item of the object and opens its name for editing; false
    // when the list does not show it.
    bool BeginListRename(const CObjInfo* entry);
    // The texts of the info bar's panes and the status bar's message pane, as last updated.
    QString ModePaneText() const;
    QString SetPaneText() const;
    QString MessagePaneText() const;
    void UpdateStatusPanes();

    // --- Commands ---
    platform::qt::CommandActions& Actions() { return *actions_; }
    // Runs the command as a menu item does (its update first); false when it was disabled.
    bool RunCommand(explorer_cmd::Id id);
    // The command's state as menus and toolbar show it.
    platform::qt::CommandState CommandStateOf(explorer_cmd::Id id);
    // Runs a command of the set tree's context menu for the item, as a right click does.
    bool RunTreeContextCommand(const CObjInfo* item, explorer_cmd::Id id);
    // A label edited in the pane: handed to the rename handler with the pane's context.
    void OnLabelEdited(Pane pane, const CObjInfo* object, const std::string& name);
    // Prints the project tree into a PDF file; the pages written.
    platform::Result<int> PrintTreeToPdf(const std::string& path);
    // The print dialog and the print preview of the project tree.
    void PrintTree();
    void PrintTreePreview();
    // The set tree's history (0) or content (1) view; the explorer is refreshed on a change.
    void SetTreeView(int view);
    // Imports the files in order and shows the main set when the last one was imported.
    void ImportFiles(const std::vector<std::string>& paths);
    // Imports one file, making a project when none is open; the message box reports problems.
    bool ImportFile(const std::string& path);
    // Renews the caption from the project document.
    void UpdateCaption();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Routing {
        ExplorerState state;
        std::optional<ExplorerSelection> data;
        const CObjInfo* contextItem = nullptr;
    };

    // ExplorerCommandContext
    app::Application& App() override { return app_; }
    app::MainFrameHub& Hub() override { return hub_; }
    CExplorerFrame& Frame() override { return *this; }
    const ExplorerSelection* Data() const override;
    const CObjInfo* ContextItem() const override;
    const ExplorerState& State() const override;
    FileDialogService& FileDialogs() override { return *services_->fileDialogs; }
    DocumentPrompter& Prompter() override { return *services_->prompter; }
    QWidget* DialogParent() override { return this; }
    // ExplorerCommandTable::Capture
    ExplorerCommandContext& Begin() override;
    void End() override;

    void BuildPanes();
    void BuildMenus();
    void BuildToolBar();
    void RegisterFrameCommands(ExplorerCommandTable& table);
    bool UpdateFromState(const ExplorerState* previous);
    void ApplyToSetTree();
    void ExchangeEditMenu(Pane pane);
    void OnTreeSelectionChanged();
    void OnListSelectionChanged();
    void ShowContextMenu(Pane pane, const QPoint& globalPos);
    QMenu* ContextMenuFor(std::int32_t type);
    void FillRecentFiles(QMenu* menu);
    bool CanCloseExplorer();
    // Rebuilds the panes when the open project is not the one they show (opened, closed or
    // read anew behind the explorer's back), so that no pane keeps descriptors of a project
    // that is gone.
    void EnsureShownProject();
    void RunCamera();
    void Sort(int column, int direction);

    app::Application& app_;
    app::MainFrameHub& hub_;
    std::unique_ptr<ExplorerServices> services_;
    ExplorerState state_{1, objMainSet, ExplorerState::kMainSetName};
    int viewMode_ = 2;
    std::vector<XObjListColumn> columns_;
    std::optional<CDBFieldDef> statusField_;
    bool refreshPending_ = false;
    bool sheetRunning_ = false;
    Pane activePane_ = Pane::tree;
    const CObjInfo* contextItem_ = nullptr;
    std::vector<Routing> routing_;
    std::function<void(ExplorerCommandContext&, const CObjInfo&, const std::string&)> rename_;
    const CKySeqProject* shownProject_ = nullptr;
    std::uint64_t shownGeneration_ = 0;

    platform::qt::CommandTarget stateTarget_;
    platform::qt::CommandTarget frameTarget_;
    platform::qt::CommandActions* actions_ = nullptr;

    QSplitter* splitter_ = nullptr;
    CXSetListBox* tree_ = nullptr;
    CXObjListBox* list_ = nullptr;
    QLabel* modePane_ = nullptr;
    QLabel* setPane_ = nullptr;
    QLabel* messagePane_ = nullptr;
    QProgressBar* loadProgress_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QAction* editMenuAction_ = nullptr;
    QMenu* treeEditMenu_ = nullptr;
    QMenu* listEditMenu_ = nullptr;
    std::vector<QMenu*> contextMenus_;  // Project, Assembly, Fragment, Contig
    QTimer* statusTimer_ = nullptr;
    ExplorerDragDrop* dragDrop_ = nullptr;  // owned by the frame
};

// The explorer window of the program with its own dialogs (an app::ExplorerFactory), and with
// the command groups given.
std::unique_ptr<app::ExplorerWindow> MakeExplorerWindow(app::Application& application,
                                                        app::MainFrameHub& hub);
std::unique_ptr<app::ExplorerWindow> MakeExplorerWindow(app::Application& application,
                                                        app::MainFrameHub& hub,
                                                        ExplorerCommandGroups groups);

}  // namespace explorer
