/*
 * Calls secondary peaks on the copies a job owns and moves them into the results, in task order.
 * The inline runner calls back before Start returns; the thread runner calculates on its own
 * thread and posts the callback to the owner's.
 */
#include "explorer/peaks/model/PeakCallJob.h"

#include <utility>

namespace explorer {

std::vector<PeakCallDone> RunPeakCallJob(PeakCallJob job) {
    std::vector<PeakCallDone> results;
    results.reserve(job.tasks.size());
    for (PeakCallTask& task : job.tasks) {
        CKySeqFrag& fragment = *task.copy;
        const bool applied = fragment.GetOperationsFlag() != 0;
        if (applied) {
            fragment.RevertOperations();
        }
        const std::int32_t changed = fragment.CallSecondaryPeaks(&job.settings);
        // With nothing changed the copy stays reverted, which does no harm: the session's
        // write-back skips such results.
        if (job.reapply && applied && changed > 0) {
            fragment.ApplyOperations();
        }
        results.push_back({task.item, std::move(task.copy), changed});
    }
    return results;
}

void InlinePeakCallRunner::Start(PeakCallJob job, Done done) {
    done(RunPeakCallJob(std::move(job)));
}

ThreadPeakCallRunner::~ThreadPeakCallRunner() {
    Wait();
}

void ThreadPeakCallRunner::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ThreadPeakCallRunner::Start(PeakCallJob job, Done done) {
    // One calculation at a time: a new one waits for the one before it, which only posts.
    Wait();
    thread_ = std::thread([this, job = std::move(job), done = std::move(done)]() mutable {
        // std::function needs a copyable callable, but the results hold unique_ptrs, so they
        // travel behind a shared_ptr.
        auto results = std::make_shared<std::vector<PeakCallDone>>(RunPeakCallJob(std::move(job)));
        post_([results, done = std::move(done)] { done(std::move(*results)); });
    });
}

}  // namespace explorer
