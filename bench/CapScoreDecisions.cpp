/*
 * Explains why simulated reads ended in different contigs, by holding the logged decisions of an
 * assembly against the places the reads truly came from. The constructor first works out the
 * contig number of each read and, for joins refused because an end was taken, which earlier join
 * holds that end. The print methods then only read these two tables, the read origins and the log,
 * and write counts and lists to standard output. Read numbers index the reads, origins and contig
 * table alike, so the set, the layouts and the log must come from the same run.
 */
#include "bench/CapScoreDecisions.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <utility>

namespace cap_bench {

namespace {

// Pairs that truly overlap by this many bases are expected to be found.
constexpr std::int64_t kTrueOverlap = 100;
// Small contigs whose reads are listed one by one, and how many of them.
constexpr std::size_t kSmallContig = 8;
constexpr int kListedContigs = 2;

// Verdicts 0 to 5 come from the log; number 6 is added here for pairs the log does not hold, which
// is why the step 1 arrays have one slot more than this.
constexpr int kPairVerdicts = 6;
// The verdict of a Step 1 pair that was not aligned.
constexpr int kQuickTestFailed = kPairVerdicts;

// The verdict's number is the index, so the names must stay in the order of the verdict values,
// with the added number 6 last.
const char* PairName(int v) {
    static const char* const names[] = {
        "accepted",          "no positive score",  "identity too low", "too short",
        "not above cut-off", "not a real overlap", "quick test failed"};
    return names[v];
}

// Indexed by the enumerator's value: a verdict added to the enumeration needs its name at the same
// place here, and likewise in the names of the joins.
const char* HostName(CapHostVerdict v) {
    static const char* const names[] = {"hosted", "would close a cycle", "container taken",
                                        "single read", "neighbour refused"};
    return names[static_cast<int>(v)];
}

const char* JoinName(CapJoinVerdict v) {
    static const char* const names[] = {"joined", "left end taken", "right end taken",
                                        "would close a ring"};
    return names[static_cast<int>(v)];
}

// The 64-bit integer type may be long or long long depending on the platform, while the format
// %lld needs exactly long long.
long long L(std::int64_t v) {
    return static_cast<long long>(v);
}

}  // namespace

DecisionReport::DecisionReport(const cap_test::SimulatedReads& set,
                               const std::vector<CapContigLayout>& contigs,
                               const cap_test::DecisionLog& log)
    : m_set(set), m_contigs(contigs), m_log(log) {
    // Contigs of two reads or more are numbered from 1, as the program names them.
    m_contigOf.assign(set.reads.size(), -1);
    std::int32_t number = 0;
    // Contigs of a single read use up no number: sizes 3, 1 and 2 are numbered 1, none and 2. The
    // read of the middle one keeps -1.
    for (const CapContigLayout& c : contigs) {
        if (c.placements.size() < 2) {
            continue;
        }
        ++number;
        for (const CapPlacement& p : c.placements) {
            m_contigOf[static_cast<std::size_t>(p.fragment)] = number;
        }
    }
    // Which join holds each end of each read (end 1: the 3' end, 0: the 5' end), step by step.
    std::map<std::pair<std::int32_t, int>, std::int32_t> holder;
    // -1 stays for joins that were made, that were refused for another reason, or whose end has no
    // known holder in the same step.
    m_takenBy.assign(log.joins.size(), -1);
    int step = 1;
    // The log must be in the order in which the joins were decided, since a refused join can only
    // be matched with a holder recorded before it.
    for (std::size_t k = 0; k < log.joins.size(); ++k) {
        const auto& j = log.joins[k];
        if (j.step != step) {
            holder.clear();  // Step 2 starts from the chains; who holds an end is not followed
            step = j.step;
        }
        // Y lies left of X in a join, so Y gives its right end and X its left. A nonzero
        // orientation puts Y's 3' end and X's 5' end at the junction; zero swaps the end of that
        // read. With Y at 1 and X at 0, both 3' ends are used up.
        const std::pair<std::int32_t, int> yEnd{j.record.y, j.record.yOrientation != 0 ? 1 : 0};
        const std::pair<std::int32_t, int> xEnd{j.record.x, j.record.xOrientation != 0 ? 0 : 1};
        const auto index = static_cast<std::int32_t>(k);
        if (j.verdict == CapJoinVerdict::joined) {
            holder[yEnd] = index;
            holder[xEnd] = index;
        } else if (j.verdict == CapJoinVerdict::leftEndTaken && holder.count(yEnd) != 0) {
            m_takenBy[k] = holder[yEnd];
        } else if (j.verdict == CapJoinVerdict::rightEndTaken && holder.count(xEnd) != 0) {
            m_takenBy[k] = holder[xEnd];
        }
    }
}

std::int64_t DecisionReport::Start(std::int32_t r) const {
    return m_set.origins[static_cast<std::size_t>(r)].start;
}

// The end is exclusive: start 100 and length 700 give 800. The start is widened first so that the
// sum is made in 64 bits.
std::int64_t DecisionReport::End(std::int32_t r) const {
    const cap_test::ReadOrigin& o = m_set.origins[static_cast<std::size_t>(r)];
    return std::int64_t{o.start} + o.length;
}

// Negative when the reads lie apart: [0, 700) and [500, 1200) give 200, but [0, 700) and [900,
// 1600) give -200. Callers compare it with a positive least overlap, so such pairs drop out.
std::int64_t DecisionReport::TrueOverlap(std::int32_t a, std::int32_t b) const {
    return std::min(End(a), End(b)) - std::max(Start(a), Start(b));
}

// True when the read, used in this orientation, runs along the genome's forward strand. A reversed
// read used with orientation 0 is turned twice and so counts as forward.
bool DecisionReport::Forward(std::int32_t r, int orientation) const {
    return (orientation != 0) != m_set.origins[static_cast<std::size_t>(r)].reversed;
}

bool DecisionReport::Within(std::int32_t inner, std::int32_t outer) const {
    return Start(inner) >= Start(outer) && End(inner) <= End(outer);
}

// Both reads must run the same way along the genome, and Y must come before X in that direction.
// Forward, Y at [0, 700) and X at [500, 1200) is right; on the other strand the same overlap is
// right only with the two places exchanged. Equal starts or ends are accepted.
bool DecisionReport::RightWay(const CapOverlap& r) const {
    const bool forward = Forward(r.y, r.yOrientation);
    if (forward != Forward(r.x, r.xOrientation)) {
        return false;
    }
    return forward ? Start(r.y) <= Start(r.x) && End(r.y) <= End(r.x)
                   : End(r.y) >= End(r.x) && Start(r.y) >= Start(r.x);
}

// Two reads that are both in no numbered contig share -1 and so do not count as apart, whereas one
// such read and one in a contig do.
bool DecisionReport::Apart(std::int32_t a, std::int32_t b) const {
    return m_contigOf[static_cast<std::size_t>(a)] != m_contigOf[static_cast<std::size_t>(b)];
}

std::string DecisionReport::Describe(std::int32_t r) const {
    char text[96];
    std::snprintf(text, sizeof text, "%d [%lld, %lld)%s in contig %d", r, L(Start(r)), L(End(r)),
                  m_set.origins[static_cast<std::size_t>(r)].reversed ? " reversed" : "",
                  m_contigOf[static_cast<std::size_t>(r)]);
    return text;
}

void DecisionReport::Print() const {
    PrintPairs();
    PrintHostsAndJoins();
    PrintSmallContigs();
}

// Goes through every pair of reads with f < j, so the time grows with the square of the number of
// reads. The log is looked up under the same order, smaller number first.
void DecisionReport::PrintPairs() const {
    // Step 1's verdict of each pair in its better orientation (pairs not told of failed the
    // quick test), over the pairs that truly overlap.
    std::map<std::pair<std::int32_t, std::int32_t>, const cap_test::DecisionLog::Pair*> step1;
    for (const auto& p : m_log.pairs) {
        if (p.step != 1) {
            continue;
        }
        // The reference is to the map's own pointer, null when the pair is first seen. The lowest
        // verdict wins, 0 being accepted, so a pair counts as accepted if either orientation was.
        const auto*& best = step1[{p.f, p.j}];
        if (best == nullptr || p.verdict < best->verdict) {
            best = &p;
        }
    }
    std::array<std::int64_t, kPairVerdicts + 1> all{};
    std::array<std::int64_t, kPairVerdicts + 1> apart{};
    std::array<std::array<std::int64_t, 8>, kPairVerdicts + 1> byOverlap{};
    std::int64_t containments = 0;
    std::int64_t dovetails = 0;
    std::int64_t withinAsDovetail = 0;
    std::int64_t wrongWay = 0;
    const auto n = static_cast<std::int32_t>(m_set.reads.size());
    for (std::int32_t f = 0; f < n; ++f) {
        for (std::int32_t j = f + 1; j < n; ++j) {
            const std::int64_t overlap = TrueOverlap(f, j);
            if (overlap < kTrueOverlap) {
                continue;
            }
            const auto it = step1.find({f, j});
            const int verdict =
                it == step1.end() ? kQuickTestFailed : static_cast<int>(it->second->verdict);
            ++all[static_cast<std::size_t>(verdict)];
            apart[static_cast<std::size_t>(verdict)] += Apart(f, j) ? 1 : 0;
            // Slot 2 holds overlaps of 200 to 299 bases and slot 7 those of 700 and more. Slot 0
            // stays empty because shorter overlaps were skipped above, and the printing starts at
            // slot 1.
            ++byOverlap[static_cast<std::size_t>(verdict)]
                       [static_cast<std::size_t>(std::min<std::int64_t>(overlap / 100, 7))];
            // This also protects the next step: a pair absent from the log has verdict 6 and
            // leaves here, before the iterator is used.
            if (verdict != 0) {
                continue;
            }
            const CapOverlap& rec = it->second->record;
            if (rec.kind == 0) {
                ++containments;
            } else {
                ++dovetails;
                withinAsDovetail += Within(f, j) || Within(j, f) ? 1 : 0;
                wrongWay += RightWay(rec) ? 0 : 1;
            }
        }
    }
    std::printf(
        "  step 1 over the pairs that truly overlap by %lld bases or more (in parentheses "
        "those that ended in different contigs):\n",
        L(kTrueOverlap));
    for (const int v : {0, 1, 2, 3, kQuickTestFailed}) {
        std::printf("    %-20s %7lld (%lld)  by hundreds of bases overlapping:", PairName(v),
                    L(all[static_cast<std::size_t>(v)]), L(apart[static_cast<std::size_t>(v)]));
        for (std::size_t b = 1; b < 8; ++b) {
            std::printf(" %lld", L(byOverlap[static_cast<std::size_t>(v)][b]));
        }
        std::printf("\n");
    }
    std::printf(
        "    accepted as containments %lld, as dovetails %lld (of these one read truly "
        "within the other %lld, Y not truly before X %lld)\n",
        L(containments), L(dovetails), L(withinAsDovetail), L(wrongWay));
    std::array<std::int64_t, kPairVerdicts> step2{};
    // Here each logged orientation counts for itself, unlike in step 1, and pairs absent from the
    // log are not counted, so no slot for the quick test is needed.
    for (const auto& p : m_log.pairs) {
        if (p.step == 2 && TrueOverlap(p.f, p.j) >= kTrueOverlap) {
            ++step2[static_cast<std::size_t>(p.verdict)];
        }
    }
    std::printf("  step 2 over the pairs of chain ends that truly overlap, each orientation:");
    for (int v = 0; v < kPairVerdicts; ++v) {
        std::printf(" %s %lld;", PairName(v), L(step2[static_cast<std::size_t>(v)]));
    }
    std::printf("\n");
}

void DecisionReport::PrintHostsAndJoins() const {
    for (const int step : {1, 2}) {
        std::map<CapHostVerdict, std::pair<std::int64_t, std::int64_t>> hosts;
        for (const auto& h : m_log.hosts) {
            if (h.step == step) {
                // The binding refers to the map's entry, which starts at zero, so the increments
                // stay in the map. A verdict that never occurred has no entry and is not printed.
                auto& [count, apart] = hosts[h.verdict];
                ++count;
                apart += Apart(h.record.y, h.record.x) ? 1 : 0;
            }
        }
        std::map<CapJoinVerdict, std::pair<std::int64_t, std::int64_t>> joins;
        std::int64_t refusedApart = 0;
        std::int64_t longerThanTaker = 0;
        for (std::size_t k = 0; k < m_log.joins.size(); ++k) {
            const auto& j = m_log.joins[k];
            if (j.step != step) {
                continue;
            }
            auto& [count, apart] = joins[j.verdict];
            ++count;
            const bool isApart = Apart(j.record.y, j.record.x);
            apart += isApart ? 1 : 0;
            // Only refusals with a known holder can be compared with the join that won the end.
            if (!isApart || m_takenBy[k] < 0) {
                continue;
            }
            // The join that took the end scored higher; did its reads truly overlap more?
            ++refusedApart;
            const CapOverlap& t = m_log.joins[static_cast<std::size_t>(m_takenBy[k])].record;
            longerThanTaker += TrueOverlap(j.record.y, j.record.x) > TrueOverlap(t.y, t.x) ? 1 : 0;
        }
        std::printf("  step %d hosts:", step);
        for (const auto& [v, c] : hosts) {
            std::printf(" %s %lld (%lld);", HostName(v), L(c.first), L(c.second));
        }
        std::printf("\n  step %d joins:", step);
        for (const auto& [v, c] : joins) {
            std::printf(" %s %lld (%lld);", JoinName(v), L(c.first), L(c.second));
        }
        std::printf(
            "\n    refused between reads of different contigs for an end taken before: "
            "%lld, of them truly overlapping more than the join that took the end: %lld\n",
            L(refusedApart), L(longerThanTaker));
        // The reads passed over are worked out from step 1 decisions alone, so they are printed
        // once, under that step.
        if (step == 1) {
            PrintPassedOver();
        }
    }
}

void DecisionReport::PrintPassedOver() const {
    // A read that is not contained and lies between the two reads of a join (it starts after
    // the first and ends before the second) is passed over by it: the chain goes on without it.
    std::vector<bool> hosted(m_set.reads.size(), false);
    for (const auto& h : m_log.hosts) {
        if (h.step == 1 && h.verdict == CapHostVerdict::hosted) {
            // In a host record Y is the contained read. Such reads are left out below, as a join
            // is expected to go past them.
            hosted[static_cast<std::size_t>(h.record.y)] = true;
        }
    }
    std::vector<bool> passed(m_set.reads.size(), false);
    std::int64_t joins = 0;
    for (const auto& j : m_log.joins) {
        if (j.step != 1 || j.verdict != CapJoinVerdict::joined) {
            continue;
        }
        // The reads are ordered by their true starts, not by their roles in the join, because Y
        // need not truly come first.
        const std::int32_t first = Start(j.record.y) <= Start(j.record.x) ? j.record.y : j.record.x;
        const std::int32_t second = first == j.record.y ? j.record.x : j.record.y;
        bool any = false;
        for (std::size_t z = 0; z < m_set.reads.size(); ++z) {
            const auto r = static_cast<std::int32_t>(z);
            // For a join of [0, 700) and [500, 1200), a read at [100, 800) is passed over, while
            // one at [100, 1250) is not, since it reaches beyond the second read. Sharing the
            // first's start or the second's end does not count either.
            if (!hosted[z] && r != first && r != second && Start(r) > Start(first) &&
                End(r) < End(second)) {
                passed[z] = true;
                any = true;
            }
        }
        // A join counts once however many reads it passes over, and a read is marked once however
        // many joins pass it, so the two figures need not agree.
        joins += any ? 1 : 0;
    }
    std::map<std::int32_t, std::int64_t> byContig;  // where the reads passed over ended
    for (std::size_t z = 0; z < passed.size(); ++z) {
        if (passed[z]) {
            ++byContig[m_contigOf[z]];
        }
    }
    std::printf(
        "    joins that pass over a read that is not contained: %lld; the reads passed "
        "over, by the contig they ended in (-1 none):",
        L(joins));
    for (const auto& [contig, count] : byContig) {
        std::printf(" %d: %lld;", contig, L(count));
    }
    std::printf("\n");
}

void DecisionReport::PrintSmallContigs() const {
    int listed = 0;
    int number = 0;
    for (const CapContigLayout& c : m_contigs) {
        const std::size_t size = c.placements.size();
        // The number advances before the size test, also for contigs that are not listed, so that
        // it matches the numbering made in the constructor.
        number += size >= 2 ? 1 : 0;
        if (size < 2 || size > kSmallContig || listed == kListedContigs) {
            continue;
        }
        ++listed;
        std::printf("  the reads of contig %d:\n", number);
        for (const CapPlacement& p : c.placements) {
            const std::int32_t r = p.fragment;
            std::printf("    read %s\n", Describe(r).c_str());
            // Every join that names the read is shown, made or refused, in the order of the log.
            // One between two reads of the same listed contig therefore appears under both.
            for (std::size_t k = 0; k < m_log.joins.size(); ++k) {
                const auto& j = m_log.joins[k];
                if (j.record.y != r && j.record.x != r) {
                    continue;
                }
                std::printf("      step %d, y %d [%d, %d] x %d [%d, %d] score %d: %s; with %s\n",
                            j.step, j.record.y, j.record.yStart, j.record.yEnd, j.record.x,
                            j.record.xStart, j.record.xEnd, j.record.score, JoinName(j.verdict),
                            Describe(j.record.y == r ? j.record.x : j.record.y).c_str());
                // For a refused join with a known holder, the winner's reads and score follow, so
                // that the two scores can be compared directly.
                if (m_takenBy[k] >= 0) {
                    const CapOverlap& t =
                        m_log.joins[static_cast<std::size_t>(m_takenBy[k])].record;
                    std::printf("        taken by the join of %s and %s, score %d\n",
                                Describe(t.y).c_str(), Describe(t.x).c_str(), t.score);
                }
            }
        }
    }
}

}  // namespace cap_bench
