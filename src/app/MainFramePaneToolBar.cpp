#include "app/MainFramePaneToolBar.h"

#include <QAction>
#include <QWidget>

#include "app/MainFrameBars.h"
#include "app/api/CommandIds.h"

namespace app {

QComboBox* MainFramePaneToolBar::FindCombo(std::uint32_t id) const {
    const CViewToolBar* bar = bars_.PaneToolBar();
    return bar != nullptr ? bar->FindControl(id) : nullptr;
}

std::optional<QRect> MainFramePaneToolBar::ColorButtonRect() const {
    const CViewToolBar* bar = bars_.PaneToolBar();
    QAction* colour = actions_.Find(cmd::kFontColor);
    if (bar == nullptr || colour == nullptr || !bar->isVisible()) {
        return std::nullopt;
    }
    const QWidget* button = bar->widgetForAction(colour);
    if (button == nullptr || !button->isVisible()) {
        return std::nullopt;
    }
    return QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
}

}  // namespace app
