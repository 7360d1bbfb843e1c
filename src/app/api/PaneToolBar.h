#pragma once

// The main frame's pane toolbar as a pane of a child window reaches it: the boxes the bar
// carries (the font name and size boxes) found by their command ids, and where its Color button
// lies, under which the colour menu opens. A pane that is handed no toolbar works without one:
// its box handlers do nothing and the colour menu opens at the mouse.

#include <QRect>
#include <cstdint>
#include <optional>

class QComboBox;

namespace app {

class PaneToolBar {
public:
    virtual ~PaneToolBar() = default;

    // The box of the command id on the bar; null when the bar has none.
    virtual QComboBox* FindCombo(std::uint32_t id) const = 0;
    // The Color button's rectangle in screen coordinates; none while the bar does not show it.
    virtual std::optional<QRect> ColorButtonRect() const = 0;
};

}  // namespace app
