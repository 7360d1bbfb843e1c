#include "explorer/tools/ToolWindowOwner.h"

#include <QScreen>
#include <algorithm>

namespace explorer {

namespace {

// The room a window's frame takes at its sides, and its title bar as so many of that.
constexpr int kFrameRoom = 8;
constexpr int kTitleRows = 4;

}  // namespace

ToolWindowOwner::~ToolWindowOwner() {
    if (m_owner != nullptr) {
        m_owner->setEnabled(true);
        m_owner->raise();
        m_owner->activateWindow();
    }
}

void ToolWindowOwner::Cover(QWidget& window, int sideShare, int endShare, QSize content) {
    if (m_owner == nullptr) {
        return;
    }
    const QRect area = m_owner->geometry();
    QRect place = area.adjusted(area.width() / sideShare, area.height() / endShare,
                                -area.width() / sideShare, -area.height() / endShare);
    if (content.isValid()) {
        const QPoint centre = place.center();
        place.setSize(place.size().expandedTo(content));
        place.moveCenter(centre);
    }
    if (const QScreen* screen = m_owner->screen()) {
        // Room for the window's frame is left at the screen's edges.
        const QRect available = screen->availableGeometry().adjusted(
            kFrameRoom, kFrameRoom * kTitleRows, -kFrameRoom, -kFrameRoom);
        place.setSize(place.size().boundedTo(available.size()));
        place.moveLeft(
            std::clamp(place.left(), available.left(), available.right() - place.width() + 1));
        place.moveTop(
            std::clamp(place.top(), available.top(), available.bottom() - place.height() + 1));
    }
    window.setGeometry(place);
    m_owner->setEnabled(false);
}

void ToolWindowOwner::Raise() {
    if (m_owner != nullptr) {
        m_owner->raise();
    }
}

}  // namespace explorer
