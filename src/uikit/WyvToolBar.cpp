/*
 * Fills a Qt toolbar with buttons for a list of command ids and sets them flat or framed;
 * LoadToolBar rebuilds the buttons, then restyles them.
 */
#include "uikit/WyvToolBar.h"

#include <QToolButton>
#include <vector>

#include "platform/qt/CommandMenus.h"

namespace uikit {

CWyvToolBar::CWyvToolBar(const QString& title, QWidget* parent) : QToolBar(title, parent) {}

void CWyvToolBar::ApplyLook(bool advancedLook) {
    flat_ = advancedLook;
    for (QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        button->setAutoRaise(flat_);
    }
}

void CWyvToolBar::LoadToolBar(std::span<const CommandId> ids, platform::qt::CommandActions& actions,
                              bool advancedLook) {
    clear();
    std::vector<platform::qt::ToolButtonSpec> buttons;
    for (const CommandId id : ids) {
        buttons.push_back({id});
    }
    platform::qt::CommandMenuBuilder(actions).BuildToolBar(*this, buttons);
    // Comes after the build, because ApplyLook reaches only the buttons that exist when it runs.
    ApplyLook(advancedLook);
}

}  // namespace uikit
