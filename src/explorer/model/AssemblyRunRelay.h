#pragma once

// Hands the notifications of an assembly run's engine from the worker thread to the thread of
// its progress dialog without flooding that thread: the engine reports about once per pair of
// reads, hundreds of thousands of times in a large run, so progress notifications are coalesced
// into at most one pending call, which shows the newest report when it runs. Success and
// failure are handed over once each.

#include <atomic>
#include <functional>

#include "sequencing/assembly/CapRunSignals.h"

class CAssemblyRun;

namespace explorer {

class AssemblyRunRelay final : public CapListener {
public:
    // Queues a call to run later on the dialog's thread; called from the worker's thread.
    using Post = std::function<void(std::function<void()>)>;

    // Relays to `run`; both the run and whatever `post` queues into must outlive every call it
    // queued (the dialog owns all three and waits for the worker before they go).
    AssemblyRunRelay(CAssemblyRun& run, Post post);

    void OnCapInProgress(const CapProgress& progress) override;
    void OnCapSuccess() override;
    void OnCapFailure() override;

private:
    CAssemblyRun& m_run;
    Post m_post;
    // Set while a progress call is queued and has not yet begun: further reports then only
    // update the record, which that call reads.
    std::atomic<bool> m_progressQueued{false};
};

}  // namespace explorer
