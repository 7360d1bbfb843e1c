/*
 * Drives the main frame's two shared toolbars on behalf of one window. Each call builds a
 * ToolBarContent from the window's actions and buttons and passes it to FrameToolBars, which holds
 * both the visibility and the wanted flags; nothing about them is cached here. The toggles write
 * the wanted flags, and window activation reads them to bring a hidden bar back.
 */
#include "app/api/FrameToolBarSwitch.h"

#include <utility>

#include "platform/qt/Commands.h"

namespace app {

FrameToolBarSwitch::FrameToolBarSwitch(FrameToolBars* bars, platform::qt::CommandActions& actions,
                                       int windowKind, Buttons windowButtons,
                                       PaneButtons paneButtons)
    : bars_(bars),
      actions_(actions),
      windowKind_(windowKind),
      windowButtons_(windowButtons),
      paneButtons_(std::move(paneButtons)) {}

bool FrameToolBarSwitch::IsWindowToolBarVisible() const {
    return bars_ != nullptr && bars_->IsWindowToolBarVisible();
}

bool FrameToolBarSwitch::IsPaneToolBarVisible() const {
    return bars_ != nullptr && bars_->IsPaneToolBarVisible();
}

void FrameToolBarSwitch::ToggleWindowToolBar() {
    if (bars_ == nullptr) {
        return;
    }
    // The new state is the opposite of what is on screen, not of the wanted flag, so a bar that is
    // wanted but hidden gets shown.
    const bool show = !bars_->IsWindowToolBarVisible();
    bars_->ShowWindowToolBar(WindowContent(), show);
    bars_->SetWindowToolBarWanted(show);
}

void FrameToolBarSwitch::TogglePaneToolBar(int paneType) {
    if (bars_ == nullptr) {
        return;
    }
    const bool show = !bars_->IsPaneToolBarVisible();
    bars_->ShowPaneToolBar(PaneContent(paneType), show);
    bars_->SetPaneToolBarWanted(show);
}

void FrameToolBarSwitch::OnWindowActivated(int paneType) {
    if (bars_ == nullptr) {
        return;
    }
    // A visible bar only changes its buttons; a hidden one reappears if wanted.
    if (bars_->IsWindowToolBarVisible()) {
        bars_->SwitchWindowToolBar(WindowContent());
    } else if (bars_->IsWindowToolBarWanted()) {
        bars_->ShowWindowToolBar(WindowContent(), true);
    }
    if (bars_->IsPaneToolBarVisible()) {
        // A visible pane bar is switched even for paneNone, but a hidden one is not brought up for
        // it.
        bars_->SwitchPaneToolBar(PaneContent(paneType));
    } else if (bars_->IsPaneToolBarWanted() && paneType != ToolBarKinds::paneNone) {
        bars_->ShowPaneToolBar(PaneContent(paneType), true);
    }
}

void FrameToolBarSwitch::OnPaneActivated(int paneType) {
    // A hidden bar stays hidden here even when wanted; window activation is what restores it.
    if (bars_ != nullptr && bars_->IsPaneToolBarVisible()) {
        bars_->SwitchPaneToolBar(PaneContent(paneType));
    }
}

ToolBarContent FrameToolBarSwitch::WindowContent() const {
    return ToolBarContent{windowKind_, &actions_, windowButtons_};
}

ToolBarContent FrameToolBarSwitch::PaneContent(int paneType) const {
    // Calling an empty std::function would throw, so a window without a pane callback gets an
    // empty button list.
    return ToolBarContent{paneType, &actions_, paneButtons_ ? paneButtons_(paneType) : Buttons{}};
}

void RegisterFrameToolBarCommands(platform::qt::CommandTarget& target, FrameToolBarSwitch& bars,
                                  platform::qt::CommandId windowToolBar,
                                  platform::qt::CommandId paneToolBar,
                                  std::function<int()> activePaneType) {
    // The handlers keep a reference to bars, which must therefore outlive their use by the target.
    // The pane type is asked for at each run of the command, not at registration.
    target.OnCommand(windowToolBar, [&bars] { bars.ToggleWindowToolBar(); });
    target.OnUpdate(windowToolBar, [&bars](platform::qt::CommandState& state) {
        state.enabled = bars.IsAvailable();
        state.checked = bars.IsWindowToolBarVisible();
    });
    target.OnCommand(paneToolBar, [&bars, activePaneType = std::move(activePaneType)] {
        bars.TogglePaneToolBar(activePaneType());
    });
    target.OnUpdate(paneToolBar, [&bars](platform::qt::CommandState& state) {
        state.enabled = bars.IsAvailable();
        state.checked = bars.IsPaneToolBarVisible();
    });
}

}  // namespace app
