#pragma once

// The assembly engine: one run's state and its steps. Step 1 compares every read with every
// other in both orientations; the accepted overlaps settle which reads are contained in others
// and join the rest greedily into chains; Step 2 compares the chain ends once more and joins
// again; each chain is then laid out against its reads and rendered as a gapped alignment.
//
// Its members are defined in:
// - CapEngine.cpp: the run's state, its settings and Step 1 (every pair compared);
// - CapContigs.cpp: after Step 1: contained reads, chains, Step 2 and the layouts;
// - CapAssemble.cpp: the entry over the project's reads, the contigs out.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sequencing/assembly/CapAlign.h"
#include "sequencing/assembly/CapContigTypes.h"
#include "sequencing/assembly/CapDiagnostics.h"
#include "sequencing/assembly/CapRunSignals.h"
#include "sequencing/assembly/CapScoring.h"
#include "sequencing/assembly/CapTypes.h"

class CAssemblySettings;
class CKyContig;
class CKySeqFrag;
class ObjectIdSource;

// Figures of the latest run, for measurement: the seconds each step took and the chain ends
// that Step 2 compared.
struct CapRunFigures {
    double step1 = 0;      // up to and including Step 1
    double construct = 0;  // hosts and chains
    double step2 = 0;      // Step 2 with its joins
    double layout = 0;     // the alignments of the layout
    double output = 0;     // the rendering and the contigs
    std::int32_t ends = 0;
};

class CapEngine {
public:
    // The progress record and cancel event are shared with the watching thread; the listener
    // (may be null) receives the notifications, always on the thread that runs the engine, also
    // when a step spreads its work over several threads. All three must outlive the engine.
    CapEngine(CapProgress& progress, CapCancelEvent& cancel, CapListener* listener);
    ~CapEngine();
    CapEngine(const CapEngine&) = delete;
    CapEngine& operator=(const CapEngine&) = delete;

    // Threads that compare pairs in Steps 1 and 2 and align the layout: 0 (the default) one per
    // processor, 1 none besides the calling thread. The results and the reports are the same for
    // every count.
    void SetThreadCount(int count) { m_threadCount = count; }
    // Whether the alignments may use the processor's vector instructions (the default). The
    // results are the same either way.
    void SetVectorKernels(bool allowed) { m_vectorKernels = allowed; }
    // The observer told of the engine's decisions (may be null, the default); it must outlive
    // the runs it observes.
    void SetDiagnostics(CapDiagnostics* diagnostics) { m_diagnostics = diagnostics; }

    // The whole run: the reads (in the engine's order; read only) are assembled into contigs of
    // two reads or more, named "Contig 1", "Contig 2", ... and appended to `contigs`, which the
    // caller then owns. True when at least one contig was made and the run was not cancelled;
    // otherwise false, and the list is as it was. Either way the run's memory is released and
    // the listener told of success or failure. The ids of the new contigs and placements are
    // drawn from `ids`.
    bool CapAssemble(const std::vector<std::unique_ptr<CKySeqFrag>>& fragments,
                     const CAssemblySettings& settings,
                     std::vector<std::unique_ptr<CKyContig>>& contigs, ObjectIdSource& ids);

    // The run up to and including Step 1: copies the settings, makes the reads, the matrices,
    // the work arrays and the word indexes, and compares all pairs. On failure or cancel the run
    // is finished (CapFinish with failure) and the answer is false.
    bool CapRunStep1(const std::vector<CapFragmentView>& fragments,
                     const CAssemblySettings& settings);
    // The run up to and including the rendering of every chain: the contigs as the engine sees
    // them, one per chain in the order of their first reads (single reads included). On failure
    // or cancel the run is finished with failure and the answer is false; on success the state
    // stays for inspection until the next run or CapFreeAll.
    bool CapRunContigs(const std::vector<CapFragmentView>& fragments,
                       const CAssemblySettings& settings, std::vector<CapContigLayout>& contigs);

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
    // Settles the hosts of contained reads and joins the others into chains. False on cancel or
    // when memory is short.
    bool CapConstructContigs();
    // Step 2: compares the chain ends and joins again (CapJoinEnds). A pair of ends is taken when
    // its alignment scores above the cut-off and is a real overlap (IsRealOverlap). False on
    // cancel, when memory is short or when an alignment fails.
    bool CapCompareContigEnds();
    // The hosts and joins after Step 2. False on cancel or when memory is short.
    bool CapJoinEnds();
    // Whether the chain end that the containment record says is contained may leave its chain
    // for its container: hosted when it may (it has left it, and the join that takes its place
    // is recorded), else why not.
    CapHostVerdict CapRelinkContainedEnd(std::int32_t record);
    // Walks every chain: contig numbers, orientations, offsets and edit scripts of every read,
    // the contained ones included. False when memory is short.
    bool CapLayoutChains();
    // Does the same for the reads hung on a host (and theirs in turn).
    bool CapPlaceContained(std::int32_t host, int orientation);
    // Renders every chain, in the order of their first reads, through `take`. False when memory
    // is short or `take` answers false.
    bool CapBuildResultContigs(const std::function<bool(const CapContigLayout&)>& take);

    // Stores and sends a progress report; false (and nothing sent) once the run is cancelled.
    bool CapReportProgress(std::string_view text, std::int32_t percent);
    // True once for each cancel request.
    bool CapIsCancelled() { return m_cancel.TestAndReset(); }
    // Releases the run's memory, sends the success or failure notification and returns status.
    bool CapFinish(bool status);
    // Releases the run's memory.
    void CapFreeAll();

    // --- State -----------------------------------------------------------------------------

    const CapAlignContext& AlignContext() const { return m_align; }
    std::vector<CapFragment>& Fragments() { return m_fragments; }
    const std::vector<CapFragment>& Fragments() const { return m_fragments; }
    // Every overlap record; each read's list runs through them from CapFragment::overlaps.
    const std::vector<CapOverlap>& Overlaps() const { return m_overlaps; }
    std::vector<CapOverlap>& Overlaps() { return m_overlaps; }
    // Dovetail overlaps accepted in Step 1.
    std::int32_t DovetailCount() const { return m_dovetails; }
    // The chains, the chain ends of Step 2, and the layout of every read.
    const std::vector<CapNode>& Nodes() const { return m_nodes; }
    const std::vector<CapEnd>& Ends() const { return m_ends; }
    const std::vector<CapLayout>& Layouts() const { return m_layouts; }
    // The edit scripts of the layout (CapLayout::scriptStart, scriptLength).
    const std::vector<std::int32_t>& Scripts() const { return m_scripts; }
    // Dovetail overlaps accepted in Step 2 and made when chain ends were released.
    std::int32_t EndDovetailCount() const { return m_endDovetails; }
    // The work arrays of the run's own thread.
    CapWorkspace& Workspace() { return m_work; }
    const CapRunFigures& RunFigures() const { return m_figures; }
    // Dynamic-programming cells computed by the alignments so far, for measurement.
    std::uint64_t CellCount() const { return m_cells + m_work.cells; }

private:
    struct PairOutcome;
    class PairSource;
    class Step2Pairs;
    class ParallelCompare;
    class QuickTestBand;

    bool RunToStep1(const std::vector<CapFragmentView>& fragments,
                    const CAssemblySettings& settings);
    bool RunToLayout();
    void MakeAlignContext(std::int32_t longest);
    // Every pair of the source, in order, on the calling thread or spread over threads.
    bool ComparePairs(PairSource& pairs);
    bool CompareSequential(PairSource& pairs);
    // The number of threads the comparisons and alignments use.
    int ThreadCount() const;
    // Aligns read f in orientation o with read j forward, a pair that passed the quick test.
    void AlignPair(CapWorkspace& ws, std::int32_t f, int o, std::int32_t j, PairOutcome& out) const;
    // Adds an accepted pair to the lists; false when the pair's alignment failed.
    bool CommitPair(const PairOutcome& outcome);
    // Step 1's tests of an alignment path: the identical pairs are at least the minimum identity
    // of its columns (gaps included), and it has at least the minimum overlap length of columns
    // unless one read lies entirely in the other.
    bool MeetsOverlapTests(std::int32_t matches, std::int32_t columns, bool contained) const;
    // The same, with the first test the path fails.
    CapPairVerdict OverlapVerdict(std::int32_t matches, std::int32_t columns, bool contained) const;
    // Tells the observer of a pair that was aligned (not of one whose alignment failed).
    void TellPair(int step, std::int32_t f, int o, std::int32_t j, const PairOutcome& outcome);
    // Whether the alignment of a (lengthA bases, orientation oa) and b left in ws.score, which
    // scored above the cut-off, is a real overlap and not a sum of lightly scored tails: the
    // path of its region meets Step 1's tests, or its columns of called bases meet them by
    // themselves over at least the minimum overlap length, either all of them or those where
    // both reads are scored normally. The path's columns and identical pairs go to `figures`
    // when it is given.
    bool IsRealOverlap(CapWorkspace& ws, const unsigned char* a, const unsigned char* b,
                       std::int32_t lengthA, std::int32_t lengthB, int oa, int ob,
                       CapPairFigures* figures = nullptr) const;
    // Compares the reads of end entries e (in orientation o) and e2 (forward).
    void CompareEnds(CapWorkspace& ws, std::int32_t e, int o, std::int32_t e2,
                     PairOutcome& out) const;
    bool CommitEnds(const PairOutcome& outcome);
    // Both steps' commit of an accepted record: it goes at the head of the list `head`, and
    // either clears `notContained` (a containment) or counts a dovetail.
    void AddRecord(const CapOverlap& record, std::int32_t& head, std::int16_t& notContained,
                   std::int32_t& dovetails);
    bool ReportPair(const char* step, std::int32_t f, std::int32_t j, std::int32_t percent);
    // The best containment record of a list (highest score, the first on ties); -1 for none.
    std::int32_t BestContainment(std::int32_t list) const;
    // Takes the record out of the list that starts at `head`.
    void RemoveRecord(std::int32_t& head, std::int32_t record);
    // The read at the top of the host chain above `fragment`.
    std::int32_t HostTop(std::int32_t fragment) const;
    // Tells the observer what became of a containment record.
    void TellHost(int step, std::int32_t record, CapHostVerdict verdict) const;
    // Hangs `fragment` on `host` with its containment record.
    void SetHost(std::int32_t fragment, std::int32_t host, std::int32_t record);
    // Joins the candidate records of step 1 or 2 greedily, best score first.
    void JoinCandidates(int step);
    // One alignment of the layout: a read's region against the region of the read it hangs on.
    struct LayoutAlignment {
        std::int32_t fragment = 0;
        std::int32_t parent = 0;
        std::int16_t parentOrientation = 1;
        std::int16_t childOrientation = 1;
        std::int32_t parentStart = 0;
        std::int32_t parentEnd = 0;
        std::int32_t childStart = 0;
        std::int32_t childEnd = 0;
    };
    void AddLayoutAlignment(std::int32_t fragment, std::int32_t parent, int oParent,
                            std::int32_t parentStart, std::int32_t parentEnd, int oChild,
                            std::int32_t childStart, std::int32_t childEnd);
    // Computes every alignment of the layout into the script store. False when memory is short.
    bool AlignLayouts();
    void AlignLayout(CapWorkspace& ws, const LayoutAlignment& job);

    CapProgress& m_progress;
    CapCancelEvent& m_cancel;
    CapListener* m_listener;
    CapDiagnostics* m_diagnostics = nullptr;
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
    std::vector<CapNode> m_nodes;
    std::vector<CapEnd> m_ends;
    std::int32_t m_endDovetails = 0;
    std::vector<std::int32_t> m_candidates;
    std::vector<CapLayout> m_layouts;
    std::vector<std::int32_t> m_scripts;
    std::vector<LayoutAlignment> m_layoutJobs;
    CapWorkspace m_work;
    std::uint64_t m_cells = 0;
    CapRunFigures m_figures;
    std::string m_text;  // the progress text being made
};
