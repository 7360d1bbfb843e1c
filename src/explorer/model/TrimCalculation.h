#pragma once

// The trim calculation of the trimming window without its window: for every listed read it runs
// the read's trimmer over a copy of the project fragment on a worker thread, reports progress in
// equal shares of 0 to 10000, passes Cancel on, and hands the counts to the window's thread once
// the worker has ended. The worker never sees the project: the copies are taken on the window's
// thread before it starts, and the counts are written into the strips on that thread afterwards.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/trim/FragTrimmer.h"

namespace explorer {

// One listed read: a copy of its fragment and the trimmer that judges the copy.
struct TrimTask {
    std::unique_ptr<CKySeqFrag> copy;
    std::unique_ptr<CFragTrimmer> trimmer;  // null: a read without trims
};

struct TrimCounts {
    std::int32_t left = 0;   // 5' bases to cut
    std::int32_t right = 0;  // 3' bases to cut

    bool operator==(const TrimCounts&) const = default;
};

// How a calculation ended, with the numbers the progress dialog ends with.
enum class TrimRunResult : std::int32_t { found = 1, none = 2, cancelled = 3 };

struct TrimOutcome {
    TrimRunResult result = TrimRunResult::none;
    // One entry per task, in task order; all zero after a cancel.
    std::vector<TrimCounts> counts;
};

// The counts limited to a read of `length` bases as the cuts are made, 3' end first: the 3' cut
// takes at most the whole read and the 5' cut at most what the 3' cut left, so the two never
// cross.
TrimCounts ClampTrims(TrimCounts counts, std::int32_t length);

// The progress bar's position during a run: the reads done so far give the base, and a trimmer
// reports its position inside its own share. Touched by the worker only.
struct TrimProgressTrack {
    std::function<void(std::int32_t)> show;
    std::int32_t base = 0;

    void InRead(std::int32_t position) const {
        if (show) {
            show(base + position);
        }
    }
};

// The worker's job on any thread: each task's trimmer in order with its share of the progress
// range; the position after each read is the sum of the shares so far. A cancel seen after a
// read or reported by a trimmer ends the run with every count cleared. The job's progress
// reports are expected to go to `track.InRead`.
TrimOutcome CalculateTrims(std::vector<TrimTask>& tasks, CFragTrimJob& job,
                           TrimProgressTrack& track);

// The share of the progress range each of `count` reads takes (the bar may end short of the
// range).
std::int32_t TrimShare(std::size_t count);

// What the progress dialog shows of a calculation; called on the window's thread only.
class TrimProgressView {
public:
    virtual ~TrimProgressView() = default;
    virtual void ShowTrimProgress(std::int32_t position) = 0;
    // The calculation ended and its worker is gone.
    virtual void EndTrimCalculation(TrimOutcome outcome) = 0;
};

class TrimCalculation {
public:
    // Queues a call to run on the window's thread; called from the worker.
    using Post = std::function<void(std::function<void()>)>;
    // Where the work runs: a thread of its own, or at once inside Start (tests).
    enum class Worker { thread, inlined };

    // `view` and whatever `post` queues into must outlive every call queued; the owner keeps
    // them until the calculation is destroyed, which waits for the worker.
    TrimCalculation(TrimProgressView& view, Post post, Worker worker = Worker::thread);
    ~TrimCalculation();
    TrimCalculation(const TrimCalculation&) = delete;
    TrimCalculation& operator=(const TrimCalculation&) = delete;

    // Starts a run over the tasks (nothing when one runs). The outcome reaches the view through
    // `post` once the worker has ended.
    void Start(std::vector<TrimTask> tasks);
    // Asks the worker to stop after the current read or at the trimmer's next check.
    void Cancel();
    bool IsRunning() const { return m_running; }

private:
    void Work();
    void ReportProgress(std::int32_t position);
    void Finish(TrimOutcome outcome);
    void WaitForWorker();

    TrimProgressView& m_view;
    Post m_post;
    Worker m_worker_kind;
    std::vector<TrimTask> m_tasks;
    TrimProgressTrack m_track;
    std::unique_ptr<CFragTrimJob> m_job;
    std::thread m_worker;
    // The newest position, and whether a call that shows it is queued.
    std::atomic<std::int32_t> m_position{0};
    std::atomic<bool> m_progressQueued{false};
    bool m_running = false;
};

}  // namespace explorer
