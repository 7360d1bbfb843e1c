// The progress dialog's hand-over of a real assembly run to its own thread: the engine's
// reports reach the dialog coalesced (never more than one progress call waits), the last report
// is shown, and Cancel in the middle of a run ends it cleanly with nothing attached. The tests
// wait for the engine's reports, never for a time.

#include "explorer/model/AssemblyRunRelay.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "sequencing/assembly/AssemblyRun.h"
#include "tests/sequencing/assembly/CapTestData.h"
#include "tests/sequencing/assembly/HeldRunTestSupport.h"
#include "tests/sequencing/project/ProjectTestSupport.h"

using explorer::AssemblyRunRelay;

namespace {

// The reports a busy dialog is behind on, and the report a cancelled run is held at.
constexpr std::size_t kBusyReports = 50;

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
    cap_test::HoldingListener counting;
    counting.PassTo(relay);
    FillJob(run.GetJob(), ProjectReads());

    run.Start(&counting);
    // A busy dialog: its first call begins only when the engine has made fifty reports, which
    // that one call stands for.
    RunLoop(run, queue, [&](int handled) {
        if (handled == 0) {
            counting.WaitForReports(kBusyReports);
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
    // Never more than one progress call waited (besides the final one), and the reports the
    // busy dialog was behind on gave no calls of their own: at most one call for each other
    // report, and the final one.
    EXPECT_LE(queue.Deepest(), 2u);
    ASSERT_GT(counting.Reports(), 2 * kBusyReports);
    EXPECT_LE(queue.Posted(), counting.Reports() - kBusyReports + 2);
}

TEST_F(AssemblyRunRelayTest, CancelMidRunEndsCleanly) {
    project_test::RecordingView view;
    CAssemblyRun run(view, shell);
    CallQueue queue;
    AssemblyRunRelay relay(run, [&queue](std::function<void()> call) { queue.Post(call); });
    // Once held, the engine wakes the dialog's loop with a call of its own: the relay may have
    // no call to make for the report it is held at.
    cap_test::HoldingListener hold(kBusyReports, [&queue] { queue.Post([] {}); });
    hold.PassTo(relay);
    const cap_test::ReleaseOnExit release(hold);
    FillJob(run.GetJob(), ProjectReads());

    run.Start(&hold);
    bool cancelled = false;
    RunLoop(run, queue, [&](int) {
        // Cancel while the engine is held well into the run, pressed twice as an impatient user
        // does; then the engine goes on to its next test of the cancel event.
        if (!cancelled && hold.Held()) {
            run.Cancel();
            run.Cancel();
            cancelled = true;
            hold.Release();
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
