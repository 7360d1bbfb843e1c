#include "explorer/model/AssemblyRunRelay.h"

#include "sequencing/assembly/AssemblyRun.h"

namespace explorer {

AssemblyRunRelay::AssemblyRunRelay(CAssemblyRun& run, Post post)
    : m_run(run), m_post(std::move(post)) {}

void AssemblyRunRelay::OnCapInProgress(const CapProgress& /*progress*/) {
    if (m_progressQueued.exchange(true, std::memory_order_acq_rel)) {
        return;
    }
    m_post([this] {
        // Cleared before the record is read: a report stored after this point queues a new
        // call, one stored before it is read now.
        m_progressQueued.store(false, std::memory_order_release);
        m_run.OnCapInProgress();
    });
}

void AssemblyRunRelay::OnCapSuccess() {
    m_post([this] {
        // The last reports may have come after the last progress call began.
        m_run.OnCapInProgress();
        m_run.OnCapSuccess();
    });
}

void AssemblyRunRelay::OnCapFailure() {
    m_post([this] {
        m_run.OnCapInProgress();
        m_run.OnCapFailure();
    });
}

}  // namespace explorer
