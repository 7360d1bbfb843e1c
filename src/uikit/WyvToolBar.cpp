#include "uikit/WyvToolBar.h"

#include <QToolButton>

CWyvToolBar::CWyvToolBar(const QString& title, QWidget* parent) : QToolBar(title, parent) {}

void CWyvToolBar::ApplyLook(bool advancedLook) {
    flat_ = advancedLook;
    for (QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        button->setAutoRaise(flat_);
    }
}

void CWyvToolBar::LoadToolBar(std::span<const CommandId> ids,
                              const platform::qt::CommandActions& actions, bool advancedLook) {
    clear();
    bool separatorPending = false;
    for (const CommandId id : ids) {
        if (id == 0) {
            separatorPending = !this->actions().isEmpty();
            continue;
        }
        QAction* action = actions.Find(id);
        if (action == nullptr) {
            continue;
        }
        if (separatorPending) {
            addSeparator();
            separatorPending = false;
        }
        addAction(action);
    }
    ApplyLook(advancedLook);
}
