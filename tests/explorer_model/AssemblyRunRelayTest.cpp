// The progress dialog's hand-over of a real assembly run to its own thread: the engine's
// reports reach the dialog coalesced (never more than one progress call waits), the last report
// is shown, and Cancel in the middle of a run ends it cleanly with nothing attached.

#include "explorer/model/AssemblyRunRelay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <iostream>
#include <mutex>
#include <thread>

#include "sequencing/assembly/AssemblyRun.h"
#include "tests/sequencing/assembly/CapTestData.h"
#include "tests/sequencing/project/ProjectTestSupport.h"

namespace {

// The dialog thread's queue of calls, which records how many calls ever waited at once.
class CallQueue {
public:
    void Post(std::function<void()> call) {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_calls.push_back(std::move(call));
            ++m_posted;
            m_deepest = std::max(m_deepest, m_calls.size());
        }
        m_ready.notify_one();
    }
    std::function<void()> Next() {
        std::unique_lock<std::mutex> lock(m_lock);
        m_ready.wait(lock, [this] { return !m_calls.empty(); });
        std::function<void()> call = std::move(m_calls.front());
        m_calls.pop_front();
        return call;
    }
    std::size_t Posted() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_posted;
    }
    std::size_t Deepest() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_deepest;
    }

private:
    mutable std::mutex m_lock;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_calls;
    std::size_t m_posted = 0;
    std::size_t m_deepest = 0;
};

// Counts the engine's reports before the relay sees them.
class CountingListener final : public CapListener {
public:
    explicit CountingListener(CapListener& next) : m_next(next) {}
    void OnCapInProgress(const CapProgress& progress) override {
        m_reports.fetch_add(1, std::memory_order_relaxed);
        m_next.OnCapInProgress(progress);
    }
    void OnCapSuccess() override { m_next.OnCapSuccess(); }
    void OnCapFailure() override { m_next.OnCapFailure(); }
    std::size_t Reports() const { return m_reports.load(); }

private:
    CapListener& m_next;
    std::atomic<std::size_t> m_reports{0};
};

// Two hundred simulated reads of both strands in the project, and a run over all of them as
// the dialog drives it: the real worker, started and attached by the host.
class AssemblyRunRelayTest : public project_test::ProjectFixture {
protected:
    void SetUp() override {
        for (const cap_test::TestRead& read : cap_test::SimulatedProject(200, 20261214)) {
            AddRead(read.name, read.sequence);
        }
    }

    // Runs the dialog's loop until the run ends; `onCall` runs before each call with the number
    // of calls handled so far.
    void RunLoop(CAssemblyRun& run, CallQueue& queue, const std::function<void(int)>& onCall = {}) {
        int handled = 0;
        while (run.IsRunning()) {
            const std::function<void()> call = queue.Next();
            if (onCall) {
                onCall(handled);
            }
            ++handled;
            call();
        }
    }

    std::size_t AssemblyCount() const { return project->GetAssemblyTree()->GetChildren().size(); }
};

TEST_F(AssemblyRunRelayTest, ARealRunShowsItsLastReportAndIsAttached) {
    project_test::RecordingView view;
    CAssemblyRun run(view, shell);
    CallQueue queue;
    AssemblyRunRelay relay(run, [&queue](std::function<void()> call) { queue.Post(call); });
    CountingListener counting(relay);
    FillJob(run.GetJob(), ProjectReads());

    run.Start(&counting);
    // A slow dialog: reports keep coming while it is busy, and only the newest is shown.
    RunLoop(run, queue, [](int handled) {
        if (handled < 20) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });

    EXPECT_EQ(view.result, SequencingHost::IdOk);
    EXPECT_EQ(view.ends, 1);
    EXPECT_FALSE(run.GetJob().m_worker.joinable());
    ASSERT_NE(run.GetJob().m_result_node, nullptr);
    EXPECT_EQ(AssemblyCount(), 1u);
    // The progress reached the engine's last report.
    ASSERT_FALSE(view.texts.empty());
    ASSERT_FALSE(view.percents.empty());
    EXPECT_EQ(view.texts.back(), run.GetJob().m_progress.Text());
    EXPECT_EQ(view.percents.back(), run.GetJob().m_progress.Percent());
    EXPECT_GE(view.percents.back(), 90);
    // Never more than one progress call waited (besides the final one), and a busy dialog got
    // fewer calls than the engine made reports.
    EXPECT_LE(queue.Deepest(), 2u);
    EXPECT_GT(counting.Reports(), 100u);
    EXPECT_LT(queue.Posted(), counting.Reports());
    std::cout << counting.Reports() << " reports, " << queue.Posted() << " calls to the dialog\n";
}

TEST_F(AssemblyRunRelayTest, CancelMidRunEndsCleanly) {
    project_test::RecordingView view;
    CAssemblyRun run(view, shell);
    CallQueue queue;
    AssemblyRunRelay relay(run, [&queue](std::function<void()> call) { queue.Post(call); });
    FillJob(run.GetJob(), ProjectReads());

    run.Start(&relay);
    bool cancelled = false;
    RunLoop(run, queue, [&](int) {
        // Cancel once the run is well under way, pressed twice as an impatient user does.
        if (!cancelled && view.texts.size() >= 20) {
            run.Cancel();
            run.Cancel();
            cancelled = true;
        }
    });

    ASSERT_TRUE(cancelled);
    EXPECT_EQ(view.result, SequencingHost::IdCancel);
    EXPECT_EQ(view.ends, 1);
    EXPECT_FALSE(run.GetJob().m_worker.joinable());
    EXPECT_EQ(run.GetJob().m_exit_code, 0);
    EXPECT_EQ(run.GetJob().m_result_node, nullptr);
    EXPECT_EQ(AssemblyCount(), 0u);
    EXPECT_TRUE(shell.attachedJobs.empty());
    EXPECT_LT(view.percents.back(), 100);
}

}  // namespace
