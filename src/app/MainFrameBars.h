#pragma once

// The main frame's bars: the Standard toolbar, the window toolbar that follows the kind of the
// active child window (fragment or contig window), the pane toolbar that follows the kind of the
// active pane inside it (with the font name and size combos for the fragment sequence pane), and
// the status bar with the active view's panes. With the suite's flat "advanced" look the
// toolbars are bands of a rebar; otherwise they are the frame's docking toolbars.

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "app/ViewToolBar.h"
#include "app/api/FrameToolBars.h"
#include "platform/qt/Commands.h"

namespace uikit {
class CWyvReBar;
class CWyvStatusBar;
class CWyvToolBar;
}  // namespace uikit

namespace app {

// The kinds the pane toolbar and the window toolbar follow.
using MainBarKinds = ToolBarKinds;

class MainFrameBars final : public MainBarKinds, public FrameToolBars {
public:
    // The bars of `frame`, their buttons the frame's command actions; the status bar's panes ask
    // `router` for their texts.
    MainFrameBars(QMainWindow& frame, platform::qt::CommandActions& actions, bool advancedLook,
                  platform::qt::CommandRouter router);
    ~MainFrameBars();
    MainFrameBars(const MainFrameBars&) = delete;
    MainFrameBars& operator=(const MainFrameBars&) = delete;

    // Makes the bars; false when the status bar's panes cannot be set.
    bool Create();

    bool IsMainToolBarShown() const;
    void ToggleMainToolBar();
    void ShowViewToolBar(int type, bool show);
    void SwitchViewToolBar(int type);
    void ShowWindowToolBar(int kind, bool show);
    void SwitchWindowToolBar(int kind);
    bool IsPaneToolBarVisible() const override;
    bool IsWindowToolBarVisible() const override;
    int PaneToolBarType() const { return paneType_; }
    int WindowToolBarKind() const { return windowKind_; }
    bool IsWindowToolBarWanted() const override { return windowBarWanted_; }
    void SetWindowToolBarWanted(bool wanted) override { windowBarWanted_ = wanted; }
    bool IsPaneToolBarWanted() const override { return paneBarWanted_; }
    void SetPaneToolBarWanted(bool wanted) override { paneBarWanted_ = wanted; }

    // --- The bars as the fragment and contig windows switch them, with their buttons ---
    void ShowWindowToolBar(const ToolBarContent& content, bool show) override;
    void ShowPaneToolBar(const ToolBarContent& content, bool show) override;
    void SwitchWindowToolBar(const ToolBarContent& content) override;
    void SwitchPaneToolBar(const ToolBarContent& content) override;

    uikit::CWyvToolBar* StandardToolBar() const { return standardBar_; }
    CViewToolBar* PaneToolBar() const { return paneBar_; }
    uikit::CWyvToolBar* WindowToolBar() const { return windowBar_; }
    uikit::CWyvStatusBar* StatusBar() const { return statusBar_; }
    uikit::CWyvReBar* ReBar() const { return rebar_.get(); }

private:
    // The buttons a toolbar carries now: of which kind, over whose actions.
    struct LoadedButtons {
        int kind = paneNone;
        QPointer<platform::qt::CommandActions> actions;
        // Takes the buttons off when their window's actions go.
        QMetaObject::Connection onActionsGone;
    };

    void CreateFontCombos();
    // Puts the content's buttons on the bar in place of the ones it carries, before its
    // controls; nothing when it carries them already. When the content's actions go, their
    // buttons go and `hide` hides the bar.
    static void LoadButtons(QToolBar& bar, LoadedButtons& loaded, const ToolBarContent& content,
                            std::function<void()> hide);
    std::function<void()> HideWindowToolBar();
    std::function<void()> HidePaneToolBar();
    // Takes every button and separator off the bar; its controls stay. The first control, or
    // null.
    static QAction* ClearButtons(QToolBar& bar);

    QMainWindow& frame_;
    platform::qt::CommandActions& actions_;
    bool advancedLook_;
    platform::qt::CommandRouter router_;
    uikit::CWyvToolBar* standardBar_ = nullptr;
    CViewToolBar* paneBar_ = nullptr;
    uikit::CWyvToolBar* windowBar_ = nullptr;
    uikit::CWyvStatusBar* statusBar_ = nullptr;
    std::unique_ptr<uikit::CWyvReBar> rebar_;  // advanced look only
    LoadedButtons windowButtons_;
    LoadedButtons paneButtons_;
    int paneType_ = paneNone;
    int windowKind_ = paneNone;
    bool windowBarWanted_ = true;
    bool paneBarWanted_ = true;
    bool fontCombosPending_ = true;
    int fontNamePlaceWidth_ = 0;
};

}  // namespace app
