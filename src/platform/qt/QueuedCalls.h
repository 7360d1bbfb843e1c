#pragma once

// Calls that run once the event being handled is over and control is back in an event loop (the
// drag's loop has ended, the editor that gave a name has closed), counted until they have run:
// what the user's last action queued is carried out before anything that comes from outside the
// program, which asks whether such a call still waits. A call still queued when this object goes
// never runs.

#include <QObject>
#include <functional>

namespace platform::qt {

class QueuedCalls final : public QObject {
public:
    explicit QueuedCalls(QObject* parent = nullptr) : QObject(parent) {}

    // Queues the call, to run after the calls queued before it; on this object's thread, the only
    // one that queues or asks.
    void Queue(std::function<void()> call);
    // Whether a queued call has yet to run.
    bool Waiting() const { return waiting_ > 0; }

private:
    int waiting_ = 0;
};

}  // namespace platform::qt
