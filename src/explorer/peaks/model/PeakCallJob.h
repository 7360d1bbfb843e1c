#pragma once

// Secondary-peak calling on copies of project fragments, away from the window: a job holds
// copies made on the window's thread and the settings of the moment; running it (on any thread)
// touches nothing else, and the results go back to the window's thread, where they are shown or
// written into the project. A runner runs jobs inline (tests) or on a thread of its own.

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "records/fragwin/CallPeaksSettings.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace explorer {

// One fragment of a job: the list item it stands for and the copy to call the peaks on.
struct PeakCallTask {
    std::int32_t item = -1;
    std::unique_ptr<CKySeqFrag> copy;
};

struct PeakCallJob {
    std::vector<PeakCallTask> tasks;
    CallPeaksSettings settings;
    // False: a preview, which shows the bases as first read with the calls on them (recorded
    // operations left reverted). True: a run to write back, whose recorded operations are
    // applied again afterwards when they were applied.
    bool reapply = false;
};

struct PeakCallDone {
    std::int32_t item = -1;
    std::unique_ptr<CKySeqFrag> fragment;
    std::int32_t changed = 0;  // the bases the call replaced
};

// Runs the job: each copy with its recorded operations reverted, its peaks called, and (for a
// run to write back that changed something) its operations applied again.
std::vector<PeakCallDone> RunPeakCallJob(PeakCallJob job);

class PeakCallRunner {
public:
    using Done = std::function<void(std::vector<PeakCallDone>)>;
    virtual ~PeakCallRunner() = default;
    // Runs the job and hands its results to `done` on the owner's thread.
    virtual void Start(PeakCallJob job, Done done) = 0;
};

// Runs each job at once, on the caller's thread.
class InlinePeakCallRunner final : public PeakCallRunner {
public:
    void Start(PeakCallJob job, Done done) override;
};

// Runs each job on a thread of its own, one at a time: a job waits for the one before it. `post`
// hands a task to the owner's thread (which runs it later, in order); the destructor waits for the
// threads, and a task posted after the owner went must be dropped by `post`.
class ThreadPeakCallRunner final : public PeakCallRunner {
public:
    using Post = std::function<void(std::function<void()>)>;
    explicit ThreadPeakCallRunner(Post post) : post_(std::move(post)) {}
    ThreadPeakCallRunner(const ThreadPeakCallRunner&) = delete;
    ThreadPeakCallRunner& operator=(const ThreadPeakCallRunner&) = delete;
    ~ThreadPeakCallRunner() override;

    void Start(PeakCallJob job, Done done) override;
    // Waits until the job running has posted its results.
    void Wait();

private:
    Post post_;
    std::thread thread_;
};

}  // namespace explorer
