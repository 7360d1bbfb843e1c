#include "explorer/ExplorerFrame.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/model/ProjectDocument.h"
#include "explorer/ExplorerDragDrop.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectCommandGroup.h"
#include "explorer/ProjectFileCommands.h"
#include "explorer/SetListBox.h"
#include "explorer/assembly/AssemblyCommandGroup.h"
#include "explorer/model/ExplorerAdapter.h"
#include "explorer/model/ExplorerColumns.h"
#include "explorer/model/ProjectTreePrint.h"
#include "explorer/model/ViewOptions.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/Commands.h"
#include "platform/qt/draw/Printing.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/KySeqProject.h"
#include "uikit/CameraDlg.h"
#include "uikit/KitFileDialog.h"
#include "uikit/RawQueryDlg.h"
#include "uikit/model/KitMessages.h"

namespace explorer {

using namespace explorer_cmd;
using platform::qt::CommandActions;
using platform::qt::CommandRouter;
using platform::qt::CommandState;
using platform::qt::CommandTarget;
using platform::qt::FromAnsi;
using platform::qt::ToAnsi;

namespace {

// The wait cursor for a long step on the GUI thread.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The project document's questions in the program's message box and the kit's file dialog.
class OwnPrompter final : public DocumentPrompter {
public:
    OwnPrompter(app::Application& application, FileDialogService& dialogs)
        : prompter_(application.Host(), dialogs) {}
    SaveAnswer AskSaveChanges(const std::string& question) override {
        return prompter_.AskSaveChanges(question);
    }
    std::optional<std::string> AskSavePath(const std::string& suggestedName) override {
        return prompter_.AskSavePath(suggestedName);
    }
    void ReportError(const std::string& text) override { prompter_.ReportError(text); }

private:
    ExplorerDocumentPrompter prompter_;
};

// The warning sink of the list's copy to a file.
class HostMessages final : public WyvMessageSink {
public:
    explicit HostMessages(SequencingHost& host) : host_(host) {}
    void ShowWarning(const std::string& text) override {
        host_.TwMessageBox(text, SequencingHost::MbOk | SequencingHost::MbIconWarning, 0);
    }

private:
    SequencingHost& host_;
};

// The project file's title when a project document is open.
std::optional<std::string> DocumentTitle(const app::Application& application) {
    const ProjectDocument* document = application.GetProjectDoc();
    if (document == nullptr) {
        return std::nullopt;
    }
    return document->GetTitle();
}

}  // namespace

CExplorerFrame::CExplorerFrame(app::Application& application, app::MainFrameHub& hub,
                               ExplorerCommandGroups groups,
                               std::unique_ptr<ExplorerServices> services)
    : app_(application), hub_(hub), services_(std::move(services)) {
    setObjectName("ExplorerFrame");
    if (!services_) {
        services_ = std::make_unique<ExplorerServices>();
    }
    if (!services_->fileDialogs) {
        services_->fileDialogs = std::make_unique<QtFileDialogService>(this);
    }
    if (!services_->prompter) {
        services_->prompter = std::make_unique<OwnPrompter>(app_, *services_->fileDialogs);
    }
    if (!services_->confirmRawText) {
        services_->confirmRawText = [this](const std::string& path) {
            return WyvAskRawImport(path, this, std::nullopt).has_value();
        };
    }

    // Every command goes to the state first, then to the frame; a command without a handler
    // or an update handler keeps its state.
    actions_ = new CommandActions(
        CommandRouter(
            [this] {
                return std::vector<const CommandTarget*>{&stateTarget_, &frameTarget_};
            },
            false),
        this);
    rename_ = std::move(groups.rename);
    ExplorerCommandTable stateTable(stateTarget_, *this);
    RegisterStateCommands(stateTable);
    RegisterProjectFileCommands(stateTable);
    RegisterGroup(stateTable, groups.assembly, kAssemblyCommands);
    RegisterGroup(stateTable, groups.objects, kObjectCommands);
    RegisterGroup(stateTable, groups.clipboard, kClipboardCommands);
    RegisterGroup(stateTable, groups.sheets, kSheetCommands);
    ExplorerCommandTable frameTable(frameTarget_, *this);
    RegisterFrameCommands(frameTable);

    BuildPanes();
    BuildMenus();
    BuildToolBar();
    setWindowTitle(FromAnsi(ExplorerCaption(nullptr)));
    resize(760, 520);
    if (app::ToolMenus* tools = app_.Tools()) {
        tools->AttachMenuBar(*this);
    }

    statusTimer_ = new QTimer(this);
    statusTimer_->setInterval(CommandActions::IdleInterval);
    connect(statusTimer_, &QTimer::timeout, this, [this] {
        if (isVisible()) {
            UpdateStatusPanes();
        }
    });
    statusTimer_->start();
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

// --- Panes, menus and bars ------------------------------------------------------------------

void CExplorerFrame::BuildPanes() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The info bar: the set tree's view and the current set.
    auto* infoBar = new QWidget(central);
    infoBar->setObjectName("ExplorerInfoBar");
    auto* infoLayout = new QHBoxLayout(infoBar);
    infoLayout->setContentsMargins(1, 0, 1, 2);
    modePane_ = new QLabel(infoBar);
    modePane_->setFrameShape(QFrame::Panel);
    modePane_->setFrameShadow(QFrame::Sunken);
    setPane_ = new QLabel(infoBar);
    setPane_->setFrameShape(QFrame::Panel);
    setPane_->setFrameShadow(QFrame::Sunken);
    infoLayout->addWidget(modePane_);
    infoLayout->addWidget(setPane_, 1);
    layout->addWidget(infoBar);

    splitter_ = new QSplitter(Qt::Horizontal, central);
    tree_ = new CXSetListBox(splitter_);
    list_ = new CXObjListBox(splitter_);
    splitter_->addWidget(tree_);
    splitter_->addWidget(list_);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({170, 590});
    layout->addWidget(splitter_, 1);
    setCentralWidget(central);

    modePane_->setFixedWidth(168);

    messagePane_ = new QLabel(this);
    statusBar()->addWidget(messagePane_, 1);

    connect(tree_, &CXSetListBox::selectionChangedByUser, this,
            &CExplorerFrame::OnTreeSelectionChanged);
    connect(list_, &CXObjListBox::selectionChangedByUser, this,
            &CExplorerFrame::OnListSelectionChanged);
    connect(list_, &CXObjListBox::command, this,
            [this](int id) { RunCommand(static_cast<Id>(id)); });
    connect(list_, &CXObjListBox::columnsChanged, this, [this] { SaveColumnLayout(); });
    connect(tree_, &QAbstractItemView::doubleClicked, this, [this] { RunCommand(kOpenSet); });

    // Drags start from the list's views; both panes take drops.
    dragDrop_ = new ExplorerDragDrop(*this, app_, services_->runDrag, services_->runDropMenu);
    dragDrop_->Watch(tree_->viewport(), Pane::tree);
    for (QAbstractItemView* view : list_->findChildren<QAbstractItemView*>()) {
        if (qobject_cast<QHeaderView*>(view) == nullptr) {
            dragDrop_->Watch(view->viewport(), Pane::list);
        }
    }

    connect(&tree_->Model(), &SetTreeModel::renameRequested, this,
            [this](const QModelIndex& index, const QString& name) {
                OnLabelEdited(Pane::tree, tree_->Model().DescriptorAt(index), ToAnsi(name));
            });
    connect(&list_->Model(), &ObjectListModel::renameRequested, this,
            [this](int row, const QString& name) {
                OnLabelEdited(Pane::list, list_->Model().List().GetObjectAt(row), ToAnsi(name));
            });

    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        ShowContextMenu(Pane::tree, tree_->viewport()->mapToGlobal(point));
    });
    tree_->installEventFilter(this);
    for (QObject* child : list_->findChildren<QAbstractItemView*>()) {
        child->installEventFilter(this);
        auto* view = static_cast<QAbstractItemView*>(child);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& point) {
                    ShowContextMenu(Pane::list, view->viewport()->mapToGlobal(point));
                });
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { RunCommand(kOpen); });
    }
}

void CExplorerFrame::BuildMenus() {
    CommandActions& a = *actions_;
    QMenuBar* bar = menuBar();

    QMenu* project = bar->addMenu("&Project");
    project->addAction(a.Add(kOpenProject, "&Open Project...", QKeySequence("Ctrl+O")));
    project->addAction(a.Add(kCloseProject, "&Close Project"));
    project->addSeparator();
    project->addAction(a.Add(kSave, "&Save", QKeySequence("Ctrl+S")));
    project->addAction(a.Add(kSaveAs, "Save &As..."));
    project->addAction(a.Add(kRevert, "&Revert to Saved Project"));
    project->addSeparator();
    QMenu* add = project->addMenu("A&dd Fragments");
    add->addAction(a.Add(kAddGenBank, "From &GenBank file..."));
    add->addAction(a.Add(kAddFasta, "From &FASTA file..."));
    add->addAction(a.Add(kAddAbi, "From &ABI file..."));
    add->addAction(a.Add(kAddScf, "From &SCF file..."));
    add->addAction(a.Add(kAddAlf, "From A&LF file..."));
    add->addAction(a.Add(kAddEmbl, "From &EMBL file..."));
    add->addAction(a.Add(kAddText, "From &Text file..."));
    QMenu* exportMenu = project->addMenu("E&xport Item");
    exportMenu->addAction(a.Add(kExportGenBank, "To &GenBank file..."));
    exportMenu->addAction(a.Add(kExportFasta, "To &FASTA file..."));
    exportMenu->addAction(a.Add(kExportEmbl, "To &EMBL file..."));
    a.Add(kExportText, "&Sequence to text file...");
    project->addAction(a.Add(kConvertContig, "Conver&t Contig to Fragment"));
    project->addSeparator();
    project->addAction(a.Add(kPrint, "&Print...", QKeySequence("Ctrl+P")));
    project->addAction(a.Add(kPrintPreview, "Print Pre&view"));
    project->addAction(a.Add(kPrintSetup, "P&rint Setup..."));
    project->addSeparator();
    QMenu* recent = project->addMenu("Recent &Files");
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { FillRecentFiles(recent); });
    project->addSeparator();
    project->addAction(a.Add(kExit, "&Exit"));
    a.WatchMenu(project);

    // The Edit menu is the one of the active pane.
    treeEditMenu_ = new QMenu("&Edit", this);
    listEditMenu_ = new QMenu("&Edit", this);
    for (QMenu* edit : {treeEditMenu_, listEditMenu_}) {
        edit->addAction(a.Add(kUndo, "&Undo", QKeySequence("Ctrl+Z")));
        edit->addSeparator();
        edit->addAction(a.Add(kCut, "Cu&t", QKeySequence("Ctrl+X")));
        edit->addAction(a.Add(kCopy, "&Copy", QKeySequence("Ctrl+C")));
        edit->addAction(a.Add(kPaste, "&Paste", QKeySequence("Ctrl+V")));
        edit->addSeparator();
        if (edit == treeEditMenu_) {
            edit->addAction(a.Add(kDismissAssembly, "D&ismiss Assembly"));
        } else {
            edit->addAction(a.Add(kDelete, "&Delete from Project", QKeySequence::Delete));
        }
        edit->addAction(a.Add(kRename, "Re&name", QKeySequence("F2")));
        edit->addAction(a.Add(kProperties, "P&roperties...", QKeySequence("Alt+Return")));
        if (edit == listEditMenu_) {
            edit->addSeparator();
            edit->addAction(a.Add(kSelectAll, "Select &All", QKeySequence("Ctrl+A")));
            edit->addAction(a.Add(kInvertSelection, "&Invert Selection"));
            edit->addSeparator();
            edit->addAction(a.Add(kTrimEnds, "&Trim Selected Fragments Ends..."));
            edit->addAction(
                a.Add(kTrimVector, "Trim Selected Fragments For &Vector Contamination..."));
            edit->addAction(a.Add(kCallPeaks, "Ca&ll Secondary Peaks For Selected Fragments..."));
        }
        edit->addSeparator();
        edit->addAction(a.Add(kCamera, "Ca&mera..."));
        a.WatchMenu(edit);
    }
    editMenuAction_ = bar->addMenu(treeEditMenu_);

    QMenu* view = bar->addMenu("&View");
    QAction* toolBarToggle = view->addAction("&Toolbar");
    QAction* statusBarToggle = view->addAction("&Status Bar");
    toolBarToggle->setCheckable(true);
    toolBarToggle->setChecked(true);
    statusBarToggle->setCheckable(true);
    statusBarToggle->setChecked(true);
    connect(toolBarToggle, &QAction::toggled, this, [this](bool on) { toolBar_->setVisible(on); });
    connect(statusBarToggle, &QAction::toggled, this,
            [this](bool on) { statusBar()->setVisible(on); });
    view->addSeparator();
    view->addAction(a.Add(kShowContigs, "Show &Contigs"));
    view->addAction(a.Add(kExpandContigs, "&Expand Contigs"));
    view->addAction(a.Add(kShowUnassembled, "Show &Unassembled Fragments"));
    view->addAction(a.Add(kShowOther, "Show Ot&her Fragments"));
    view->addSeparator();
    view->addAction(a.Add(kViewLargeIcons, "Lar&ge Icons"));
    view->addAction(a.Add(kViewSmallIcons, "S&mall Icons"));
    view->addAction(a.Add(kViewList, "&List"));
    view->addAction(a.Add(kViewDetails, "&Details"));
    view->addSeparator();
    QMenu* arrange = view->addMenu("Arrange &Icons");
    arrange->addAction(a.Add(kSortAscending, "Sort &Ascending"));
    arrange->addAction(a.Add(kSortDescending, "Sort &Descending"));
    arrange->addSeparator();
    for (Id id = kSortByFirst; id <= kSortByLast; ++id) {
        arrange->addAction(a.Add(id, id == kSortByFirst ? "by Name" : ""));
    }
    // One "by" item per column of the list.
    connect(arrange, &QMenu::aboutToShow, this, [this] {
        for (Id id = kSortByFirst; id <= kSortByLast; ++id) {
            actions_->Find(id)->setVisible(id - kSortByFirst < columns_.size());
        }
    });
    view->addSeparator();
    view->addAction(a.Add(kRefresh, "&Refresh", QKeySequence("F5")));
    view->addAction(a.Add(kOptions, "&Options..."));
    a.WatchMenu(view);

    // The user's tools follow the Assemble menu, before Help.
    QMenu* assemble = bar->addMenu("A&ssemble");
    assemble->menuAction()->setProperty(app::ToolMenus::kToolsAfterProperty, true);
    assemble->addAction(a.Add(kAssemble, "&Assemble Selected Fragments"));
    assemble->addAction(a.Add(kAssemblySetup, "Assembly &Setup..."));
    a.WatchMenu(assemble);

    QMenu* help = bar->addMenu("&Help");
    help->addAction(a.Add(kAbout, "&About Tarnwickglade..."));
    a.WatchMenu(help);

    // F6 and Shift+F6 go to the other pane.
    for (const char* key : {"F6", "Shift+F6"}) {
        auto* next = new QAction(this);
        next->setShortcut(QKeySequence(key));
        connect(next, &QAction::triggered, this, [this] {
            if (activePane_ == Pane::tree) {
                list_->CurrentView()->setFocus();
                SetActivePane(Pane::list);
            } else {
                tree_->setFocus();
                SetActivePane(Pane::tree);
            }
        });
        addAction(next);
    }

    // Keys without a menu item.
    a.Add(kFind, "Find", QKeySequence("F3"));
    a.Add(kFocusTableCombo, "Table", QKeySequence("F4"));
    a.Add(kColumns, "&Columns...");
    a.Add(kOpenSet, "&Open Set");
    for (Id id = kShowSetTypeFirst; id <= kShowSetTypeLast; ++id) {
        a.Add(id, "");
    }

    // The context menus of the set tree and the list: Project, Assembly, Fragment, Contig.
    auto* projectMenu = new QMenu("&Project", this);
    projectMenu->addMenu(add);
    projectMenu->addSeparator();
    projectMenu->addAction(a.Find(kPrint));
    auto* assemblyMenu = new QMenu("&Assembly", this);
    assemblyMenu->addAction(a.Find(kDismissAssembly));
    assemblyMenu->addAction(a.Add(kAssemblySummary, "Assembly S&ummary..."));
    assemblyMenu->addSeparator();
    assemblyMenu->addAction(a.Find(kCopy));
    assemblyMenu->addAction(a.Find(kRename));
    assemblyMenu->addAction(a.Find(kProperties));
    auto* fragmentMenu = new QMenu("&Fragment", this);
    auto* contigMenu = new QMenu("&Contig", this);
    for (QMenu* menu : {fragmentMenu, contigMenu}) {
        menu->addAction(a.Add(kOpen, "&Open"));
        if (menu == fragmentMenu) {
            menu->addAction(a.Add(kEdit, "&Edit..."));
            menu->addAction(a.Add(kReverseComplement, "&Make reverse complement"));
        } else {
            menu->addAction(a.Find(kConvertContig));
        }
        QMenu* exportItem =
            menu->addMenu(menu == fragmentMenu ? "E&xport Fragment" : "E&xport Contig");
        exportItem->addAction(a.Find(kExportGenBank));
        exportItem->addAction(a.Find(kExportFasta));
        exportItem->addAction(a.Find(kExportEmbl));
        exportItem->addAction(a.Find(kExportText));
        menu->addSeparator();
        menu->addAction(a.Find(kCopy));
        menu->addAction(a.Find(kDelete));
        menu->addAction(a.Find(kRename));
        menu->addAction(a.Find(kProperties));
    }
    contextMenus_ = {projectMenu, assemblyMenu, fragmentMenu, contigMenu};
    for (QMenu* menu : contextMenus_) {
        a.WatchMenu(menu);
    }
}

void CExplorerFrame::BuildToolBar() {
    CommandActions& a = *actions_;
    toolBar_ = addToolBar("Explorer");
    toolBar_->setObjectName("ExplorerToolBar");
    toolBar_->setMovable(false);
    const auto add = [&](Id id, const char* text, bool checkable) {
        // The menu's action, with a short text of its own for the button.
        QAction* action = a.Add(id, text);
        action->setIconText(text);
        action->setCheckable(checkable);
        toolBar_->addAction(action);
    };
    add(kOpenProject, "Open", false);
    add(kSave, "Save", false);
    toolBar_->addSeparator();
    add(kHistoryView, "History", true);
    add(kContentView, "Content", true);
    toolBar_->addSeparator();
    add(kAssemble, "Assemble", false);
    add(kDismissAssembly, "Dismiss", false);
    add(kAssemblySetup, "Setup", false);
    toolBar_->addSeparator();
    add(kCopy, "Copy", false);
    add(kPaste, "Paste", false);
    toolBar_->addSeparator();
    add(kRename, "Rename", false);
    add(kDelete, "Delete", false);
    add(kProperties, "Properties", false);
    toolBar_->addSeparator();
    add(kViewLargeIcons, "Large", true);
    add(kViewSmallIcons, "Small", true);
    add(kViewList, "List", true);
    add(kViewDetails, "Details", true);
    toolBar_->addSeparator();
    add(kShowContigs, "Contigs", true);
    add(kExpandContigs, "Expand", true);
    add(kShowUnassembled, "Unassembled", true);
    add(kShowOther, "Other", true);
    toolBar_->addSeparator();
    add(kCamera, "Camera", false);
}

void CExplorerFrame::FillRecentFiles(QMenu* menu) {
    menu->clear();
    const std::vector<std::string> files = app_.RecentFiles();
    int number = 1;
    for (const std::string& path : files) {
        QAction* action = menu->addAction(QString("&%1 %2").arg(number++).arg(FromAnsi(path)));
        connect(action, &QAction::triggered, this, [this, path] {
            if (!hub_.CanHide()) {
                return;
            }
            app_.Session().OpenDocumentFile(path);
            ShowMainSet();
        });
    }
    menu->setEnabled(!files.empty());
}

// --- The frame's own commands ---------------------------------------------------------------

void CExplorerFrame::RegisterFrameCommands(ExplorerCommandTable& table) {
    for (const Id id : {kViewList, kViewDetails, kViewLargeIcons, kViewSmallIcons}) {
        const int mode = id == kViewList         ? 1
                         : id == kViewDetails    ? 2
                         : id == kViewLargeIcons ? 3
                                                 : 4;
        table.Command(id, [this, mode](ExplorerCommandContext&) { SetViewMode(mode); });
        table.Update(id, [this, mode](ExplorerCommandContext&, CommandState& s) {
            s.checked = viewMode_ == mode;
        });
    }
    table.Command(kSortAscending, [this](ExplorerCommandContext&) {
        Sort(list_->Model().List().GetSortColumn(), 1);
    });
    table.Command(kSortDescending, [this](ExplorerCommandContext&) {
        Sort(list_->Model().List().GetSortColumn(), -1);
    });
    for (const Id id : {kSortAscending, kSortDescending}) {
        const int sign = id == kSortAscending ? 1 : -1;
        table.Update(id, [this, sign](ExplorerCommandContext&, CommandState& s) {
            const CObjectList& list = list_->Model().List();
            s.enabled = list.GetSortColumn() >= 0;
            s.checked = s.enabled && list.GetSortDirection(list.GetSortColumn()) == sign;
        });
    }
    for (Id id = kSortByFirst; id <= kSortByLast; ++id) {
        const int column = static_cast<int>(id - kSortByFirst);
        table.Command(id, [this, column](ExplorerCommandContext&) {
            const CObjectList& list = list_->Model().List();
            const int current = list.GetSortColumn();
            Sort(column, current >= 0 ? list.GetSortDirection(current) : 1);
        });
        table.Update(id, [this, column](ExplorerCommandContext&, CommandState& s) {
            const bool exists = column < static_cast<int>(columns_.size());
            s.enabled = exists;
            s.checked = exists && list_->Model().List().GetSortColumn() == column;
            if (exists) {
                s.text = "by &" + FromAnsi(columns_[column].m_header);
            }
        });
    }
    // The set types, which no menu of the program carries.
    for (Id id = kShowSetTypeFirst; id <= kShowSetTypeLast; ++id) {
        const auto type = static_cast<std::int32_t>(id - kShowSetTypeFirst + 1);
        table.Command(id, [this, type](ExplorerCommandContext&) { ShowSetType(type); });
        table.Update(id, [this, type](ExplorerCommandContext&, CommandState& s) {
            s.text = "&" + FromAnsi(GetItemTypeNoun(type, true, true));
            s.checked = state_.setType == type;
        });
    }
    table.Command(kRefresh, [this](ExplorerCommandContext&) { RefreshAll(); });
    table.Command(kSelectAll, [this](ExplorerCommandContext&) {
        list_->setFocus();
        list_->SelectAll();
    });
    table.Command(kInvertSelection, [this](ExplorerCommandContext&) {
        list_->setFocus();
        list_->InvertSelection();
    });
    for (const Id id : {kSelectAll, kInvertSelection}) {
        table.Update(id, [this](ExplorerCommandContext&, CommandState& s) {
            s.enabled = activePane_ == Pane::list;
        });
    }
    table.Command(kCamera, [this](ExplorerCommandContext&) { RunCamera(); });
    // The table combo has no window: its key does nothing.
    table.Command(kFocusTableCombo, [](ExplorerCommandContext&) {});
    table.Command(kExit, [this](ExplorerCommandContext&) { close(); });
    table.Command(kAbout, [this](ExplorerCommandContext&) { app_.ShowAbout(); });
}

void CExplorerFrame::Sort(int column, int direction) {
    if (column < 0) {
        return;
    }
    list_->SortByColumn(column, direction);
    SaveColumnLayout();
}

void CExplorerFrame::RunCamera() {
    const bool hasSelection = list_->GetSelectedCount() > 0;
    CCameraDlg dialog(hasSelection, list_->GetSelectedCount() > 1 ? 1 : 0, true, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const bool selectedOnly = dialog.m_nRange == 1;
    if (dialog.m_bToClipboard) {
        list_->CopyToClipboard(selectedOnly);
    } else {
        HostMessages messages(app_.Host());
        list_->CopyToFile(selectedOnly, *services_->fileDialogs, messages);
    }
}

// --- Routing --------------------------------------------------------------------------------

ExplorerCommandContext& CExplorerFrame::Begin() {
    EnsureShownProject();
    Routing routing;
    routing.state = state_;
    if (activePane_ == Pane::list) {
        ExplorerSelection selection;
        selection.selected = list_->GetSelectedObjects();
        selection.focused = list_->GetFocusedObject();
        routing.data = std::move(selection);
    } else if (contextItem_ != nullptr) {
        // The commands of the tree's context menu act on the right-clicked set.
        routing.contextItem = contextItem_;
        routing.state =
            ExplorerState(state_.dataKind, state_.setType, contextItem_->m_name.c_str());
    }
    routing_.push_back(std::move(routing));
    return *this;
}

void CExplorerFrame::End() {
    if (!routing_.empty()) {
        routing_.pop_back();
    }
}

const ExplorerSelection* CExplorerFrame::Data() const {
    if (routing_.empty() || !routing_.back().data) {
        return nullptr;
    }
    return &*routing_.back().data;
}

const CObjInfo* CExplorerFrame::ContextItem() const {
    return routing_.empty() ? nullptr : routing_.back().contextItem;
}

const ExplorerState& CExplorerFrame::State() const {
    return routing_.empty() ? state_ : routing_.back().state;
}

bool CExplorerFrame::RunCommand(Id id) {
    QAction* action = actions_->Find(id);
    if (action == nullptr) {
        return false;
    }
    const CommandState state = CommandStateOf(id);
    if (!state.enabled) {
        return false;
    }
    action->trigger();
    return true;
}

CommandState CExplorerFrame::CommandStateOf(Id id) {
    QAction* action = actions_->Find(id);
    if (action == nullptr) {
        return CommandState{false, false, std::nullopt};
    }
    QMenu probe;
    probe.addAction(action);
    actions_->UpdateMenu(probe);
    probe.removeAction(action);
    return CommandState{action->isEnabled(), action->isChecked(), action->text()};
}

bool CExplorerFrame::RunTreeContextCommand(const CObjInfo* item, Id id) {
    const Pane previous = activePane_;
    activePane_ = Pane::tree;
    contextItem_ = item;
    const bool ran = RunCommand(id);
    contextItem_ = nullptr;
    activePane_ = previous;
    return ran;
}

void CExplorerFrame::ShowContextMenu(Pane pane, const QPoint& globalPos) {
    if (pane == Pane::list) {
        SetActivePane(Pane::list);
        const std::vector<const CObjInfo*> selected = list_->GetSelectedObjects();
        if (selected.empty()) {
            return;
        }
        QMenu* menu = ContextMenuFor(selected.front()->m_type);
        actions_->UpdateMenu(*menu);
        if (app::ToolMenus* tools = app_.Tools()) {
            tools->PreparePopup(*this, *menu);
        }
        menu->exec(globalPos);
        return;
    }
    const CObjInfo* item = tree_->GetDescriptorAt(tree_->viewport()->mapFromGlobal(globalPos));
    if (item == nullptr) {
        return;
    }
    SetActivePane(Pane::tree);
    contextItem_ = item;
    QMenu* menu = ContextMenuFor(item->m_type);
    actions_->UpdateMenu(*menu);
    menu->exec(globalPos);
    contextItem_ = nullptr;
}

QMenu* CExplorerFrame::ContextMenuFor(std::int32_t type) {
    switch (type) {
        case objMainSet:
            return contextMenus_[0];
        case objAssembly:
            return contextMenus_[1];
        case objContig:
        case objContigItem:
            return contextMenus_[3];
        default:
            return contextMenus_[2];
    }
}

void CExplorerFrame::SetActivePane(Pane pane) {
    if (pane == activePane_) {
        return;
    }
    activePane_ = pane;
    ExchangeEditMenu(pane);
}

void CExplorerFrame::ExchangeEditMenu(Pane pane) {
    if (editMenuAction_ == nullptr) {
        return;
    }
    QMenu* edit = pane == Pane::tree ? treeEditMenu_ : listEditMenu_;
    if (editMenuAction_->menu() != edit) {
        QMenuBar* bar = menuBar();
        QAction* replacement = bar->insertMenu(editMenuAction_, edit);
        bar->removeAction(editMenuAction_);
        editMenuAction_ = replacement;
    }
}

void CExplorerFrame::OnLabelEdited(Pane pane, const CObjInfo* object, const std::string& name) {
    if (object == nullptr || !rename_) {
        return;
    }
    SetActivePane(pane);
    // The descriptor is copied: the rename may rebuild the panes.
    const CObjInfo descriptor = *object;
    struct Release {
        CExplorerFrame& frame;
        ~Release() { frame.End(); }
    };
    ExplorerCommandContext& context = Begin();
    const Release release{*this};
    rename_(context, descriptor, name);
}

bool CExplorerFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        SetActivePane(watched == tree_ ? Pane::tree : Pane::list);
    }
    // The info bar's first pane is as wide as the tree pane.
    if (event->type() == QEvent::Resize && watched == tree_) {
        modePane_->setFixedWidth(std::max(0, tree_->width() - 2));
    }
    // Enter on an object of the list opens it, as a double click does.
    if (event->type() == QEvent::KeyPress && watched != tree_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        // (While a label is edited, the keys go to the editor, not to the view.)
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && view != nullptr) {
            RunCommand(kOpen);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- State ----------------------------------------------------------------------------------

void CExplorerFrame::RefreshAll() {
    UpdateFromState(nullptr);
}

void CExplorerFrame::ShowMainSet() {
    state_.setType = objMainSet;
    state_.setName = ExplorerState::kMainSetName;
    state_.keepTree = false;
    RefreshAll();
}

bool CExplorerFrame::ApplyState(const ExplorerState& state) {
    const ExplorerState previous = state_;
    SaveColumnLayout();
    state_ = state;
    return UpdateFromState(&previous);
}

bool CExplorerFrame::ShowSetType(std::int32_t setType) {
    ExplorerState state(state_.dataKind, setType, ExplorerState::kMainSetName);
    const bool changed = ApplyState(state);
    UpdateStatusPanes();
    return changed;
}

bool CExplorerFrame::ShowSet(const std::string& setName) {
    ExplorerState state(state_.dataKind, state_.setType, setName.c_str());
    const bool changed = ApplyState(state);
    UpdateStatusPanes();
    return changed;
}

bool CExplorerFrame::RefreshIfShowing(const std::string& setName) {
    if (state_.setName != setName) {
        return false;
    }
    RefreshAll();
    return true;
}

void CExplorerFrame::SaveColumnLayout() {
    if (columns_.empty()) {
        return;
    }
    ViewProfileSection profile(app_.Profile(), state_.dataKind, state_.setType);
    profile.SaveColumnLayout(columns_);
}

bool CExplorerFrame::UpdateFromState(const ExplorerState* previous) {
    BusyCursor busy;
    const CKySeqProject* project = app_.GetProject();
    shownProject_ = project;
    shownGeneration_ = app_.Session().GetGeneration();
    if (project == nullptr) {
        state_.keepTree = false;
    }
    ValidateExplorerState(project, state_);
    ApplyToSetTree();
    ViewProfileSection profile(app_.Profile(), state_.dataKind, state_.setType);
    if (!state_.SameKindAndType(previous)) {
        statusField_ = profile.LoadStatusField();
        columns_ = profile.BuildColumns();
    }
    list_->SetProject(project);
    list_->Init(state_.dataKind, state_.setType, state_.setName, viewMode_, &columns_);
    if (const CObjInfo* set = tree_->GetSelectedDescriptor();
        set != nullptr && project != nullptr) {
        list_->Refresh(*set, false);
    }
    UpdateCaption();
    // The set tree becomes the active pane.
    activePane_ = Pane::list;  // so that the exchange below happens
    SetActivePane(Pane::tree);
    if (isActiveWindow()) {
        tree_->setFocus();
    }
    UpdateStatusPanes();
    return true;
}

void CExplorerFrame::ApplyToSetTree() {
    if (state_.keepTree) {
        return;
    }
    const CKySeqProject* project = app_.GetProject();
    tree_->SetContext(state_.dataKind, state_.setType);
    tree_->SetProject(project);
    const QModelIndex item = tree_->FindSetItem(state_.setName);
    if (item.isValid()) {
        for (QModelIndex parent = item.parent(); parent.isValid(); parent = parent.parent()) {
            tree_->expand(parent);
        }
        tree_->SelectSetItem(item);
    }
}

void CExplorerFrame::UpdateCaption() {
    const std::optional<std::string> title = DocumentTitle(app_);
    const QString caption = FromAnsi(ExplorerCaption(title ? &*title : nullptr));
    if (windowTitle() != caption) {
        setWindowTitle(caption);
    }
}

void CExplorerFrame::OnTreeSelectionChanged() {
    const CObjInfo* selected = tree_->GetSelectedDescriptor();
    if (selected == nullptr) {
        return;
    }
    ExplorerState state = state_;
    state.setName = selected->m_name;
    state.setType = selected->m_type;
    state.keepTree = true;
    ApplyState(state);
    state_.keepTree = false;
}

void CExplorerFrame::OnListSelectionChanged() {
    SetActivePane(Pane::list);
    UpdateStatusPanes();
}

void CExplorerFrame::SetViewMode(int mode) {
    if (mode == viewMode_) {
        return;
    }
    viewMode_ = mode;
    list_->SetViewMode(mode, true);
}

void CExplorerFrame::SetTreeView(int view) {
    if (tree_->GetView() == view) {
        return;
    }
    tree_->SetView(view);
    state_.keepTree = false;
    if (view == 0 && state_.setType != objMainSet && state_.setType != objAssembly) {
        state_.setType = objMainSet;
        state_.setName = ExplorerState::kMainSetName;
    }
    RefreshAll();
}

const CObjInfo* CExplorerFrame::GetActiveSetNode() const {
    if (contextItem_ != nullptr) {
        return contextItem_;
    }
    return tree_->GetSelectedDescriptor();
}

std::vector<CObjInfo> CExplorerFrame::SelectedObjects() const {
    std::vector<CObjInfo> objects;
    if (activePane_ == Pane::list) {
        for (const CObjInfo* object : list_->GetSelectedObjects()) {
            objects.push_back(*object);
        }
    }
    return objects;
}

std::optional<CObjInfo> CExplorerFrame::CurrentSet() const {
    if (const CObjInfo* set = tree_->GetSelectedDescriptor()) {
        return *set;
    }
    return std::nullopt;
}

bool CExplorerFrame::CollectSelection(std::vector<const CObjInfo*>& out) const {
    const std::vector<const CObjInfo*> selected = list_->GetSelectedObjects();
    out.insert(out.end(), selected.begin(), selected.end());
    return !selected.empty();
}

bool CExplorerFrame::FocusListItem(const CObjInfo* entry) {
    return list_->FocusData(entry) >= 0;
}

void CExplorerFrame::SelectListItems(const std::vector<const CObjInfo*>& entries) {
    list_->UnselectAll();
    list_->SelectObjects(entries, true);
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

bool CExplorerFrame::BeginSetRename(const CObjInfo* entry) {
    if (entry == nullptr || entry->m_type == objMainSet) {
        return false;
    }
    const QModelIndex item = tree_->FindSetItem(entry->m_name);
    if (!item.isValid()) {
        return false;
    }
    tree_->edit(item);
    return true;
}

// --- Status panes ---------------------------------------------------------------------------

void CExplorerFrame::EnsureShownProject() {
    if (app_.GetProject() != shownProject_ || app_.Session().GetGeneration() != shownGeneration_) {
        RefreshAll();
    }
}

void CExplorerFrame::UpdateStatusPanes() {
    EnsureShownProject();
    UpdateCaption();
    ExplorerStatusInput input;
    input.project = app_.GetProject();
    input.state = state_;
    input.statusField = statusField_;
    input.listCount = list_->Model().List().GetCount();
    input.setKnown = input.project != nullptr && StateSetExists(input.project, state_);
    std::optional<ExplorerSelection> selection;
    if (activePane_ == Pane::list) {
        selection.emplace();
        selection->selected = list_->GetSelectedObjects();
        selection->focused = list_->GetFocusedObject();
        input.data = &*selection;
    }
    // The message pane keeps its text while the left button is held down.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        messagePane_->setText(FromAnsi(ExplorerMessagePaneText(input)));
    }
    setPane_->setText(FromAnsi(ExplorerSetPaneText(input)));
    modePane_->setText(FromAnsi(ExplorerModePaneText(tree_->GetView())));
}

QString CExplorerFrame::ModePaneText() const {
    return modePane_->text();
}
QString CExplorerFrame::SetPaneText() const {
    return setPane_->text();
}
QString CExplorerFrame::MessagePaneText() const {
    return messagePane_->text();
}

// --- Import ---------------------------------------------------------------------------------

bool CExplorerFrame::ImportFile(const std::string& path) {
    ExplorerImportServices services;
    services.projectOrNew = [this]() -> CKySeqProject* {
        if (app_.GetProject() == nullptr) {
            app_.Session().NewProject();
        }
        return app_.GetProject();
    };
    services.showMessage = [this](const std::string& text) {
        app_.Host().TwMessageBox(text, SequencingHost::MbOk | SequencingHost::MbIconInformation, 0);
    };
    services.probes = DefaultFileRecognitionProbes();
    services.probes.confirmRawText = services_->confirmRawText;
    BusyCursor busy;
    return ImportExplorerFile(path, services);
}

void CExplorerFrame::ImportFiles(const std::vector<std::string>& paths) {
    const CKySeqProject* before = app_.GetProject();
    bool last = false;
    for (const std::string& path : paths) {
        last = ImportFile(path);
    }
    // The panes show the project's objects: a new project, or new fragments, are shown.
    if (last || app_.GetProject() != before) {
        ShowMainSet();
    } else {
        RefreshAll();
    }
}

// --- Printing -------------------------------------------------------------------------------

platform::Result<int> CExplorerFrame::PrintTreeToPdf(const std::string& path) {
    CKySeqProject* project = app_.GetProject();
    if (project == nullptr || project->GetAssemblyTree() == nullptr) {
        return platform::Failure{"There is no project tree to print."};
    }
    const std::optional<std::string> title = DocumentTitle(app_);
    ProjectTreePrintJob job(*project->GetAssemblyTree(), title ? &*title : nullptr);
    return platform::PrintToPdf(path, job);
}

void CExplorerFrame::PrintTree() {
    CKySeqProject* project = app_.GetProject();
    if (project == nullptr || project->GetAssemblyTree() == nullptr) {
        return;
    }
    const std::optional<std::string> title = DocumentTitle(app_);
    ProjectTreePrintJob job(*project->GetAssemblyTree(), title ? &*title : nullptr);
    QPrinter printer(QPrinter::HighResolution);
    const platform::Result<int> printed = platform::PrintWithDialog(this, printer, job);
    if (!printed) {
        app_.Host().TwMessageBox(printed.reason(),
                                 SequencingHost::MbOk | SequencingHost::MbIconError, 0);
    }
}

void CExplorerFrame::PrintTreePreview() {
    CKySeqProject* project = app_.GetProject();
    if (project == nullptr || project->GetAssemblyTree() == nullptr) {
        return;
    }
    const std::optional<std::string> title = DocumentTitle(app_);
    ProjectTreePrintJob job(*project->GetAssemblyTree(), title ? &*title : nullptr);
    QPrinter printer(QPrinter::HighResolution);
    platform::ShowPrintPreview(this, printer, job);
}

// --- Window ---------------------------------------------------------------------------------

void CExplorerFrame::Activate() {
    show();
    raise();
    activateWindow();
}

void CExplorerFrame::BeginLoadProgress(const std::string& path) {
    EndLoadProgress();
    const QString prompt = FromAnsi("Loading project file " + path + ": ");
    messagePane_->setText(prompt);
    loadProgress_ = new QProgressBar(statusBar());
    loadProgress_->setRange(0, 100);
    loadProgress_->setFixedWidth(100);
    statusBar()->addWidget(loadProgress_);
    loadProgress_->show();
}

void CExplorerFrame::SetLoadProgress(std::uint32_t percent) {
    if (loadProgress_ == nullptr) {
        return;
    }
    const int value = static_cast<int>(std::min<std::uint32_t>(percent, 100));
    if (loadProgress_->value() != value) {
        loadProgress_->setValue(value);
    }
}

void CExplorerFrame::EndLoadProgress() {
    if (loadProgress_ != nullptr) {
        statusBar()->removeWidget(loadProgress_);
        delete loadProgress_;
        loadProgress_ = nullptr;
    }
}

bool CExplorerFrame::CanCloseExplorer() {
    return hub_.CanHide() && app_.CloseProject();
}

void CExplorerFrame::closeEvent(QCloseEvent* event) {
    if (!CanCloseExplorer()) {
        event->ignore();
        return;
    }
    SaveColumnLayout();
    event->accept();
    hub_.OnExplorerClosed();
}

void CExplorerFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            if (!sheetRunning_ && refreshPending_) {
                refreshPending_ = false;
                RefreshAll();
            }
            app_.SetActiveFrame(this);
        } else {
            app_.SetActiveFrame(nullptr);
        }
    }
    QMainWindow::changeEvent(event);
}

std::unique_ptr<app::ExplorerWindow> MakeExplorerWindow(app::Application& application,
                                                        app::MainFrameHub& hub) {
    ExplorerCommandGroups groups;
    groups.assembly = RegisterAssemblyCommands;
    groups.objects = RegisterObjectCommands;
    groups.clipboard = RegisterClipboardCommands;
    groups.sheets = RegisterSheetCommands;
    groups.rename = EndObjectRename;
    return MakeExplorerWindow(application, hub, std::move(groups));
}

std::unique_ptr<app::ExplorerWindow> MakeExplorerWindow(app::Application& application,
                                                        app::MainFrameHub& hub,
                                                        ExplorerCommandGroups groups) {
    return std::make_unique<CExplorerFrame>(application, hub, std::move(groups));
}

}  // namespace explorer
