/*
 * Finds a handler by message id and runs it on the receiver's own thread: directly, or through
 * Qt's event queue.
 */
#include "platform/qt/MessageReceiver.h"

#include <QThread>

namespace platform::qt {

MessageReceiver::MessageReceiver(QObject* parent) : QObject(parent) {}

void MessageReceiver::SetHandler(MessageId id, Handler handler) {
    if (handler) {
        handlers_[id] = std::move(handler);
    } else {
        handlers_.erase(id);
    }
}

MessageResult MessageReceiver::Deliver(const Message& message) const {
    const auto it = handlers_.find(message.id);
    return it == handlers_.end() ? 0 : it->second(message);
}

MessageResult MessageReceiver::Send(Message message) {
    // A blocking queued call to the current thread would wait for itself forever.
    if (QThread::currentThread() == thread()) {
        return Deliver(message);
    }
    MessageResult result = 0;
    // The sender waits here, so the lambda may refer to its message.
    QMetaObject::invokeMethod(
        this, [this, &message] { return Deliver(message); }, Qt::BlockingQueuedConnection, &result);
    return result;
}

void MessageReceiver::Post(Message message) {
    // The caller does not wait, so the queued call has to own the message.
    QMetaObject::invokeMethod(
        this, [this, posted = std::move(message)] { Deliver(posted); }, Qt::QueuedConnection);
}

}  // namespace platform::qt
