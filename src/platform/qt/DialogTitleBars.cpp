/*
 * Rewrites the title-bar flags of each dialog window as it is polished, through an event filter on
 * the application object.
 */
#include "platform/qt/DialogTitleBars.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace platform::qt {

DialogTitleBars::DialogTitleBars() {
    // The application object must exist by now, otherwise nothing is watched.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
    }
}

bool DialogTitleBars::eventFilter(QObject* watched, QEvent* event) {
    // A window is polished as it is first shown, before it appears on the screen.
    if (event->type() != QEvent::Polish || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    const Qt::WindowFlags flags = widget->windowFlags();
    // The hint also ends up in the flags set below, so a dialog polished again is left alone.
    if (!widget->isWindow() || widget->windowType() != Qt::Dialog ||
        flags.testFlag(Qt::CustomizeWindowHint)) {
        return false;
    }
    widget->setWindowFlags(
        (flags & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) |
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
        Qt::WindowCloseButtonHint);
    // False lets the widget still receive its Polish event.
    return false;
}

}  // namespace platform::qt
