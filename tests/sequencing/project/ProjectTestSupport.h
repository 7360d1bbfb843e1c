#pragma once

// A project for the tests of the project tree and of assembly runs: a host that starts runs
// and attaches them to the project, reads from real trace files, stand-in assembly engines of the
// engine entry's shape, and the progress dialog's side of a run (its message queue and what it
// shows).

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "moldata/archive/RhArchive.h"
#include "records/fragwin/FragViewSettings.h"
#include "sequencing/assembly/AssemblyJob.h"
#include "sequencing/assembly/AssemblyRun.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/traces/KySCFFile.h"
#include "sequencing/util/ObjectIds.h"
#include "tests/fakes/FakeSequencingHost.h"
#include "tests/support/CoreArchiveClasses.h"
#include "tests/support/TestDataFolder.h"

namespace project_test {

// The host as the main frame is to an assembly run: it starts the worker and attaches the
// finished run to its project.
class ProjectShell : public test_support::FakeSequencingHost {
public:
    bool StartAssemblyThread(CAssemblyJob* job) override {
        FakeSequencingHost::StartAssemblyThread(job);
        return job != nullptr && StartAssemblyWorker(*job);
    }
    bool AttachAssemblyResult(CAssemblyJob* job) override {
        FakeSequencingHost::AttachAssemblyResult(job);
        return project != nullptr && job != nullptr && ::AttachAssemblyResult(*project, *job);
    }

    CKySeqProject* project = nullptr;
};

// A fragment of plain bases, as a sequence-file import makes it (a new key from the project),
// added to `project`.
CKySeqFrag& AddPlainRead(CKySeqProject& project, const std::string& name, const std::string& bases);

// A project of the host, with the application's settings records.
class ProjectFixture : public ::testing::Test {
protected:
    ProjectFixture() {
        RegisterArchiveClasses();
        assemblySettings.SetDefaults();
        assemblySettings.m_description = "Overlap: 20; Identity: 0.85; Cutoff score: 40";
        shell.assemblySettings = &assemblySettings;
        shell.fragViewSettings = &fragViewSettings;
        shell.contigViewSettings.m_panes_layout = "{(0,1),2}";
        project = std::make_unique<CKySeqProject>(shell);
        shell.project = project.get();
    }

    // A fragment of plain bases, as a sequence-file import makes it, added to the project.
    CKySeqFrag& AddRead(const std::string& name, const std::string& bases) {
        return AddPlainRead(*project, name, bases);
    }

    // Imports a trace file through the trace library as the import does; false when it fails.
    bool ImportTrace(const std::string& path) {
        CKySCFFile reader;
        return ImportTrace(path, reader);
    }

    // Imports a trace file through the reader as the import does; false when it fails.
    bool ImportTrace(const std::string& path, CKyChromoFile& reader) {
        if (!reader.Open(path)) {
            return false;
        }
        auto frag = std::make_unique<CKySeqFrag>(1, "", "", "");
        if (!frag->LoadFromChromoFile(reader, *project) || !frag->CheckPeaksMatchBases()) {
            return false;
        }
        frag->m_linear = 1;
        frag->AssignNewId(*project);
        frag->m_created = 1000000 + frag->m_key;
        frag->m_modified = frag->m_created;
        frag->UpperCaseSequences();
        frag->RebuildComplement();
        frag->BuildBaseMap();
        if (frag->m_name.empty()) {
            frag->m_name = path.substr(path.find_last_of('/') + 1);
        }
        return project->AddFragment(std::move(frag));
    }

    // The twenty reads of one amplicon, forward and reverse for ten patients. A read that does
    // not import stops the case, which would otherwise go on with a project short of its reads.
    void ImportMutationReads(std::size_t count = 20) {
        static const char* const kNames[] = {"000256", "000310", "000416", "000437", "000465",
                                             "000555", "000906", "001135", "001321", "002461"};
        test_support::RequireTestData();
        const std::string folder = std::string(QV_TESTDATA_DIR) + "/mutations/";
        for (std::size_t i = 0; i < count; ++i) {
            const std::string path =
                folder + kNames[i / 2] + (i % 2 == 0 ? "_11cF.scf" : "_11cR.scf");
            if (!ImportTrace(path)) {
                throw std::runtime_error("cannot import " + path);
            }
        }
    }

    // A job over project fragments (by key order of the list) from the named set.
    void FillJob(CAssemblyJob& job, const std::vector<CKySeqFrag*>& reads,
                 const std::string& set = CKySeqProject::kMainSetName) {
        job.m_base = CObjInfo(set, 0, set == CKySeqProject::kMainSetName ? 1 : 2, -1);
        for (const CKySeqFrag* read : reads) {
            job.AddFragment(*read);
        }
        job.m_settings = project->m_settings;
        job.m_ids = project.get();
    }

    // Runs the assembly engine over the reads on this thread, as a run from `set` does, and
    // attaches the result; the new node, or null when the run failed.
    CAssemblyTree* Assemble(const std::vector<CKySeqFrag*>& reads,
                            const std::string& set = CKySeqProject::kMainSetName) {
        CAssemblyJob job;
        FillJob(job, reads, set);
        job.m_engine = DefaultAssemblyEngine();
        if (AssemblyThreadProc(&job) == 0 || !::AttachAssemblyResult(*project, job)) {
            return nullptr;
        }
        return job.m_result_node;
    }

    std::vector<CKySeqFrag*> ProjectReads() const {
        std::vector<CKySeqFrag*> reads;
        for (const auto& frag : *project->GetFragmentList()) {
            reads.push_back(frag.get());
        }
        return reads;
    }

    CAssemblySettings assemblySettings;
    FragViewSettings fragViewSettings = FragViewSettings::Defaults();
    ProjectShell shell;
    std::unique_ptr<CKySeqProject> project;
};

// A placement of the read from `start` over its text with gaps at the given offsets, its item
// id drawn from `ids`.
inline std::unique_ptr<CKySeqFragPos> Placement(ObjectIdSource& ids, const CKySeqFrag& read,
                                                std::int32_t start,
                                                const std::vector<std::int32_t>& gaps = {},
                                                bool reversed = false, std::int32_t kind = 0) {
    auto p = std::make_unique<CKySeqFragPos>();
    p->m_id = read.m_id;
    p->m_key = read.m_key;
    p->AssignNewItemId(ids);
    p->m_kind = kind;
    p->m_start = start;
    p->m_end = start + static_cast<std::int32_t>(read.m_sequence.size() + gaps.size()) - 1;
    for (const std::int32_t g : gaps) {
        p->AddGap({g, 1});
    }
    p->m_reversed = reversed ? 1 : 0;
    return p;
}

// An engine's contig of the placements, as the engine's output hands it over: id, times,
// placements and a consensus as long as they reach.
std::unique_ptr<CKyContig> EngineContig(ObjectIdSource& ids,
                                        std::vector<std::unique_ptr<CKySeqFragPos>> placements);

// An engine that answers with the contigs the test lays out from the job's reads.
AssemblyEngine LayoutEngine(
    std::function<void(const std::vector<std::unique_ptr<CKySeqFrag>>&,
                       std::vector<std::unique_ptr<CKyContig>>&, ObjectIdSource&)>
        layout);

// Pairs of reads in job order (a forward read and its reverse partner) as contigs: the first
// forward from column 0 with a gap at 7, the second reversed from column 3 with gaps at 2
// and 9.
void PairLayout(const std::vector<std::unique_ptr<CKySeqFrag>>& fragments,
                std::vector<std::unique_ptr<CKyContig>>& contigs, ObjectIdSource& ids);

// The progress dialog's hand-over of the engine's notifications to its own thread.
class QueuedListener : public CapListener {
public:
    enum class Message { progress, success, failure };

    void OnCapInProgress(const CapProgress&) override { Post(Message::progress); }
    void OnCapSuccess() override { Post(Message::success); }
    void OnCapFailure() override { Post(Message::failure); }

    Message Next() {
        std::unique_lock<std::mutex> lock(m_lock);
        m_ready.wait(lock, [this] { return !m_queue.empty(); });
        const Message m = m_queue.front();
        m_queue.pop_front();
        return m;
    }

private:
    void Post(Message m) {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_queue.push_back(m);
        }
        m_ready.notify_one();
    }

    std::mutex m_lock;
    std::condition_variable m_ready;
    std::deque<Message> m_queue;
};

// What the dialog showed and how it ended.
class RecordingView : public AssemblyProgressView {
public:
    void ShowProgressText(const std::string& text) override { texts.push_back(text); }
    void ShowProgressPercent(std::int32_t percent) override { percents.push_back(percent); }
    void EndRun(std::int32_t r) override {
        result = r;
        ++ends;
    }

    std::vector<std::string> texts;
    std::vector<std::int32_t> percents;
    std::int32_t result = -1;
    int ends = 0;
};

// Runs the dialog's message loop for one run; `onMessage` is called before each message is
// handled with the number of messages handled so far.
inline void RunDialog(CAssemblyRun& run, QueuedListener& listener,
                      const std::function<void(int)>& onMessage = {}) {
    run.Start(&listener);
    int handled = 0;
    while (run.IsRunning()) {
        const QueuedListener::Message m = listener.Next();
        if (onMessage) {
            onMessage(handled);
        }
        ++handled;
        switch (m) {
            case QueuedListener::Message::progress:
                run.OnCapInProgress();
                break;
            case QueuedListener::Message::success:
                run.OnCapSuccess();
                break;
            case QueuedListener::Message::failure:
                run.OnCapFailure();
                break;
        }
    }
}

// The archive text of an object.
std::string Store(CObject& object);

// The explorer entries of a node as "name:type:parent" lines.
std::vector<std::string> Entries(const CAssemblyTree& node);

}  // namespace project_test
