/*
 * Keeps child windows reachable and remembers the user's last normal size and focus. The event
 * filter records sizes and notices state changes, and both it and the viewport's resize lead to
 * KeepInside. The flag keepingInside_ stops a size forced there from being recorded as the user's.
 */
#include "app/api/WindowArea.h"

#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace app {

WindowArea::WindowArea(QWidget* parent) : QMdiArea(parent) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // A null widget, as when the application loses the focus, leaves the remembered one in
        // place.
        if (now != nullptr && isAncestorOf(now)) {
            lastFocus_ = now;
        }
    });
}

void WindowArea::changeEvent(QEvent* event) {
    QMdiArea::changeEvent(event);
    // Enabled again: the focus goes back where the user left it, unless it went elsewhere.
    if (event->type() == QEvent::EnabledChange && isEnabled() && lastFocus_ != nullptr &&
        window()->focusWidget() == nullptr && lastFocus_->isVisible() && lastFocus_->isEnabled()) {
        lastFocus_->setFocus(Qt::OtherFocusReason);
    }
}

QMdiSubWindow* WindowArea::AddChildWindow(QWidget& frame) {
    QMdiSubWindow* sub = addSubWindow(&frame);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (const QSize size = NewWindowSize(); !size.isEmpty()) {
        sub->resize(size);
    }
    sub->installEventFilter(this);
    sub->show();
    return sub;
}

QSize WindowArea::NewWindowSize() const {
    const QSize area = viewport()->size();
    if (area.isEmpty()) {
        return {};
    }
    // Each dimension is limited separately: a last size of 900 by 700 in an area of 800 by 750
    // opens at 800 by 700.
    return lastSize_ ? lastSize_->boundedTo(area) : area;
}

namespace {

bool IsNormal(const QMdiSubWindow& window) {
    return window.isVisible() &&
           (window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) == 0;
}

}  // namespace

bool WindowArea::eventFilter(QObject* watched, QEvent* event) {
    auto* sub = qobject_cast<QMdiSubWindow*>(watched);
    if (sub != nullptr && event->type() == QEvent::Resize && IsNormal(*sub) && !keepingInside_) {
        lastSize_ = sub->size();
    }
    if (sub != nullptr && event->type() == QEvent::WindowStateChange) {
        // Leaving the maximised state, the window takes back its old place once the area has
        // laid it out; that place may no longer fit.
        QTimer::singleShot(0, this, [this, window = QPointer<QMdiSubWindow>(sub)] {
            // The window may be deleted before the timer fires; the QPointer is then null.
            if (window != nullptr) {
                KeepInside(*window);
            }
        });
    }
    return QMdiArea::eventFilter(watched, event);
}

bool WindowArea::viewportEvent(QEvent* event) {
    // The base class goes first, so KeepInside works on the geometry it leaves.
    const bool handled = QMdiArea::viewportEvent(event);
    if (event->type() == QEvent::Resize) {
        for (QMdiSubWindow* window : subWindowList()) {
            KeepInside(*window);
        }
    }
    return handled;
}

void WindowArea::KeepInside(QMdiSubWindow& window) {
    const QSize area = viewport()->size();
    if (!IsNormal(window) || area.isEmpty()) {
        return;
    }
    const QRect place = window.geometry();
    const QSize size = place.size().boundedTo(area);
    // Shrinking first keeps the upper bounds from going below 0, which std::clamp requires. In an
    // area of 800 by 600, a window of 300 by 200 at (700, 500) moves to (500, 400).
    const QPoint corner(std::clamp(place.x(), 0, area.width() - size.width()),
                        std::clamp(place.y(), 0, area.height() - size.height()));
    if (QRect(corner, size) == place) {
        return;
    }
    // Qt delivers the resize of a visible window during setGeometry, so the flag is set when
    // eventFilter sees it.
    keepingInside_ = true;
    window.setGeometry(QRect(corner, size));
    keepingInside_ = false;
}

}  // namespace app
