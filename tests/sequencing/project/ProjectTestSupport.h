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
#include <string>
#include <vector>

#include "fragwin/records/FragViewSettings.h"
#include "moldata/archive/RhArchive.h"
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
inline CKySeqFrag& AddPlainRead(CKySeqProject& project, const std::string& name,
                                const std::string& bases) {
    auto frag = std::make_unique<CKySeqFrag>(1, bases, "", name);
    frag->AssignNewId(project);
    frag->m_original = bases;
    frag->UpperCaseSequences();
    frag->RebuildComplement();
    frag->CreateSyntheticChromatogram(project);
    frag->BuildBaseMap();
    CKySeqFrag* raw = frag.get();
    EXPECT_TRUE(project.AddFragment(std::move(frag)));
    return *raw;
}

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

    // The twenty reads of one amplicon, forward and reverse for ten patients.
    void ImportMutationReads(std::size_t count = 20) {
        static const char* const kNames[] = {"000256", "000310", "000416", "000437", "000465",
                                             "000555", "000906", "001135", "001321", "002461"};
        const std::string folder = std::string(QV_TESTDATA_DIR) + "/mutations/";
        for (std::size_t i = 0; i < count; ++i) {
            const std::string path =
                folder + kNames[i / 2] + (i % 2 == 0 ? "_11cF.scf" : "_11cR.scf");
            ASSERT_TRUE(ImportTrace(path)) << path;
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
inline std::unique_ptr<CKyContig> EngineContig(
    ObjectIdSource& ids, std::vector<std::unique_ptr<CKySeqFragPos>> placements) {
    auto contig = std::make_unique<CKyContig>();
    contig->AssignNewId(ids);
    contig->m_name = "Contig";
    std::int32_t end = 0;
    for (const auto& p : placements) {
        end = std::max(end, p->m_end);
    }
    contig->m_consensus.assign(static_cast<std::size_t>(end) + 1, 'N');
    contig->m_placements = std::move(placements);
    return contig;
}

// An engine that answers with the contigs the test lays out from the job's reads.
inline AssemblyEngine LayoutEngine(
    std::function<void(const std::vector<std::unique_ptr<CKySeqFrag>>&,
                       std::vector<std::unique_ptr<CKyContig>>&, ObjectIdSource&)>
        layout) {
    return [layout](const std::vector<std::unique_ptr<CKySeqFrag>>& fragments,
                    const CAssemblySettings&, std::vector<std::unique_ptr<CKyContig>>& contigs,
                    ObjectIdSource& ids, CapProgress& progress, CapCancelEvent&,
                    CapListener* listener) {
        progress.Store("Laying out", 50);
        if (listener != nullptr) {
            listener->OnCapInProgress(progress);
        }
        layout(fragments, contigs, ids);
        const bool ok = !contigs.empty();
        if (!ok) {
            contigs.clear();
        }
        if (listener != nullptr) {
            ok ? listener->OnCapSuccess() : listener->OnCapFailure();
        }
        return ok;
    };
}

// Pairs of reads in job order (a forward read and its reverse partner) as contigs: the first
// forward from column 0 with a gap at 7, the second reversed from column 3 with gaps at 2
// and 9.
inline void PairLayout(const std::vector<std::unique_ptr<CKySeqFrag>>& fragments,
                       std::vector<std::unique_ptr<CKyContig>>& contigs, ObjectIdSource& ids) {
    for (std::size_t i = 0; i + 1 < fragments.size(); i += 2) {
        std::vector<std::unique_ptr<CKySeqFragPos>> placements;
        placements.push_back(Placement(ids, *fragments[i], 0, {7}));
        placements.push_back(Placement(ids, *fragments[i + 1], 3, {2, 9}, true));
        contigs.push_back(EngineContig(ids, std::move(placements)));
    }
}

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
inline std::string Store(CObject& object) {
    platform::MemFile file;
    {
        CRhArchive ar(file, CRhArchive::store);
        ar.XObjectByClass(nullptr, object);
    }
    return std::string(file.Data().begin(), file.Data().end());
}

// The explorer entries of a node as "name:type:parent" lines.
inline std::vector<std::string> Entries(const CAssemblyTree& node) {
    std::vector<std::string> lines;
    for (const auto& e : node.m_entries) {
        lines.push_back(e->m_name + ":" + std::to_string(e->m_type) + ":" +
                        std::to_string(e->m_parent));
    }
    return lines;
}

}  // namespace project_test
