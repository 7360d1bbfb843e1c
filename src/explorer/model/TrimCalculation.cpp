/*
 * Runs the trimmers of the listed reads on a worker and brings progress and results back to the
 * window's thread. Start hands the tasks to Work, which calls CalculateTrims and posts Finish with
 * the outcome. Progress goes from the job through the track to ReportProgress, which posts a call
 * to the view. m_running is read and written on the window's thread, while the position and the
 * queued flag are atomics because both threads use them.
 */
#include "explorer/model/TrimCalculation.h"

#include <algorithm>

#include "sequencing/fragment/KySeqFrag.h"

namespace explorer {

TrimCounts ClampTrims(TrimCounts counts, std::int32_t length) {
    const std::int32_t bases = std::max(length, 0);
    // The right cut is limited first and the left one gets the rest: for 100 bases, left 70 and
    // right 50 become 50 and 50. A negative length counts as 0.
    counts.right = std::clamp(counts.right, 0, bases);
    counts.left = std::clamp(counts.left, 0, bases - counts.right);
    return counts;
}

std::int32_t TrimShare(std::size_t count) {
    if (count == 0) {
        return 0;
    }
    // Whole-number division: over a range of 10000, three reads take 3333 each and the bar ends at
    // 9999.
    return CFragTrimJob::progressRange / static_cast<std::int32_t>(count);
}

namespace {

TrimOutcome CancelledTrims(std::size_t count) {
    return TrimOutcome{TrimRunResult::cancelled, std::vector<TrimCounts>(count)};
}

}  // namespace

TrimOutcome CalculateTrims(std::vector<TrimTask>& tasks, CFragTrimJob& job,
                           TrimProgressTrack& track) {
    TrimOutcome outcome{TrimRunResult::none, std::vector<TrimCounts>(tasks.size())};
    const std::int32_t share = TrimShare(tasks.size());
    track.base = 0;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        TrimTask& task = tasks[i];
        if (task.trimmer == nullptr || task.copy == nullptr) {
            continue;
        }
        task.trimmer->SetFragment(task.copy.get());
        const int found = task.trimmer->Trim(&job, share);
        // The job is asked as well, so a cancel that arrives while a trimmer is finishing still
        // discards all counts.
        if (found == CFragTrimmer::resultCancelled || job.IsCancelled()) {
            return CancelledTrims(tasks.size());
        }
        track.base += share;
        track.InRead(0);
        if (found == CFragTrimmer::resultNone) {
            continue;
        }
        const TrimCounts counts{task.trimmer->GetLeftTrim(), task.trimmer->GetRightTrim()};
        outcome.counts[i] = ClampTrims(counts, task.copy->m_length);
        // Judged on the clamped counts: a trimmer's find that is cut down to zero on both sides
        // does not make the run a find.
        if (outcome.counts[i].left > 0 || outcome.counts[i].right > 0) {
            outcome.result = TrimRunResult::found;
        }
    }
    return outcome;
}

TrimCalculation::TrimCalculation(TrimProgressView& view, Post post, Worker worker)
    : m_view(view), m_post(std::move(post)), m_worker_kind(worker) {
    m_track.show = [this](std::int32_t position) { ReportProgress(position); };
}

TrimCalculation::~TrimCalculation() {
    if (m_job != nullptr) {
        m_job->Cancel();
    }
    WaitForWorker();
}

void TrimCalculation::Start(std::vector<TrimTask> tasks) {
    if (m_running) {
        return;
    }
    // Assigning to a std::thread that is still joinable ends the program, so an earlier worker is
    // joined first.
    WaitForWorker();
    m_tasks = std::move(tasks);
    m_job = std::make_unique<CFragTrimJob>([this](std::int32_t p) { m_track.InRead(p); });
    m_position.store(0);
    // Set before the work begins: with an inlined worker and a post that calls at once, Finish
    // runs inside Start and would ignore a calculation that is not running.
    m_running = true;
    if (m_worker_kind == Worker::inlined) {
        Work();
        return;
    }
    m_worker = std::thread([this] { Work(); });
}

void TrimCalculation::Cancel() {
    if (m_running && m_job != nullptr) {
        m_job->Cancel();
    }
}

void TrimCalculation::Work() {
    TrimOutcome outcome = CalculateTrims(m_tasks, *m_job, m_track);
    m_post([this, outcome = std::move(outcome)]() mutable { Finish(std::move(outcome)); });
}

void TrimCalculation::ReportProgress(std::int32_t position) {
    m_position.store(position, std::memory_order_release);
    // At most one progress call waits in the queue; while it does, further reports only replace
    // the stored position.
    if (m_progressQueued.exchange(true, std::memory_order_acq_rel)) {
        return;
    }
    m_post([this] {
        // Cleared before the position is read: a report stored after this point queues a new
        // call, one stored before it is shown now.
        m_progressQueued.store(false, std::memory_order_release);
        if (m_running) {
            m_view.ShowTrimProgress(m_position.load(std::memory_order_acquire));
        }
    });
}

void TrimCalculation::Finish(TrimOutcome outcome) {
    if (!m_running) {
        return;
    }
    // The strips are written only once the worker can no longer touch the tasks.
    WaitForWorker();
    // Cleared before the view is told, so a Start made from EndTrimCalculation is not refused, and
    // progress calls still queued show nothing.
    m_running = false;
    m_view.ShowTrimProgress(m_position.load(std::memory_order_acquire));
    m_view.EndTrimCalculation(std::move(outcome));
}

void TrimCalculation::WaitForWorker() {
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

}  // namespace explorer
