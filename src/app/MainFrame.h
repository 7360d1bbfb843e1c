#pragma once

// The program's main frame: the frame of the fragment and contig windows, hidden until the first
// of them opens and hidden again when the user closes it, and the hub through which the explorer,
// dialogs and worker threads reach those windows and the project (app::MainFrameHub). It makes
// and owns the explorer window through the factory it is given. Windows of project objects open
// only through the templates registered with it; without one, requests to open, rename, reload
// or lock such windows find nothing to act on.

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/ViewToolBar.h"
#include "app/api/AppShell.h"
#include "app/api/ObjectWindows.h"
#include "app/tools/AppTools.h"
#include "platform/qt/Commands.h"
#include "platform/qt/MessageReceiver.h"

class CKyContig;
class CKySeqFrag;
class CWyvReBar;
class CWyvStatusBar;
class CWyvToolBar;
class CWyvTipOwner;
class QMdiArea;

namespace platform::qt {
class WaitCursor;
}

namespace app {

// What the main frame needs of the program beyond the application's interface.
struct MainFrameContext {
    platform::qt::WaitCursor* waitCursor = nullptr;  // required
    CWyvTipOwner* tips = nullptr;                    // its timer drives the tip window
    bool advancedLook = true;                        // the suite's flat look of bars
    // The program is to end (the explorer was closed, or the frame stood in for it and was
    // closed); the program may refuse when the user cancels a save question.
    std::function<void()> endProgram;
    // The commands the application handles (About, Print Setup, help), after the frame's own.
    const platform::qt::CommandTarget* applicationCommands = nullptr;
    // The tools object; answers null while the program has none.
    std::function<AppTools*()> tools;
};

class MainFrame final : public QMainWindow, public MainFrameHub, public ToolMenuReceiver {
public:
    // Messages the frame receives from other threads: object changes and pane notices. Their
    // values are keys and flags, never pointers.
    static constexpr platform::MessageId kObjectChange = 2124;  // code 2: fragment key; 4: flag
    static constexpr platform::MessageId kPaneNotify = 2224;    // code 7: flag; 12: contig id

    // Status bar panes and toolbar ids.
    static constexpr platform::qt::CommandId kPanePosition = 32948;
    static constexpr platform::qt::CommandId kPaneSelection = 32947;
    static constexpr platform::qt::CommandId kMainToolBarCommand = 59392;
    static constexpr platform::qt::CommandId kStatusBarCommand = 59393;
    // The combos of the fragment sequence pane.
    static constexpr std::uint32_t kFontNameCombo = 32938;
    static constexpr std::uint32_t kFontSizeCombo = 32934;

    // Pane toolbar types (1 to 6) and window toolbar kinds (7, 8); 0 for none.
    enum PaneType : int {
        paneNone = 0,
        paneFragmentInfo = 1,
        paneFragmentSequence = 2,
        paneFragmentChromatogram = 3,
        paneContigInfo = 4,
        paneContigGraph = 5,
        paneContigAlignment = 6,
        windowFragment = 7,
        windowContig = 8,
    };

    MainFrame(Application& application, MainFrameContext context);
    ~MainFrame() override;

    // --- Templates and the explorer -------------------------------------------------------

    void SetWindowTemplates(std::unique_ptr<FragmentWindowTemplate> fragments,
                            std::unique_ptr<ContigWindowTemplate> contigs);
    void SetExplorerFactory(ExplorerFactory factory) { explorerFactory_ = std::move(factory); }
    // Makes the explorer once and activates it; false when there is no factory or it made
    // nothing.
    bool ShowExplorer();
    // Makes the explorer when missing, else shows the main set and activates it.
    void ShowOrRefreshExplorer();
    ExplorerWindow* Explorer() const { return explorer_.get(); }

    // --- The hub --------------------------------------------------------------------------

    std::intptr_t OnAppNotify(AppNotify code, const AppNotifyArgument& argument) override;
    void OnProjectTreeChanged(bool now) override;
    bool HasWindowTemplate(ObjectWindowKind kind) const override;
    bool CanHide() override;
    void UpdateFragmentEditable(std::int32_t key) override;
    QWidget* Widget() override { return this; }
    void OnExplorerClosed() override;

    // Rebuilds the tools of the popup, or of the menu bar when null, under the menu name of the
    // active document (none yet: the frame's own menu).
    void OnToolsMenuChange(QMenu* popup) override;

    // A project fragment was written back outside its window: an open window of it reloads
    // after a warning.
    void OnFragmentChanged(std::int32_t key);
    // A contig was changed outside its window: an open window of it reloads after a warning.
    void OnContigChanged(std::int32_t contigId);
    // Destroys the open window of the contig id or fragment key without a question.
    void CloseContigWindow(std::int32_t contigId);
    void CloseFragmentWindow(std::int32_t key);
    // Where other threads send or post kObjectChange and kPaneNotify.
    platform::MessageSink& Messages() { return receiver_; }

    // The explorer's display of a project load.
    void BeginProjectLoad(const std::string& title);
    void ReportLoadProgress(std::uint32_t percent);
    void EndProjectLoad();

    // --- Bars -----------------------------------------------------------------------------

    void ShowViewToolBar(int type, bool show);
    void SwitchViewToolBar(int type);
    void ShowWindowToolBar(int kind, bool show);
    void SwitchWindowToolBar(int kind);
    bool IsPaneToolBarVisible() const;
    bool IsWindowToolBarVisible() const;
    int PaneToolBarType() const { return paneType_; }
    int WindowToolBarKind() const { return windowKind_; }
    bool IsWindowToolBarWanted() const { return windowBarWanted_; }
    void SetWindowToolBarWanted(bool wanted) { windowBarWanted_ = wanted; }
    bool IsPaneToolBarWanted() const { return paneBarWanted_; }
    void SetPaneToolBarWanted(bool wanted) { paneBarWanted_ = wanted; }
    // Where the pane toolbar's combos report (the active view).
    void SetViewControlNotify(CViewToolBar::Notify notify);

    CWyvToolBar* StandardToolBar() const { return standardBar_; }
    CViewToolBar* PaneToolBar() const { return paneBar_; }
    CWyvToolBar* WindowToolBar() const { return windowBar_; }
    CWyvStatusBar* StatusBar() const { return statusBar_; }
    CWyvReBar* ReBar() const { return rebar_.get(); }
    platform::qt::CommandActions& Actions() { return *actions_; }
    QMdiArea* MdiArea() const { return mdi_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    std::intptr_t Dispatch(AppNotify code, const AppNotifyArgument& argument);
    void OpenContigWindow(const CObjInfo& info);
    void OpenFragmentWindow(const CObjInfo& info);
    void RenameContig(const ObjectRenameNotice& notice);
    void RenameFragment(const ObjectRenameNotice& notice);
    void ShowFragmentRange(const FragmentRangeRequest& request);
    std::intptr_t LockFragment(const WindowLockRequest& request);
    std::intptr_t LockContig(const WindowLockRequest& request);

    FragmentWindowDocument* FindFragmentWindow(std::int32_t key) const;
    ContigWindowDocument* FindContigWindow(std::int32_t contigId) const;
    // Shows the frame normally when it is hidden or minimised and raises it.
    void ShowFrame();
    void BringToForeground();
    void MarkProjectModified();
    std::int32_t Question(const std::string& text, std::uint32_t type);

    bool CreateBars();
    void CreateMenus();
    void CreateFontCombos();
    void ToggleMainToolBar();
    bool IsMainToolBarShown() const;

    Application& application_;
    MainFrameContext context_;
    ExplorerFactory explorerFactory_;
    std::unique_ptr<ExplorerWindow> explorer_;
    std::unique_ptr<FragmentWindowTemplate> fragmentTemplate_;
    std::unique_ptr<ContigWindowTemplate> contigTemplate_;

    platform::qt::CommandTarget commands_;
    platform::qt::CommandActions* actions_ = nullptr;  // owned by the frame (Qt parent)
    platform::qt::MessageReceiver receiver_;
    QMdiArea* mdi_ = nullptr;
    CWyvToolBar* standardBar_ = nullptr;
    CViewToolBar* paneBar_ = nullptr;
    CWyvToolBar* windowBar_ = nullptr;
    CWyvStatusBar* statusBar_ = nullptr;
    std::unique_ptr<CWyvReBar> rebar_;  // advanced look only
    QTimer tipTimer_;

    int paneType_ = paneNone;
    int windowKind_ = paneNone;
    bool windowBarWanted_ = true;
    bool paneBarWanted_ = true;
    bool fontCombosPending_ = true;
};

}  // namespace app
