#include "app/MainFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWheelEvent>

#include "app/MainFrameCommands.h"
#include "app/MainFrameMenus.h"
#include "app/ProgramTools.h"
#include "app/WindowListMenu.h"
#include "app/api/WindowArea.h"
#include "platform/qt/CommandMenus.h"
#include "platform/qt/MenuBarKeys.h"
#include "uikit/TipWindow.h"
#include "uikit/WyvStatusBar.h"

namespace app {

namespace {

// How often the tip window's timer runs.
constexpr std::chrono::milliseconds kTipInterval{500};
// The share of the screen the frame covers when it first shows.
constexpr double kScreenShare = 0.9;

}  // namespace

MainFrame::MainFrame(Application& application, MainFrameContext context)
    : application_(application),
      context_(std::move(context)),
      windows_(application, *this, context_.waitCursor) {
    setWindowTitle(application_.AppTitle());
    setObjectName(QStringLiteral("CMainFrame"));
    // The frame first shows over most of the screen: its windows show traces and alignments.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        resize(screen->availableGeometry().size() * kScreenShare);
    }
    mdi_ = new WindowArea(this);
    setCentralWidget(mdi_);
    // Alt and a letter open the active window's own menu rather than this frame's.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](const QMdiSubWindow* window) {
        const auto* frame =
            window != nullptr ? qobject_cast<QMainWindow*>(window->widget()) : nullptr;
        platform::qt::YieldMnemonics(
            *menuBar(), frame != nullptr ? qobject_cast<QMenuBar*>(frame->menuWidget()) : nullptr);
    });

    const platform::qt::CommandTarget* appCommands = context_.applicationCommands;
    const auto route = [this, appCommands] {
        return std::vector<const platform::qt::CommandTarget*>{&commands_, appCommands};
    };
    actions_ = new platform::qt::CommandActions(platform::qt::CommandRouter(route), this);
    RegisterMainFrameCommands(commands_, *this);
    CreateMenus();
    bars_ = std::make_unique<MainFrameBars>(*this, *actions_, context_.advancedLook,
                                            platform::qt::CommandRouter(route));
    bars_->Create();
    paneToolBar_ = std::make_unique<MainFramePaneToolBar>(*bars_);
    menuManager_.Install(this);
    menuManager_.LoadToolbar(MainFrameToolBar());
    menuManager_.AddImages(MainFrameMenuImages());

    tipTimer_.setInterval(kTipInterval);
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
    // A save in one of this frame's windows changes the project while the user works there: the
    // explorer follows behind that window instead of coming to the front.
    if (!isActiveWindow()) {
        explorer_->Activate();
    }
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

// --- Window events ------------------------------------------------------------------------

namespace {

// The close of the windows, the frame hidden as they close.
class FrameClosing final : public ProjectWindows::Closing {
public:
    FrameClosing(std::unique_ptr<ProjectWindows::Closing> windows, QWidget& frame)
        : windows_(std::move(windows)), frame_(frame) {}
    bool WillSave() const override { return windows_->WillSave(); }
    bool SaveAnswered() override { return windows_->SaveAnswered(); }
    void CloseAnswered() override {
        frame_.hide();
        windows_->CloseAnswered();
    }

private:
    std::unique_ptr<ProjectWindows::Closing> windows_;
    QWidget& frame_;
};

}  // namespace

std::unique_ptr<ProjectWindows::Closing> MainFrame::AskToClose() {
    std::unique_ptr<ProjectWindows::Closing> windows = windows_.AskToClose();
    if (windows == nullptr) {
        return nullptr;
    }
    return std::make_unique<FrameClosing>(std::move(windows), *this);
}

bool MainFrame::CanHide() {
    const std::unique_ptr<Closing> closing = AskToClose();
    if (closing == nullptr || !closing->SaveAnswered()) {
        return false;
    }
    closing->CloseAnswered();
    return true;
}

void MainFrame::Discard() {
    hide();
    windows_.DiscardAll();
}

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
    // The frame activated last stays the active top-level frame: the frame that is being left
    // hears of it after the one that is being entered.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        application_.SetActiveFrame(this);
    }
    QMainWindow::changeEvent(event);
}

void MainFrame::wheelEvent(QWheelEvent* event) {
    // Without a document window there is no view to take the wheel: swallowed.
    event->accept();
}

// --- Menus and the frame's view --------------------------------------------------------------

void MainFrame::CreateMenus() {
    platform::qt::CommandMenuBuilder(*actions_).BuildMenuBar(*menuBar(), MainFrameMenuBar());
    // The user's tools follow the View menu, before the Window and Help menus.
    menuBar()
        ->findChild<QMenu*>(kMainViewMenuName)
        ->menuAction()
        ->setProperty(ToolMenus::kToolsAfterProperty, true);
    new WindowListMenu(*menuBar()->findChild<QMenu*>(kMainWindowMenuName), *mdi_);  // menu owns
}

bool MainFrame::IsStatusBarShown() const {
    return bars_->StatusBar()->isVisible();
}

void MainFrame::ToggleStatusBar() {
    bars_->StatusBar()->setVisible(!bars_->StatusBar()->isVisible());
}

ObjectWindowHub::OpenWindow MainFrame::CurrentWindow() const {
    const QMdiSubWindow* current = mdi_->currentSubWindow();
    return windows_.WindowOfFrame(current != nullptr ? current->widget() : nullptr);
}

bool MainFrame::HasDocumentWindows() const {
    return !mdi_->subWindowList().isEmpty();
}

void MainFrame::CascadeWindows() {
    mdi_->cascadeSubWindows();
}

void MainFrame::TileWindows() {
    mdi_->tileSubWindows();
}

}  // namespace app
