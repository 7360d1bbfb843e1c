#include "explorer/tools/ToolWindowOwner.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace explorer {

namespace {

// The room a window's frame takes at its sides, and its title bar as so many of that.
constexpr int kFrameRoom = 8;
constexpr int kTitleRows = 4;

// The property that marks a tool window, among the other windows kept above the owner (its
// message boxes).
constexpr const char* kOwnedWindow = "qvOwnedToolWindow";

// The frame of a tool window: a dialog's, with the buttons of a window that may be resized.
constexpr Qt::WindowFlags kOwnedWindowFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
    Qt::WindowCloseButtonHint;

// The window system keeps `window` above `owner` and takes it for the owner's: a transient
// window of the owner's, of a type that window managers keep above the window it is transient
// for (one of the plain window type they would not).
void MakeOwned(QWidget& window, QWidget& owner) {
    window.setWindowFlags(kOwnedWindowFlags);
    window.setProperty(kOwnedWindow, true);
    window.winId();
    owner.winId();
    if (QWindow* handle = window.windowHandle()) {
        handle->setTransientParent(owner.windowHandle());
    }
}

}  // namespace

ToolWindowOwner::~ToolWindowOwner() {
    Release();
}

void ToolWindowOwner::Cover(QWidget& window, int sideShare, int endShare, QSize content) {
    if (m_owner == nullptr) {
        return;
    }
    // Owned first: a window that takes other flags is placed anew.
    QWidget& top = *m_owner->window();
    MakeOwned(window, top);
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
    // Disabling the owner takes the focus from its widgets: it is given back on release.
    m_focus = top.focusWidget();
    m_owner->setEnabled(false);
}

void ToolWindowOwner::Release() {
    if (m_released || m_owner == nullptr) {
        return;
    }
    m_released = true;
    m_owner->setEnabled(true);
    m_owner->raise();
    m_owner->activateWindow();
    if (m_focus != nullptr && m_focus->isVisible()) {
        m_focus->setFocus(Qt::OtherFocusReason);
    }
}

void ToolWindowOwner::RaiseOwnWindow(const QWidget& owner) {
    const QWindow* ownerWindow = owner.windowHandle();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const QWindow* window = widget->windowHandle();
        if (widget->isVisible() && window != nullptr && ownerWindow != nullptr &&
            window->transientParent() == ownerWindow) {
            widget->raise();
            widget->activateWindow();
            return;
        }
    }
}

bool ToolWindowOwner::CloseOwnWindows(const QWidget& owner) {
    const QWindow* ownerWindow = owner.windowHandle();
    if (ownerWindow == nullptr) {
        return true;
    }
    bool closed = true;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const QWindow* window = widget->windowHandle();
        if (widget->isVisible() && widget->property(kOwnedWindow).toBool() && window != nullptr &&
            window->transientParent() == ownerWindow) {
            closed = widget->close() && closed;
        }
    }
    return closed;
}

}  // namespace explorer
