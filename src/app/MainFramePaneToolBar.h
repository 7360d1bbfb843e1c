#pragma once

// The main frame's pane toolbar as the panes of child windows reach it (app/api/PaneToolBar.h):
// its font boxes found by their ids, and the Color button's place on the screen.

#include "app/api/PaneToolBar.h"

namespace app {

class MainFrameBars;

class MainFramePaneToolBar final : public PaneToolBar {
public:
    // The bars must outlive this.
    explicit MainFramePaneToolBar(const MainFrameBars& bars) : bars_(bars) {}

    QComboBox* FindCombo(std::uint32_t id) const override;
    std::optional<QRect> ColorButtonRect() const override;

private:
    const MainFrameBars& bars_;
};

}  // namespace app
