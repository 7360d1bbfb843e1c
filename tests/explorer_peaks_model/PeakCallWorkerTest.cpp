// The calculations on a thread of their own: the worker works on copies and hands its results
// to the owner's queue; only when the owner takes them in do the preview and the project change.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <mutex>

#include "explorer/peaks/model/PeakCallSession.h"
#include "tests/sequencing/project/ProjectTestSupport.h"

using explorer::PeakCallNotices;
using explorer::PeakCallSession;
using explorer::SliderEvent;
using explorer::ThreadPeakCallRunner;

namespace {

// The owner's thread as a queue that the test drains.
class OwnerQueue {
public:
    void Post(std::function<void()> task) {
        const std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    // Runs the tasks posted so far; their number.
    int Drain() {
        std::deque<std::function<void()>> tasks;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            tasks.swap(tasks_);
        }
        for (auto& task : tasks) {
            task();
        }
        return static_cast<int>(tasks.size());
    }

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
};

class NoNotices final : public PeakCallNotices {
public:
    void FragmentWritten(const CKySeqFrag&) override { ++written; }
    void RunWritten() override {}
    int written = 0;
};

class PeakCallWorker : public project_test::ProjectFixture {};

TEST_F(PeakCallWorker, ResultsReachThePreviewAndTheProjectOnlyOnTheOwnersThread) {
    ASSERT_TRUE(ImportTrace(std::string(QV_TESTDATA_DIR) + "/scf/heterozygous.scf"));
    CKySeqFrag& read = *project->GetFragmentList()->back();
    const std::string asRead = read.m_sequence;
    const CObjInfo info(read.m_name, read.m_key, objFragment, -1);
    CallPeaksSettings settings{50, 0, 0};
    OwnerQueue owner;
    ThreadPeakCallRunner runner([&](std::function<void()> task) { owner.Post(std::move(task)); });
    PeakCallSession session(*project, settings, runner);
    int previews = 0;
    session.onPreviewChanged = [&] { ++previews; };

    session.SetItems({info});
    // A second calculation overtakes the first: only its result is shown.
    ASSERT_TRUE(session.OnThreshold(SliderEvent::released, 35));
    NoNotices notices;
    std::int32_t written = -1;
    session.Apply(notices, [&](std::int32_t n) { written = n; });
    CKySeqFrag direct(read);  // read on this thread while the worker runs
    const std::int32_t count = direct.CallSecondaryPeaks(&settings);
    runner.Wait();
    EXPECT_EQ(read.m_sequence, asRead);  // nothing written from the worker's thread
    EXPECT_EQ(session.Working(), nullptr);
    EXPECT_EQ(written, -1);

    EXPECT_EQ(owner.Drain(), 3);
    EXPECT_EQ(previews, 1);
    ASSERT_NE(session.Working(), nullptr);
    EXPECT_EQ(session.ChangedCount(), count);
    EXPECT_EQ(session.Working()->m_sequence, direct.m_sequence);
    EXPECT_EQ(written, 1);
    EXPECT_EQ(notices.written, 1);
    EXPECT_EQ(read.m_sequence, direct.m_sequence);
}

}  // namespace
