#include "app/MouseHoldWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>

namespace app {

namespace {

// The top-level window on screen that an object receiving a mouse event lies in: the window
// itself, or a widget's window; null for anything else, or a widget off screen.
QWindow* ShownWindowOf(QObject* receiver) {
    QWindow* window = qobject_cast<QWindow*>(receiver);
    if (window == nullptr) {
        const auto* widget = qobject_cast<const QWidget*>(receiver);
        if (widget == nullptr || !widget->isVisible()) {
            return nullptr;
        }
        window = widget->window()->windowHandle();
    }
    while (window != nullptr && window->parent() != nullptr) {
        window = window->parent();
    }
    return window;
}

MouseHold::Buttons Bits(Qt::MouseButtons buttons) {
    return static_cast<MouseHold::Buttons>(buttons.toInt());
}

}  // namespace

MouseHoldWatch::MouseHoldWatch() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
    }
}

MouseHoldWatch::~MouseHoldWatch() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

bool MouseHoldWatch::Holds() {
    const QWindow* window = pressWindow_.data();
    const bool shown =
        window != nullptr && window->isVisible() && window->visibility() != QWindow::Minimized;
    return hold_.StillHeld({Bits(QGuiApplication::mouseButtons()), shown});
}

bool MouseHoldWatch::eventFilter(QObject* watched, QEvent* event) {
    const auto mouse = [event] { return static_cast<const QMouseEvent*>(event); };
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (QWindow* window = ShownWindowOf(watched)) {
                pressWindow_ = window;
                hold_.Pressed(Bits(mouse()->button()));
            }
            break;
        case QEvent::MouseButtonRelease:
            hold_.Released(Bits(mouse()->button()), Bits(mouse()->buttons()));
            break;
        case QEvent::MouseMove:
            hold_.Moved(Bits(mouse()->buttons()));
            break;
        default:
            // While a press lasts every event looks at the window system's state, so that a
            // press it gave up (its window minimised and shown again, a release that a modal
            // dialog kept) is over at once, whatever the record of the buttons shows later.
            if (hold_.HasPress()) {
                Holds();
            }
            break;
    }
    return false;
}

}  // namespace app
