#pragma once

// The main frame's bars: the Standard toolbar, the window toolbar that follows the kind of the
// active child window (fragment or contig window), the pane toolbar that follows the kind of the
// active pane inside it (with the font name and size combos for the fragment sequence pane), and
// the status bar with the active view's panes. With the suite's flat "advanced" look the
// toolbars are bands of a rebar; otherwise they are the frame's docking toolbars.

#include <QMainWindow>
#include <memory>

#include "app/ViewToolBar.h"
#include "platform/qt/Commands.h"

class CWyvReBar;
class CWyvStatusBar;
class CWyvToolBar;

namespace app {

// The kinds the pane toolbar (types 1 to 6) and the window toolbar (kinds 7, 8) follow; 0 for
// none.
struct MainBarKinds {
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
};

class MainFrameBars : public MainBarKinds {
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
    bool IsPaneToolBarVisible() const;
    bool IsWindowToolBarVisible() const;
    int PaneToolBarType() const { return paneType_; }
    int WindowToolBarKind() const { return windowKind_; }
    bool IsWindowToolBarWanted() const { return windowBarWanted_; }
    void SetWindowToolBarWanted(bool wanted) { windowBarWanted_ = wanted; }
    bool IsPaneToolBarWanted() const { return paneBarWanted_; }
    void SetPaneToolBarWanted(bool wanted) { paneBarWanted_ = wanted; }

    CWyvToolBar* StandardToolBar() const { return standardBar_; }
    CViewToolBar* PaneToolBar() const { return paneBar_; }
    CWyvToolBar* WindowToolBar() const { return windowBar_; }
    CWyvStatusBar* StatusBar() const { return statusBar_; }
    CWyvReBar* ReBar() const { return rebar_.get(); }

private:
    void CreateFontCombos();

    QMainWindow& frame_;
    platform::qt::CommandActions& actions_;
    bool advancedLook_;
    platform::qt::CommandRouter router_;
    CWyvToolBar* standardBar_ = nullptr;
    CViewToolBar* paneBar_ = nullptr;
    CWyvToolBar* windowBar_ = nullptr;
    CWyvStatusBar* statusBar_ = nullptr;
    std::unique_ptr<CWyvReBar> rebar_;  // advanced look only
    int paneType_ = paneNone;
    int windowKind_ = paneNone;
    bool windowBarWanted_ = true;
    bool paneBarWanted_ = true;
    bool fontCombosPending_ = true;
};

}  // namespace app
