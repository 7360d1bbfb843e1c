#pragma once

// The progress dialog of an assembly run without its window: it holds the job, has the host
// start the worker, shows the engine's reports, passes Cancel on, and when the engine has ended
// waits for the worker and has the host attach a successful run to the project.

#include <cstdint>
#include <memory>
#include <string>

#include "sequencing/assembly/AssemblyJob.h"

class AssemblyRunHost;

// What the dialog shows of a run and how it ends; the progress dialog implements it. Called on
// the dialog's thread only.
class AssemblyProgressView {
public:
    virtual ~AssemblyProgressView() = default;
    // The latest progress text (two lines or more); called only when it changed.
    virtual void ShowProgressText(const std::string& text) = 0;
    // The latest percentage on a bar of range 0 to 100; called only when it changed.
    virtual void ShowProgressPercent(std::int32_t percent) = 0;
    // Ends the dialog with SequencingHost::IdOk (the run was handed over for attaching) or
    // SequencingHost::IdCancel (it failed, was cancelled or did not start).
    virtual void EndRun(std::int32_t result) = 0;
};

class CAssemblyRun {
public:
    // A run that shows itself in `view` and asks `host` to start and attach it; both must
    // outlive the run.
    CAssemblyRun(AssemblyProgressView& view, AssemblyRunHost& host);
    // Cancels and waits for a worker that still runs.
    ~CAssemblyRun();
    CAssemblyRun(const CAssemblyRun&) = delete;
    CAssemblyRun& operator=(const CAssemblyRun&) = delete;

    // The job the caller fills (set, reads, settings) before Start and reads afterwards.
    CAssemblyJob& GetJob() { return *m_job; }

    // Starts the run: the cancel event is cleared, so that a Cancel left over from an earlier
    // run cancels nothing; the engine's notifications go to `listener`, which hands each one
    // to the dialog's thread, where it calls the matching handler below. The host is asked to
    // start the worker; when it does not, the run ends with IdCancel at once.
    void Start(CapListener* listener);
    // The handlers of the engine's notifications. A notification that comes after the run
    // ended is ignored.
    void OnCapInProgress();
    void OnCapSuccess();
    void OnCapFailure();
    // Asks the engine to stop at its next test; the run ends when the engine reports.
    void Cancel();
    // Waits until the worker has ended, when there is one.
    void WaitForWorker();

    bool IsRunning() const { return m_running; }

private:
    void End(std::int32_t result);

    AssemblyProgressView& m_view;
    AssemblyRunHost& m_host;
    std::unique_ptr<CAssemblyJob> m_job;
    std::string m_shown_text;
    std::int32_t m_last_percent = -1;
    bool m_running = false;
};
