// Assembly runs as the progress dialog drives them: the worker started through the host,
// progress shown, the result attached once the worker has ended, Cancel at any moment, and a
// project of real reads assembled, saved and read back.

#include "sequencing/assembly/AssemblyRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/DiskFile.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::int32_t kRowSamples = 9;  // samples per base of a contig row

using project_test::QueuedListener;
using project_test::RecordingView;
using project_test::RunDialog;

class AssemblyRunTest : public project_test::ProjectFixture {
protected:
    // A run over every project read from the main set, with the given engine.
    void Prepare(CAssemblyRun& run, AssemblyEngine engine) {
        FillJob(run.GetJob(), ProjectReads());
        run.GetJob().m_engine = std::move(engine);
    }

    std::size_t AssemblyCount() const { return project->GetAssemblyTree()->GetChildren().size(); }
};

TEST_F(AssemblyRunTest, ASuccessfulRunIsAttachedAfterTheWorkerEnded) {
    AddRead("A", "ACGTACGTACGTTTGA");
    AddRead("B", "GTACGTTAGGCA");
    RecordingView view;
    QueuedListener listener;
    CAssemblyRun run(view, shell);
    Prepare(run, project_test::LayoutEngine(project_test::PairLayout));
    RunDialog(run, listener);

    EXPECT_EQ(view.result, SequencingHost::IdOk);
    EXPECT_EQ(view.ends, 1);
    EXPECT_EQ(view.texts, (std::vector<std::string>{"Laying out"}));
    EXPECT_EQ(view.percents, (std::vector<std::int32_t>{50}));
    EXPECT_FALSE(run.GetJob().m_worker.joinable());
    EXPECT_EQ(run.GetJob().m_exit_code, 1);
    ASSERT_NE(run.GetJob().m_result_node, nullptr);
    EXPECT_EQ(run.GetJob().m_result_node->GetAssembly()->m_name, "Assembly 1");
    EXPECT_EQ(shell.startedJobs.size(), 1u);
    EXPECT_EQ(shell.attachedJobs.size(), 1u);
    // The job keeps the engine's contigs; the assembly has copies of its own.
    ASSERT_EQ(run.GetJob().m_results.size(), 1u);
    EXPECT_NE(run.GetJob().m_result_node->GetAssembly()->m_contigs[0].get(),
              run.GetJob().m_results[0].get());
}

TEST_F(AssemblyRunTest, RunsThatEndWithoutAnAssembly) {
    AddRead("A", "ACGTACGTACGTTTGA");
    AddRead("B", "GTACGTTAGGCA");
    struct Case {
        const char* name;
        AssemblyEngine engine;
    };
    const Case cases[] = {
        {"no contig", project_test::LayoutEngine([](const auto&, auto&, auto&) {})},
        {"an engine that throws",
         [](const auto&, const auto&, auto&, auto&, auto&, auto&, auto*) -> bool {
             throw std::runtime_error("out of memory");
         }},
        {"no engine", AssemblyEngine()},
        {"the engine's entry on reads that do not overlap", DefaultAssemblyEngine()},
    };
    for (const Case& c : cases) {
        RecordingView view;
        QueuedListener listener;
        CAssemblyRun run(view, shell);
        Prepare(run, c.engine);
        RunDialog(run, listener);
        EXPECT_EQ(view.result, SequencingHost::IdCancel) << c.name;
        EXPECT_EQ(run.GetJob().m_exit_code, 0) << c.name;
        EXPECT_EQ(run.GetJob().m_result_node, nullptr) << c.name;
        EXPECT_FALSE(run.GetJob().m_worker.joinable()) << c.name;
    }
    EXPECT_EQ(AssemblyCount(), 0u);
    EXPECT_TRUE(shell.attachedJobs.empty());

    // The host could not start the worker: the dialog ends at once.
    test_support::FakeSequencingHost refusing;
    refusing.assemblyAnswer = false;
    RecordingView view;
    QueuedListener listener;
    CAssemblyRun run(view, refusing);
    RunDialog(run, listener);
    EXPECT_EQ(view.result, SequencingHost::IdCancel);
    EXPECT_EQ(refusing.startedJobs.size(), 1u);
    // A job whose worker still exists is not started again.
    CAssemblyJob job;
    job.m_worker = std::thread([] {});
    EXPECT_FALSE(StartAssemblyWorker(job));
    job.m_worker.join();
}

TEST_F(AssemblyRunTest, ProgressShowsOnlyWhatChanged) {
    AddRead("A", "ACGTACGTACGTTTGA");
    AddRead("B", "GTACGTTAGGCA");
    RecordingView view;
    QueuedListener listener;
    CAssemblyRun run(view, shell);
    // The engine keeps working until the test has looked at its reports.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    Prepare(run, [released](const auto& fragments, const auto&, auto& contigs, ObjectIdSource& ids,
                            CapProgress&, CapCancelEvent&, CapListener* l) {
        released.wait();
        project_test::PairLayout(fragments, contigs, ids);
        l->OnCapSuccess();
        return true;
    });
    run.Start(&listener);
    CapProgress& progress = run.GetJob().m_progress;
    const std::pair<const char*, int> reports[] = {{"Comparing A\nwith B", 10},
                                                   {"Comparing A\nwith B", 20},
                                                   {"Comparing B\nwith A", 20},
                                                   {"Comparing B\nwith A", 20}};
    for (const auto& [text, percent] : reports) {
        progress.Store(text, percent);
        run.OnCapInProgress();
    }
    // Two reports behind a slow handler: each message shows the newest.
    progress.Store("Comparing C\nwith A", 30);
    progress.Store("Comparing C\nwith B", 40);
    run.OnCapInProgress();
    run.OnCapInProgress();
    release.set_value();
    while (run.IsRunning()) {
        ASSERT_EQ(listener.Next(), QueuedListener::Message::success);
        run.OnCapSuccess();
    }
    EXPECT_EQ(view.texts, (std::vector<std::string>{"Comparing A\nwith B", "Comparing B\nwith A",
                                                    "Comparing C\nwith B"}));
    EXPECT_EQ(view.percents, (std::vector<std::int32_t>{10, 20, 40}));
    EXPECT_EQ(view.result, SequencingHost::IdOk);
    // A report that comes after the end is not shown.
    run.OnCapInProgress();
    run.OnCapFailure();
    EXPECT_EQ(view.texts.size(), 3u);
    EXPECT_EQ(view.ends, 1);
}

// Real reads assembled by the engine, cancelled at random moments: every run ends once, with
// its worker gone and the project untouched unless the run finished first; a Cancel that
// comes too late for one run does not cancel the next.
TEST_F(AssemblyRunTest, CancelAtRandomMomentsEndsCleanly) {
    ImportMutationReads(8);
    std::mt19937 random(2024);
    RecordingView view;
    QueuedListener listener;
    CAssemblyRun run(view, shell);
    Prepare(run, DefaultAssemblyEngine());
    std::size_t attached = 0;
    int cancelled = 0;
    for (int round = 0; round < 12; ++round) {
        view = RecordingView();
        const int cancelAt = static_cast<int>(random() % 40) - 1;  // -1: right after Start
        if (cancelAt < 0) {
            run.Cancel();  // pressed before the run started: the start clears it
        }
        RunDialog(run, listener, [&](int handled) {
            if (handled == cancelAt) {
                run.Cancel();
            }
        });
        EXPECT_EQ(view.ends, 1) << round;
        EXPECT_FALSE(run.GetJob().m_worker.joinable()) << round;
        if (view.result == SequencingHost::IdOk) {
            ++attached;
        } else {
            ++cancelled;
            EXPECT_TRUE(run.GetJob().m_results.empty()) << round;
        }
        EXPECT_EQ(AssemblyCount(), attached) << round;
    }
    EXPECT_GT(cancelled, 0);

    // Cancel after the engine's last test: the next run is not cancelled by it.
    view = RecordingView();
    RunDialog(run, listener);
    ASSERT_EQ(view.result, SequencingHost::IdOk);
    run.Cancel();
    view = RecordingView();
    RunDialog(run, listener);
    EXPECT_EQ(view.result, SequencingHost::IdOk);
    EXPECT_EQ(AssemblyCount(), attached + 2);
}

TEST_F(AssemblyRunTest, ADialogClosedDuringARunWaitsForItsWorker) {
    ImportMutationReads(6);
    std::atomic<int> reports{0};
    class CountingListener : public CapListener {
    public:
        explicit CountingListener(std::atomic<int>& n) : m_n(n) {}
        void OnCapInProgress(const CapProgress&) override { ++m_n; }
        void OnCapSuccess() override {}
        void OnCapFailure() override {}

    private:
        std::atomic<int>& m_n;
    } listener(reports);
    {
        RecordingView view;
        CAssemblyRun run(view, shell);
        Prepare(run, DefaultAssemblyEngine());
        run.Start(&listener);
        EXPECT_TRUE(run.IsRunning());
    }
    EXPECT_EQ(AssemblyCount(), 0u);
}

// Twenty real reads imported, assembled through a run, saved to a file and read again: the
// project read is the project saved, and writing it again gives the same bytes.
TEST_F(AssemblyRunTest, AProjectOfRealReadsSavedAndReadBack) {
    ImportMutationReads();
    ASSERT_EQ(project->GetFragmentList()->size(), 20u);
    RecordingView view;
    QueuedListener listener;
    CAssemblyRun run(view, shell);
    Prepare(run, DefaultAssemblyEngine());
    RunDialog(run, listener);
    ASSERT_EQ(view.result, SequencingHost::IdOk);
    const CAssemblyTree* node = run.GetJob().m_result_node;
    ASSERT_NE(node, nullptr);
    // The amplicon's reads make one contig.
    ASSERT_EQ(node->GetAssembly()->m_contigs.size(), 1u);
    EXPECT_EQ(node->GetAssembly()->m_contigs[0]->m_placements.size(), 20u);
    EXPECT_EQ(node->GetAssembly()->m_contigs[0]->m_name, "Contig 1");
    EXPECT_TRUE(node->GetAssembly()->m_unassembled.empty());
    // A contig row saved from its window is stored with the contig.
    CKyContig& edited = *node->GetAssembly()->m_contigs[0];
    CKySeqFrag& row = *edited.m_placed[0];
    row.ReplaceBase(20, 'N');
    row.SetChanged(true);
    edited.RebuildConsensus();

    const std::string path = test_support::UniqueTempPath("quorvane-real-reads.twp");
    SaveProjectFile(path, *project);
    const std::string bytes = project_test::Store(*project);

    CKySeqProject read;
    {
        platform::FileReader file(path);
        ReadProjectFile(file, read);
    }
    std::remove(path.c_str());
    EXPECT_EQ(project_test::Store(read), bytes);
    // Every contig's copies, made again from the reads or read back, are the ones saved.
    const CAssemblyTree* again = read.FindAssemblyByName("Assembly 1");
    ASSERT_NE(again, nullptr);
    const auto& before = node->GetAssembly()->m_contigs;
    const auto& after = again->GetAssembly()->m_contigs;
    ASSERT_EQ(after.size(), before.size());
    int reversed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i]->m_consensus, before[i]->m_consensus) << i;
        for (const auto& p : before[i]->m_placements) {
            const CKySeqFragPos* q = after[i]->FindPlacementByKey(p->m_key);
            ASSERT_NE(q, nullptr);
            EXPECT_EQ(project_test::Store(*after[i]->FindPlacedFragment(*q)),
                      project_test::Store(*before[i]->FindPlacedFragment(*p)));
            EXPECT_EQ(project_test::Store(*after[i]->FindSourceFragment(*q)),
                      project_test::Store(*before[i]->FindSourceFragment(*p)));
            if (before[i]->FindPlacedFragment(*p) == &row) {
                continue;  // the edited row is stored, not made again
            }
            // A row made again is its read resampled onto the rows' grid and then placed,
            // each step on a copy of its own.
            CKySeqFrag plain(*read.FindFragmentForPlacement(*q));
            plain.ClearOperations();
            plain.SyncChromatogramToMap(kRowSamples);
            EXPECT_EQ(project_test::Store(*plain.MakePlacedCopy(*q)),
                      project_test::Store(*after[i]->FindPlacedFragment(*q)));
            reversed += q->IsReversed() ? 1 : 0;
        }
        EXPECT_EQ(after[i]->GetFragmentList().size(), before[i]->GetFragmentList().size());
    }
    EXPECT_GT(reversed, 0);  // both strands are placed
    EXPECT_EQ(project_test::Entries(*again), project_test::Entries(*node));
    EXPECT_EQ(project_test::Entries(*read.GetAssemblyTree()),
              project_test::Entries(*project->GetAssemblyTree()));
}

// The worker draws the ids of its contigs and placements from the project's counter while the
// user's side draws ids of its own: no id is handed out twice.
TEST_F(AssemblyRunTest, IdsDrawnWhileARunAssemblesNeverCollide) {
    ImportMutationReads(8);
    RecordingView view;
    QueuedListener listener;
    CAssemblyRun run(view, shell);
    Prepare(run, DefaultAssemblyEngine());
    std::atomic<bool> done{false};
    std::vector<std::int32_t> drawn;
    std::thread userSide([&] {
        while (!done.load()) {
            drawn.push_back(project->NextObjectId());
            std::this_thread::yield();
        }
    });
    RunDialog(run, listener);
    done.store(true);
    userSide.join();
    ASSERT_EQ(view.result, SequencingHost::IdOk);

    std::vector<std::int32_t> ids = drawn;
    for (const auto& contig : run.GetJob().m_results) {
        ids.push_back(contig->m_id);
        for (const auto& placement : contig->m_placements) {
            ids.push_back(placement->m_item_id);
        }
    }
    ASSERT_GT(ids.size(), drawn.size());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_GE(project->GetLastObjectId(), ids.back());
}

}  // namespace
