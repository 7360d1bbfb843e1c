#pragma once

// The state of one assembly run and its first steps: the engine's values, the reads with their
// word indexes, the score matrices, the work arrays, and Step 1, which compares every read with
// every other in both orientations and keeps the accepted overlaps. The run that owns the engine
// carries on from that state with the contigs.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sequencing/assembly/CapAlign.h"
#include "sequencing/assembly/CapRunSignals.h"
#include "sequencing/assembly/CapScoring.h"
#include "sequencing/assembly/CapTypes.h"

class CAssemblySettings;

class CapEngine {
public:
    // The progress record and cancel event are shared with the watching thread; the listener
    // (may be null) receives the notifications, always on the thread that runs the engine, also
    // when Step 1 spreads its pairs over several threads. All three must outlive the engine.
    CapEngine(CapProgress& progress, CapCancelEvent& cancel, CapListener* listener);
    ~CapEngine();
    CapEngine(const CapEngine&) = delete;
    CapEngine& operator=(const CapEngine&) = delete;

    // Threads that compare pairs in Step 1: 0 (the default) one per processor, 1 none besides the
    // calling thread. The results and the reports are the same for every count.
    void SetThreadCount(int count) { m_threadCount = count; }
    // Whether the alignments may use the processor's vector instructions (the default). The
    // results are the same either way.
    void SetVectorKernels(bool allowed) { m_vectorKernels = allowed; }

    // The run up to and including Step 1: copies the settings, makes the reads, the matrices,
    // the work arrays and the word indexes, and compares all pairs. On failure or cancel the run
    // is finished (CapFinish with failure) and the answer is false.
    bool CapRunStep1(const std::vector<CapFragmentView>& fragments,
                     const CAssemblySettings& settings);

    // --- The steps one by one --------------------------------------------------------------

    // Copies the engine's values from the settings and builds the score matrices.
    void CapTakeSettings(const CAssemblySettings& settings);
    // Makes one record per read, in input order. False when memory is short.
    bool CapMakeFragments(const std::vector<CapFragmentView>& fragments);
    // The work arrays for reads of up to `longest` bases. False when memory is short.
    bool CapAllocWorkArrays(std::int32_t longest);
    // The word index of every read. False when memory is short.
    bool CapBuildWordIndex();
    // Step 1. False on cancel, when memory is short or when an alignment fails.
    bool CapCompareAll();

    // Stores and sends a progress report; false (and nothing sent) once the run is cancelled.
    bool CapReportProgress(std::string_view text, std::int32_t percent);
    // True once for each cancel request.
    bool CapIsCancelled() { return m_cancel.TestAndReset(); }
    // Releases the run's memory, sends the success or failure notification and returns status.
    bool CapFinish(bool status);
    // Releases the run's memory.
    void CapFreeAll();

    // --- State -----------------------------------------------------------------------------

    const CapParams& Params() const { return m_params; }
    const CapScoreMatrices& Matrices() const { return *m_matrices; }
    const CapAlignContext& AlignContext() const { return m_align; }
    std::vector<CapFragment>& Fragments() { return m_fragments; }
    const std::vector<CapFragment>& Fragments() const { return m_fragments; }
    std::int32_t Longest() const { return m_longest; }
    // Every overlap record; each read's list runs through them from CapFragment::overlaps.
    const std::vector<CapOverlap>& Overlaps() const { return m_overlaps; }
    std::vector<CapOverlap>& Overlaps() { return m_overlaps; }
    // Dovetail overlaps accepted in Step 1.
    std::int32_t DovetailCount() const { return m_dovetails; }
    // The work arrays of the run's own thread.
    CapWorkspace& Workspace() { return m_work; }
    // Dynamic-programming cells computed by the alignments so far, for measurement.
    std::uint64_t CellCount() const { return m_cells + m_work.cells; }

private:
    struct PairOutcome;
    class ParallelCompare;

    void MakeAlignContext(std::int32_t longest);
    bool CompareSequential();
    bool CompareParallel(int threads);
    // Compares read f in orientation o with read j forward.
    void ComparePair(CapWorkspace& ws, std::int32_t f, int o, std::int32_t j,
                     PairOutcome& out) const;
    // Adds an accepted pair to the lists; false when the pair's alignment failed.
    bool CommitPair(const PairOutcome& outcome);
    bool ReportPair(std::int32_t f, std::int32_t j, std::int32_t percent);

    CapProgress& m_progress;
    CapCancelEvent& m_cancel;
    CapListener* m_listener;
    int m_threadCount = 0;
    bool m_vectorKernels = true;

    CapParams m_params;
    std::unique_ptr<CapScoreMatrices> m_matrices;
    CapAlignContext m_align;
    std::vector<CapFragment> m_fragments;
    std::vector<std::string> m_shortNames;  // names as the progress text shows them
    std::int32_t m_longest = 0;
    std::vector<CapOverlap> m_overlaps;
    std::int32_t m_dovetails = 0;
    CapWorkspace m_work;
    std::uint64_t m_cells = 0;
    std::string m_text;  // the progress text being made
};
