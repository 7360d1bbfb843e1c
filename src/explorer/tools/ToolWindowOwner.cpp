#include "explorer/tools/ToolWindowOwner.h"

namespace explorer {

ToolWindowOwner::~ToolWindowOwner() {
    if (m_owner != nullptr) {
        m_owner->setEnabled(true);
        m_owner->raise();
        m_owner->activateWindow();
    }
}

void ToolWindowOwner::Cover(QWidget& window, int sideShare, int endShare) {
    if (m_owner == nullptr) {
        return;
    }
    const QRect area = m_owner->geometry();
    window.setGeometry(area.adjusted(area.width() / sideShare, area.height() / endShare,
                                     -area.width() / sideShare, -area.height() / endShare));
    m_owner->setEnabled(false);
}

void ToolWindowOwner::Raise() {
    if (m_owner != nullptr) {
        m_owner->raise();
    }
}

}  // namespace explorer
