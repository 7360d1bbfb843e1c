// The trim calculation and the trimming window's rules without the window: worker codes,
// progress shares and cancel, the strip texts, the reads listed and the windows locked, and the
// trims written into the project's fragments.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "explorer/model/TrimCalculation.h"
#include "explorer/model/TrimStrips.h"
#include "platform/Profile.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/trim/FragEndTrimmer.h"
#include "sequencing/trim/FragVecTimSettings.h"
#include "sequencing/trim/FragVecTrimmer.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceRead.h"

using explorer::ApplyTrims;
using explorer::CalculateTrims;
using explorer::CanStartTrimming;
using explorer::ContigsShowingFragment;
using explorer::FragmentsToTrim;
using explorer::GoodBasesText;
using explorer::MakeTrimStripText;
using explorer::ObjectCommandContext;
using explorer::StripTrims;
using explorer::TrimApplyShell;
using explorer::TrimBasesText;
using explorer::TrimCalculation;
using explorer::TrimCounts;
using explorer::TrimOutcome;
using explorer::TrimProgressTrack;
using explorer::TrimProgressView;
using explorer::TrimRunResult;
using explorer::TrimStripText;
using explorer::TrimTask;

namespace {

// A trimmer that answers fixed counts, or cancels the job as a user would while it runs.
class ScriptedTrimmer final : public CFragTrimmer {
public:
    // Each act reports half of the read's share first. They differ in what follows: answer goes
    // straight to the counts, cancel raises the job's own flag from inside the trimmer, and
    // waitForCancel holds the worker until another thread raises it.
    enum class Act { answer, cancel, waitForCancel };
    ScriptedTrimmer(std::int32_t left, std::int32_t right, Act act = Act::answer)
        : m_answer{left, right}, m_act(act) {}

    // The scripted counts depend on no settings, so there is nothing to keep and the getter
    // answers null.
    void SetSettings(const CFragTrimSettings*) override {}
    const CFragTrimSettings* GetSettings() const override { return nullptr; }
    int Trim(CFragTrimJob* job, double share) override {
        // The half share is truncated to a whole position: with three reads the share is about
        // 3333.3, and 1666 is reported. This comes before the cancel check, so even a read that is
        // cancelled moves the bar once.
        job->ReportProgress(static_cast<std::int32_t>(share / 2));
        if (m_act == Act::cancel) {
            job->Cancel();
        }
        if (m_act == Act::waitForCancel) {
            // Bounded, so that a lost cancel fails the test instead of hanging it.
            for (int i = 0; i < 10000 && !job->IsCancelled(); ++i) {
                // Sleeping between the polls keeps the waiting worker from using up a processor
                // while the test's thread pumps and then cancels.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        // The counts are stored after this check, so a cancelled trimmer leaves m_left and m_right
        // as they were.
        if (job->IsCancelled()) {
            return resultCancelled;
        }
        m_left = m_answer.left;
        m_right = m_answer.right;
        // One trimmed end is enough for resultTrimmed; 5 and 0 count as trimmed, 0 and 0 give
        // resultNone.
        return m_left > 0 || m_right > 0 ? resultTrimmed : resultNone;
    }

private:
    // Raw counts as scripted. They may exceed the read's length, since clamping them is part of
    // what the calculation is tested for.
    TrimCounts m_answer;
    Act m_act;
};

// Builds a task on a free-standing read of ten bases that belongs to no project. The length
// matters to the clamping case, where the counts are cut down to fit 10. All these copies carry
// the key 1, so the results can be told apart by their place in the list alone.
TrimTask ScriptedTask(std::int32_t left, std::int32_t right,
                      ScriptedTrimmer::Act act = ScriptedTrimmer::Act::answer,
                      const std::string& bases = "ACGTACGTAC") {
    TrimTask task;
    task.copy = std::make_unique<CKySeqFrag>(1, bases, "1", "read");
    task.trimmer = std::make_unique<ScriptedTrimmer>(left, right, act);
    return task;
}

// The window's thread as a test drives it: calls posted from any thread, run when pumped.
class PostQueue {
public:
    // The returned function keeps a pointer to this queue, so the queue has to outlive every
    // calculation that posts to it. The threaded test declares the queue before the calculation
    // for that reason, as locals are destroyed in reverse order.
    TrimCalculation::Post Poster() {
        return [this](std::function<void()> call) {
            const std::lock_guard lock(m_mutex);
            m_calls.push_back(std::move(call));
            m_ready.notify_one();
        };
    }
    // Runs posted calls until `done` holds (bounded by a generous wait).
    void PumpUntil(const std::function<bool()>& done) {
        // When the deadline passes, the loop ends without reporting anything, so a caller has to
        // check afterwards that its condition really holds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The condition is tested on the pumping thread, between two calls. It may read the view
        // without a lock because the view is changed by the posted calls, which run on this same
        // thread.
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::function<void()> call;
            {
                std::unique_lock lock(m_mutex);
                // The short wait returns to the loop head at least about every 50 ms when nothing
                // is posted, so that the condition and the deadline are looked at again. The
                // predicate covers a call posted before the wait began, whose notification would
                // otherwise be missed.
                m_ready.wait_for(lock, std::chrono::milliseconds(50),
                                 [this] { return !m_calls.empty(); });
                if (m_calls.empty()) {
                    continue;
                }
                // The call is moved out and removed while the lock is held, then run after the
                // lock is released. A call that posts another one would otherwise block on the
                // mutex its own thread holds, and the worker could not post while a call runs.
                call = std::move(m_calls.front());
                m_calls.pop_front();
            }
            call();
        }
    }

private:
    // Guards m_calls, which the worker fills while the test's thread empties it.
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_calls;
};

// Keeps what the calculation shows, without any locking: the tests deliver its calls through the
// post on their own thread.
class RecordingProgressView final : public TrimProgressView {
public:
    void ShowTrimProgress(std::int32_t position) override { positions.push_back(position); }
    void EndTrimCalculation(TrimOutcome result) override {
        // Stored before the flag is set, so that whoever sees ended as true finds the outcome in
        // place.
        outcome = std::move(result);
        ended = true;
    }

    std::vector<std::int32_t> positions;
    TrimOutcome outcome;
    // Stays true after a run; a test that starts a second run has to reset it first, or its wait
    // would end at once on the old outcome.
    bool ended = false;
};

}  // namespace

TEST(TrimCalculation, CodesSharesAndCancel) {
    using Act = ScriptedTrimmer::Act;
    struct Case {
        const char* name;
        // A function instead of a ready list, because a task owns its fragment copy and its
        // trimmer and is used up by a run, while the table itself is const.
        std::function<std::vector<TrimTask>()> tasks;
        TrimRunResult result;
        // One entry for each task, in task order, even for reads without trims and after a cancel.
        std::vector<TrimCounts> counts;
        std::vector<std::int32_t> positions;  // reported to the bar, in order
    };
    // The positions follow from a range of 10000 split evenly. Three reads get 3333 each, so the
    // second read's half is 3333 + 1666 = 4999 and the end is 9999, not 10000; two reads give
    // 2500, 5000, 7500 and 10000. The cancelled run stops at 4999, as the second read never
    // completes. For the clamped trims of a ten-base read, 8 and 6 keep the 6 at the 3' end and
    // leave 4 for the 5' end, while 3 and 14 become 0 and 10.
    const Case cases[] = {
        {"no reads", [] { return std::vector<TrimTask>{}; }, TrimRunResult::none, {}, {}},
        {"three reads, the middle one trimmed",
         [] {
             std::vector<TrimTask> t;
             t.push_back(ScriptedTask(0, 0));
             t.push_back(ScriptedTask(3, 4));
             t.push_back(ScriptedTask(0, 0));
             return t;
         },
         TrimRunResult::found,
         {{0, 0}, {3, 4}, {0, 0}},
         {1666, 3333, 4999, 6666, 8332, 9999}},
        {"a read without a trimmer has no trims",
         [] {
             std::vector<TrimTask> t(1);
             t[0].copy = std::make_unique<CKySeqFrag>(1, "ACGT", "1", "read");
             return t;
         },
         TrimRunResult::none,
         {{0, 0}},
         {}},
        {"a cancel in the second read clears the first read's trims too",
         [] {
             std::vector<TrimTask> t;
             t.push_back(ScriptedTask(5, 0));
             t.push_back(ScriptedTask(2, 2, Act::cancel));
             t.push_back(ScriptedTask(1, 1));
             return t;
         },
         TrimRunResult::cancelled,
         {{0, 0}, {0, 0}, {0, 0}},
         {1666, 3333, 4999}},
        {"trims that cross are clamped, the 3' end first",
         [] {
             std::vector<TrimTask> t;
             t.push_back(ScriptedTask(8, 6));
             t.push_back(ScriptedTask(3, 14));
             return t;
         },
         TrimRunResult::found,
         {{4, 6}, {0, 10}},
         {2500, 5000, 7500, 10000}},
    };
    for (const Case& c : cases) {
        std::vector<TrimTask> tasks = c.tasks();
        std::vector<std::int32_t> positions;
        // Progress passes through two steps: a trimmer reports its position within the read to the
        // job, the job hands it to the track, and the track adds the shares of the finished reads
        // before calling the bar. The track is declared first because the job's callback refers to
        // it.
        TrimProgressTrack track{[&](std::int32_t p) { positions.push_back(p); }};
        CFragTrimJob job([&](std::int32_t p) { track.InRead(p); });
        // The track is passed as well as the job, since the calculation itself has to move it on
        // when a read is finished; the scripted trimmers report no more than their half.
        const TrimOutcome outcome = CalculateTrims(tasks, job, track);
        EXPECT_EQ(outcome.result, c.result) << c.name;
        EXPECT_EQ(outcome.counts, c.counts) << c.name;
        // The whole sequence is compared, so a missing, repeated or additional report fails as
        // well as a wrong number.
        EXPECT_EQ(positions, c.positions) << c.name;
    }
}

// With the inlined worker, Start does the calculation on the calling thread, but its reports and
// its end still go through the post. Collecting the calls in a list lets the test look at the
// state between the calculation and its delivery.
TEST(TrimCalculation, InlineRunEndsOnceThroughThePost) {
    RecordingProgressView view;
    std::vector<std::function<void()>> posted;
    TrimCalculation calculation(
        view, [&](std::function<void()> call) { posted.push_back(std::move(call)); },
        TrimCalculation::Worker::inlined);
    std::vector<TrimTask> tasks;
    tasks.push_back(ScriptedTask(2, 1));
    calculation.Start(std::move(tasks));
    // The calculation counts as running until its end has been delivered, even though the inline
    // work is already over here.
    EXPECT_TRUE(calculation.IsRunning());
    EXPECT_FALSE(view.ended);  // nothing reaches the view before the posted calls run
    for (auto& call : posted) {
        call();
    }
    ASSERT_TRUE(view.ended);
    EXPECT_FALSE(calculation.IsRunning());
    EXPECT_EQ(view.outcome.result, TrimRunResult::found);
    EXPECT_EQ(view.outcome.counts, (std::vector<TrimCounts>{{2, 1}}));
    // A single read owns the whole range, so the last position is exactly the end of the bar, with
    // no rounding loss as with three reads.
    EXPECT_EQ(view.positions.back(), CFragTrimJob::progressRange);
}

// The worker judges copies while the window's thread goes on changing the project's fragments,
// reports progress through the post, and stops when cancelled; a second run over real reads
// finds what the end trimmer finds run directly.
TEST(TrimCalculationThreads, WorkerOnCopiesProgressAndCancel) {
    using Act = ScriptedTrimmer::Act;
    const auto read = test_support::LoadTraceRead("mutations/000555_11cF.scf");
    CKySeqFrag& original = *read;

    PostQueue queue;
    RecordingProgressView view;
    TrimCalculation calculation(view, queue.Poster());
    std::vector<TrimTask> tasks;
    // The task gets its own copy of the read. That is what allows the test to write to the
    // original further down while the worker is busy.
    tasks.push_back(
        TrimTask{std::make_unique<CKySeqFrag>(original), std::make_unique<CFragEndTrimmer>()});
    // Keeps the worker occupied after the real read, so that the cancel is certain to meet a
    // running calculation. Without it the run could be over before Cancel is called.
    tasks.push_back(ScriptedTask(0, 0, Act::waitForCancel));
    calculation.Start(std::move(tasks));
    // The first read is done once the bar passes its share; meanwhile the project changes.
    queue.PumpUntil([&] { return !view.positions.empty() && view.positions.back() >= 5000; });
    // Both a base and the name are changed, as a user's edit and rename would do, while the
    // calculation has not ended yet.
    original.m_sequence[0] = 'N';
    original.m_name = "renamed while the worker runs";
    calculation.Cancel();
    queue.PumpUntil([&] { return view.ended; });
    ASSERT_TRUE(view.ended);
    EXPECT_EQ(view.outcome.result, TrimRunResult::cancelled);
    // Two zero entries: the cancel also discards the trims of the first read, although that read
    // was completed.
    EXPECT_EQ(view.outcome.counts, (std::vector<TrimCounts>(2)));

    // Loaded again from the file, because the base written into the original above could change
    // what the end trimmer finds.
    const auto direct = test_support::LoadTraceRead("mutations/000555_11cF.scf");
    CFragEndTrimmer trimmer;
    trimmer.SetFragment(direct.get());
    // Run without a job, the trimmer has nobody to report to or be cancelled by, so it serves as
    // the plain reference for the calculation's result.
    trimmer.Trim(nullptr, 0);
    // Without this reset the next wait would return immediately and the checks would read the
    // cancelled outcome.
    view.ended = false;
    std::vector<TrimTask> again;
    again.push_back(
        TrimTask{std::make_unique<CKySeqFrag>(*direct), std::make_unique<CFragEndTrimmer>()});
    // The same calculation object is started again after a cancelled run, so the earlier cancel
    // must not carry over into this one.
    calculation.Start(std::move(again));
    queue.PumpUntil([&] { return view.ended; });
    EXPECT_EQ(view.outcome.result, TrimRunResult::found);
    EXPECT_EQ(view.outcome.counts,
              (std::vector<TrimCounts>{{trimmer.GetLeftTrim(), trimmer.GetRightTrim()}}));
}

TEST(TrimStrips, TextsOfAStrip) {
    struct Case {
        const char* sequence;
        TrimCounts counts;
        // The division is a whole-number one: 17 columns give k = 2, 25 give 4 and 33 give 6. For
        // 4 columns, -5 / 4 is rounded towards zero, giving -1.
        std::int32_t columns;  // k = (columns - 9) / 4
        TrimStripText text;
    };
    // The limits in numbers: with k = 2, a kept part of 12 bases reaches 2 x 5 = 10 and is
    // shortened, while one of 7 is shown whole. The same 16 kept bases are whole at k = 6, where
    // the limit is 18, and shortened at k = 4, where it is 14. Cut ends appear in lower case, kept
    // bases as they are.
    const Case cases[] = {
        // k = 2: the cut ends are shortened behind and before "...", the kept part around it.
        {"AAAACCCCCCCCCCCCGGGG", {4, 4}, 17, {"...aa", "CC...CC", "gg..."}},
        // A kept part shorter than 2 x (k + 3) is shown whole; short cuts whole too.
        {"AAAACCCCCCCCCCCCGGGG", {2, 2}, 33, {"aa", "AACCCCCCCCCCCCGG", "gg"}},
        {"AAAACCCCCCCCCCCCGGGG", {2, 2}, 25, {"aa", "AACC...CCGG", "gg"}},
        // One end only: no text for the other end.
        {"ACGTACGTAC", {0, 3}, 17, {"", "ACGTACG", "ta..."}},
        // Trims that meet leave no middle text.
        {"ACGTAC", {3, 3}, 33, {"acg", "", "tac"}},
        // A window too narrow for any piece: k below 0 gives empty pieces around "...".
        {"ACGTAC", {1, 1}, 4, {"...", "...", "..."}},
    };
    for (const Case& c : cases) {
        const TrimStripText text = MakeTrimStripText(c.sequence, c.counts, c.columns);
        EXPECT_EQ(text.left, c.text.left) << c.sequence << " " << c.columns;
        EXPECT_EQ(text.middle, c.text.middle) << c.sequence << " " << c.columns;
        EXPECT_EQ(text.right, c.text.right) << c.sequence << " " << c.columns;
    }
    // The two numbers add up to all seven characters, so the dash is not left out of the total.
    EXPECT_EQ(GoodBasesText("ACNT-RA"), "5 good bases, (2 ambigs)");
    // Both ends of this sequence hold two ambiguity codes: NNA in front, AYN behind, and YN when
    // two bases are taken from the back.
    EXPECT_EQ(TrimBasesText("NNACGTAYN", 3, true), "Trim 3 bases, (2 ambigs)");
    EXPECT_EQ(TrimBasesText("NNACGTAYN", 3, false), "Trim 3 bases, (2 ambigs)");
    EXPECT_EQ(TrimBasesText("NNACGTAYN", 2, false), "Trim 2 bases, (2 ambigs)");
}

namespace {

// The program as applying trims reaches it: answers the assembly question and logs every call.
class LoggingApplyShell final : public TrimApplyShell {
public:
    // The project is held by reference, because a dismissal has to take effect in it and not just
    // in the log.
    explicit LoggingApplyShell(CKySeqProject& project) : m_project(project) {}

    bool ConfirmTrimAssembled(const std::string& question) override {
        // Keeps the question up to the quote that closes the fragment's name, so the test doesn't
        // depend on the wording after it. The opening quote of The fragment "a" is at index 13;
        // searching from 15 passes over it and finds the closing one there, which gives 16
        // characters.
        log.push_back("ask " + question.substr(0, question.find('"', 15) + 1));
        return answer;
    }
    bool ConfirmDismissal(const std::vector<std::int32_t>& contigIds) override {
        log.push_back("windows of " + std::to_string(contigIds.size()) + " contigs");
        return windowsAnswer;
    }
    void DismissAssemblies(const CObjInfo& fragment) override {
        log.push_back("dismiss " + fragment.m_name);
        // Carried out for real, since later strips depend on it: once the assembly of a and b is
        // dismissed, b is no longer an assembled read and is cut without a question of its own.
        m_project.DismissAssembliesOfFragment(fragment);
    }
    void FragmentChanged(std::int32_t key) override {
        log.push_back("changed " + std::to_string(key));
    }
    void ProjectTrimmed() override { log.push_back("modified"); }

    bool answer = true;
    bool windowsAnswer = true;  // false: a contig window's Cancel
    std::vector<std::string> log;

private:
    CKySeqProject& m_project;
};

class TrimApplyTest : public project_test::ProjectFixture {};

}  // namespace

TEST_F(TrimApplyTest, ListedReadsLocksAndEnabling) {
    CKySeqFrag& a = AddRead("a", "ACGTACGTACGTACGTACGTACGGTTACCAGGTACCAGGATTACAGG");
    CKySeqFrag& b = AddRead("b", "ACGTACGTACGTACGTACGTACGGTTACCAGGTACCAGGATTACAGG");
    AddRead("c", "TTTTGGGGCCCCAAAATTTTGGGGCCCCAAAA");
    // The two reads overlap completely, so assembling them gives one contig that shows both; c
    // stays outside as the read with no contig.
    CKySeqFrag* const reads[] = {&a, &b};
    ASSERT_NE(Assemble({reads[0], reads[1]}), nullptr);
    const std::vector<std::int32_t> contigs = ContigsShowingFragment(*project, a.m_key);
    ASSERT_EQ(contigs.size(), 1u);
    EXPECT_EQ(ContigsShowingFragment(*project, b.m_key), contigs);
    EXPECT_TRUE(
        ContigsShowingFragment(*project, project->FindFragmentByName("c", true)->m_key).empty());

    const CObjInfo infoA("a", a.m_key, objFragment, -1);
    const CObjInfo contig("Contig 1", contigs[0], objContig, 40);
    // A key that no fragment of the project has, as a list entry would have after its fragment was
    // removed.
    const CObjInfo missing("gone", 999, objFragment, -1);
    // The expected list holds a once: the contig entry is not expanded into its reads, or b would
    // be listed too, the unknown key is skipped, and the repeated entry adds nothing.
    const std::vector<CKySeqFrag*> listed =
        FragmentsToTrim(*project, {contig, infoA, missing, infoA});
    EXPECT_EQ(listed, (std::vector<CKySeqFrag*>{&a}));

    // The scope is built up one condition at a time: an active list alone is not enough, nor is a
    // selection when fragment windows are unavailable. The selection holds pointers, so infoA has
    // to live as long as the scope.
    ObjectCommandContext scope;
    EXPECT_FALSE(CanStartTrimming(scope, true));
    scope.listActive = true;
    EXPECT_FALSE(CanStartTrimming(scope, true));
    scope.selection = {&infoA};
    EXPECT_TRUE(CanStartTrimming(scope, true));
    EXPECT_FALSE(CanStartTrimming(scope, false));  // no fragment windows to show a read in
}

TEST_F(TrimApplyTest, CheckedEndsAreCutAndAssembledReadsAskFirst) {
    const std::string bases = "NNACGTACGTACGTACGTACGTACGGTTACCAGGTACCAGGATTACNNN";
    CKySeqFrag& a = AddRead("a", bases);
    CKySeqFrag& b = AddRead("b", bases);
    CKySeqFrag& c = AddRead("c", "NACGTACGTN");
    // Only a and b are assembled, so strips of c never raise a question.
    ASSERT_NE(Assemble({&a, &b}), nullptr);

    struct Case {
        const char* name;
        bool answer;
        bool windowsAnswer;
        std::vector<StripTrims> strips;
        std::vector<std::string> log;
        std::string a, b, c;  // the sequences afterwards
    };
    // The rows run in order on one project, and each starts from the sequences the row before
    // left. That is why c goes from NACGTACGTN to NACGTACGT in the second row and to ACGTACGT in
    // the third, then stays so. The row that dismisses the assembly has to come last, as the rows
    // before it need a to be assembled. There b is shorter than 60 bases, so 60 and 40 cross and
    // nothing of it is left.
    const Case cases[] = {
        {"unchecked ends and reads without trims stay",
         true,
         true,
         {{c.m_key, {1, 1}, false, false}, {b.m_key, {0, 0}, true, true}},
         {},
         bases,
         bases,
         "NACGTACGTN"},
        {"a read outside assemblies is cut without a question; 3' only when 5' is unchecked",
         true,
         true,
         {{c.m_key, {1, 1}, false, true}},
         {"changed " + std::to_string(c.m_key), "modified"},
         bases,
         bases,
         "NACGTACGT"},
        {"No leaves the assembled read untouched, the others are still cut",
         false,
         true,
         {{a.m_key, {2, 3}, true, true}, {c.m_key, {1, 0}, true, true}},
         {"ask The fragment \"a\"", "changed " + std::to_string(c.m_key), "modified"},
         bases,
         bases,
         "ACGTACGT"},
        {"a contig window's Cancel leaves the assembled read and its assembly untouched",
         true,
         false,
         {{a.m_key, {2, 3}, true, true}},
         {"ask The fragment \"a\"", "windows of 1 contigs"},
         bases,
         bases,
         "ACGTACGT"},
        {"Yes cuts the assembled read and dismisses its assemblies; crossing counts are clamped",
         true,
         true,
         {{a.m_key, {2, 3}, true, true}, {b.m_key, {60, 40}, true, true}},
         {"ask The fragment \"a\"", "windows of 1 contigs", "dismiss a",
          "changed " + std::to_string(a.m_key), "changed " + std::to_string(b.m_key), "modified"},
         bases.substr(2, bases.size() - 5),
         "",
         "ACGTACGT"},
    };
    for (const Case& k : cases) {
        // A new shell for each row, so the log starts empty while the project keeps its state.
        LoggingApplyShell apply(*project);
        apply.answer = k.answer;
        apply.windowsAnswer = k.windowsAnswer;
        const std::int32_t trimmed = ApplyTrims(*project, k.strips, apply);
        // The order of the log matters: the question about the read comes before the one about its
        // contig windows, the dismissal before the cut, and the modified notice once at the end,
        // if anything was cut at all.
        EXPECT_EQ(apply.log, k.log) << k.name;
        EXPECT_EQ(a.m_sequence, k.a) << k.name;
        EXPECT_EQ(b.m_sequence, k.b) << k.name;
        EXPECT_EQ(c.m_sequence, k.c) << k.name;
        // The returned number has to equal the reads reported as changed, so it is counted from
        // the expected log; refused, unchecked and zero trims don't count.
        EXPECT_EQ(trimmed,
                  static_cast<std::int32_t>(std::count_if(
                      k.log.begin(), k.log.end(),
                      [](const std::string& line) { return line.starts_with("changed"); })))
            << k.name;
    }
}

// Real reads, and the same reads behind a stretch of a vector: the trims the calculation finds
// and the apply cuts equal those of the trimmers run directly.
TEST_F(TrimApplyTest, RealReadsAreCutAsTheTrimmersFind) {
    ImportMutationReads(2);
    std::vector<CKySeqFrag*> reads = ProjectReads();
    std::vector<std::string> expected;
    std::vector<TrimTask> tasks;
    for (CKySeqFrag* read : reads) {
        CFragEndTrimmer direct;
        direct.SetFragment(read);
        direct.Trim(nullptr, 0);
        // The expected remainder is taken now, while the read is still whole; the apply below
        // shortens the project's own fragment.
        expected.push_back(read->m_sequence.substr(
            static_cast<std::size_t>(direct.GetLeftTrim()),
            read->m_sequence.size() - direct.GetLeftTrim() - direct.GetRightTrim()));
        tasks.push_back(
            TrimTask{std::make_unique<CKySeqFrag>(*read), std::make_unique<CFragEndTrimmer>()});
    }
    // Neither the job nor the track has a callback here: the calculation has to work with nobody
    // listening to its progress.
    CFragTrimJob job;
    TrimProgressTrack track;
    const TrimOutcome outcome = CalculateTrims(tasks, job, track);
    ASSERT_EQ(outcome.result, TrimRunResult::found);
    std::vector<StripTrims> strips;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        // The counts carry no key, so the read is matched to its trims by index. This holds
        // because the tasks were added in the order of the reads.
        strips.push_back({reads[i]->m_key, outcome.counts[i], true, true});
    }
    LoggingApplyShell apply(*project);
    // Equality with the number of reads also requires that each of them had something to trim; a
    // read left whole would make the count smaller.
    EXPECT_EQ(ApplyTrims(*project, strips, apply), static_cast<std::int32_t>(reads.size()));
    for (std::size_t i = 0; i < reads.size(); ++i) {
        EXPECT_EQ(reads[i]->m_sequence, expected[i]) << reads[i]->m_name;
        // The cut has to be recorded among the fragment's operations, not just made in its
        // sequence.
        EXPECT_FALSE(reads[i]->GetOperations().empty()) << reads[i]->m_name;
    }
}

// The same reads behind the last bases of a vector before its insertion point: the vector
// trimmer through the calculation and the apply cuts them as it does run directly.
TEST_F(TrimApplyTest, ReadsBehindAVectorAreCutAsTheVectorTrimmerFinds) {
    test_support::TempFolder main;
    std::filesystem::create_directories(main / "VecContData");
    std::filesystem::copy_file(std::string(QV_TESTDATA_DIR) + "/vectors/puc18.seq",
                               main / "VecContData/puc18.seq");
    // The settings are read from this folder, so the sequence file and the ini entry that marks it
    // as used both have to be in place before Load is called.
    test_support::WriteFile(main / "VecContData/VecContData.ini",
                            "[puc18]\r\nisUsed=1\r\nsCheckedPoss= 396\r\n");
    platform::MemoryProfile profile;
    // The trimmers are given a pointer to these settings, so they have to outlive the tasks that
    // use them.
    CFragVecTimSettings settings;
    settings.SetMainFolder(main.path());
    settings.Load({}, profile);
    ASSERT_EQ(settings.GetContaminationCount(), 1u);
    // The vector's bases in front of its first insertion site, which are what a read cloned there
    // would begin with.
    const std::string beforeSite = settings.GetContamination(0).GetInsertionSides(0).first;
    constexpr std::size_t kStretch = 60;

    ImportMutationReads(2);
    std::vector<CKySeqFrag*> reads;
    for (const CKySeqFrag* read : ProjectReads()) {
        // Takes the last 60 bases before the site, so the vector part ends exactly where the read
        // begins. The part before the site must be at least that long, otherwise the start index
        // would wrap around and substr would throw.
        reads.push_back(
            &AddRead(read->m_name + " behind the vector",
                     beforeSite.substr(beforeSite.size() - kStretch) + read->m_sequence));
    }
    std::vector<std::string> expected;
    std::vector<TrimTask> tasks;
    for (CKySeqFrag* read : reads) {
        CFragVecTrimmer direct;
        direct.SetSettings(&settings);
        direct.SetFragment(read);
        ASSERT_EQ(direct.Trim(nullptr, 0), CFragTrimmer::resultTrimmed) << read->m_name;
        // The border may be found up to 3 bases away from 60. The comparison further down uses the
        // trimmer's own count, so it is exact all the same.
        EXPECT_NEAR(direct.GetLeftTrim(), static_cast<int>(kStretch), 3) << read->m_name;
        expected.push_back(read->m_sequence.substr(
            static_cast<std::size_t>(direct.GetLeftTrim()),
            read->m_sequence.size() - direct.GetLeftTrim() - direct.GetRightTrim()));
        // The task gets a trimmer of its own with the same settings; the direct one already holds
        // a result and is bound to the project's read instead of the copy.
        auto trimmer = std::make_unique<CFragVecTrimmer>();
        trimmer->SetSettings(&settings);
        tasks.push_back(TrimTask{std::make_unique<CKySeqFrag>(*read), std::move(trimmer)});
    }
    CFragTrimJob job;
    TrimProgressTrack track;
    const TrimOutcome outcome = CalculateTrims(tasks, job, track);
    ASSERT_EQ(outcome.result, TrimRunResult::found);
    std::vector<StripTrims> strips;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        strips.push_back({reads[i]->m_key, outcome.counts[i], true, true});
    }
    LoggingApplyShell apply(*project);
    EXPECT_EQ(ApplyTrims(*project, strips, apply), static_cast<std::int32_t>(reads.size()));
    for (std::size_t i = 0; i < reads.size(); ++i) {
        EXPECT_EQ(reads[i]->m_sequence, expected[i]) << reads[i]->m_name;
    }
}
