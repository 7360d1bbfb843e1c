#pragma once

// A fragment or contig window's hold on the main frame's context toolbars: the buttons of its
// window kind and of each pane type over the window's own actions, the Window Toolbar and Pane
// Toolbar commands that show or hide them (and remember the choice), and the switch to the
// window's kind and the active pane's type when the window or a pane becomes active. Without
// the main frame's toolbars every call does nothing and the commands are disabled.

#include <functional>
#include <span>

#include "app/api/FrameToolBars.h"
#include "platform/qt/CommandId.h"

namespace platform::qt {
class CommandActions;
class CommandTarget;
}  // namespace platform::qt

namespace app {

class FrameToolBarSwitch {
public:
    using Buttons = std::span<const platform::qt::ToolButtonSpec>;
    // The buttons of a pane type (none for a type the window does not have).
    using PaneButtons = std::function<Buttons(int paneType)>;

    // `bars` may be null; the window's actions must outlive this object.
    FrameToolBarSwitch(FrameToolBars* bars, platform::qt::CommandActions& actions, int windowKind,
                       Buttons windowButtons, PaneButtons paneButtons);

    bool IsAvailable() const { return bars_ != nullptr; }
    bool IsWindowToolBarVisible() const;
    bool IsPaneToolBarVisible() const;
    // Shows the window toolbar when hidden, hides it when shown; the new visibility is kept.
    void ToggleWindowToolBar();
    // The same for the pane toolbar, showing the buttons of the pane type.
    void TogglePaneToolBar(int paneType);

    // The window became active: the window toolbar shows its kind (and shows again when the
    // user last left it shown), and the pane toolbar the active pane's type.
    void OnWindowActivated(int paneType);
    // A pane became active: the pane toolbar, when shown, shows its type.
    void OnPaneActivated(int paneType);

private:
    ToolBarContent WindowContent() const;
    ToolBarContent PaneContent(int paneType) const;

    FrameToolBars* bars_;
    platform::qt::CommandActions& actions_;
    int windowKind_;
    Buttons windowButtons_;
    PaneButtons paneButtons_;
};

// The Window Toolbar and Pane Toolbar commands of a window (checked while their toolbar is
// shown); `activePaneType` answers the type of the pane now active.
void RegisterFrameToolBarCommands(platform::qt::CommandTarget& target, FrameToolBarSwitch& bars,
                                  platform::qt::CommandId windowToolBar,
                                  platform::qt::CommandId paneToolBar,
                                  std::function<int()> activePaneType);

}  // namespace app
