/*
 * Answers lookups on the pane toolbar, asking the bars for it on each call instead of keeping a
 * pointer, so a toolbar not yet made gives null or no rectangle.
 */
#include "app/MainFramePaneToolBar.h"

#include <QAction>
#include <QWidget>
#include <algorithm>

#include "app/MainFrameBars.h"
#include "app/api/CommandIds.h"
#include "platform/qt/Commands.h"

namespace app {

QComboBox* MainFramePaneToolBar::FindCombo(std::uint32_t id) const {
    const CViewToolBar* bar = bars_.PaneToolBar();
    return bar != nullptr ? bar->FindControl(id) : nullptr;
}

std::optional<QRect> MainFramePaneToolBar::ColorButtonRect() const {
    const CViewToolBar* bar = bars_.PaneToolBar();
    if (bar == nullptr || !bar->isVisible()) {
        return std::nullopt;
    }
    // The bar carries the active window's own actions: the button is found by its command.
    const QList<QAction*> actions = bar->actions();
    const auto colour = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
        return platform::qt::CommandOf(*action) == cmd::kFontColor;
    });
    if (colour == actions.end()) {
        return std::nullopt;
    }
    // The bar makes its own widget for an action, and that widget can be hidden while the bar is
    // shown, so both are checked before a place is reported.
    const QWidget* button = bar->widgetForAction(*colour);
    if (button == nullptr || !button->isVisible()) {
        return std::nullopt;
    }
    return QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
}

}  // namespace app
