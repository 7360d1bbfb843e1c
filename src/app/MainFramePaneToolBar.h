#pragma once

// The main frame's pane toolbar as the panes of child windows reach it (app/api/PaneToolBar.h):
// its font boxes found by their ids, and the Color button's place on the screen.

#include "app/api/PaneToolBar.h"

namespace platform::qt {
class CommandActions;
}

namespace app {

class MainFrameBars;

class MainFramePaneToolBar final : public PaneToolBar {
public:
    // The bars and the frame's actions must outlive this.
    MainFramePaneToolBar(const MainFrameBars& bars, platform::qt::CommandActions& actions)
        : bars_(bars), actions_(actions) {}

    QComboBox* FindCombo(std::uint32_t id) const override;
    std::optional<QRect> ColorButtonRect() const override;

private:
    const MainFrameBars& bars_;
    platform::qt::CommandActions& actions_;
};

}  // namespace app
