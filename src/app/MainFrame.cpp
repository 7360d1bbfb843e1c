#include "app/MainFrame.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMenuBar>

#include <QThread>
#include <QWheelEvent>
#include <array>
#include "app/ProgramTools.h"

#include "app/WindowLock.h"
#include "app/api/TWDialog.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/WaitCursor.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "uikit/TipWindow.h"
#include "uikit/WyvReBar.h"
#include "uikit/WyvStatusBar.h"
#include "uikit/WyvToolBar.h"

namespace app {

namespace {

using platform::qt::CommandId;
using platform::qt::CommandState;

// The buttons of the Standard toolbar.
constexpr std::array<CommandId, 3> kStandardButtons = {57606, 0, 57664};

// The titles of the pane toolbar's types and the window toolbar's kinds, by number.
QString BarTitle(int type) {
    switch (type) {
        case MainFrame::paneFragmentInfo:
            return QStringLiteral("Fragment info");
        case MainFrame::paneFragmentSequence:
            return QStringLiteral("Fragment sequence");
        case MainFrame::paneFragmentChromatogram:
            return QStringLiteral("Fragment chromatogram");
        case MainFrame::paneContigInfo:
            return QStringLiteral("Contig info");
        case MainFrame::paneContigGraph:
            return QStringLiteral("Contig graph");
        case MainFrame::paneContigAlignment:
            return QStringLiteral("Contig alignment");
        case MainFrame::windowFragment:
            return QStringLiteral("Fragment window");
        case MainFrame::windowContig:
            return QStringLiteral("Contig window");
        default:
            return {};
    }
}

// The wait cursor for one hub call, which may end it early (before a question).
class HubWait {
public:
    explicit HubWait(platform::qt::WaitCursor* cursor) : cursor_(cursor) {
        if (cursor_ != nullptr) {
            cursor_->Begin();
        }
    }
    HubWait(const HubWait&) = delete;
    HubWait& operator=(const HubWait&) = delete;
    ~HubWait() { End(); }
    void End() {
        if (cursor_ != nullptr) {
            cursor_->End();
            cursor_ = nullptr;
        }
    }

private:
    platform::qt::WaitCursor* cursor_;
};

std::string IdText(std::int32_t id) {
    return std::to_string(id);
}

LockAnswer AnswerToLock(std::int32_t answer) {
    switch (answer) {
        case SequencingHost::IdYes:
            return LockAnswer::save;
        case SequencingHost::IdNo:
            return LockAnswer::drop;
        default:
            return LockAnswer::skip;
    }
}

}  // namespace

MainFrame::MainFrame(Application& application, MainFrameContext context)
    : application_(application), context_(std::move(context)) {
    setWindowTitle(application_.AppTitle());
    setObjectName(QStringLiteral("CMainFrame"));
    mdi_ = new QMdiArea(this);
    setCentralWidget(mdi_);

    const platform::qt::CommandTarget* appCommands = context_.applicationCommands;
    actions_ = new platform::qt::CommandActions(
        platform::qt::CommandRouter([this, appCommands] {
            return std::vector<const platform::qt::CommandTarget*>{&commands_, appCommands};
        }),
        this);
    CreateMenus();
    CreateBars();

    receiver_.SetHandler(kObjectChange, [this](const platform::Message& message) {
        if (message.wParam == 2) {
            if (const auto* key = message.Param<std::int32_t>()) {
                OnFragmentChanged(*key);
            }
        } else if (message.wParam == 4) {
            const auto* now = message.Param<bool>();
            OnProjectTreeChanged(now != nullptr && *now);
        }
        return platform::MessageResult{0};
    });
    receiver_.SetHandler(kPaneNotify, [this](const platform::Message& message) {
        if (message.wParam == 7) {
            const auto* now = message.Param<bool>();
            OnProjectTreeChanged(now != nullptr && *now);
        } else if (message.wParam == 12) {
            if (const auto* id = message.Param<std::int32_t>()) {
                OnContigChanged(*id);
            }
        }
        return platform::MessageResult{0};
    });

    tipTimer_.setInterval(500);
    connect(&tipTimer_, &QTimer::timeout, this, [this] {
        if (context_.tips != nullptr) {
            context_.tips->WyvTipOnTimer();
        }
    });
    tipTimer_.start();
}

MainFrame::~MainFrame() {
    // The explorer goes first: it may still reach the frame while it is destroyed.
    explorer_.reset();
}

void MainFrame::SetWindowTemplates(std::unique_ptr<FragmentWindowTemplate> fragments,
                                   std::unique_ptr<ContigWindowTemplate> contigs) {
    fragmentTemplate_ = std::move(fragments);
    contigTemplate_ = std::move(contigs);
}

// --- Explorer -----------------------------------------------------------------------------

bool MainFrame::ShowExplorer() {
    if (explorer_) {
        return true;
    }
    if (!explorerFactory_) {
        return false;
    }
    explorer_ = explorerFactory_(application_, *this);
    if (!explorer_) {
        return false;
    }
    explorer_->Activate();
    return true;
}

void MainFrame::ShowOrRefreshExplorer() {
    if (!explorer_) {
        ShowExplorer();
        return;
    }
    explorer_->ShowMainSet();
    explorer_->Activate();
}

void MainFrame::OnExplorerClosed() {
    if (explorer_) {
        // The explorer calls from its own close handling: it goes once that has returned.
        std::shared_ptr<ExplorerWindow> closing(explorer_.release());
        QTimer::singleShot(0, this, [closing] {});
    }
    if (context_.endProgram) {
        context_.endProgram();
    }
}

void MainFrame::BeginProjectLoad(const std::string& title) {
    if (explorer_) {
        explorer_->BeginLoadProgress(title);
    }
}

void MainFrame::ReportLoadProgress(std::uint32_t percent) {
    if (explorer_) {
        explorer_->SetLoadProgress(percent);
    }
}

void MainFrame::EndProjectLoad() {
    if (explorer_) {
        explorer_->EndLoadProgress();
    }
}

void MainFrame::OnProjectTreeChanged(bool now) {
    if (!explorer_) {
        return;
    }
    if (now) {
        explorer_->RefreshAll();
    } else {
        explorer_->SetRefreshPending();
    }
}

// --- The hub ------------------------------------------------------------------------------

std::intptr_t MainFrame::OnAppNotify(AppNotify code, const AppNotifyArgument& argument) {
    if (QThread::currentThread() != thread()) {
        // From a worker: the call runs on the GUI thread with its own copy of the argument (keys
        // and names; the assembly job stays with the dialog that waits for it), and the worker
        // waits for the answer.
        std::intptr_t result = 0;
        QMetaObject::invokeMethod(
            this, [this, code, copy = argument] { return Dispatch(code, copy); },
            Qt::BlockingQueuedConnection, &result);
        return result;
    }
    return Dispatch(code, argument);
}

std::intptr_t MainFrame::Dispatch(AppNotify code, const AppNotifyArgument& argument) {
    HubWait wait(context_.waitCursor);
    CKySeqProject* project = application_.GetProject();
    switch (code) {
        case AppNotify::startAssembly: {
            auto* const* job = std::get_if<CAssemblyJob*>(&argument);
            if (job == nullptr || *job == nullptr || project == nullptr) {
                return 0;
            }
            return application_.Host().StartAssemblyThread(*job) ? 1 : 0;
        }
        case AppNotify::attachAssembly: {
            auto* const* job = std::get_if<CAssemblyJob*>(&argument);
            if (job == nullptr || *job == nullptr || project == nullptr) {
                return 0;
            }
            return application_.Host().AttachAssemblyResult(*job) ? 1 : 0;
        }
        case AppNotify::openContig:
            if (const auto* info = std::get_if<CObjInfo>(&argument)) {
                OpenContigWindow(*info);
            }
            return 0;
        case AppNotify::openFragment:
            if (const auto* info = std::get_if<CObjInfo>(&argument)) {
                OpenFragmentWindow(*info);
            }
            return 0;
        case AppNotify::dismissAssembly:
            if (const auto* name = std::get_if<std::string>(&argument); name && project) {
                project->DismissAssembly(*name);
            }
            return 0;
        case AppNotify::renameContig:
            if (const auto* notice = std::get_if<ObjectRenameNotice>(&argument)) {
                RenameContig(*notice);
            }
            return 0;
        case AppNotify::renameFragment:
            if (const auto* notice = std::get_if<ObjectRenameNotice>(&argument)) {
                RenameFragment(*notice);
            }
            return 0;
        case AppNotify::showFragmentRange:
            if (const auto* request = std::get_if<FragmentRangeRequest>(&argument)) {
                ShowFragmentRange(*request);
            }
            return 0;
        case AppNotify::dismissAssembliesOfFragment:
            if (const auto* info = std::get_if<CObjInfo>(&argument); info && project) {
                project->DismissAssembliesOfFragment(*info);
            }
            return 0;
        case AppNotify::lockFragment:
        case AppNotify::lockContig: {
            const auto* request = std::get_if<WindowLockRequest>(&argument);
            wait.End();
            if (request == nullptr) {
                return 1;
            }
            return code == AppNotify::lockFragment ? LockFragment(*request) : LockContig(*request);
        }
    }
    return 0;
}

bool MainFrame::HasWindowTemplate(ObjectWindowKind kind) const {
    return kind == ObjectWindowKind::contig ? contigTemplate_ != nullptr
                                            : fragmentTemplate_ != nullptr;
}

FragmentWindowDocument* MainFrame::FindFragmentWindow(std::int32_t key) const {
    return fragmentTemplate_ ? FindObjectWindow(fragmentTemplate_->Documents(), key) : nullptr;
}

ContigWindowDocument* MainFrame::FindContigWindow(std::int32_t contigId) const {
    return contigTemplate_ ? FindObjectWindow(contigTemplate_->Documents(), contigId) : nullptr;
}

void MainFrame::ShowFrame() {
    if (isHidden() || isMinimized()) {
        showNormal();
    }
}

void MainFrame::BringToForeground() {
    ShowFrame();
    raise();
    activateWindow();
}

void MainFrame::MarkProjectModified() {
    application_.Host().SetProjectDocModified(true);
}

std::int32_t MainFrame::Question(const std::string& text, std::uint32_t type) {
    return static_cast<std::int32_t>(
        TwMessageBox(application_.Frames(), text, platform::MessageBoxType::FromFlags(type)));
}

void MainFrame::OpenContigWindow(const CObjInfo& info) {
    CKySeqProject* project = application_.GetProject();
    CKyContig* contig = project ? project->FindContigById(IdText(info.m_id)) : nullptr;
    if (contig == nullptr || !contigTemplate_) {
        return;
    }
    ShowFrame();
    ContigWindowDocument* document = FindContigWindow(contig->GetId());
    if (document == nullptr) {
        document = contigTemplate_->OpenWindow(*contig, this);
    }
    BringToForeground();
    if (document != nullptr) {
        document->BringForward();
    }
}

void MainFrame::OpenFragmentWindow(const CObjInfo& info) {
    CKySeqProject* project = application_.GetProject();
    CKySeqFrag* fragment = project ? project->FindFragmentById(IdText(info.m_id), true) : nullptr;
    if (fragment == nullptr || !fragmentTemplate_) {
        return;
    }
    ShowFrame();
    FragmentWindowDocument* document = FindFragmentWindow(fragment->m_key);
    if (document == nullptr) {
        document = fragmentTemplate_->OpenWindow(*fragment, this);
        if (document != nullptr) {
            const CAssemblyTree* tree = project->GetAssemblyTree();
            document->SetEditable(tree == nullptr || !tree->HasAssemblies(info.m_id), false);
        }
    }
    BringToForeground();
    if (document != nullptr) {
        document->BringForward();
    }
}

void MainFrame::RenameContig(const ObjectRenameNotice& notice) {
    CKySeqProject* project = application_.GetProject();
    CKyContig* contig = project ? project->FindContigById(IdText(notice.object.m_id)) : nullptr;
    if (contig == nullptr) {
        return;
    }
    if (ContigWindowDocument* document = FindContigWindow(contig->GetId())) {
        document->SetObjectName(notice.newName);
        MarkProjectModified();
    }
}

void MainFrame::RenameFragment(const ObjectRenameNotice& notice) {
    CKySeqProject* project = application_.GetProject();
    const std::int32_t key = notice.object.m_id;
    CKySeqFrag* fragment = project ? project->FindFragmentById(IdText(key), true) : nullptr;
    if (fragment == nullptr) {
        return;
    }
    if (FragmentWindowDocument* document = FindFragmentWindow(fragment->m_key)) {
        document->SetObjectName(notice.newName);
        MarkProjectModified();
    }
    CAssemblyTree* root = project->GetAssemblyTree();
    if (root == nullptr || !contigTemplate_) {
        return;
    }
    root->ForEach(root, [&](CObTree& node) {
        if (&node == root) {
            return;
        }
        for (const auto& entry : static_cast<CAssemblyTree&>(node).m_entries) {
            if (entry == nullptr ||
                (entry->m_type != objContig && entry->m_type != objContigItem)) {
                continue;
            }
            CKyContig* contig = project->FindContigById(IdText(entry->m_id));
            if (contig == nullptr || contig->FindContentInfo(key) == nullptr) {
                continue;
            }
            if (ContigWindowDocument* document = FindContigWindow(contig->GetId())) {
                document->RenameFragment(key, notice.newName);
            }
        }
    });
}

void MainFrame::ShowFragmentRange(const FragmentRangeRequest& request) {
    CKySeqProject* project = application_.GetProject();
    CKySeqFrag* fragment =
        project ? project->FindFragmentById(IdText(request.fragmentKey), true) : nullptr;
    if (fragment == nullptr) {
        return;
    }
    FragmentWindowDocument* document = FindFragmentWindow(fragment->m_key);
    if (document == nullptr) {
        OpenFragmentWindow(CObjInfo(fragment->m_name, fragment->m_key, objFragment, -1));
        document = FindFragmentWindow(fragment->m_key);
    }
    if (document != nullptr) {
        document->BringForward();
        document->SelectChromatogramRange(request.first, request.last);
    }
}

std::intptr_t MainFrame::LockFragment(const WindowLockRequest& request) {
    CKySeqProject* project = application_.GetProject();
    CKySeqFrag* fragment = project ? project->FindFragmentById(IdText(request.key), true) : nullptr;
    if (fragment == nullptr) {
        return 1;
    }
    const std::string name = fragment->m_name;
    return LockObjectWindow(FindFragmentWindow(fragment->m_key), request.lock != 0, [&] {
        BringToForeground();
        return AnswerToLock(
            Question(FragmentLockQuestion(name),
                     SequencingHost::MbYesNoCancel | SequencingHost::MbIconQuestion));
    });
}

std::intptr_t MainFrame::LockContig(const WindowLockRequest& request) {
    CKySeqProject* project = application_.GetProject();
    CKyContig* contig = project ? project->FindContigById(IdText(request.key)) : nullptr;
    if (contig == nullptr) {
        return 1;
    }
    const std::string name = contig->GetName();
    return LockObjectWindow(FindContigWindow(contig->GetId()), request.lock != 0, [&] {
        BringToForeground();
        return AnswerToLock(Question(ContigLockQuestion(name), SequencingHost::MbYesNoCancel |
                                                                   SequencingHost::MbIconQuestion));
    });
}

void MainFrame::UpdateFragmentEditable(std::int32_t key) {
    FragmentWindowDocument* document = FindFragmentWindow(key);
    if (document == nullptr) {
        return;
    }
    CKySeqProject* project = application_.GetProject();
    const CAssemblyTree* tree = project ? project->GetAssemblyTree() : nullptr;
    document->SetEditable(tree == nullptr || !tree->HasAssemblies(key), false);
}

void MainFrame::OnFragmentChanged(std::int32_t key) {
    CKySeqProject* project = application_.GetProject();
    CKySeqFrag* fragment = project ? project->FindFragmentByKey(key) : nullptr;
    FragmentWindowDocument* document = fragment ? FindFragmentWindow(key) : nullptr;
    if (document == nullptr) {
        return;
    }
    BringToForeground();
    Question("The fragment '" + fragment->m_name + "' has been changed and will be reloaded.",
             SequencingHost::MbOk | SequencingHost::MbIconWarning);
    document->ReloadFromProject();
}

void MainFrame::OnContigChanged(std::int32_t contigId) {
    CKySeqProject* project = application_.GetProject();
    CKyContig* contig = project ? project->FindContigById(IdText(contigId)) : nullptr;
    ContigWindowDocument* document = contig ? FindContigWindow(contigId) : nullptr;
    if (document == nullptr) {
        return;
    }
    BringToForeground();
    Question("The contig '" + contig->GetName() + "' has been changed and will be reloaded.",
             SequencingHost::MbOk | SequencingHost::MbIconWarning);
    document->ReloadFromProject();
}

void MainFrame::CloseContigWindow(std::int32_t contigId) {
    if (ContigWindowDocument* document = FindContigWindow(contigId)) {
        document->CloseWindow();
    }
}

void MainFrame::CloseFragmentWindow(std::int32_t key) {
    if (FragmentWindowDocument* document = FindFragmentWindow(key)) {
        document->CloseWindow();
    }
}

bool MainFrame::CanHide() {
    std::vector<ObjectWindowDocument*> documents;
    if (fragmentTemplate_) {
        for (FragmentWindowDocument* document : fragmentTemplate_->Documents()) {
            documents.push_back(document);
        }
    }
    if (contigTemplate_) {
        for (ContigWindowDocument* document : contigTemplate_->Documents()) {
            documents.push_back(document);
        }
    }
    // Each modified window asks its own question; a Cancel keeps every window open.
    for (ObjectWindowDocument* document : documents) {
        if (document->IsModified() && !document->SaveModified()) {
            return false;
        }
    }
    hide();
    for (ObjectWindowDocument* document : documents) {
        document->CloseWindow();
    }
    return true;
}

// --- Window events ------------------------------------------------------------------------

void MainFrame::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!explorer_) {
        // Standing in for the explorer: closing it ends the program.
        if (CanHide() && context_.endProgram) {
            context_.endProgram();
        }
        return;
    }
    CanHide();
}

void MainFrame::OnToolsMenuChange(QMenu* popup) {
    AppTools* tools = context_.tools ? context_.tools() : nullptr;
    if (tools == nullptr) {
        return;
    }
    const MenuInsertRequest request = MainFrameMenuRequest(*this, popup, 0);
    if (popup == nullptr && !tools->HasMenu(request.name)) {
        MarkToolsPlace(*menuBar());
    }
    tools->OnMenuChange(request);
}

void MainFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        application_.SetActiveFrame(isActiveWindow() ? this : nullptr);
    }
    QMainWindow::changeEvent(event);
}

void MainFrame::wheelEvent(QWheelEvent* event) {
    // Without a document window there is no view to take the wheel: swallowed.
    event->accept();
}

// --- Menus and bars -----------------------------------------------------------------------

void MainFrame::CreateMenus() {
    platform::qt::CommandActions& actions = *actions_;
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(actions.Add(57606, QStringLiteral("P&rint Setup...")));
    file->addSeparator();
    QAction* close = file->addAction(QStringLiteral("&Close"));
    connect(close, &QAction::triggered, this, [this] { this->close(); });

    // The user's tools follow the View menu, before the Window and Help menus.
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->menuAction()->setProperty(ToolMenus::kToolsAfterProperty, true);
    view->addAction(actions.Add(kMainToolBarCommand, QStringLiteral("Main &Toolbar")));
    view->addAction(actions.Add(kStatusBarCommand, QStringLiteral("&Status Bar")));

    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    window->addAction(actions.Add(57650, QStringLiteral("&Cascade")));
    window->addAction(actions.Add(57651, QStringLiteral("&Tile")));
    window->addAction(actions.Add(57649, QStringLiteral("&Arrange Icons")));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(actions.Add(57667, QStringLiteral("&Help Topics")));
    help->addSeparator();
    help->addAction(actions.Add(57664, QStringLiteral("&About Tarnwickglade...")));
    for (QMenu* menu : {file, view, window, help}) {
        actions.WatchMenu(menu);
    }

    commands_.OnCommand(kMainToolBarCommand, [this] { ToggleMainToolBar(); });
    commands_.OnUpdate(kMainToolBarCommand,
                       [this](CommandState& state) { state.checked = IsMainToolBarShown(); });
    commands_.OnCommand(kStatusBarCommand,
                        [this] { statusBar_->setVisible(!statusBar_->isVisible()); });
    commands_.OnUpdate(kStatusBarCommand,
                       [this](CommandState& state) { state.checked = statusBar_->isVisible(); });
    commands_.OnCommand(57650, [this] { mdi_->cascadeSubWindows(); });
    commands_.OnCommand(57651, [this] { mdi_->tileSubWindows(); });
    commands_.OnCommand(57649, [] {});
    commands_.OnUpdate(
        57649, [this](CommandState& state) { state.enabled = !mdi_->subWindowList().isEmpty(); });
    // The status panes belong to the active view; without one they are empty and disabled.
    for (const CommandId pane : {kPanePosition, kPaneSelection}) {
        commands_.OnUpdate(pane, [](CommandState& state) {
            state.enabled = false;
            state.text = QString();
        });
    }
    commands_.OnUpdate(61403, [](CommandState& state) { state.text = QString(); });
}

bool MainFrame::CreateBars() {
    QWidget* parent = this;
    if (context_.advancedLook) {
        rebar_ = std::make_unique<CWyvReBar>(*this);
    }
    standardBar_ = new CWyvToolBar(QStringLiteral("Standard"), parent);
    standardBar_->setObjectName(QStringLiteral("Standard"));
    standardBar_->LoadToolBar(kStandardButtons, *actions_, context_.advancedLook);
    paneBar_ = new CViewToolBar(BarTitle(paneFragmentInfo), parent);
    windowBar_ = new CWyvToolBar(BarTitle(paneFragmentSequence), parent);
    windowBar_->setObjectName(QStringLiteral("Window"));
    for (QToolBar* bar : std::initializer_list<QToolBar*>{standardBar_, paneBar_, windowBar_}) {
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }

    if (rebar_) {
        rebar_->InsertBand(0, standardBar_, 0);
        rebar_->InsertBand(1, windowBar_, 1, CWyvReBar::BandBreak | CWyvReBar::BandHidden);
        rebar_->InsertBand(2, paneBar_, 2, CWyvReBar::BandHidden);
    } else {
        addToolBar(Qt::TopToolBarArea, standardBar_);
        addToolBar(Qt::TopToolBarArea, paneBar_);
        addToolBar(Qt::TopToolBarArea, windowBar_);
    }
    paneBar_->hide();
    windowBar_->hide();

    statusBar_ = new CWyvStatusBar(this);
    setStatusBar(statusBar_);
    constexpr std::array<CommandId, 3> panes = {0, kPanePosition, kPaneSelection};
    if (!statusBar_->SetIndicatorsEx(panes, panes)) {
        return false;
    }
    statusBar_->SetPaneInfo(1, kPanePosition, CWyvStatusBar::PanePopout, 100);
    statusBar_->SetPaneInfo(2, kPaneSelection, CWyvStatusBar::PanePopout, 250);
    statusBar_->SetCommandRouter(platform::qt::CommandRouter([this] {
        return std::vector<const platform::qt::CommandTarget*>{&commands_,
                                                               context_.applicationCommands};
    }));
    return true;
}

bool MainFrame::IsMainToolBarShown() const {
    if (rebar_) {
        return (rebar_->GetBandStyle(0) & CWyvReBar::BandHidden) == 0;
    }
    return standardBar_->isVisible();
}

void MainFrame::ToggleMainToolBar() {
    if (rebar_) {
        rebar_->ToggleBandStyle(0, CWyvReBar::BandHidden);
    } else {
        standardBar_->setVisible(!standardBar_->isVisible());
    }
}

void MainFrame::SetViewControlNotify(CViewToolBar::Notify notify) {
    paneBar_->SetNotify(std::move(notify));
}

void MainFrame::CreateFontCombos() {
    QComboBox* names = paneBar_->AddComboBox(kFontNameCombo, 140, false);
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString& family : QFontDatabase::families(QFontDatabase::Latin)) {
        if (!QFontDatabase::isSmoothlyScalable(family)) {
            continue;
        }
        names->addItem(family);
        widest = std::max(widest, std::min(160, metrics.horizontalAdvance(family)));
    }
    names->model()->sort(0);
    if (widest > 0) {
        names->view()->setMinimumWidth(widest);
    }
    QComboBox* sizes = paneBar_->AddComboBox(kFontSizeCombo, 140, true);
    for (const int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) {
        sizes->addItem(QString::number(size));
    }
}

void MainFrame::ShowViewToolBar(int type, bool show) {
    const bool visible = IsPaneToolBarVisible();
    if (show && visible && type == paneType_) {
        return;
    }
    if (!show && !visible && type != paneType_) {
        return;
    }
    if (show) {
        paneType_ = type;
        if (type == paneFragmentSequence) {
            if (fontCombosPending_) {
                CreateFontCombos();
                fontCombosPending_ = false;
            }
            paneBar_->PlaceControl(kFontNameCombo, 100);
            paneBar_->PlaceControl(kFontSizeCombo, 50);
        } else {
            paneBar_->HideControls();
        }
        paneBar_->setWindowTitle(BarTitle(type));
        if (rebar_) {
            rebar_->ModifyBandStyle(2, CWyvReBar::BandHidden, 0);
        }
        paneBar_->show();
    } else {
        paneBar_->HideControls();
        if (rebar_) {
            rebar_->ModifyBandStyle(2, 0, CWyvReBar::BandHidden);
        }
        paneBar_->hide();
        paneType_ = paneNone;
    }
}

void MainFrame::SwitchViewToolBar(int type) {
    if (!IsPaneToolBarVisible() || type == paneType_) {
        return;
    }
    ShowViewToolBar(type, true);
}

void MainFrame::ShowWindowToolBar(int kind, bool show) {
    if (show) {
        windowKind_ = kind;
        windowBar_->setWindowTitle(BarTitle(kind));
        if (rebar_) {
            rebar_->ModifyBandStyle(1, CWyvReBar::BandHidden, 0);
        }
        windowBar_->show();
    } else {
        if (rebar_) {
            rebar_->ModifyBandStyle(1, 0, CWyvReBar::BandHidden);
        }
        windowBar_->hide();
        windowKind_ = paneNone;
    }
}

void MainFrame::SwitchWindowToolBar(int kind) {
    if (!IsWindowToolBarVisible() || kind == windowKind_) {
        return;
    }
    windowKind_ = kind;
    windowBar_->setWindowTitle(BarTitle(kind));
}

bool MainFrame::IsPaneToolBarVisible() const {
    return paneBar_->isVisibleTo(this);
}

bool MainFrame::IsWindowToolBarVisible() const {
    return windowBar_->isVisibleTo(this);
}

}  // namespace app
