/*
 * Posts calls to this object's event queue and counts those that have not started.
 */
#include "platform/qt/QueuedCalls.h"

#include <utility>

namespace platform::qt {

void QueuedCalls::Queue(std::function<void()> call) {
    ++waiting_;
    QMetaObject::invokeMethod(
        this,
        [this, call = std::move(call)] {
            // Lowered before the call, so a call that asks Waiting() doesn't count itself.
            --waiting_;
            call();
        },
        Qt::QueuedConnection);
}

}  // namespace platform::qt
