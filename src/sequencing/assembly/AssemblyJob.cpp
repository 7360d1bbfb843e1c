/*
 * Runs one assembly on a worker thread and brings its outcome back. The owner fills the job with
 * copies of reads, the worker passes them to the job's engine, and the listener hears how it
 * ended. The job is shared by reference, so it must outlive the worker, and its results may be
 * read only after the thread is joined.
 */
#include "sequencing/assembly/AssemblyJob.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <system_error>

#include "sequencing/assembly/CapEngine.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/util/ObjectIds.h"

namespace {

// The engine's entry, with a fresh engine for each run.
bool RunCapAssemble(const std::vector<std::unique_ptr<CKySeqFrag>>& fragments,
                    const CAssemblySettings& settings,
                    std::vector<std::unique_ptr<CKyContig>>& contigs, ObjectIdSource& ids,
                    CapProgress& progress, CapCancelEvent& cancel, CapListener* listener) {
    CapEngine engine(progress, cancel, listener);
    return engine.CapAssemble(fragments, settings, contigs, ids);
}

// The assembly worker runs at the lowest ordinary priority (the threads it starts inherit it),
// so that the rest of the desktop stays responsive while it works.
void LowerToIdlePriority() {
    // On Linux the nice value belongs to the thread, so the kernel's thread id limits the change
    // to this worker. A failure is ignored: the run then keeps its normal priority.
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, thread, 19);
}

}  // namespace

AssemblyEngine DefaultAssemblyEngine() {
    return RunCapAssemble;
}

CAssemblyJob::CAssemblyJob() : m_base("", 0, 0, -1), m_engine(DefaultAssemblyEngine()) {}

CAssemblyJob::~CAssemblyJob() {
    if (m_worker.joinable()) {
        // Cancelling first keeps the join from lasting a whole run. Destroying a std::thread that
        // is still joinable would end the program.
        m_cancel.Set();
        m_worker.join();
    }
}

bool CAssemblyJob::AddFragment(const CKySeqFrag& fragment) {
    // A linear search by key; the copy added first stays and a later read with the same key is
    // dropped.
    const bool held = std::any_of(m_fragments.begin(), m_fragments.end(),
                                  [&](const auto& f) { return f->m_key == fragment.m_key; });
    if (held) {
        return false;
    }
    m_fragments.push_back(std::make_unique<CKySeqFrag>(fragment));
    return true;
}

std::int32_t AssemblyThreadProc(CAssemblyJob* job) {
    if (job == nullptr) {
        return 0;
    }
    bool result = false;
    try {
        if (job->m_engine && job->m_ids != nullptr) {
            result = job->m_engine(job->m_fragments, job->m_settings, job->m_results, *job->m_ids,
                                   job->m_progress, job->m_cancel, job->m_listener);
        } else if (job->m_listener != nullptr) {
            // No engine ran that could report, so the listener is told here; otherwise its owner
            // would wait for ever.
            job->m_listener->OnCapFailure();
        }
    } catch (...) {
        // The engine never got to say how it ended.
        try {
            // Rethrown only to tell the exception types apart for the message.
            throw;
        } catch (const std::exception& e) {
            std::cerr << "Assembly failed: " << e.what() << '\n';
        } catch (...) {
            std::cerr << "Assembly failed\n";
        }
        // Partial contigs go before the listener hears of the failure.
        job->m_results.clear();
        if (job->m_listener != nullptr) {
            job->m_listener->OnCapFailure();
        }
        result = false;
    }
    // Written after the listener was called, so a handler on another thread must join the worker
    // before reading it.
    job->m_exit_code = result ? 1 : 0;
    return job->m_exit_code;
}

bool StartAssemblyWorker(CAssemblyJob& job) {
    // A worker that has ended stays joinable until it is joined, so a second start needs a join
    // first.
    if (job.m_worker.joinable()) {
        return false;
    }
    try {
        job.m_worker = std::thread([&job] {
            LowerToIdlePriority();
            AssemblyThreadProc(&job);
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool AttachAssemblyResult(CKySeqProject& project, CAssemblyJob& job) {
    // On refusal the job's result node keeps its former value.
    CAssemblyTree* node = project.AttachAssembly(job.m_base.m_name, job.m_fragments, job.m_results);
    if (node == nullptr) {
        return false;
    }
    job.m_result_node = node;
    return true;
}
