// The assembly engine after Step 1: hosts of contained reads, greedy chains, Step 2 over the
// chain ends, and the layout of every read against the read it hangs on.

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <new>
#include <system_error>
#include <thread>

#include "sequencing/assembly/CapAlignKernels.h"
#include "sequencing/assembly/CapEngine.h"
#include "sequencing/assembly/CapEnginePairs.h"
#include "sequencing/assembly/CapRender.h"

// --- Lists, hosts and joins -------------------------------------------------------------------

std::int32_t CapEngine::BestContainment(std::int32_t list) const {
    std::int32_t best = -1;
    for (std::int32_t r = list; r >= 0; r = m_overlaps[static_cast<std::size_t>(r)].next) {
        const CapOverlap& rec = m_overlaps[static_cast<std::size_t>(r)];
        if (rec.kind == 0 &&
            (best < 0 || rec.score > m_overlaps[static_cast<std::size_t>(best)].score)) {
            best = r;
        }
    }
    return best;
}

void CapEngine::RemoveRecord(std::int32_t& head, std::int32_t record) {
    std::int32_t* link = &head;
    while (*link >= 0) {
        CapOverlap& rec = m_overlaps[static_cast<std::size_t>(*link)];
        if (*link == record) {
            *link = rec.next;
            rec.next = -1;
            return;
        }
        link = &rec.next;
    }
}

std::int32_t CapEngine::HostTop(std::int32_t fragment) const {
    // Host links never form a cycle (a host is refused when it would close one), so the walk
    // ends; the bound only guards against a broken table.
    for (std::size_t steps = 0; steps <= m_nodes.size(); ++steps) {
        const std::int32_t host = m_nodes[static_cast<std::size_t>(fragment)].host;
        if (host < 0) {
            break;
        }
        fragment = host;
    }
    return fragment;
}

void CapEngine::TellHost(int step, std::int32_t record, CapHostVerdict verdict) const {
    if (m_diagnostics != nullptr) {
        m_diagnostics->OnHost(step, m_overlaps[static_cast<std::size_t>(record)], verdict);
    }
}

void CapEngine::SetHost(std::int32_t fragment, std::int32_t host, std::int32_t record) {
    CapNode& node = m_nodes[static_cast<std::size_t>(fragment)];
    CapNode& hostNode = m_nodes[static_cast<std::size_t>(host)];
    node.host = host;
    node.containedNext = hostNode.containedHead;
    hostNode.containedHead = fragment;
    node.containment = record;
}

void CapEngine::JoinCandidates(int step) {
    // Best score first; equal scores keep the order of collection.
    std::stable_sort(m_candidates.begin(), m_candidates.end(),
                     [this](std::int32_t a, std::int32_t b) {
                         return m_overlaps[static_cast<std::size_t>(a)].score >
                                m_overlaps[static_cast<std::size_t>(b)].score;
                     });
    for (const std::int32_t r : m_candidates) {
        const CapOverlap& rec = m_overlaps[static_cast<std::size_t>(r)];
        const int oy = rec.yOrientation != 0 ? 1 : 0;
        const int ox = rec.xOrientation != 0 ? 1 : 0;
        CapNode& y = m_nodes[static_cast<std::size_t>(rec.y)];
        CapNode& x = m_nodes[static_cast<std::size_t>(rec.x)];
        const CapJoinVerdict verdict = y.rightFree[oy] == 0  ? CapJoinVerdict::leftEndTaken
                                       : x.leftFree[ox] == 0 ? CapJoinVerdict::rightEndTaken
                                       : rec.x == rec.y || y.otherEnd == rec.x
                                           ? CapJoinVerdict::wouldCloseRing
                                           : CapJoinVerdict::joined;
        if (m_diagnostics != nullptr) {
            m_diagnostics->OnJoin(step, rec, verdict);
        }
        if (verdict != CapJoinVerdict::joined) {
            continue;
        }
        const std::int32_t yFar = y.otherEnd;
        const std::int32_t xFar = x.otherEnd;
        y.rightFree[oy] = 0;
        x.leftFree[ox] = 0;
        x.rightFree[1 - ox] = 0;
        y.leftFree[1 - oy] = 0;
        y.right[oy] = rec.x;
        y.rightOrientation[oy] = static_cast<std::int16_t>(ox);
        y.join[oy] = r;
        x.right[1 - ox] = rec.y;
        x.rightOrientation[1 - ox] = static_cast<std::int16_t>(1 - oy);
        x.join[1 - ox] = r;
        m_nodes[static_cast<std::size_t>(yFar)].otherEnd = xFar;
        m_nodes[static_cast<std::size_t>(xFar)].otherEnd = yFar;
    }
}

// --- Constructing contigs ---------------------------------------------------------------------

bool CapEngine::CapConstructContigs() {
    if (!CapReportProgress("Constructing contigs", 100)) {
        return false;
    }
    const auto n = static_cast<std::int32_t>(m_fragments.size());
    m_nodes.assign(static_cast<std::size_t>(n), CapNode());
    for (std::int32_t k = 0; k < n; ++k) {
        m_nodes[static_cast<std::size_t>(k)].otherEnd = k;
    }
    // Hosts: the best containment that closes no cycle.
    for (std::int32_t k = 0; k < n; ++k) {
        CapFragment& frag = m_fragments[static_cast<std::size_t>(k)];
        if (frag.notContained != 0) {
            continue;
        }
        for (;;) {
            const std::int32_t best = BestContainment(frag.overlaps);
            if (best < 0) {
                frag.notContained = 1;
                break;
            }
            const std::int32_t host = m_overlaps[static_cast<std::size_t>(best)].x;
            if (HostTop(host) == k) {
                TellHost(1, best, CapHostVerdict::wouldCloseCycle);
                RemoveRecord(frag.overlaps, best);
                continue;
            }
            TellHost(1, best, CapHostVerdict::hosted);
            SetHost(k, host, best);
            break;
        }
    }
    // The dovetails between reads that are not contained, joined best first.
    m_candidates.clear();
    m_candidates.reserve(static_cast<std::size_t>(m_dovetails));
    for (const CapFragment& frag : m_fragments) {
        if (frag.notContained == 0) {
            continue;
        }
        for (std::int32_t r = frag.overlaps; r >= 0;
             r = m_overlaps[static_cast<std::size_t>(r)].next) {
            const CapOverlap& rec = m_overlaps[static_cast<std::size_t>(r)];
            if (m_fragments[static_cast<std::size_t>(rec.x)].notContained != 0) {
                m_candidates.push_back(r);
            }
        }
    }
    JoinCandidates(1);
    return true;
}

// --- Step 2 -----------------------------------------------------------------------------------

// Step 2: every chain end against every later one.
class CapEngine::Step2Pairs : public CapEngine::PairSource {
public:
    explicit Step2Pairs(CapEngine& engine) : m_engine(engine) {}
    std::int32_t Count() const override {
        return static_cast<std::int32_t>(m_engine.m_ends.size());
    }
    void Compare(CapWorkspace& ws, std::int32_t e, int o, std::int32_t e2,
                 PairOutcome& out) const override {
        m_engine.CompareEnds(ws, e, o, e2, out);
    }
    // Every pair of chain ends is aligned, and every one is reported.
    bool Report(std::int32_t e, int o, std::int32_t e2, const PairOutcome& outcome,
                bool /*rowStart*/) override {
        const std::int32_t f = m_engine.m_ends[static_cast<std::size_t>(e)].fragment;
        const std::int32_t g = m_engine.m_ends[static_cast<std::size_t>(e2)].fragment;
        if (!m_engine.ReportPair(
                "Step 2", f, g,
                cap_detail::Percent(f, static_cast<std::int32_t>(m_engine.m_fragments.size())))) {
            return false;
        }
        m_engine.TellPair(2, f, o, g, outcome);
        return true;
    }
    bool Keep(const PairOutcome& outcome) override { return m_engine.CommitEnds(outcome); }

private:
    CapEngine& m_engine;
};

bool CapEngine::IsRealOverlap(CapWorkspace& ws, const unsigned char* a, const unsigned char* b,
                              std::int32_t lengthA, std::int32_t lengthB, int oa, int ob,
                              CapPairFigures* figures) const {
    const CapRegion region = CapScoreRegion(ws.score);
    ws.ResetPath();
    CapAlignPath(m_align, ws, a + region.aStart - 1, b + region.bStart - 1,
                 region.aEnd - region.aStart + 1, region.bEnd - region.bStart + 1, m_align.gapOpen,
                 m_align.gapOpen);
    const bool contained = (region.aStart == 1 && region.aEnd == lengthA) ||
                           (region.bStart == 1 && region.bEnd == lengthB);
    if (figures != nullptr) {
        figures->columns = ws.length;
        figures->matches = ws.matches;
    }
    if (MeetsOverlapTests(ws.matches, ws.length, contained)) {
        return true;
    }
    // The score alone proves nothing: outside the normal rows and columns a mismatch costs
    // little, so two unrelated reads of ordinary length score above the cut-off on their tails
    // alone. A real overlap may fail the identity over the whole path for two reasons: its
    // no-calls (N and the ambiguity letters), which speak neither for nor against it, and its
    // lightly scored tails, whose bases may be miscalled. The no-calls are left out, then the
    // tails as well; the columns that remain must pass the same identity over at least the
    // minimum overlap length. Between unrelated reads they are a random alignment, far below
    // it, or none at all.
    const auto passes = [this](const CapPathCounts& counts) {
        return counts.columns > 0 && counts.columns >= m_params.minOverlapLength &&
               MeetsOverlapTests(counts.matches, counts.columns, false);
    };
    const CapNormalRange all{0, std::numeric_limits<std::int32_t>::max()};
    return passes(CapCountCalledColumns(ws, a, b, region, all, all)) ||
           passes(CapCountCalledColumns(
               ws, a, b, region, CapGetNormalRange(lengthA, oa, m_align.pos5, m_align.pos3),
               CapGetNormalRange(lengthB, ob, m_align.pos5, m_align.pos3)));
}

void CapEngine::CompareEnds(CapWorkspace& ws, std::int32_t e, int o, std::int32_t e2,
                            PairOutcome& out) const {
    out.kind = PairOutcome::skipped;
    out.verdict = CapPairVerdict::notAboveCutoff;
    out.figures = CapPairFigures();
    const std::int32_t f = m_ends[static_cast<std::size_t>(e)].fragment;
    const std::int32_t g = m_ends[static_cast<std::size_t>(e2)].fragment;
    const CapFragment& fr = m_fragments[static_cast<std::size_t>(f)];
    const CapFragment& gr = m_fragments[static_cast<std::size_t>(g)];
    if (m_align.pos5 >= m_align.pos3) {
        out.kind = PairOutcome::alignmentFailed;
        return;
    }
    // Only a positive score has a region, whatever the cut-off. Most pairs of ends score no
    // more than that: a bound of the score that shows it (at least the score the alignment
    // would find) settles them without the alignment.
    const std::int64_t threshold = std::max<std::int64_t>(m_params.cutoffScore, 0);
    const std::int32_t bound = CapAlignScoreBound(m_align, ws, fr.Sequence(o), gr.forward.data(),
                                                  fr.length, gr.length, o, 1);
    if (bound != kCapNoBound && bound <= threshold) {
        out.figures.score = bound;  // at least the score
        return;
    }
    CapAlignScore(m_align, ws, fr.Sequence(o), gr.forward.data(), fr.length, gr.length, o, 1);
    out.figures.score = ws.score.score;
    if (ws.score.score <= threshold) {
        return;
    }
    if (!IsRealOverlap(ws, fr.Sequence(o), gr.forward.data(), fr.length, gr.length, o, 1,
                       &out.figures)) {
        out.verdict = CapPairVerdict::notRealOverlap;
        return;
    }
    out.verdict = CapPairVerdict::accepted;
    const CapRegion region = CapScoreRegion(ws.score);
    out.record = cap_detail::OverlapRecord(region, f, fr.length, o, g, gr.length, ws.score.score);
    const bool fIsY = cap_detail::FirstIsY(region, fr.length, gr.length);
    out.record.xEndEntry = fIsY ? e2 : e;
    out.yEntry = fIsY ? e : e2;
    out.kind = PairOutcome::accepted;
}

bool CapEngine::CommitEnds(const PairOutcome& outcome) {
    if (outcome.kind == PairOutcome::alignmentFailed) {
        cap_detail::ReportPositionError();
        return false;
    }
    if (outcome.kind == PairOutcome::accepted) {
        // Every record of an entry is kept: the hosts choose among all its containments, and
        // its dovetails stay candidates when none of them holds.
        CapEnd& entry = m_ends[static_cast<std::size_t>(outcome.yEntry)];
        AddRecord(outcome.record, entry.overlaps, entry.notContained, m_endDovetails);
    }
    return true;
}

bool CapEngine::CapCompareContigEnds() {
    const std::size_t n = m_fragments.size();
    m_ends.clear();
    m_ends.reserve(2 * n);
    m_endDovetails = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (m_fragments[k].notContained != 0 && m_nodes[k].LeftFreeAnyway()) {
            CapEnd& entry = m_ends.emplace_back();
            entry.fragment = static_cast<std::int32_t>(k);
        }
    }
    m_figures.ends = static_cast<std::int32_t>(m_ends.size());
    Step2Pairs pairs(*this);
    if (!ComparePairs(pairs) || !CapReportProgress("End of comparisons", 100)) {
        return false;
    }
    return CapJoinEnds();
}

bool CapEngine::CapJoinEnds() {
    if (!CapReportProgress("Constructing contigs", 100)) {
        return false;
    }
    // Hosts of the contained ends (entries added on the way are visited too).
    for (std::size_t e = 0; e < m_ends.size(); ++e) {
        if (m_ends[e].notContained != 0) {
            continue;
        }
        const std::int32_t y = m_ends[e].fragment;
        for (;;) {
            const std::int32_t best = BestContainment(m_ends[e].overlaps);
            if (best < 0) {
                m_ends[e].notContained = 1;
                break;
            }
            const std::int32_t host = m_overlaps[static_cast<std::size_t>(best)].x;
            const CapHostVerdict verdict =
                HostTop(host) == y ? CapHostVerdict::wouldCloseCycle : CapRelinkContainedEnd(best);
            TellHost(2, best, verdict);
            if (verdict == CapHostVerdict::hosted) {
                SetHost(y, host, best);
                m_fragments[static_cast<std::size_t>(y)].notContained = 0;
                break;
            }
            RemoveRecord(m_ends[e].overlaps, best);
        }
    }
    // The dovetails between entries that are not contained, joined best first.
    m_candidates.clear();
    for (const CapEnd& entry : m_ends) {
        if (entry.notContained == 0) {
            continue;
        }
        for (std::int32_t r = entry.overlaps; r >= 0;
             r = m_overlaps[static_cast<std::size_t>(r)].next) {
            const CapOverlap& rec = m_overlaps[static_cast<std::size_t>(r)];
            if (m_ends[static_cast<std::size_t>(rec.xEndEntry)].notContained != 0) {
                m_candidates.push_back(r);
            }
        }
    }
    JoinCandidates(2);
    return true;
}

CapHostVerdict CapEngine::CapRelinkContainedEnd(std::int32_t record) {
    const CapOverlap rec = m_overlaps[static_cast<std::size_t>(record)];
    const int oy = rec.yOrientation != 0 ? 1 : 0;
    const int ox = rec.xOrientation != 0 ? 1 : 0;
    const CapNode& y = m_nodes[static_cast<std::size_t>(rec.y)];
    const CapNode& x = m_nodes[static_cast<std::size_t>(rec.x)];
    if (m_ends[static_cast<std::size_t>(rec.xEndEntry)].notContained == 0) {
        return CapHostVerdict::containerTaken;
    }
    // The container takes the place of the contained end next to its neighbour z.
    const bool zOnRight = y.rightFree[oy] == 0;
    std::int32_t left = 0;
    std::int32_t right = 0;
    int oLeft = 0;
    int oRight = 0;
    std::int32_t z = 0;
    if (zOnRight) {
        if (x.rightFree[ox] == 0) {
            return CapHostVerdict::containerTaken;
        }
        z = y.right[oy];
        left = rec.x;
        oLeft = ox;
        right = z;
        oRight = y.rightOrientation[oy] != 0 ? 1 : 0;
    } else {
        if (y.leftFree[oy] != 0) {
            return CapHostVerdict::singleRead;
        }
        if (x.leftFree[ox] == 0) {
            return CapHostVerdict::containerTaken;
        }
        z = y.right[1 - oy];
        left = z;
        oLeft = y.rightOrientation[1 - oy] != 0 ? 0 : 1;
        right = rec.x;
        oRight = ox;
    }
    const CapFragment& lf = m_fragments[static_cast<std::size_t>(left)];
    const CapFragment& rf = m_fragments[static_cast<std::size_t>(right)];
    if (!CapAlignScore(m_align, m_work, lf.Sequence(oLeft), rf.Sequence(oRight), lf.length,
                       rf.length, oLeft, oRight)) {
        return CapHostVerdict::neighbourRefused;
    }
    if (m_work.score.score <= std::max<std::int64_t>(m_params.cutoffScore, 0)) {
        return CapHostVerdict::neighbourRefused;
    }
    const CapRegion region = CapScoreRegion(m_work.score);
    if (region.aEnd - region.aStart + 1 <= m_params.minOverlapLength || region.aEnd != lf.length ||
        region.bStart != 1 ||
        !IsRealOverlap(m_work, lf.Sequence(oLeft), rf.Sequence(oRight), lf.length, rf.length, oLeft,
                       oRight)) {
        return CapHostVerdict::neighbourRefused;
    }
    // The join that takes the released end's place, and the new chain end z.
    const auto zEntry = static_cast<std::int32_t>(m_ends.size());
    CapOverlap join;
    join.kind = 1;
    join.y = left;
    join.yStart = region.aStart;
    join.yEnd = region.aEnd;
    join.yOrientation = static_cast<std::int16_t>(oLeft);
    join.x = right;
    join.xStart = region.bStart;
    join.xEnd = region.bEnd;
    join.xOrientation = static_cast<std::int16_t>(oRight);
    join.score = static_cast<std::int32_t>(
        std::min<std::int64_t>(m_work.score.score, std::numeric_limits<std::int32_t>::max()));
    join.xEndEntry = zOnRight ? zEntry : rec.xEndEntry;
    const std::int32_t owner = zOnRight ? rec.xEndEntry : zEntry;
    const auto index = static_cast<std::int32_t>(m_overlaps.size());
    m_overlaps.push_back(join);
    CapEnd& entry = m_ends.emplace_back();
    entry.fragment = z;
    CapEnd& list = m_ends[static_cast<std::size_t>(owner)];
    m_overlaps.back().next = list.overlaps;
    list.overlaps = index;
    ++m_endDovetails;

    // Detach the end from z.
    CapNode& yn = m_nodes[static_cast<std::size_t>(rec.y)];
    CapNode& zn = m_nodes[static_cast<std::size_t>(z)];
    const std::int32_t far = yn.otherEnd;
    if (zOnRight) {
        const int oz = yn.rightOrientation[oy] != 0 ? 1 : 0;
        yn.rightFree[oy] = 1;
        yn.leftFree[1 - oy] = 1;
        zn.leftFree[oz] = 1;
        zn.rightFree[1 - oz] = 1;
    } else {
        const int oz = yn.rightOrientation[1 - oy] != 0 ? 0 : 1;  // z's orientation left of y
        yn.leftFree[oy] = 1;
        yn.rightFree[1 - oy] = 1;
        zn.rightFree[oz] = 1;
        zn.leftFree[1 - oz] = 1;
    }
    yn.otherEnd = rec.y;
    zn.otherEnd = far;
    m_nodes[static_cast<std::size_t>(far)].otherEnd = z;
    return CapHostVerdict::hosted;
}

// --- Layout ---------------------------------------------------------------------------------
//
// The walk over the chains and hosts settles every read's place, orientation and the regions it
// is aligned over; the alignments themselves depend on nothing else, so they are gathered first
// and computed afterwards, spread over threads, each into its own part of the script store.

void CapEngine::AddLayoutAlignment(std::int32_t fragment, std::int32_t parent, int oParent,
                                   std::int32_t parentStart, std::int32_t parentEnd, int oChild,
                                   std::int32_t childStart, std::int32_t childEnd) {
    LayoutAlignment& job = m_layoutJobs.emplace_back();
    job.fragment = fragment;
    job.parent = parent;
    job.parentOrientation = static_cast<std::int16_t>(oParent);
    job.childOrientation = static_cast<std::int16_t>(oChild);
    job.parentStart = parentStart;
    job.parentEnd = parentEnd;
    job.childStart = childStart;
    job.childEnd = childEnd;
}

bool CapEngine::CapLayoutChains() {
    const auto n = static_cast<std::int32_t>(m_fragments.size());
    m_layouts.assign(static_cast<std::size_t>(n), CapLayout());
    m_layoutJobs.clear();
    std::int32_t contig = 0;
    for (std::int32_t k = 0; k < n; ++k) {
        const CapNode& start = m_nodes[static_cast<std::size_t>(k)];
        if (m_fragments[static_cast<std::size_t>(k)].notContained == 0 || start.contig >= 0 ||
            !start.LeftFreeAnyway()) {
            continue;
        }
        m_layouts[static_cast<std::size_t>(k)].placed = 1;
        std::int32_t b = k;
        int o = start.leftFree[1] != 0 ? 1 : 0;
        for (;;) {
            CapNode& node = m_nodes[static_cast<std::size_t>(b)];
            node.contig = contig;
            m_layouts[static_cast<std::size_t>(b)].orientation = static_cast<std::int16_t>(o);
            if (!CapPlaceContained(b, o)) {
                return false;
            }
            if (node.rightFree[o] != 0) {
                break;
            }
            const std::int32_t c = node.right[o];
            const int oc = node.rightOrientation[o] != 0 ? 1 : 0;
            if (m_nodes[static_cast<std::size_t>(c)].contig >= 0) {
                return false;  // a ring: the joins never make one
            }
            const CapOverlap& r = m_overlaps[static_cast<std::size_t>(node.join[o])];
            const std::int32_t bLength = m_fragments[static_cast<std::size_t>(b)].length;
            const std::int32_t cLength = m_fragments[static_cast<std::size_t>(c)].length;
            std::int32_t bStart = 0;
            std::int32_t bEnd = 0;
            std::int32_t cStart = 0;
            std::int32_t cEnd = 0;
            if (r.y == b) {
                bStart = r.yStart;
                bEnd = r.yEnd;
                cStart = r.xStart;
                cEnd = r.xEnd;
            } else {
                // The chain runs against the record: both regions mirrored.
                bStart = bLength - r.xEnd + 1;
                bEnd = bLength - r.xStart + 1;
                cStart = cLength - r.yEnd + 1;
                cEnd = cLength - r.yStart + 1;
            }
            AddLayoutAlignment(c, b, o, bStart, bEnd, oc, cStart, cEnd);
            m_layouts[static_cast<std::size_t>(c)].offset = bStart;
            m_layouts[static_cast<std::size_t>(b)].chainNext = c;
            b = c;
            o = oc;
        }
        ++contig;
    }
    return AlignLayouts();
}

bool CapEngine::CapPlaceContained(std::int32_t host, int orientation) {
    // Host by host: every read hung on a host is put on the host's list by offset, then the
    // reads hung on it in turn. Each host's list is made from its own reads alone, so the order
    // in which the hosts are visited changes no list.
    std::vector<std::pair<std::int32_t, int>> pending{{host, orientation}};
    while (!pending.empty()) {
        const auto [a, oa] = pending.back();
        pending.pop_back();
        const std::int32_t aLength = m_fragments[static_cast<std::size_t>(a)].length;
        for (std::int32_t d = m_nodes[static_cast<std::size_t>(a)].containedHead; d >= 0;
             d = m_nodes[static_cast<std::size_t>(d)].containedNext) {
            const CapOverlap& r = m_overlaps[static_cast<std::size_t>(
                m_nodes[static_cast<std::size_t>(d)].containment)];
            const std::int32_t dLength = m_fragments[static_cast<std::size_t>(d)].length;
            std::int32_t aStart = r.xStart;
            std::int32_t aEnd = r.xEnd;
            std::int32_t dStart = r.yStart;
            std::int32_t dEnd = r.yEnd;
            int od = r.yOrientation != 0 ? 1 : 0;
            if (oa != (r.xOrientation != 0 ? 1 : 0)) {
                aStart = aLength - r.xEnd + 1;
                aEnd = aLength - r.xStart + 1;
                dStart = dLength - r.yEnd + 1;
                dEnd = dLength - r.yStart + 1;
                od = 1 - od;
            }
            AddLayoutAlignment(d, a, oa, aStart, aEnd, od, dStart, dEnd);
            CapLayout& dl = m_layouts[static_cast<std::size_t>(d)];
            dl.offset = aStart;
            dl.orientation = static_cast<std::int16_t>(od);
            // Before the first entry whose offset is not smaller.
            std::int32_t* link = &m_layouts[static_cast<std::size_t>(a)].containedHead;
            while (*link >= 0 && m_layouts[static_cast<std::size_t>(*link)].offset < aStart) {
                link = &m_layouts[static_cast<std::size_t>(*link)].containedNext;
            }
            dl.containedNext = *link;
            *link = d;
            pending.emplace_back(d, od);
        }
    }
    return true;
}

void CapEngine::AlignLayout(CapWorkspace& ws, const LayoutAlignment& job) {
    const CapFragment& pf = m_fragments[static_cast<std::size_t>(job.parent)];
    const CapFragment& cf = m_fragments[static_cast<std::size_t>(job.fragment)];
    ws.ResetPath();
    CapAlignPath(m_align, ws, pf.Sequence(job.parentOrientation) + job.parentStart - 1,
                 cf.Sequence(job.childOrientation) + job.childStart - 1,
                 job.parentEnd - job.parentStart + 1, job.childEnd - job.childStart + 1,
                 m_align.gapOpen, m_align.gapOpen);
    // The script fits its part of the store: a path has at most one entry per character.
    CapLayout& layout = m_layouts[static_cast<std::size_t>(job.fragment)];
    std::copy_n(ws.script.begin(), ws.scriptLength,
                m_scripts.begin() + static_cast<std::ptrdiff_t>(layout.scriptStart));
    layout.scriptLength = ws.scriptLength;
}

bool CapEngine::AlignLayouts() {
    // Each alignment's part of the script store: as many entries as its two regions have
    // characters.
    std::size_t size = 0;
    for (const LayoutAlignment& job : m_layoutJobs) {
        CapLayout& layout = m_layouts[static_cast<std::size_t>(job.fragment)];
        layout.scriptStart = static_cast<std::int32_t>(size);
        size += static_cast<std::size_t>(job.parentEnd - job.parentStart + 1) +
                static_cast<std::size_t>(job.childEnd - job.childStart + 1);
        if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            return false;
        }
    }
    m_scripts.assign(size, 0);
    const int threads = std::min(ThreadCount(), static_cast<int>(m_layoutJobs.size() / 4));
    if (threads <= 1) {
        for (const LayoutAlignment& job : m_layoutJobs) {
            AlignLayout(m_work, job);
        }
        return true;
    }
    std::vector<CapWorkspace> spaces(static_cast<std::size_t>(threads));
    for (CapWorkspace& ws : spaces) {
        if (!ws.Allocate(m_longest, m_align)) {
            return false;
        }
    }
    std::atomic<std::size_t> next{0};
    cap_detail::RunOnWorkspaces(spaces, [this, &next](CapWorkspace& ws) {
        for (std::size_t k = next.fetch_add(1); k < m_layoutJobs.size(); k = next.fetch_add(1)) {
            AlignLayout(ws, m_layoutJobs[k]);
        }
    });
    for (const CapWorkspace& ws : spaces) {
        m_cells += ws.cells;
    }
    return true;
}

// --- Output -----------------------------------------------------------------------------------

bool CapEngine::CapBuildResultContigs(const std::function<bool(const CapContigLayout&)>& take) {
    CapRenderer renderer(m_fragments, m_layouts, m_scripts);
    CapContigLayout contig;
    const auto n = static_cast<std::int32_t>(m_fragments.size());
    for (std::int32_t k = 0; k < n; ++k) {
        if (m_layouts[static_cast<std::size_t>(k)].placed == 0) {
            continue;
        }
        if (!renderer.CapRenderChain(k, contig) || !take(contig)) {
            return false;
        }
    }
    return true;
}
