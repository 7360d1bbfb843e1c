// The assembly engine from the overlaps to the rendered contigs: hosts, chains, Step 2 over the
// chain ends, the layout and the rendering, on constructed and simulated reads and on real ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "sequencing/assembly/CapEngine.h"
#include "sequencing/assembly/CapRender.h"
#include "sequencing/project/AssemblySettings.h"
#include "tests/sequencing/assembly/CapTestData.h"

namespace {

using cap_test::MakeRead;
using cap_test::ReverseComplement;
using cap_test::TestRead;

using cap_test::Defaults;

using cap_test::Random;

// Every k-th base (from `first`) replaced by another.
std::string Mutated(std::string s, std::size_t every, std::size_t first = 0) {
    for (std::size_t i = first; i < s.size(); i += every) {
        s[i] = s[i] == 'A' ? 'C' : 'A';
    }
    return s;
}

using cap_test::Recorder;

struct ContigRun {
    CapProgress progress;
    CapCancelEvent cancel;
    Recorder recorder{cancel};
    CapEngine engine{progress, cancel, &recorder};
    cap_test::DecisionLog decisions;
    std::vector<CapContigLayout> contigs;
    bool ok = false;

    ContigRun(const std::vector<TestRead>& reads, const CAssemblySettings& settings,
              int threads = 1, int cancelAt = -1) {
        recorder.cancelAt = cancelAt;
        engine.SetThreadCount(threads);
        engine.SetDiagnostics(&decisions);
        ok = engine.CapRunContigs(cap_test::Views(reads), settings, contigs);
    }

    // The contigs of two reads or more.
    std::vector<const CapContigLayout*> Assembled() const {
        std::vector<const CapContigLayout*> out;
        for (const CapContigLayout& c : contigs) {
            if (c.placements.size() >= 2) {
                out.push_back(&c);
            }
        }
        return out;
    }
};

// What the engine told of a step's decision about two reads: a pair f and j, or a join of y
// and x.
template <class Verdict>
struct Told {
    int step = 0;
    std::int32_t first = 0;
    std::int32_t second = 0;
    Verdict verdict{};
    bool operator==(const Told&) const = default;
};

// The reads of a contig, in the order of its placements.
std::vector<std::int32_t> PlacedReads(const CapContigLayout& contig) {
    std::vector<std::int32_t> reads;
    for (const CapPlacement& p : contig.placements) {
        reads.push_back(p.fragment);
    }
    return reads;
}

std::string Ungapped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c != '-') {
            out.push_back(c);
        }
    }
    return out;
}

// The placements of a contig are consistent: each holds all its read's bases and gaps, its
// gaps ascend within its columns, and the consensus is what the placed texts give column by
// column (gaps when they outnumber the letters, else the most frequent base, N on a tie of all
// four).
void ExpectConsistent(const CapContigLayout& c, const std::vector<TestRead>& reads) {
    std::int32_t last = -1;
    const auto counts = cap_test::ColumnCounts(c, reads);
    std::string rebuilt;
    for (const auto& n : counts) {
        if (n[0] + n[1] + n[2] + n[3] + n[4] < n[5]) {
            rebuilt.push_back('-');
        } else if (n[0] == n[1] && n[1] == n[2] && n[2] == n[3]) {
            rebuilt.push_back('N');
        } else {
            rebuilt.push_back("ACGT"[std::max_element(n.begin(), n.begin() + 4) - n.begin()]);
        }
    }
    EXPECT_EQ(rebuilt, c.consensus);
    for (const CapPlacement& p : c.placements) {
        const TestRead& read = reads[static_cast<std::size_t>(p.fragment)];
        EXPECT_EQ(p.end - p.start + 1,
                  static_cast<std::int32_t>(read.sequence.size() + p.gaps.size()))
            << read.name;
        EXPECT_TRUE(std::is_sorted(p.gaps.begin(), p.gaps.end())) << read.name;
        if (!p.gaps.empty()) {
            EXPECT_GT(p.gaps.front(), 0) << read.name;  // a read begins with a base
            EXPECT_LT(p.gaps.back(), p.end - p.start + 1) << read.name;
        }
        last = std::max(last, p.end);
        EXPECT_GE(p.start, 0);
    }
    EXPECT_EQ(static_cast<std::int32_t>(c.consensus.size()), last + 1);
}

// --- Constructed reads ------------------------------------------------------------------------

TEST(CapContigs, ReversedMiddleReadAndContainedReads) {
    // A - B - C along a genome with B from the other strand; D lies inside B and E inside A,
    // reversed.
    std::mt19937 rng(21);
    const std::string g = Random(rng, 900);
    const std::vector<TestRead> reads = {
        MakeRead("A", g.substr(0, 400)),
        MakeRead("B", ReverseComplement(g.substr(300, 350))),
        MakeRead("C", g.substr(550, 350)),
        MakeRead("D", g.substr(350, 200)),
        MakeRead("E", ReverseComplement(g.substr(100, 150))),
    };
    ContigRun run(reads, Defaults());
    ASSERT_TRUE(run.ok);
    ASSERT_EQ(run.contigs.size(), 1u);
    const CapContigLayout& c = run.contigs[0];
    ExpectConsistent(c, reads);
    EXPECT_EQ(c.consensus, g);
    struct Expected {
        std::int32_t start;
        std::int32_t end;
        std::int16_t reversed;
    };
    const std::map<std::int32_t, Expected> expected = {
        {0, {0, 399, 0}},   {1, {300, 649, 1}}, {2, {550, 899, 0}},
        {3, {350, 549, 0}}, {4, {100, 249, 1}},
    };
    ASSERT_EQ(c.placements.size(), 5u);
    for (const CapPlacement& p : c.placements) {
        const Expected& e = expected.at(p.fragment);
        EXPECT_EQ(p.start, e.start) << reads[static_cast<std::size_t>(p.fragment)].name;
        EXPECT_EQ(p.end, e.end) << reads[static_cast<std::size_t>(p.fragment)].name;
        EXPECT_EQ(p.reversed, e.reversed) << reads[static_cast<std::size_t>(p.fragment)].name;
        EXPECT_TRUE(p.gaps.empty());
    }
    // The chain is A, B, C; D hangs on B and E on A.
    const auto& nodes = run.engine.Nodes();
    EXPECT_EQ(nodes[3].host, 1);
    EXPECT_EQ(nodes[4].host, 0);
    EXPECT_EQ(run.engine.Layouts()[0].chainNext, 1);
    EXPECT_EQ(run.engine.Layouts()[1].chainNext, 2);
    EXPECT_EQ(run.engine.Layouts()[1].orientation, 0);
}

TEST(CapContigs, ReadsOverlappingNothingStaySingle) {
    std::mt19937 rng(22);
    const std::string g = Random(rng, 600);
    const std::vector<TestRead> reads = {MakeRead("lone", Random(rng, 300)),
                                         MakeRead("left", g.substr(0, 350)),
                                         MakeRead("right", g.substr(250, 350))};
    ContigRun run(reads, Defaults());
    ASSERT_TRUE(run.ok);
    ASSERT_EQ(run.contigs.size(), 2u);
    ASSERT_EQ(run.contigs[0].placements.size(), 1u);
    EXPECT_EQ(run.contigs[0].placements[0].fragment, 0);
    EXPECT_EQ(run.contigs[0].consensus, reads[0].sequence);
    EXPECT_EQ(run.contigs[1].consensus, g);
}

TEST(CapContigs, EqualReadsHangOnTheFirst) {
    std::mt19937 rng(23);
    const std::string x = Random(rng, 300);
    ContigRun run({MakeRead("a", x), MakeRead("b", x), MakeRead("c", x)}, Defaults());
    ASSERT_TRUE(run.ok);
    ASSERT_EQ(run.contigs.size(), 1u);
    const auto& nodes = run.engine.Nodes();
    EXPECT_EQ(nodes[0].host, -1);
    EXPECT_EQ(nodes[1].host, 0);
    // c is contained in a and in b; the records of its list are newest first, so b, compared
    // last, is its host.
    EXPECT_EQ(nodes[2].host, 1);
    const CapContigLayout& c = run.contigs[0];
    EXPECT_EQ(c.consensus, x);
    for (const CapPlacement& p : c.placements) {
        EXPECT_EQ(p.start, 0);
        EXPECT_EQ(p.end, 299);
    }
}

TEST(CapContigs, WithEqualScoresTheRecordCollectedFirstJoins) {
    // P's end overlaps the common start of Q1 and Q2 equally; P's list holds the pair compared
    // last (Q2) first, so Q2 joins P and Q1 stays alone.
    std::mt19937 rng(24);
    const std::string p = Random(rng, 300);
    const std::string s = Random(rng, 100);
    const std::vector<TestRead> reads = {MakeRead("P", p + s), MakeRead("Q1", s + Random(rng, 250)),
                                         MakeRead("Q2", s + Random(rng, 250))};
    ContigRun run(reads, Defaults());
    ASSERT_TRUE(run.ok);
    const auto assembled = run.Assembled();
    ASSERT_EQ(assembled.size(), 1u);
    EXPECT_EQ(PlacedReads(*assembled[0]), (std::vector<std::int32_t>{0, 2}));
}

TEST(CapContigs, AReadPassedOverByItsNeighboursJoinStaysOutAndTheDecisionsSayWhy) {
    // A, B and C start 20 bases apart; B has ten miscalled bases where it is scored normally
    // against both. A and C, the farthest apart, overlap with the best score, so their join
    // takes A's end and C's start before B's two records come up, and B stays out in both
    // steps: Step 2 compares only the ends of chains, and A and C are no longer free where B
    // overlaps them. U overlaps nothing: Step 1 aligns none of its pairs (the quick test passes
    // over them, and nothing is told of them), Step 2 aligns and refuses every one.
    std::mt19937 rng(29);
    const std::string g = Random(rng, 740);
    std::string b = g.substr(20, 700);
    for (std::size_t k = 100; k <= 370; k += 30) {
        b[k] = b[k] == 'A' ? 'C' : 'A';
    }
    const std::vector<TestRead> reads = {MakeRead("A", g.substr(0, 700)), MakeRead("B", b),
                                         MakeRead("C", g.substr(40, 700)),
                                         MakeRead("U", Random(rng, 700))};
    ContigRun run(reads, Defaults());
    ASSERT_TRUE(run.ok);
    const auto assembled = run.Assembled();
    ASSERT_EQ(assembled.size(), 1u);
    EXPECT_EQ(PlacedReads(*assembled[0]), (std::vector<std::int32_t>{0, 2}));

    // Step by step: the pairs of A, B and C with both reads forward, all accepted; U's pairs.
    using enum CapPairVerdict;
    using Pair = Told<CapPairVerdict>;
    std::vector<Pair> forward;
    std::array<std::size_t, 3> pairsOfU{};  // told in step 1, in step 2, accepted
    for (const cap_test::DecisionLog::Pair& p : run.decisions.pairs) {
        if (p.f == 3 || p.j == 3) {
            ++pairsOfU[p.step == 1 ? 0 : 1];
            pairsOfU[2] += p.verdict == accepted ? 1 : 0;
        } else if (p.o == 1) {
            forward.push_back({p.step, p.f, p.j, p.verdict});
        }
    }
    const std::vector<Pair> expectedPairs = {{1, 0, 1, accepted}, {1, 0, 2, accepted},
                                             {1, 1, 2, accepted}, {2, 0, 1, accepted},
                                             {2, 0, 2, accepted}, {2, 1, 2, accepted}};
    EXPECT_EQ(forward, expectedPairs);
    EXPECT_EQ(pairsOfU, (std::array<std::size_t, 3>{0, 6, 0}));
    // The joins, best score first in each step.
    using enum CapJoinVerdict;
    using Join = Told<CapJoinVerdict>;
    std::vector<Join> joins;
    for (const auto& j : run.decisions.joins) {
        joins.push_back({j.step, j.record.y, j.record.x, j.verdict});
    }
    const std::vector<Join> expectedJoins = {{1, 0, 2, joined},        {1, 0, 1, leftEndTaken},
                                             {1, 1, 2, rightEndTaken}, {2, 0, 2, leftEndTaken},
                                             {2, 0, 1, leftEndTaken},  {2, 1, 2, rightEndTaken}};
    EXPECT_EQ(joins, expectedJoins);
    EXPECT_TRUE(run.decisions.hosts.empty());
}

// --- Step 2 -----------------------------------------------------------------------------------

TEST(CapContigs, Step2JoinsEndsThatStep1Refused) {
    // With an identity of 100 % asked, one mismatch in each overlap keeps Step 1 from every
    // join. The mismatches lie in the first 20 bases of B and of C, which are scored lightly, so
    // the rest of each overlap agrees fully and Step 2 joins. B and C overlap more than A and B,
    // and A overlaps C a little: A's list gets two records, and only keeping both joins all
    // three.
    std::mt19937 rng(25);
    const std::string g = Random(rng, 800);
    std::string b = g.substr(250, 350);
    std::string c = g.substr(300, 500);
    b[10] = b[10] == 'A' ? 'C' : 'A';  // inside the overlap of A and B
    c[5] = c[5] == 'G' ? 'T' : 'G';    // inside the overlaps of A and C and of B and C
    const std::vector<TestRead> reads = {MakeRead("A", g.substr(0, 360)), MakeRead("B", b),
                                         MakeRead("C", c)};
    CAssemblySettings settings = Defaults();
    settings.m_min_identity = 1.0f;
    ContigRun run(reads, settings);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.engine.DovetailCount(), 0);
    EXPECT_EQ(run.engine.EndDovetailCount(), 3);
    ASSERT_EQ(run.engine.Ends().size(), 3u);
    std::int32_t records = 0;
    for (std::int32_t r = run.engine.Ends()[0].overlaps; r >= 0;
         r = run.engine.Overlaps()[static_cast<std::size_t>(r)].next) {
        ++records;
    }
    EXPECT_EQ(records, 2);
    ASSERT_EQ(run.contigs.size(), 1u);
    EXPECT_EQ(run.contigs[0].placements.size(), 3u);
    ExpectConsistent(run.contigs[0], reads);
    // Each column's majority is the genome; where only A and B lie, the tie goes to the earlier
    // letter.
    std::string expected = g;
    expected[260] = std::min(g[260], b[10]);
    EXPECT_EQ(run.contigs[0].consensus, expected);
}

TEST(CapContigs, Step2JoinsOnlyOverlapsThatHoldBeyondTheLightTails) {
    // A's bases from 450 on, scored lightly, have one in three miscalled or read as N. Over the
    // whole overlap with B the identity is too low for Step 1. When B overlaps A from 300, the
    // part of the overlap where both reads are scored normally agrees, and Step 2 joins. From
    // 460 on, B overlaps only A's tail: its miscalled bases leave an identity of two thirds, what
    // unrelated reads reach there, and the two stay apart; its N, though, are no evidence either
    // way, the called bases all agree, and Step 2 joins.
    std::mt19937 rng(27);
    const std::string g = Random(rng, 1000);
    std::string noCalls = g.substr(450, 250);
    for (std::size_t i = 0; i < noCalls.size(); i += 3) {
        noCalls[i] = 'N';
    }
    const std::string miscalledTail = g.substr(0, 450) + Mutated(g.substr(450, 250), 3);
    const std::string noCallTail = g.substr(0, 450) + noCalls;
    struct Case {
        const std::string& a;
        std::size_t bStart;
        bool joined;
    };
    const Case cases[] = {{miscalledTail, 300, true},
                          {miscalledTail, 460, false},
                          {noCallTail, 300, true},
                          {noCallTail, 460, true}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.a.substr(450, 12) + " from " + std::to_string(cs.bStart));
        const std::vector<TestRead> reads = {MakeRead("A", cs.a),
                                             MakeRead("B", g.substr(cs.bStart))};
        ContigRun run(reads, Defaults());
        ASSERT_TRUE(run.ok);
        EXPECT_EQ(run.engine.DovetailCount(), 0);
        EXPECT_EQ(run.engine.EndDovetailCount(), cs.joined ? 1 : 0);
        const auto assembled = run.Assembled();
        ASSERT_EQ(assembled.size(), cs.joined ? 1u : 0u);
        if (cs.joined) {
            ExpectConsistent(*assembled[0], reads);
            const auto& p = assembled[0]->placements;
            ASSERT_EQ(p.size(), 2u);
            EXPECT_EQ(p[0].start, 0);
            EXPECT_EQ(p[1].start, static_cast<std::int32_t>(cs.bStart));
        }
    }
}

TEST(CapContigs, Step2ReleasesAContainedChainEndOnlyWhenItsContainerFits) {
    // Y - Z is a chain of Step 1. X holds Y, but X's lightly scored bases from 450 on have one
    // in three changed, so Step 1 refuses it; Step 2 finds Y inside X, where both are scored
    // normally. Y leaves Z for X when X overlaps Z beyond its tail as well (Z from 400); when Z
    // starts at 500 it meets only X's tail, and Y stays.
    std::mt19937 rng(26);
    const std::string g = Random(rng, 1100);
    const std::string x = g.substr(0, 450) + Mutated(g.substr(450, 450), 3);
    const std::string y = g.substr(300, 500);
    struct Case {
        std::size_t zStart;
        std::size_t assembledReads;
        std::int32_t yHost;
    };
    for (const Case cs : {Case{400, 3, 2}, Case{500, 2, -1}}) {
        SCOPED_TRACE(cs.zStart);
        const std::vector<TestRead> reads = {
            MakeRead("Y", y), MakeRead("Z", g.substr(cs.zStart, 600)), MakeRead("X", x)};
        ContigRun run(reads, Defaults());
        ASSERT_TRUE(run.ok);
        EXPECT_EQ(run.engine.DovetailCount(), 1);  // Y - Z alone in Step 1
        const auto assembled = run.Assembled();
        ASSERT_EQ(assembled.size(), 1u);
        EXPECT_EQ(assembled[0]->placements.size(), cs.assembledReads);
        EXPECT_EQ(run.engine.Nodes()[0].host, cs.yHost);
        ExpectConsistent(*assembled[0], reads);
        if (cs.yHost == 2) {
            // X joined Z in Y's place; Y lies inside X's columns. The contig covers the genome
            // from 0 to 1000, on either strand; counted from the end where X's clean start lies
            // (the gaps of the alignments through X's tail lie on the other side), each read
            // stands where it came from.
            const auto& p = assembled[0]->placements;
            const auto at = [&p](std::int32_t f) {
                return *std::find_if(p.begin(), p.end(),
                                     [f](const CapPlacement& q) { return q.fragment == f; });
            };
            const bool flipped = at(2).reversed != 0;
            const auto last = static_cast<std::int32_t>(assembled[0]->consensus.size()) - 1;
            const auto fromStart = [flipped, last](const CapPlacement& q) {
                return flipped ? last - q.end : q.start;
            };
            EXPECT_EQ(fromStart(at(2)), 0);
            EXPECT_EQ(fromStart(at(0)), 300);
            EXPECT_EQ(fromStart(at(1)), 400);
            EXPECT_EQ(at(0).reversed, at(2).reversed);
            EXPECT_EQ(at(1).reversed, at(2).reversed);
            EXPECT_EQ(run.engine.Nodes()[2].right[1], 1);
        }
    }
}

TEST(CapContigs, ReportsOfTheWholeRun) {
    std::mt19937 rng(27);
    const std::string g = Random(rng, 500);
    const std::vector<TestRead> reads = {MakeRead("a", g.substr(0, 300)),
                                         MakeRead("b", Random(rng, 200)),
                                         MakeRead("c", g.substr(200, 300))};
    ContigRun run(reads, Defaults());
    ASSERT_TRUE(run.ok);
    const auto pair = [](const char* step, const char* x, const char* y, int f) {
        return std::string(step) + ":\nComparing segments " + x + " and " + y + " (" +
               std::to_string(f) + " of 3)";
    };
    // Step 1 names the first pair of each row and the pair that is aligned (a with c forward);
    // Step 2 compares the ends a (and with it the chain a - c) and b.
    const std::vector<std::string> expected = {
        pair("Step 1", "a", "b", 1), pair("Step 1", "a", "c", 1), pair("Step 1", "a", "b", 1),
        pair("Step 1", "b", "c", 2), pair("Step 1", "b", "c", 2), "End of comparisons",
        "Constructing contigs",      pair("Step 2", "a", "b", 1), pair("Step 2", "a", "c", 1),
        pair("Step 2", "a", "b", 1), pair("Step 2", "a", "c", 1), pair("Step 2", "b", "c", 2),
        pair("Step 2", "b", "c", 2), "End of comparisons",        "Constructing contigs"};
    EXPECT_EQ(run.recorder.texts, expected);
    EXPECT_EQ(run.recorder.successes + run.recorder.failures, 0);
}

TEST(CapContigs, CancelDuringTheLaterStepsFailsTheRun) {
    std::mt19937 rng(28);
    const std::string g = Random(rng, 500);
    const std::vector<TestRead> reads = {MakeRead("a", g.substr(0, 300)),
                                         MakeRead("b", Random(rng, 200)),
                                         MakeRead("c", g.substr(200, 300))};
    for (int threads : {1, 4}) {
        for (int at : {6, 7, 9, 14}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, cancel at " + std::to_string(at));
            ContigRun run(reads, Defaults(), threads, at);
            EXPECT_FALSE(run.ok);
            EXPECT_EQ(run.recorder.texts.size(), static_cast<std::size_t>(at));
            EXPECT_EQ(run.recorder.failures, 1);
            EXPECT_TRUE(run.contigs.empty());
            EXPECT_TRUE(run.engine.Nodes().empty());
        }
    }
}

// --- Simulated and real reads -----------------------------------------------------------------

// Checks that every assembled contig is a piece of the genome (exactly, or with at most
// `maxDifferences` differing columns over its length when the reads have errors), and that
// every read lies at its true place and strand.
void ExpectGenomeReassembled(const cap_test::SimulatedReads& sim,
                             const std::vector<const CapContigLayout*>& contigs, double maxDiff,
                             std::int32_t slack) {
    for (const CapContigLayout* c : contigs) {
        ExpectConsistent(*c, sim.reads);
        // The strand of the contig: every read agrees.
        const CapPlacement& p0 = c->placements.front();
        const bool flipped =
            (p0.reversed != 0) != sim.origins[static_cast<std::size_t>(p0.fragment)].reversed;
        const std::string source = flipped ? ReverseComplement(sim.genome) : sim.genome;
        const auto genomeLength = static_cast<std::int32_t>(sim.genome.size());
        // Ungapped column indexes.
        std::vector<std::int32_t> ungapped(c->consensus.size() + 1, 0);
        for (std::size_t k = 0; k < c->consensus.size(); ++k) {
            ungapped[k + 1] = ungapped[k] + (c->consensus[k] != '-' ? 1 : 0);
        }
        // Where a read's base 50 (past its poor start) lies in the source, less where it lies
        // in the consensus: the same for every read, give or take the read's own errors.
        constexpr std::int32_t kBase = 50;
        std::vector<std::int32_t> shifts;
        for (const CapPlacement& p : c->placements) {
            const cap_test::ReadOrigin& o = sim.origins[static_cast<std::size_t>(p.fragment)];
            EXPECT_EQ((p.reversed != 0) != o.reversed, flipped)
                << sim.reads[static_cast<std::size_t>(p.fragment)].name;
            const auto begin = static_cast<std::int32_t>(
                flipped ? genomeLength - static_cast<std::int32_t>(o.start + o.length)
                        : static_cast<std::int32_t>(o.start));
            std::int32_t column = p.start + kBase;
            for (const std::int32_t gap : p.gaps) {
                if (gap <= column - p.start) {
                    ++column;
                }
            }
            shifts.push_back(begin + kBase - ungapped[static_cast<std::size_t>(column)]);
        }
        std::vector<std::int32_t> sorted = shifts;
        std::sort(sorted.begin(), sorted.end());
        const std::int32_t shift = sorted[sorted.size() / 2];
        for (std::size_t k = 0; k < shifts.size(); ++k) {
            EXPECT_LE(std::abs(shifts[k] - shift), slack)
                << sim.reads[static_cast<std::size_t>(c->placements[k].fragment)].name;
        }
        // The consensus against the source from that place.
        const std::string consensus = Ungapped(c->consensus);
        ASSERT_GE(shift, 0);
        const std::string piece = source.substr(static_cast<std::size_t>(shift), consensus.size());
        if (maxDiff == 0) {
            EXPECT_EQ(consensus, piece);
        } else {
            // Columns that differ, after the consensus and the source are aligned.
            std::vector<std::int32_t> row(piece.size() + 1);
            for (std::size_t j = 0; j <= piece.size(); ++j) {
                row[j] = static_cast<std::int32_t>(j);
            }
            for (std::size_t i = 1; i <= consensus.size(); ++i) {
                std::int32_t diag = row[0];
                row[0] = static_cast<std::int32_t>(i);
                for (std::size_t j = 1; j <= piece.size(); ++j) {
                    const std::int32_t up = row[j];
                    row[j] = std::min({up + 1, row[j - 1] + 1,
                                       diag + (consensus[i - 1] == piece[j - 1] ? 0 : 1)});
                    diag = up;
                }
            }
            EXPECT_LE(row[piece.size()], static_cast<std::int32_t>(maxDiff * consensus.size()));
        }
    }
}

TEST(CapContigs, SimulatedReadsReassembleTheirGenome) {
    struct Case {
        int reads;
        std::uint32_t seed;
        double noise;
        double maxDiff;
        std::int32_t slack;
    };
    const Case cases[] = {
        {20, 31, 0.0, 0, 0}, {60, 32, 0.0, 0, 0}, {60, 33, 1.0, 0.01, 4}, {200, 35, 1.0, 0.01, 4}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.seed);
        const auto sim = cap_test::SimulatedProjectWithOrigins(cs.reads, cs.seed, 8.0, cs.noise);
        ContigRun run(sim.reads, Defaults(), 0);
        ASSERT_TRUE(run.ok);
        const auto assembled = run.Assembled();
        ASSERT_FALSE(assembled.empty());
        std::size_t placed = 0;
        for (const CapContigLayout* c : assembled) {
            placed += c->placements.size();
        }
        EXPECT_GE(placed, sim.reads.size() * 9 / 10);
        ExpectGenomeReassembled(sim, assembled, cs.maxDiff, cs.slack);
    }
}

TEST(CapContigs, ThreadsGiveTheSameContigs) {
    const auto reads = cap_test::SimulatedProjectWithUnrelated(80, 34, 20);
    ContigRun one(reads, Defaults(), 1);
    ASSERT_TRUE(one.ok);
    EXPECT_GE(one.engine.Ends().size(), 16u);
    for (int threads : {2, 5}) {
        ContigRun many(reads, Defaults(), threads);
        ASSERT_TRUE(many.ok);
        EXPECT_EQ(many.engine.Overlaps(), one.engine.Overlaps());
        EXPECT_TRUE(many.recorder.texts == one.recorder.texts);
        EXPECT_TRUE(many.decisions.pairs == one.decisions.pairs);
        EXPECT_TRUE(many.decisions.joins == one.decisions.joins);
        EXPECT_TRUE(many.decisions.hosts == one.decisions.hosts);
        ASSERT_EQ(many.contigs.size(), one.contigs.size());
        for (std::size_t k = 0; k < one.contigs.size(); ++k) {
            EXPECT_EQ(many.contigs[k].consensus, one.contigs[k].consensus);
            EXPECT_EQ(many.contigs[k].placements, one.contigs[k].placements);
        }
    }
}

TEST(CapContigs, RealReadsOfOneAmpliconMakeOneContig) {
    const std::vector<TestRead> reads = cap_test::MutationReads(QV_TESTDATA_DIR);
    ASSERT_EQ(reads.size(), 20u);
    ContigRun run(reads, Defaults(), 0);
    ASSERT_TRUE(run.ok);
    const auto assembled = run.Assembled();
    ASSERT_EQ(assembled.size(), 1u);
    EXPECT_EQ(assembled[0]->placements.size(), 20u);
    ExpectConsistent(*assembled[0], reads);
    // Forward and reverse reads of a pair stand on opposite strands.
    std::map<std::int32_t, std::int16_t> reversed;
    for (const CapPlacement& p : assembled[0]->placements) {
        reversed[p.fragment] = p.reversed;
    }
    for (std::int32_t k = 0; k < 20; k += 2) {
        EXPECT_NE(reversed[k], reversed[k + 1]) << reads[static_cast<std::size_t>(k)].name;
    }
}

}  // namespace
