#pragma once

// The main frame's two context toolbars as the fragment and contig windows reach them: the
// window toolbar, which carries the buttons of the active window's kind, and the pane toolbar,
// which carries those of the active pane's type (with the font boxes for the fragment Sequence
// pane). A window hands the buttons together with its own command actions, which the buttons
// run; each toolbar tells whether it is shown, and keeps the visibility the user chose last.

#include <span>

#include "platform/qt/CommandMenus.h"

namespace platform::qt {
class CommandActions;
}

namespace app {

// The types the pane toolbar follows (1 to 6) and the kinds the window toolbar follows (7, 8);
// 0 for none.
struct ToolBarKinds {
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

// What a toolbar shows for a window or pane: its kind, and its buttons over the window's
// actions (which must outlive the buttons' stay on the bar; a window's actions go with it, and
// so do their buttons).
struct ToolBarContent {
    int kind = ToolBarKinds::paneNone;
    platform::qt::CommandActions* actions = nullptr;
    std::span<const platform::qt::ToolButtonSpec> buttons;
};

class FrameToolBars {
public:
    virtual ~FrameToolBars() = default;

    // Shows the toolbar with the content's buttons, or hides it.
    virtual void ShowWindowToolBar(const ToolBarContent& content, bool show) = 0;
    virtual void ShowPaneToolBar(const ToolBarContent& content, bool show) = 0;
    // When the toolbar is shown, gives it the content's buttons (nothing when it shows them
    // already).
    virtual void SwitchWindowToolBar(const ToolBarContent& content) = 0;
    virtual void SwitchPaneToolBar(const ToolBarContent& content) = 0;
    virtual bool IsWindowToolBarVisible() const = 0;
    virtual bool IsPaneToolBarVisible() const = 0;
    // The visibility the user chose last, which a window that becomes active restores.
    virtual bool IsWindowToolBarWanted() const = 0;
    virtual void SetWindowToolBarWanted(bool wanted) = 0;
    virtual bool IsPaneToolBarWanted() const = 0;
    virtual void SetPaneToolBarWanted(bool wanted) = 0;
};

}  // namespace app
