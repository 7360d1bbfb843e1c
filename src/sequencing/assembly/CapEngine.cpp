/*
 * Runs an assembly up to the accepted overlaps of Step 1 and drives the later stages on the state
 * it leaves. RunToStep1 takes the settings, copies the reads, sizes the work arrays, indexes words
 * and compares pairs, in that order, because each stage uses what the one before produced. Worker
 * threads compute pair outcomes from data they do not change; the calling thread alone reports
 * progress, takes cancels and adds records, in pair order, so lists and flags need no lock.
 * Failures travel upward as false, and the public entries here turn them into CapFinish(false),
 * which frees the run and tells the listener.
 */
#include "sequencing/assembly/CapEngine.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <iostream>
#include <limits>
#include <new>
#include <system_error>
#include <thread>

#include "sequencing/assembly/CapEnginePairs.h"
#include "sequencing/assembly/CapWordIndex.h"
#include "sequencing/project/AssemblySettings.h"

namespace {

// Adds the seconds since `start` to `total` and restarts the clock.
void Lap(std::chrono::steady_clock::time_point& start, double& total) {
    const auto now = std::chrono::steady_clock::now();
    total += std::chrono::duration<double>(now - start).count();
    start = now;
}

// Reads longer than this are refused like a failed allocation: every position must stay far
// from the 32-bit limit.
constexpr std::size_t kMaxFragmentLength = std::size_t{1} << 30;

// A cut name can come out longer than it was: 15 characters become the first 14 plus three dots,
// 17 in all. A name of exactly 14 stays whole.
std::string ShortName(std::string_view name) {
    if (name.size() > 14) {
        return std::string(name.substr(0, 14)) + "...";
    }
    return std::string(name);
}

}  // namespace

CapEngine::CapEngine(CapProgress& progress, CapCancelEvent& cancel, CapListener* listener)
    : m_progress(progress),
      m_cancel(cancel),
      m_listener(listener),
      m_matrices(std::make_unique<CapScoreMatrices>()) {}

CapEngine::~CapEngine() = default;

// --- Entry ------------------------------------------------------------------------------------

bool CapEngine::CapRunStep1(const std::vector<CapFragmentView>& fragments,
                            const CAssemblySettings& settings) {
    // CapFinish(false) answers false itself, so the expression is true only when Step 1 succeeded.
    // On success nothing is freed and the listener is not told.
    return RunToStep1(fragments, settings) || CapFinish(false);
}

bool CapEngine::CapRunContigs(const std::vector<CapFragmentView>& fragments,
                              const CAssemblySettings& settings,
                              std::vector<CapContigLayout>& contigs) {
    contigs.clear();
    bool ok = RunToStep1(fragments, settings) && RunToLayout();
    auto clock = std::chrono::steady_clock::now();
    try {
        // The copy made by push_back may throw bad_alloc through the rendering, so the handler
        // below covers the caller's list as well as the engine's own arrays.
        ok = ok && CapBuildResultContigs([&contigs](const CapContigLayout& contig) {
                 contigs.push_back(contig);
                 return true;
             });
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    // Taken outside the try block, so the output time is recorded for a failed rendering too.
    Lap(clock, m_figures.output);
    if (!ok) {
        // A rendering that stopped halfway has left some contigs in the list; the caller gets none
        // of them.
        contigs.clear();
        return CapFinish(false);
    }
    return true;
}

bool CapEngine::RunToStep1(const std::vector<CapFragmentView>& fragments,
                           const CAssemblySettings& settings) {
    // A successful CapRunStep1 or CapRunContigs leaves its state in place, so the next run has to
    // clear it before it starts.
    CapFreeAll();
    m_figures = CapRunFigures();
    auto clock = std::chrono::steady_clock::now();
    bool ok = false;
    try {
        CapTakeSettings(settings);
        // The order matters: CapMakeFragments sets m_longest, which is read for CapAllocWorkArrays
        // only after it has succeeded, and the comparison needs both the work arrays and the word
        // indexes.
        ok = CapMakeFragments(fragments) && CapAllocWorkArrays(m_longest) && CapBuildWordIndex() &&
             CapCompareAll();
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    Lap(clock, m_figures.step1);
    return ok;
}

// Each stage works on the result of the one before and ends the run at the first false. The time
// of a failed chain or Step 2 stage is not recorded, while that of the layout is taken before its
// answer is returned.
bool CapEngine::RunToLayout() {
    auto clock = std::chrono::steady_clock::now();
    try {
        if (!CapConstructContigs()) {
            return false;
        }
        Lap(clock, m_figures.construct);
        if (!CapCompareContigEnds()) {
            return false;
        }
        Lap(clock, m_figures.step2);
        const bool ok = CapLayoutChains();
        Lap(clock, m_figures.layout);
        return ok;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void CapEngine::CapTakeSettings(const CAssemblySettings& settings) {
    m_params = CapParams::FromSettings(settings);
    CapBuildScoreMatrices(m_params, *m_matrices);
    // In a fresh run m_longest is still 0 here; CapAllocWorkArrays makes the context again once
    // the reads are known.
    MakeAlignContext(m_longest);
}

bool CapEngine::CapMakeFragments(const std::vector<CapFragmentView>& fragments) {
    try {
        m_fragments.clear();
        m_shortNames.clear();
        m_fragments.reserve(fragments.size());
        m_shortNames.reserve(fragments.size());
        m_longest = 0;
        for (const CapFragmentView& view : fragments) {
            if (view.sequence.size() > kMaxFragmentLength) {
                return false;
            }
            CapFragment& frag = m_fragments.emplace_back();
            frag.name.assign(view.name);
            frag.length = static_cast<std::int32_t>(view.sequence.size());
            // Index 0 holds a marker and the bases start at index 1, so positions count from 1. A
            // read of 500 bases gets 520 bytes: bases at 1 to 500 and zeros at 501 to 519.
            const std::size_t size = view.sequence.size() + 20;
            frag.forward.assign(size, 0);
            frag.reverse.assign(size, 0);
            frag.forward[0] = '>';
            frag.reverse[0] = '>';
            std::copy(view.sequence.begin(), view.sequence.end(), frag.forward.begin() + 1);
            // A complement of another length than the sequence is cut or left zero-filled.
            const std::size_t complement = std::min(view.complement.size(), view.sequence.size());
            std::copy_n(view.complement.begin(), complement, frag.reverse.begin() + 1);
            // A read counts as not contained, with an empty overlap list (-1), until AddRecord
            // changes either.
            frag.notContained = 1;
            frag.overlaps = -1;
            m_longest = std::max(m_longest, frag.length);
            // Kept at the same index as the read, since ReportPair looks both up by read number.
            m_shortNames.push_back(ShortName(frag.name));
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CapEngine::MakeAlignContext(std::int32_t longest) {
    m_align = CapAlignContext::Make(m_params, *m_matrices, longest);
    // The caller's switch can turn the vector kernels off but cannot turn them on where the
    // context came back without them. A change of the switch takes effect when a context is next
    // made.
    m_align.vector = m_align.vector && m_vectorKernels;
}

bool CapEngine::CapAllocWorkArrays(std::int32_t longest) {
    MakeAlignContext(longest);
    return m_work.Allocate(longest, m_align);
}

bool CapEngine::CapBuildWordIndex() {
    try {
        // The leading :: in the call is needed: this member has the same name and would hide the
        // free function that indexes one read.
        for (CapFragment& frag : m_fragments) {
            ::CapBuildWordIndex(frag);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// --- Progress, cancel, finish -----------------------------------------------------------------

bool CapEngine::CapReportProgress(std::string_view text, std::int32_t percent) {
    // The test consumes the cancel request, so a later call would not see it again. Callers must
    // pass the false on and stop.
    if (CapIsCancelled()) {
        return false;
    }
    // Stored before the listener is called, so that the listener finds the new text and
    // percentage, and stored even when there is no listener.
    m_progress.Store(text, percent);
    if (m_listener != nullptr) {
        m_listener->OnCapInProgress(m_progress);
    }
    return true;
}

// Reads are numbered from 0 inside and from 1 in the text: f = 0 among 3 reads shows as "(1 of
// 3)". The count refers to f, not to j. The text is built in a member so that its storage is
// reused from one report to the next.
bool CapEngine::ReportPair(const char* step, std::int32_t f, std::int32_t j, std::int32_t percent) {
    m_text.assign(step);
    m_text.append(":\nComparing segments ");
    m_text.append(m_shortNames[static_cast<std::size_t>(f)]);
    m_text.append(" and ");
    m_text.append(m_shortNames[static_cast<std::size_t>(j)]);
    m_text.append(" (");
    m_text.append(std::to_string(f + 1));
    m_text.append(" of ");
    m_text.append(std::to_string(m_fragments.size()));
    m_text.append(")");
    return CapReportProgress(m_text, percent);
}

// Swapping with an empty temporary gives the memory back, where clear() would keep the capacity.
// The parameters, the matrices, the run figures and m_cells are left alone, so the figures can
// still be read after a run has finished.
void CapEngine::CapFreeAll() {
    m_work.Release();
    std::vector<CapFragment>().swap(m_fragments);
    std::vector<std::string>().swap(m_shortNames);
    std::vector<CapOverlap>().swap(m_overlaps);
    m_dovetails = 0;
    std::vector<CapNode>().swap(m_nodes);
    std::vector<CapEnd>().swap(m_ends);
    m_endDovetails = 0;
    std::vector<std::int32_t>().swap(m_candidates);
    std::vector<CapLayout>().swap(m_layouts);
    std::vector<std::int32_t>().swap(m_scripts);
    std::vector<LayoutAlignment>().swap(m_layoutJobs);
    m_longest = 0;
}

// The state is released before the notification, so a listener that looks at the engine finds no
// reads or overlaps. The status is handed back to let a caller return the call directly.
bool CapEngine::CapFinish(bool status) {
    CapFreeAll();
    if (m_listener != nullptr) {
        if (status) {
            m_listener->OnCapSuccess();
        } else {
            m_listener->OnCapFailure();
        }
    }
    return status;
}

// --- Step 1 -----------------------------------------------------------------------------------

void CapEngine::AlignPair(CapWorkspace& ws, std::int32_t f, int o, std::int32_t j,
                          PairOutcome& out) const {
    // These values are the answer for a pair that scores 0 or less, so that case can return
    // without setting more. The record is filled only when the pair is accepted.
    out.kind = PairOutcome::skipped;
    out.aligned = true;
    out.verdict = CapPairVerdict::noPositiveScore;
    out.figures = CapPairFigures();
    const CapFragment& fr = m_fragments[static_cast<std::size_t>(f)];
    const CapFragment& jr = m_fragments[static_cast<std::size_t>(j)];
    // The test concerns the context and not the reads, so it comes out the same for every pair.
    // Since this runs on worker threads, the outcome only carries the failure and CommitPair
    // reports it on the calling thread.
    if (m_align.pos5 >= m_align.pos3) {
        // The alignment would fail; the pair's commit says why.
        out.kind = PairOutcome::alignmentFailed;
        return;
    }
    const unsigned char* fo = fr.Sequence(o);
    const unsigned char* jf = jr.forward.data();
    // The first pass gives the score and the region; the path is computed afterwards, within that
    // region only, and not at all for a pair without a positive score.
    CapAlignScore(m_align, ws, fo, jf, fr.length, jr.length, o, 1);
    out.figures.score = ws.score.score;
    if (ws.score.score <= 0) {
        return;
    }
    const CapRegion region = CapScoreRegion(ws.score);
    ws.ResetPath();
    // Each pointer is moved so that index 1 falls on the first base of the region. A region from
    // 101 to 160 passes fo + 100 and a length of 60.
    CapAlignPath(m_align, ws, fo + region.aStart - 1, jf + region.bStart - 1,
                 region.aEnd - region.aStart + 1, region.bEnd - region.bStart + 1, m_align.gapOpen,
                 m_align.gapOpen);
    // A read lies entirely in the other when the region runs from its first to its last base, for
    // example 1 to 500 of a read of 500. Such a pair is excused from the minimum overlap length.
    const bool fWhole = region.aStart == 1 && region.aEnd == fr.length;
    const bool jWhole = region.bStart == 1 && region.bEnd == jr.length;
    const bool contained = fWhole || jWhole;
    out.figures.columns = ws.length;
    out.figures.matches = ws.matches;
    out.verdict = OverlapVerdict(ws.matches, ws.length, contained);
    if (out.verdict != CapPairVerdict::accepted) {
        return;
    }
    CapOverlap& rec = out.record;
    rec = cap_detail::OverlapRecord(region, f, fr.length, o, j, jr.length, ws.score.score);
    rec.length = ws.length;
    rec.matches = ws.matches;
    out.kind = PairOutcome::accepted;
}

// Identity is tested first, so a path that fails both tests is given as identityTooLow.
CapPairVerdict CapEngine::OverlapVerdict(std::int32_t matches, std::int32_t columns,
                                         bool contained) const {
    // Identity in the setting's single precision.
    if (static_cast<float>(matches) < static_cast<float>(columns) * m_params.minIdentity) {
        return CapPairVerdict::identityTooLow;
    }
    if (columns < m_params.minOverlapLength && !contained) {
        return CapPairVerdict::tooShort;
    }
    return CapPairVerdict::accepted;
}

bool CapEngine::MeetsOverlapTests(std::int32_t matches, std::int32_t columns,
                                  bool contained) const {
    return OverlapVerdict(matches, columns, contained) == CapPairVerdict::accepted;
}

void CapEngine::AddRecord(const CapOverlap& record, std::int32_t& head, std::int16_t& notContained,
                          std::int32_t& dovetails) {
    // The lists are linked by index because m_overlaps may move its records as it grows. New
    // records go in front: with records 3 and then 7 added to one list, the head is 7, its next is
    // 3, and the next of 3 is -1. The head is changed only after emplace_back has succeeded, so a
    // bad_alloc leaves the list as it was.
    const auto index = static_cast<std::int32_t>(m_overlaps.size());
    CapOverlap& rec = m_overlaps.emplace_back(record);
    rec.next = head;
    head = index;
    // Kind 0 is a containment and marks the read as contained for good in this step; the other
    // kinds are counted as dovetails.
    if (rec.kind == 0) {
        notContained = 0;
    } else {
        ++dovetails;
    }
}

void CapEngine::TellPair(int step, std::int32_t f, int o, std::int32_t j,
                         const PairOutcome& outcome) {
    // A failed alignment still carries the verdict noPositiveScore set at its start, which would
    // mislead the observer.
    if (m_diagnostics != nullptr && outcome.kind != PairOutcome::alignmentFailed) {
        m_diagnostics->OnPair(step, f, o, j, outcome.verdict, outcome.figures, outcome.record);
    }
}

bool CapEngine::CommitPair(const PairOutcome& outcome) {
    // A skipped outcome passes both tests and answers true: false means that the run must end, not
    // that the pair was refused.
    if (outcome.kind == PairOutcome::alignmentFailed) {
        cap_detail::ReportPositionError();
        return false;
    }
    if (outcome.kind == PairOutcome::accepted) {
        // The record joins the list of its y read, which in a containment is the contained one, so
        // it is that read's flag that is cleared.
        CapFragment& y = m_fragments[static_cast<std::size_t>(outcome.record.y)];
        AddRecord(outcome.record, y.overlaps, y.notContained, m_dovetails);
    }
    return true;
}

// Step 1 compares every read in both orientations with every later read, in bands of a few
// reads. The quick tests of a band run first, in tiles of the band's reads against a block of 64
// later reads whose word indexes stay in the processor's cache together (rows in pair order
// would fetch every later read's index again for each row); then the pairs that passed are
// aligned, spread over the threads; then the band's pairs are reported and committed in pair
// order. Each pair's answers read only the two reads, so the records, the flags and the reports
// are those of one loop over the pairs in order: the progress names the first pair of each row
// and every pair that goes on to an alignment, at the share of all pairs compared before it.
class CapEngine::QuickTestBand {
public:
    static constexpr std::int32_t kReads = 16;  // reads per band
    // Tied to the 64 bits of the words in m_bits: Tile shifts by the place in the block and
    // ForEachPassed turns bit numbers back into reads.
    static constexpr std::int32_t kBlock = 64;  // later reads per tile, one word of bits

    // The number of words is rounded up, so 130 reads take (130 + 63) / 64 = 3 words per row.
    explicit QuickTestBand(const CapEngine& engine)
        : m_engine(engine),
          m_count(static_cast<std::int32_t>(engine.m_fragments.size())),
          m_words(static_cast<std::size_t>((m_count + kBlock - 1) / kBlock)) {}

    // The quick tests of reads first ... end - 1 against every later read.
    void Compute(std::int32_t first, std::int32_t end, std::vector<CapWorkspace>& spaces) {
        m_first = first;
        // Two rows per read, one for each orientation. The zeros matter: blocks before the first
        // later read are never computed, yet ForEachPassed reads the whole row.
        m_bits.assign(static_cast<std::size_t>(2 * (end - first)) * m_words, 0);
        // The first partner of the band is read first + 1, so a band starting at read 64 begins
        // with block 1. The minimum below keeps the unsigned subtraction from wrapping.
        const auto firstBlock = static_cast<std::size_t>((first + 1) / kBlock);
        const std::size_t blocks = m_words - std::min(firstBlock, m_words);
        std::atomic<std::size_t> next{0};
        cap_detail::RunOnWorkspaces(spaces, [&](CapWorkspace& ws) {
            // The shared counter hands each block to one thread. IsSet leaves the cancel request
            // in place for the next report on the calling thread to take.
            for (std::size_t b = next.fetch_add(1); b < blocks && !m_engine.m_cancel.IsSet();
                 b = next.fetch_add(1)) {
                Tile(first, end, firstBlock + b, ws);
            }
        });
    }

    // Calls take(j) for each later read j that passed with read f in orientation o, in order.
    template <class Take>
    void ForEachPassed(std::int32_t f, int o, const Take& take) const {
        const std::uint64_t* row = m_bits.data() + Row(f, o) * m_words;
        for (std::size_t w = 0; w < m_words; ++w) {
            // Clearing the lowest set bit on each turn yields the reads in ascending order. Bit 3
            // of word 2 is read 2 * 64 + 3 = 131.
            for (std::uint64_t word = row[w]; word != 0; word &= word - 1) {
                take(static_cast<std::int32_t>(w) * kBlock + std::countr_zero(word));
            }
        }
    }

private:
    std::size_t Row(std::int32_t f, int o) const {
        // Forward takes the even row and reverse the odd one: in a band starting at read 16, read
        // 18 reversed is row 2 * 2 + 1 = 5.
        return static_cast<std::size_t>(2 * (f - m_first) + (o != 0 ? 0 : 1));
    }

    void Tile(std::int32_t first, std::int32_t end, std::size_t block, CapWorkspace& ws) {
        const auto blockStart = static_cast<std::int32_t>(block) * kBlock;
        const std::int32_t blockEnd = std::min(blockStart + kBlock, m_count);
        for (std::int32_t f = first; f < end; ++f) {
            const CapFragment& fr = m_engine.m_fragments[static_cast<std::size_t>(f)];
            for (const int o : {1, 0}) {
                std::uint64_t word = 0;
                // Starting after f keeps each pair to one side. In a block that ends at or before
                // f + 1 the loop does not run and the word stays 0.
                for (std::int32_t j = std::max(blockStart, f + 1); j < blockEnd; ++j) {
                    const CapFragment& jr = m_engine.m_fragments[static_cast<std::size_t>(j)];
                    if (CapQuickOverlapTest(m_engine.m_params, o, fr, jr, ws.Jumps1(),
                                            ws.Jumps2())) {
                        word |= std::uint64_t{1} << (j - blockStart);
                    }
                }
                // Each word belongs to one row and one block, and a block is done by one thread,
                // so the threads write to different elements and need no lock.
                m_bits[Row(f, o) * m_words + block] = word;
            }
        }
    }

    const CapEngine& m_engine;
    // Has to be declared before m_words, whose initial value is computed from it.
    const std::int32_t m_count;
    const std::size_t m_words;  // per row
    std::int32_t m_first = 0;
    std::vector<std::uint64_t> m_bits;  // per row, one bit per read
};

bool CapEngine::CapCompareAll() {
    try {
        const auto n = static_cast<std::int32_t>(m_fragments.size());
        std::vector<CapWorkspace> spaces(static_cast<std::size_t>(ThreadCount()));
        for (CapWorkspace& ws : spaces) {
            if (!ws.Allocate(m_longest, m_align)) {
                return false;
            }
        }
        QuickTestBand band(*this);
        struct Pair {
            std::int32_t f;
            int o;
            std::int32_t j;
        };
        std::vector<Pair> passed;
        std::vector<PairOutcome> outcomes;
        const PairOutcome notAligned;
        bool ok = true;
        // The last read has no later partner, so bands end at n - 1: 20 reads give the bands 0 to
        // 15 and 16 to 18. With fewer than two reads no band runs and only the closing report is
        // sent.
        for (std::int32_t first = 0; ok && first + 1 < n; first += QuickTestBand::kReads) {
            const std::int32_t end = std::min(first + QuickTestBand::kReads, n - 1);
            band.Compute(first, end, spaces);
            passed.clear();
            for (std::int32_t f = first; f < end; ++f) {
                for (const int o : {1, 0}) {
                    // Filled by read, then forward before reverse, then ascending j. The commit
                    // loop below walks the list with a single index and relies on this order.
                    band.ForEachPassed(f, o, [&](std::int32_t j) { passed.push_back({f, o, j}); });
                }
            }
            // Sized before the threads start, so that each can write to its own element without
            // the vector moving.
            outcomes.assign(passed.size(), PairOutcome());
            std::atomic<std::size_t> next{0};
            cap_detail::RunOnWorkspaces(spaces, [&](CapWorkspace& ws) {
                for (std::size_t k = next.fetch_add(1); k < passed.size() && !m_cancel.IsSet();
                     k = next.fetch_add(1)) {
                    AlignPair(ws, passed[k].f, passed[k].o, passed[k].j, outcomes[k]);
                }
            });
            // In pair order: the first pair of each row is reported whatever its outcome, the
            // others only when they were aligned. A cancel that stopped the work above is taken
            // by the first report, before any outcome is used.
            std::size_t k = 0;
            for (std::int32_t f = first; ok && f < end; ++f) {
                for (const int o : {1, 0}) {
                    const auto take = [&](std::int32_t j) {
                        // Index k moves on only when the pair asked for is the next one that
                        // passed. If reads 1 and 4 passed for read 0 forward, take(1) uses the
                        // first outcome and the loop goes on with 4; if only 4 passed, take(1)
                        // reports without an outcome and k stays at 4's entry.
                        const bool aligned = k < passed.size() && passed[k].f == f &&
                                             passed[k].o == o && passed[k].j == j;
                        const PairOutcome& outcome = aligned ? outcomes[k++] : notAligned;
                        if (!ReportPair("Step 1", f, j, cap_detail::PairPercent(f, o, j, n))) {
                            return false;
                        }
                        if (aligned) {
                            TellPair(1, f, o, j, outcome);
                        }
                        return CommitPair(outcome);
                    };
                    ok = ok && take(f + 1);
                    while (ok && k < passed.size() && passed[k].f == f && passed[k].o == o) {
                        ok = take(passed[k].j);
                    }
                }
            }
        }
        // Reached on a cancel as well, so cells computed before it are still counted.
        for (const CapWorkspace& ws : spaces) {
            m_cells += ws.cells;
        }
        return ok && CapReportProgress("End of comparisons", 100);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CapEngine::CompareSequential(PairSource& pairs) {
    const std::int32_t n = pairs.Count();
    PairOutcome outcome;
    // Row i stands for item i / 2, forward when i is even. Three items give rows 0 to 3: item 0
    // forward and reverse, then item 1 forward and reverse. With 0 or 1 items the upper limit is
    // negative and nothing runs.
    for (std::int32_t i = 0; i <= 2 * n - 3; ++i) {
        const std::int32_t f = i / 2;
        const int o = i % 2 == 0 ? 1 : 0;
        for (std::int32_t j = f + 1; j < n; ++j) {
            pairs.Compare(m_work, f, o, j, outcome);
            // The report comes first, so a pair whose report meets a cancel is not kept.
            if (!pairs.Report(f, o, j, outcome, j == f + 1) || !pairs.Keep(outcome)) {
                return false;
            }
        }
    }
    return true;
}

// --- Comparisons over several threads ---------------------------------------------------------
//
// Worker threads compare pairs ahead of the calling thread, in blocks taken in pair order, and
// leave each outcome in a ring of slots. The calling thread takes the outcomes in pair order and
// reports and commits each exactly as the one-thread loop does, so the lists, the flags and the
// reports come out the same. Workers stay at most one ring ahead, so memory does not grow with
// the number of pairs.

class CapEngine::ParallelCompare {
public:
    static constexpr std::int64_t kRing = 4096;  // slots; a multiple of kBlock
    // Must not exceed kRing: a worker waits until its whole block fits in the ring, and a larger
    // block would never fit, leaving the workers and the calling thread waiting for each other.
    static constexpr std::int64_t kBlock = 16;   // pairs a worker takes at once

    ParallelCompare(CapEngine& engine, PairSource& pairs)
        : m_engine(engine), m_source(pairs), m_count(pairs.Count()), m_slots(kRing) {
        // Widened because the pair count is n * (n - 1), which passes the 32-bit range at about
        // 46,000 items.
        const std::int64_t n = m_count;
        // Pair rows i = 0 ... 2n - 3 (item i / 2, forward then reverse), n - 1 - i / 2 pairs each.
        m_rowStart.reserve(static_cast<std::size_t>(std::max<std::int64_t>(2 * n - 1, 1)));
        std::int64_t start = 0;
        for (std::int64_t i = 0; i <= 2 * n - 3; ++i) {
            m_rowStart.push_back(start);
            // For n = 4 the rows hold 3, 3, 2, 2, 1 and 1 pairs, so they start at 0, 3, 6, 8, 10
            // and 11, and there are 12 pairs.
            start += n - 1 - i / 2;
        }
        m_pairs = start;
    }

    // Runs the comparison with `threads` workers; false on cancel or a failed alignment.
    bool Run(int threads) {
        std::vector<CapWorkspace> spaces(static_cast<std::size_t>(threads));
        for (CapWorkspace& ws : spaces) {
            if (!ws.Allocate(m_engine.m_longest, m_engine.m_align)) {
                // Thrown before any worker has started, so there is nothing to stop or join.
                throw std::bad_alloc();
            }
        }
        std::vector<std::thread> workers;
        // Reserved so that adding a thread cannot fail for lack of room in the vector: destroying
        // it with running, unjoined threads would end the program.
        workers.reserve(spaces.size());
        try {
            for (CapWorkspace& ws : spaces) {
                workers.emplace_back([this, &ws] { Work(ws); });
            }
        } catch (const std::system_error&) {
            // Fewer threads than asked: the ones running do the work.
        }
        if (workers.empty()) {
            return m_engine.CompareSequential(m_source);
        }
        bool ok = false;
        try {
            ok = Commit();
        } catch (...) {
            // Reporting or keeping a pair may throw. The workers use this object and the
            // workspaces, so they must have ended before the stack unwinds.
            Stop();
            JoinAll(workers);
            throw;
        }
        Stop();
        JoinAll(workers);
        // Read only after the joins, when no worker can still be adding to its count.
        for (const CapWorkspace& ws : spaces) {
            m_engine.m_cells += ws.cells;
        }
        return ok;
    }

private:
    struct Slot {
        // Tells a fresh outcome from the one an earlier pair left in the same slot: pairs 904 and
        // 5000 share slot 904, with epochs 1 and 2. The initial 0 matches no pair.
        std::atomic<std::uint32_t> epoch{0};  // (pair / kRing) + 1 once the pair's outcome is in
        PairOutcome outcome;
    };

    // The defaults are the first pair, item 0 forward against item 1, which is where Commit
    // starts.
    struct Cursor {
        std::int64_t row = 0;
        std::int32_t f = 0;
        int o = 1;
        std::int32_t j = 1;
    };

    Cursor CursorAt(std::int64_t pair) const {
        // The search finds the first row that starts after the pair, and the row before it holds
        // the pair. With n = 4, pair 7 lies in row 2, which starts at 6: item 1 forward against
        // item 1 + 1 + 1 = 3.
        const auto it = std::upper_bound(m_rowStart.begin(), m_rowStart.end(), pair);
        Cursor c;
        c.row = (it - m_rowStart.begin()) - 1;
        c.f = static_cast<std::int32_t>(c.row / 2);
        c.o = c.row % 2 == 0 ? 1 : 0;
        c.j =
            c.f + 1 + static_cast<std::int32_t>(pair - m_rowStart[static_cast<std::size_t>(c.row)]);
        return c;
    }

    void Advance(Cursor& c) const {
        if (++c.j >= m_count) {
            ++c.row;
            c.f = static_cast<std::int32_t>(c.row / 2);
            c.o = c.row % 2 == 0 ? 1 : 0;
            c.j = c.f + 1;
        }
    }

    void Work(CapWorkspace& ws) {
        for (;;) {
            // Relaxed order is enough to give each block to one worker; the outcomes themselves
            // are handed over through the slots' epochs.
            const std::int64_t first = m_next.fetch_add(kBlock, std::memory_order_relaxed);
            if (first >= m_pairs || m_stop.load(std::memory_order_acquire)) {
                return;
            }
            const std::int64_t end = std::min(first + kBlock, m_pairs);
            // Wait until the ring has room for the block.
            for (;;) {
                // The count must be read before the stop flag. Stop sets the flag first and
                // changes the count second, so a worker that reads the new count also sees the
                // flag, and one that read the old count does not sleep in wait. In the other order
                // a worker could sleep on the final count and never be woken.
                const std::int64_t done = m_committed.load(std::memory_order_acquire);
                if (m_stop.load(std::memory_order_acquire)) {
                    return;
                }
                // Room means that the earlier pairs in these slots are committed. The block 4192
                // to 4207 has to wait until 112 pairs are done, since 4208 - 4096 = 112.
                if (end <= done + kRing) {
                    break;
                }
                m_committed.wait(done, std::memory_order_acquire);
            }
            Cursor c = CursorAt(first);
            for (std::int64_t p = first; p < end; ++p, Advance(c)) {
                if (m_stop.load(std::memory_order_relaxed)) {
                    return;
                }
                Slot& slot = m_slots[static_cast<std::size_t>(p % kRing)];
                m_source.Compare(ws, c.f, c.o, c.j, slot.outcome);
                // The release store publishes the outcome written just before it; the acquiring
                // load in Commit must see this epoch before it reads the slot.
                slot.epoch.store(static_cast<std::uint32_t>(p / kRing + 1),
                                 std::memory_order_release);
                slot.epoch.notify_one();
            }
        }
    }

    // The calling thread: reports and commits every pair in order.
    bool Commit() {
        Cursor c;
        for (std::int64_t p = 0; p < m_pairs; ++p, Advance(c)) {
            Slot& slot = m_slots[static_cast<std::size_t>(p % kRing)];
            const auto epoch = static_cast<std::uint32_t>(p / kRing + 1);
            // A wake only says that the epoch has changed, so it is loaded and compared again
            // before the slot is used.
            for (std::uint32_t seen = slot.epoch.load(std::memory_order_acquire); seen != epoch;
                 seen = slot.epoch.load(std::memory_order_acquire)) {
                slot.epoch.wait(seen, std::memory_order_acquire);
            }
            if (!m_source.Report(c.f, c.o, c.j, slot.outcome, c.j == c.f + 1) ||
                !m_source.Keep(slot.outcome)) {
                return false;
            }
            // From here on a worker may overwrite the slot, so the outcome must not be used after
            // this store.
            m_committed.store(p + 1, std::memory_order_release);
            // Several workers may be waiting, each for a different amount of room, so all of them
            // have to look again.
            m_committed.notify_all();
        }
        return true;
    }

    static void JoinAll(std::vector<std::thread>& workers) {
        for (std::thread& t : workers) {
            t.join();
        }
    }

    void Stop() {
        m_stop.store(true, std::memory_order_release);
        // A notification alone would not do, since an atomic wait goes back to sleep while the
        // value is unchanged. The raised count lets no worker go on, because the stop flag is
        // tested before the room.
        m_committed.fetch_add(kRing, std::memory_order_acq_rel);  // wakes workers waiting for room
        m_committed.notify_all();
    }

    CapEngine& m_engine;
    PairSource& m_source;
    const std::int32_t m_count;
    // A slot holds an atomic and cannot be copied or moved, so the vector gets its full size in
    // the constructor and never grows.
    std::vector<Slot> m_slots;
    std::vector<std::int64_t> m_rowStart;
    std::int64_t m_pairs = 0;
    std::atomic<std::int64_t> m_next{0};
    std::atomic<std::int64_t> m_committed{0};
    std::atomic<bool> m_stop{false};
};

int CapEngine::ThreadCount() const {
    // A negative setting counts as the default. The maximum is needed because hardware_concurrency
    // may answer 0 when the number is not known.
    return m_threadCount > 0 ? m_threadCount
                             : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

bool CapEngine::ComparePairs(PairSource& pairs) {
    const int threads = ThreadCount();
    // Two items make only two pairs, one for each orientation, and these are compared on the
    // calling thread. CapCompareAll does not come through here; it spreads its own bands over the
    // threads.
    if (threads > 1 && pairs.Count() > 2) {
        ParallelCompare compare(*this, pairs);
        return compare.Run(threads);
    }
    return CompareSequential(pairs);
}
