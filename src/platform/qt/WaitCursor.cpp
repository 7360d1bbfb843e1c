/*
 * Counts nested steps in depth_ and sets or restores Qt's override cursor only when the count
 * leaves or reaches zero. However many steps are open, one restore undoes it.
 */
#include "platform/qt/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform::qt {

WaitCursor::~WaitCursor() {
    if (depth_ > 0) {
        QGuiApplication::restoreOverrideCursor();
    }
}

void WaitCursor::Begin() {
    if (depth_++ == 0) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
}

void WaitCursor::End() {
    if (depth_ == 0) {
        return;
    }
    if (--depth_ == 0) {
        QGuiApplication::restoreOverrideCursor();
    }
}

}  // namespace platform::qt
