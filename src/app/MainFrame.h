#pragma once

// The program's main frame: the frame of the fragment and contig windows, hidden until the first
// of them opens and hidden again when the user closes it, and the hub through which the explorer,
// dialogs and worker threads reach those windows and the project (app::MainFrameHub). It makes
// and owns the explorer window through the factory it is given. The frame holds the layout and
// the wiring: the hub's work is app/ObjectWindowHub.h (windows of project objects open only
// through the templates registered with it), the bars are app/MainFrameBars.h, the menus
// app/MainFrameMenus.h and its own commands app/MainFrameCommands.h over app/MainFrameView.h.

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/MainFrameBars.h"
#include "app/MainFramePaneToolBar.h"
#include "app/MainFrameView.h"
#include "app/ObjectWindowHub.h"
#include "app/ViewToolBar.h"
#include "app/api/AppShell.h"
#include "app/api/ObjectWindows.h"
#include "app/model/ProjectDocument.h"
#include "app/tools/AppTools.h"
#include "platform/qt/Commands.h"
#include "platform/qt/CoolMenuManager.h"
#include "resources/ProgramImages.h"

namespace uikit {
class CWyvTipOwner;
}  // namespace uikit
class QMdiArea;

namespace platform::qt {
class WaitCursor;
}

namespace app {

// What the main frame needs of the program beyond the application's interface.
struct MainFrameContext {
    platform::qt::WaitCursor* waitCursor = nullptr;  // required
    uikit::CWyvTipOwner* tips = nullptr;             // its timer drives the tip window
    bool advancedLook = true;                        // the suite's flat look of bars
    // The program is to end (the explorer was closed, or the frame stood in for it and was
    // closed); the program may refuse when the user cancels a save question.
    std::function<void()> endProgram;
    // The commands the application handles (About, Print Setup, help), after the frame's own.
    const platform::qt::CommandTarget* applicationCommands = nullptr;
    // The tools object; answers null while the program has none.
    std::function<AppTools*()> tools;
};

class MainFrame final : public QMainWindow,
                        public MainFrameHub,
                        public ToolMenuReceiver,
                        public MainBarKinds,
                        public ProjectWindows,
                        private MainFrameView {
public:
    MainFrame(Application& application, MainFrameContext context);
    ~MainFrame() override;

    // --- Templates and the explorer -------------------------------------------------------

    void SetWindowTemplates(std::unique_ptr<FragmentWindowTemplate> fragments,
                            std::unique_ptr<ContigWindowTemplate> contigs) {
        windows_.SetTemplates(std::move(fragments), std::move(contigs));
    }
    void SetExplorerFactory(ExplorerFactory factory) { explorerFactory_ = std::move(factory); }
    // Makes the explorer once and activates it; false when there is no factory or it made
    // nothing.
    bool ShowExplorer();
    // Makes the explorer when missing, else shows the main set and activates it, unless this
    // frame is the active window.
    void ShowOrRefreshExplorer();
    ExplorerWindow* Explorer() const { return explorer_.get(); }

    // --- The hub --------------------------------------------------------------------------

    std::intptr_t OnAppNotify(AppNotify code, const AppNotifyArgument& argument) override {
        return windows_.Notify(code, argument);
    }
    void OnProjectTreeChanged(bool now) override;
    bool HasWindowTemplate(ObjectWindowKind kind) const override {
        return windows_.HasTemplate(kind);
    }
    // Asks the fragment and contig windows to close (each modified one asks its save question,
    // and the answers are carried out once every window has answered) and hides the frame;
    // false when the user cancelled or a save stopped.
    bool CanHide();
    // The close of the fragment and contig windows with the project, in the steps of
    // WindowQuestions::AskToClose; the frame hides as they close.
    std::unique_ptr<Closing> AskToClose() override;
    // Closes the fragment and contig windows without their save questions, dropping their
    // changes, and hides the frame: the user agreed to lose them (a project's revert).
    void Discard() override;
    void UpdateFragmentEditable(std::int32_t key) override { windows_.UpdateFragmentEditable(key); }

    // A change is about to close and reload the windows it reaches (a window's save or revert,
    // a dismissal, a delete, a trim): see WindowQuestions::ConfirmWindowReach.
    bool ConfirmWindowReach(const WindowReach& reach) override {
        return windows_.ConfirmWindowReach(reach);
    }
    QWidget* Widget() override { return this; }
    FrameToolBars* ToolBars() override { return bars_.get(); }
    app::PaneToolBar* GetPaneToolBar() override { return paneToolBar_.get(); }
    void OnExplorerClosed() override;

    // Rebuilds the tools of the popup, or of the menu bar when null, under the menu name of the
    // active document (none yet: the frame's own menu).
    void OnToolsMenuChange(QMenu* popup) override;

    // A project fragment was written back outside its window: an open window of it reloads
    // after a warning.
    void OnFragmentChanged(std::int32_t key) override { windows_.OnFragmentChanged(key); }
    // A contig was changed outside its window: an open window of it reloads after a warning.
    void OnContigChanged(std::int32_t contigId) { windows_.OnContigChanged(contigId); }
    // Destroys the open window of the contig id or fragment key without a question.
    void CloseContigWindow(std::int32_t contigId) { windows_.CloseContigWindow(contigId); }
    void CloseFragmentWindow(std::int32_t key) { windows_.CloseFragmentWindow(key); }
    // The open window of the current child window (the active one while the frame is active);
    // both null without one.
    ObjectWindowHub::OpenWindow CurrentWindow() const;

    // The explorer's display of a project load.
    void BeginProjectLoad(const std::string& title);
    void ReportLoadProgress(std::uint32_t percent);
    void EndProjectLoad();

    // --- Bars (app/MainFrameBars.h) ----------------------------------------------------------

    void ShowViewToolBar(int type, bool show) { bars_->ShowViewToolBar(type, show); }
    void SwitchViewToolBar(int type) { bars_->SwitchViewToolBar(type); }
    void ShowWindowToolBar(int kind, bool show) { bars_->ShowWindowToolBar(kind, show); }
    void SwitchWindowToolBar(int kind) { bars_->SwitchWindowToolBar(kind); }
    bool IsPaneToolBarVisible() const { return bars_->IsPaneToolBarVisible(); }
    bool IsWindowToolBarVisible() const { return bars_->IsWindowToolBarVisible(); }
    int PaneToolBarType() const { return bars_->PaneToolBarType(); }
    int WindowToolBarKind() const { return bars_->WindowToolBarKind(); }
    bool IsWindowToolBarWanted() const { return bars_->IsWindowToolBarWanted(); }
    void SetWindowToolBarWanted(bool wanted) { bars_->SetWindowToolBarWanted(wanted); }
    bool IsPaneToolBarWanted() const { return bars_->IsPaneToolBarWanted(); }
    void SetPaneToolBarWanted(bool wanted) { bars_->SetPaneToolBarWanted(wanted); }
    // Where the pane toolbar's combos report (the active view).
    void SetViewControlNotify(CViewToolBar::Notify notify) {
        bars_->PaneToolBar()->SetNotify(std::move(notify));
    }

    uikit::CWyvToolBar* StandardToolBar() const { return bars_->StandardToolBar(); }
    CViewToolBar* PaneToolBar() const { return bars_->PaneToolBar(); }
    uikit::CWyvToolBar* WindowToolBar() const { return bars_->WindowToolBar(); }
    uikit::CWyvStatusBar* StatusBar() const { return bars_->StatusBar(); }
    uikit::CWyvReBar* ReBar() const { return bars_->ReBar(); }
    platform::qt::CommandActions& Actions() { return *actions_; }
    QMdiArea* MdiArea() const { return mdi_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // MainFrameView
    bool IsMainToolBarShown() const override { return bars_->IsMainToolBarShown(); }
    void ToggleMainToolBar() override { bars_->ToggleMainToolBar(); }
    bool IsStatusBarShown() const override;
    void ToggleStatusBar() override;
    bool HasDocumentWindows() const override;
    void CascadeWindows() override;
    void TileWindows() override;
    void CloseWindow() override { close(); }

    void CreateMenus();

    Application& application_;
    MainFrameContext context_;
    ExplorerFactory explorerFactory_;
    std::unique_ptr<ExplorerWindow> explorer_;
    ObjectWindowHub windows_;

    platform::qt::CommandTarget commands_;
    platform::qt::CommandActions* actions_ = nullptr;  // owned by the frame (Qt parent)
    // Gives the commands their images in the menus and on the toolbar.
    platform::qt::CCoolMenuManager menuManager_{resources::ProgramImage};
    QMdiArea* mdi_ = nullptr;
    std::unique_ptr<MainFrameBars> bars_;
    std::unique_ptr<MainFramePaneToolBar> paneToolBar_;
    QTimer tipTimer_;
};

}  // namespace app
