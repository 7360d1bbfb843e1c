#pragma once

// The receiving end of messages (platform/Message.h) for window code: a handler per message id,
// always run on the thread the receiver lives in (for windows, the GUI thread). A window keeps
// one as a member and hands out the sink to whoever sends or posts to it.

#include <QObject>
#include <functional>
#include <map>

#include "platform/Message.h"

namespace platform::qt {

class MessageReceiver final : public QObject, public MessageSink {
public:
    using Handler = std::function<MessageResult(const Message&)>;

    explicit MessageReceiver(QObject* parent = nullptr);

    // Sets (or with an empty handler removes) the handler of the message id. Only on the
    // receiver's own thread.
    void SetHandler(MessageId id, Handler handler);

    MessageResult Send(Message message) override;
    void Post(Message message) override;

private:
    MessageResult Deliver(const Message& message) const;

    std::map<MessageId, Handler> handlers_;
};

}  // namespace platform::qt
