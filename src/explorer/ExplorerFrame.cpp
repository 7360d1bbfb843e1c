#include "explorer/ExplorerFrame.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/model/ProjectDocument.h"
#include "explorer/ExplorerDragDrop.h"
#include "explorer/ExplorerFrameMenus.h"
#include "explorer/ExplorerMenus.h"
#include "explorer/ExplorerPaneEvents.h"
#include "explorer/ExplorerStatusPanes.h"
#include "explorer/ExplorerViewCommandGroup.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectCommandGroup.h"
#include "explorer/ProjectFileCommandGroup.h"
#include "explorer/ProjectFileCommands.h"
#include "explorer/SetListBox.h"
#include "explorer/assembly/AssemblyCommandGroup.h"
#include "explorer/model/ExplorerAdapter.h"
#include "explorer/tools/ToolWindowOwner.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/Commands.h"

namespace explorer {

using app::cmd::Id;
using platform::qt::CommandActions;
using platform::qt::CommandRouter;
using platform::qt::CommandState;
using platform::qt::CommandTarget;
using platform::qt::FromAnsi;
using platform::qt::ToAnsi;

namespace {

// The frame's first size, and the set tree's and the list's first widths.
constexpr QSize kInitialSize{760, 520};
constexpr int kTreeWidth = 170;
constexpr int kListWidth = 590;
constexpr int kModePaneWidth = 168;
// What the set tree's frame takes of its width: the info bar's first pane is as wide as the rest.
constexpr int kTreeFrameWidth = 2;

}  // namespace

CExplorerFrame::CExplorerFrame(app::Application& application, app::MainFrameHub& hub,
                               ExplorerCommandGroups groups,
                               std::unique_ptr<ExplorerServices> services)
    : app_(application),
      hub_(hub),
      routing_(application, hub, *this, *this, std::move(services),
               [this] { display_->EnsureShownProject(); }) {
    setObjectName("ExplorerFrame");
    // A command without a handler or an update handler keeps its state.
    actions_ = new CommandActions(CommandRouter([this] { return routing_.Route(); }, false), this);
    menus_ = std::make_unique<ExplorerFrameMenus>(
        ExplorerFrameParts{*this, *this, *actions_, [this](Pane pane) { SetActivePane(pane); }},
        app_, routing_);
    RegisterCommands(groups);
    rename_ = std::move(groups.rename);

    BuildPanes();
    WirePanes();
    menus_->Build([this] { SwitchPane(); });
    menuManager_.Install(this);
    menuManager_.LoadToolbar(ExplorerToolBar());
    menuManager_.AddImages(ExplorerMenuImages());
    setWindowTitle(FromAnsi(ExplorerCaption(nullptr)));
    resize(kInitialSize);
    if (app::ToolMenus* tools = app_.Tools()) {
        tools->AttachMenuBar(*this);
    }
    status_->UpdateWhileIdle(*this, [this] { UpdateStatusPanes(); });
    RefreshAll();
}

CExplorerFrame::~CExplorerFrame() {
    if (app::ToolMenus* tools = app_.Tools()) {
        tools->DetachMenuBar(*this);
    }
    SaveColumnLayout();
    // The panes go first: while they close they still ask the list's columns for their titles.
    delete takeCentralWidget();
}

// --- Commands, panes, menus and bars --------------------------------------------------------

void CExplorerFrame::RegisterCommands(const ExplorerCommandGroups& groups) {
    ExplorerCommandTable state = routing_.StateTable();
    RegisterStateCommands(state);
    RegisterProjectFileCommands(state);
    RegisterGroup(state, groups.assembly, kAssemblyCommands);
    RegisterGroup(state, groups.objects, kObjectCommands);
    RegisterGroup(state, groups.clipboard, kClipboardCommands);
    RegisterGroup(state, groups.sheets, kSheetCommands);
    ExplorerCommandTable window = routing_.WindowTable();
    RegisterWindowCommands(window);
    menus_->RegisterBarCommands(window);
}

void CExplorerFrame::BuildPanes() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The info bar: the set tree's view and the current set.
    auto* infoBar = new QWidget(central);
    infoBar->setObjectName("ExplorerInfoBar");
    status_ = std::make_unique<ExplorerStatusPanes>(*infoBar, *statusBar(), kModePaneWidth);
    layout->addWidget(infoBar);

    auto* splitter = new QSplitter(Qt::Horizontal, central);
    tree_ = new CXSetListBox(splitter);
    list_ = new CXObjListBox(splitter);
    display_ = std::make_unique<ExplorerDisplay>(app_, *tree_, *list_,
                                                 [this](bool placeKept) { OnShown(placeKept); });
    splitter->addWidget(tree_);
    splitter->addWidget(list_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kTreeWidth, kListWidth});
    layout->addWidget(splitter, 1);
    setCentralWidget(central);

    // Drags start from the list's views; both panes take drops.
    auto& services = routing_.Services();
    dragDrop_ = new ExplorerDragDrop(*this, *this, app_, services.runDrag, services.runDropMenu);
    dragDrop_->WatchPanes(*tree_, *list_);
}

void CExplorerFrame::WirePanes() {
    connect(tree_, &CXSetListBox::selectionChangedByUser, this,
            [this] { display_->ShowTreeSelection(); });
    connect(list_, &CXObjListBox::selectionChangedByUser, this,
            &CExplorerFrame::OnListSelectionChanged);
    connect(list_, &CXObjListBox::command, this,
            [this](int id) { RunCommand(static_cast<Id>(id)); });
    connect(list_, &CXObjListBox::columnsChanged, this, [this] { SaveColumnLayout(); });
    connect(tree_, &CXSetListBox::openRequested, this, [this] { RunCommand(app::cmd::kOpenSet); });

    connect(&tree_->Model(), &SetTreeModel::renameRequested, this,
            [this](const QModelIndex& index, const QString& name) {
                OnLabelEdited(Pane::tree, tree_->Model().DescriptorAt(index), ToAnsi(name));
            });
    connect(&list_->Model(), &ObjectListModel::renameRequested, this,
            [this](int row, const QString& name) {
                OnLabelEdited(Pane::list, list_->Model().List().GetObjectAt(row), ToAnsi(name));
            });

    menus_->WatchPanes();
    // The panes' focus, the tree's width and Enter on the list; a child of the frame.
    new ExplorerPaneEvents(*tree_, *list_,
                           {[this](Pane pane) { SetActivePane(pane); },
                            [this](int width) { status_->SetModeWidth(width - kTreeFrameWidth); },
                            [this] { RunCommand(app::cmd::kOpen); }},
                           this);
    connect(list_, &CXObjListBox::openRequested, this, [this] { RunCommand(app::cmd::kOpen); });
}

// --- Routing --------------------------------------------------------------------------------

bool CExplorerFrame::RunTreeContextCommand(const CObjInfo* item, Id id) {
    const Pane previous = activePane_;
    activePane_ = Pane::tree;
    routing_.SetContextMenuItem(item);
    const bool ran = RunCommand(id);
    routing_.SetContextMenuItem(nullptr);
    activePane_ = previous;
    return ran;
}

void CExplorerFrame::OnLabelEdited(Pane pane, const CObjInfo* object, const std::string& name) {
    if (object == nullptr || !rename_) {
        return;
    }
    // The descriptor is copied: the rename may rebuild the panes. It runs once the editor that
    // gave the name has closed, so that the panes it rebuilds hold no editor of the pane's, and
    // in the context of the edited pane. A click into the other pane that ended the edit gave
    // that pane the keyboard focus: it is the active one afterwards.
    AfterThisEvent([this, pane, descriptor = *object, name] {
        SetActivePane(pane);
        routing_.RunInContext(
            [&](ExplorerCommandContext& context) { rename_(context, descriptor, name); });
        ActivateFocusedPane();
    });
}

void CExplorerFrame::AfterThisEvent(std::function<void()> work) {
    const std::uint64_t generation = app_.Session().GetGeneration();
    queued_.Queue([this, generation, work = std::move(work)] {
        if (app_.Session().GetGeneration() == generation) {
            work();
        }
    });
}

// --- Panes ----------------------------------------------------------------------------------

void CExplorerFrame::SetActivePane(Pane pane) {
    if (pane == activePane_) {
        return;
    }
    activePane_ = pane;
    if (menus_ != nullptr) {
        menus_->ExchangeEditMenu(pane);
    }
}

void CExplorerFrame::SwitchPane() {
    if (activePane_ == Pane::tree) {
        list_->CurrentView()->setFocus();
        SetActivePane(Pane::list);
    } else {
        tree_->setFocus();
        SetActivePane(Pane::tree);
    }
}

void CExplorerFrame::OnListSelectionChanged() {
    SetActivePane(Pane::list);
    UpdateStatusPanes();
}

void CExplorerFrame::ActivateFocusedPane() {
    const QWidget* focus = focusWidget();
    if (focus == nullptr) {
        return;
    }
    if (list_->isAncestorOf(focus)) {
        SetActivePane(Pane::list);
    } else if (focus == tree_ || tree_->isAncestorOf(focus)) {
        SetActivePane(Pane::tree);
    }
}

const CObjInfo* CExplorerFrame::GetActiveSetNode() const {
    if (const CObjInfo* item = routing_.ContextMenuItem()) {
        return item;
    }
    return tree_->GetSelectedDescriptor();
}

bool CExplorerFrame::EditsName() const {
    return tree_->IsEditingName() || list_->IsEditingName();
}

bool CExplorerFrame::BeginListRename(const CObjInfo* entry) {
    const int row = list_->FocusData(entry);
    if (row < 0) {
        return false;
    }
    list_->UnselectAll();
    list_->SelectAndFocus(row);
    SetActivePane(Pane::list);
    QAbstractItemView* view = list_->CurrentView();
    view->edit(view->currentIndex());
    return true;
}

// --- What the window shows ------------------------------------------------------------------

void CExplorerFrame::OnShown(bool placeKept) {
    UpdateCaption();
    if (!placeKept) {
        activePane_ = Pane::list;  // so that the exchange below happens
        SetActivePane(Pane::tree);
        if (isActiveWindow()) {
            tree_->setFocus();
        }
    } else {
        // The pane that kept the keyboard focus (given back after its items were made anew)
        // stays the active one.
        ActivateFocusedPane();
    }
    UpdateStatusPanes();
}

void CExplorerFrame::FocusList() {
    list_->CurrentView()->setFocus(Qt::OtherFocusReason);
    SetActivePane(Pane::list);
}

bool CExplorerFrame::ShowSetType(std::int32_t setType) {
    return ApplyState(ExplorerState(GetState().dataKind, setType, ExplorerState::kMainSetName));
}

bool CExplorerFrame::ShowSet(const std::string& setName) {
    return ApplyState(ExplorerState(GetState().dataKind, GetState().setType, setName.c_str()));
}

void CExplorerFrame::UpdateCaption() {
    const std::optional<std::string> title = DocumentTitle(app_.GetProjectDoc());
    const QString caption = FromAnsi(ExplorerCaption(title ? &*title : nullptr));
    if (windowTitle() != caption) {
        setWindowTitle(caption);
    }
}

// --- Status panes ---------------------------------------------------------------------------

void CExplorerFrame::UpdateStatusPanes() {
    display_->EnsureShownProject();
    UpdateCaption();
    std::optional<ExplorerSelection> selection;
    if (activePane_ == Pane::list) {
        selection = ListSelectionOf(*list_);
    }
    const ExplorerStatusInput input = display_->StatusInput(selection ? &*selection : nullptr);
    status_->Show(input, tree_->GetView());
}

// --- Window ---------------------------------------------------------------------------------

void CExplorerFrame::Activate() {
    show();
    raise();
    activateWindow();
}

void CExplorerFrame::closeEvent(QCloseEvent* event) {
    // A tool window (trimming, secondary peaks) disables the explorer while it works on the
    // project: its results are applied or dropped there, and the explorer stays until it is
    // done. So does a message box of the program's, which disables it too.
    if (!isEnabled()) {
        event->ignore();
        ToolWindowOwner::RaiseOwnWindow(*this);
        return;
    }
    if (!app_.CloseProject()) {
        event->ignore();
        return;
    }
    SaveColumnLayout();
    event->accept();
    hub_.OnExplorerClosed();
}

bool CExplorerFrame::CloseToolWindows() {
    return ToolWindowOwner::CloseOwnWindows(*this);
}

void CExplorerFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    openingSize_.OnShown(*this, *list_);
}

void CExplorerFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            if (refreshPending_) {
                refreshPending_ = false;
                RefreshAll();
            }
            // Recorded until another top-level frame is activated: the frame being left hears
            // of it after the one being entered.
            app_.SetActiveFrame(this);
        }
    }
    QMainWindow::changeEvent(event);
}

}  // namespace explorer
