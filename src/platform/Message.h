#pragma once

// Messages between windows and threads: an id that says what the message is, a code or small
// number, and a value. A sink delivers them to its receiver's handler on the receiver's own
// thread, either sent (the sender waits for the handler's result) or posted (queued, handled
// later in the order of posting). Window code implements the sink (platform/qt); code without
// windows only holds one.

#include <any>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

using MessageId = std::uint32_t;
using MessageResult = std::intptr_t;

struct Message {
    MessageId id = 0;
    // The code of the message, or a small number.
    std::intptr_t wParam = 0;
    // The value: a record copied with the message (posted messages must carry their data this
    // way, or in a std::shared_ptr), or a pointer to the sender's record for sent ones.
    std::any lParam;

    // The value as a T, or null when it holds no T.
    template <class T>
    const T* Param() const {
        return std::any_cast<T>(&lParam);
    }
};

class MessageSink {
public:
    virtual ~MessageSink() = default;

    // Runs the receiver's handler for the message on the receiver's thread and answers its
    // result (0 when there is no handler). From another thread the call blocks until the
    // handler has run, so the receiver's thread must not be waiting for the caller.
    virtual MessageResult Send(Message message) = 0;
    // Queues the message for the receiver's thread and returns at once. Messages posted from
    // one thread are handled in the order they were posted; those still queued when the
    // receiver goes are dropped.
    virtual void Post(Message message) = 0;
};

// A sink whose receiver lives on its senders' thread: a posted message is handled at once, as a
// sent one is, so it keeps its place among the messages sent.
class ImmediateMessageSink : public MessageSink {
public:
    void Post(Message message) final { Send(std::move(message)); }
};

// Ids of messages known by name, drawn from one table: one name (case ignored) always gets the
// same id, different names different ones, from 0xC000 up. Safe to use from any thread.
class MessageRegistry {
public:
    static constexpr MessageId FirstId = 0xC000;
    static constexpr MessageId LastId = 0xFFFF;

    // The id of the name; 0 for an empty name or when the table is full.
    MessageId Register(std::string_view name);

private:
    std::mutex mutex_;
    std::map<std::string, MessageId> ids_;
};

}  // namespace platform
