/*
 * Drives a run from the dialog's side: Start resets the job and has the host launch the worker,
 * the notification handlers update the view, and End closes the run. Each handler acts only while
 * the run is marked as running.
 */
#include "sequencing/assembly/AssemblyRun.h"

#include "sequencing/host/SequencingHost.h"

CAssemblyRun::CAssemblyRun(AssemblyProgressView& view, AssemblyRunHost& host)
    : m_view(view), m_host(host), m_job(std::make_unique<CAssemblyJob>()) {}

CAssemblyRun::~CAssemblyRun() {
    if (m_job->m_worker.joinable()) {
        m_job->m_cancel.Set();
        WaitForWorker();
    }
}

void CAssemblyRun::Start(CapListener* listener) {
    if (m_running) {
        return;
    }
    // An earlier worker must be gone before the fields it shares are reset.
    WaitForWorker();
    m_job->m_cancel.Reset();
    m_job->m_listener = listener;
    m_job->m_results.clear();
    m_job->m_result_node = nullptr;
    m_job->m_exit_code = 0;
    m_job->m_progress.Store("", 0);
    m_shown_text.clear();
    // No real percentage is -1, so a first report of 0 is still shown.
    m_last_percent = -1;
    // Set before the worker starts, so that an early notification is not ignored.
    m_running = true;
    if (!m_host.StartAssemblyThread(m_job.get())) {
        WaitForWorker();
        End(SequencingHost::IdCancel);
    }
}

void CAssemblyRun::OnCapInProgress() {
    if (!m_running) {
        return;
    }
    std::string text;
    std::int32_t percent = 0;
    // Copies the values out, so the view is called only after Read has returned.
    m_job->m_progress.Read([&](const std::string& t, std::int32_t p) {
        text = t;
        percent = p;
    });
    if (text != m_shown_text) {
        m_shown_text = text;
        m_view.ShowProgressText(text);
    }
    if (percent != m_last_percent) {
        m_last_percent = percent;
        m_view.ShowProgressPercent(percent);
    }
}

void CAssemblyRun::OnCapSuccess() {
    if (!m_running) {
        return;
    }
    // The project is changed only once the worker can no longer touch the job.
    WaitForWorker();
    m_host.AttachAssemblyResult(m_job.get());
    End(SequencingHost::IdOk);
}

void CAssemblyRun::OnCapFailure() {
    if (!m_running) {
        return;
    }
    WaitForWorker();
    End(SequencingHost::IdCancel);
}

void CAssemblyRun::Cancel() {
    // The run stays marked as running, so a success reported after this is still attached.
    m_job->m_cancel.Set();
}

void CAssemblyRun::WaitForWorker() {
    if (m_job->m_worker.joinable()) {
        m_job->m_worker.join();
    }
}

void CAssemblyRun::End(std::int32_t result) {
    // Cleared before the view is told, so late notifications are already ignored.
    m_running = false;
    m_view.EndRun(result);
}
