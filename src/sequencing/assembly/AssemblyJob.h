#pragma once

// One assembly run as it travels between the explorer, its progress dialog, the project and
// the worker thread: copies of the reads, a copy of the settings, the engine's contigs, and
// what the run shares with the thread that watches it.

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "records/explorer/ObjInfo.h"
#include "sequencing/assembly/CapRunSignals.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/AssemblySettings.h"

class CAssemblyTree;
class CKySeqProject;
class ObjectIdSource;

// The engine's entry as a run calls it: the run's reads (read only, in the engine's order),
// its settings, an empty contig list that receives the contigs, and the source of the new
// contigs' and placements' ids (drawn on the worker's thread). True on success; whatever
// the answer, the engine has told the listener (success or failure) before it returns. It
// reports progress through the record, tests the cancel event, and calls the listener on the
// thread it runs on.
using AssemblyEngine = std::function<bool(
    const std::vector<std::unique_ptr<CKySeqFrag>>& fragments, const CAssemblySettings& settings,
    std::vector<std::unique_ptr<CKyContig>>& contigs, ObjectIdSource& ids, CapProgress& progress,
    CapCancelEvent& cancel, CapListener* listener)>;

// The engine a job runs unless it is given another: the assembly engine's entry.
AssemblyEngine DefaultAssemblyEngine();

class CAssemblyJob {
public:
    using FragmentList = std::vector<std::unique_ptr<CKySeqFrag>>;
    using ContigList = std::vector<std::unique_ptr<CKyContig>>;

    // An empty job for the default engine.
    CAssemblyJob();
    CAssemblyJob(const CAssemblyJob&) = delete;
    CAssemblyJob& operator=(const CAssemblyJob&) = delete;
    // Cancels and waits for a worker that still runs, then deletes the copies and contigs.
    ~CAssemblyJob();

    // Adds a copy of the read unless the job holds one with its key; whether it was added.
    bool AddFragment(const CKySeqFrag& fragment);

    // The set the run was started from: name "MAIN" (type 1) for the project's fragments, else
    // the name of the assembly (type 2).
    CObjInfo m_base;
    FragmentList m_fragments;
    CAssemblySettings m_settings;
    ContigList m_results;                    // the engine's contigs
    CAssemblyTree* m_result_node = nullptr;  // the node made when the run was attached
    AssemblyEngine m_engine;                 // what the worker runs
    // Where the ids of the run's contigs come from: the project's counter, which the worker
    // draws from while other threads may too. A run without one fails. Not owned.
    ObjectIdSource* m_ids = nullptr;
    std::int32_t m_exit_code = 0;  // the engine's answer, once the worker ended

    // Shared with the worker while it runs.
    CapProgress m_progress;
    CapCancelEvent m_cancel;
    CapListener* m_listener = nullptr;  // receives the engine's notifications

    // The worker, owned here so that the dialog that owns the job can wait for it; the worker
    // itself never touches it.
    std::thread m_worker;
};

// The worker's body: runs the job's engine on the job's reads, settings and result list and
// returns the engine's answer (0 without a job). An exception out of the engine, or a job
// without engine or id source, counts as a failure, which the listener is told of.
std::int32_t AssemblyThreadProc(CAssemblyJob* job);

// Starts the job's worker at idle priority; false while its worker still exists, or when no
// thread can be made. The job keeps the thread for its owner to wait on.
bool StartAssemblyWorker(CAssemblyJob& job);

// Makes the finished run of the job a new assembly of the project under the set it was started
// from, and records the new node in the job. False, with the project unchanged, when the
// project refuses the run (see CKySeqProject::AttachAssembly). Call it on the project's thread
// once the worker has ended.
bool AttachAssemblyResult(CKySeqProject& project, CAssemblyJob& job);
