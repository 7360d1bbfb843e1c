/*
 * Runs the pairwise comparison step on small random reads, simulated projects and real traces, and
 * checks the overlap records, the progress reports and the result flag. Apart from the test that
 * sets the cancel before the run, the tests go through EngineRun, whose constructor does the whole
 * run, so they only inspect a finished engine and recorder. One group fixes exact records and
 * threshold edges. Another holds runs with other thread counts or without vector kernels to the
 * one-thread run or to a plain pair loop, reports included. The last group cancels runs.
 */
#include "sequencing/assembly/CapEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "sequencing/assembly/CapEnginePairs.h"
#include "sequencing/assembly/CapWordIndex.h"
#include "sequencing/project/AssemblySettings.h"
#include "tests/sequencing/assembly/CapTestData.h"

namespace {

using cap_test::MakeRead;
using cap_test::ReverseComplement;
using cap_test::TestRead;

using cap_test::Recorder;

// One complete run: ok, the records and the reports are final once the object exists. The member
// order matters, since members are built from top to bottom: the recorder takes cancel, and the
// engine takes progress, cancel and the recorder's address.
struct EngineRun {
    CapProgress progress;
    CapCancelEvent cancel;
    Recorder recorder{cancel};
    CapEngine engine{progress, cancel, &recorder};
    bool ok = false;

    EngineRun(const std::vector<TestRead>& reads, const CAssemblySettings& settings,
              int threads = 1, int cancelAt = -1, bool vector = true) {
        // The cancel point, thread count and kernel choice have to be in place before CapRunStep1,
        // which does the whole run before it returns. With the default cancelAt of -1 the tests
        // expect the run to reach its end.
        recorder.cancelAt = cancelAt;
        engine.SetThreadCount(threads);
        engine.SetVectorKernels(vector);
        ok = engine.CapRunStep1(cap_test::Views(reads), settings);
    }
};

using cap_test::Defaults;

using cap_test::Random;

TEST(CapStep1, TwoEqualReadsAreAContainmentOfTheLaterOne) {
    std::mt19937 rng(1);
    const std::string x = Random(rng, 200);
    EngineRun run({MakeRead("first", x), MakeRead("second", x)}, Defaults());
    ASSERT_TRUE(run.ok);
    ASSERT_EQ(run.engine.Overlaps().size(), 1u);
    const CapOverlap& r = run.engine.Overlaps()[0];
    // Kind 0 is a containment, with y as the contained read and x as its host. For equal reads
    // either could be the host, so this fixes the tie: the earlier read hosts the later one.
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.y, 1);
    EXPECT_EQ(r.x, 0);
    // Positions count from 1 and include both ends, so 200 equal bases span 1 to 200 in both
    // reads.
    EXPECT_EQ(r.yStart, 1);
    EXPECT_EQ(r.yEnd, 200);
    EXPECT_EQ(r.xStart, 1);
    EXPECT_EQ(r.xEnd, 200);
    EXPECT_EQ(r.yOrientation, 1);
    EXPECT_EQ(r.xOrientation, 1);
    EXPECT_EQ(r.length, 200);
    EXPECT_EQ(r.matches, 200);
    // Records form lists linked by index: a fragment's overlaps field holds the index of its first
    // record, next leads on, and -1 ends the list. The record hangs on its y read, so fragment 1
    // points to record 0 and fragment 0 has none.
    EXPECT_EQ(r.next, -1);
    const auto& frags = run.engine.Fragments();
    EXPECT_EQ(frags[1].overlaps, 0);
    EXPECT_EQ(frags[0].overlaps, -1);
    EXPECT_EQ(frags[1].notContained, 0);
    EXPECT_EQ(frags[0].notContained, 1);
    EXPECT_EQ(run.engine.DovetailCount(), 0);
}

// In a dovetail (kind 1) y is the left read, whose end meets the start of x, whatever their order
// in the input. The first block therefore expects y = 0 and the second y = 1 from the same bases.
TEST(CapStep1, DovetailsInBothOrientations) {
    std::mt19937 rng(2);
    const std::string r = Random(rng, 150);
    const std::string s = Random(rng, 100);
    const std::string t = Random(rng, 150);
    {
        // f's end overlaps j's start: f is the left read.
        EngineRun run({MakeRead("f", r + s), MakeRead("j", s + t)}, Defaults());
        ASSERT_TRUE(run.ok);
        ASSERT_EQ(run.engine.Overlaps().size(), 1u);
        const CapOverlap& o = run.engine.Overlaps()[0];
        EXPECT_EQ(o.kind, 1);
        EXPECT_EQ(o.y, 0);
        EXPECT_EQ(o.yOrientation, 1);
        // r takes up positions 1 to 150 of f, so the shared s covers 151 to 250 there and 1 to 100
        // in j.
        EXPECT_EQ(o.yStart, 151);
        EXPECT_EQ(o.yEnd, 250);
        EXPECT_EQ(o.x, 1);
        EXPECT_EQ(o.xOrientation, 1);
        EXPECT_EQ(o.xStart, 1);
        EXPECT_EQ(o.xEnd, 100);
        // 100 matching columns at 2 points each.
        EXPECT_EQ(o.score, 200);
        EXPECT_EQ(o.length, 100);
        EXPECT_EQ(o.matches, 100);
        EXPECT_EQ(run.engine.DovetailCount(), 1);
    }
    {
        // j is the other strand: f reverse complemented starts where j ends, so j is the left
        // read and f stands reversed.
        EngineRun run({MakeRead("f", r + s), MakeRead("j", ReverseComplement(s + t))}, Defaults());
        ASSERT_TRUE(run.ok);
        ASSERT_EQ(run.engine.Overlaps().size(), 1u);
        const CapOverlap& o = run.engine.Overlaps()[0];
        EXPECT_EQ(o.kind, 1);
        EXPECT_EQ(o.y, 1);
        EXPECT_EQ(o.yOrientation, 1);
        // j is the reverse complement of s followed by that of r's counterpart t, in the order t
        // then s, so the strand of s again fills 151 to 250. Reversing f brings the same strand to
        // its positions 1 to 100.
        EXPECT_EQ(o.yStart, 151);
        EXPECT_EQ(o.yEnd, 250);
        EXPECT_EQ(o.x, 0);
        EXPECT_EQ(o.xOrientation, 0);
        EXPECT_EQ(o.xStart, 1);
        EXPECT_EQ(o.xEnd, 100);
        // The record hangs on the left read j here, not on the earlier read f.
        EXPECT_EQ(run.engine.Fragments()[1].overlaps, 0);
    }
}

TEST(CapStep1, LengthAndIdentityThresholdsAtTheirEdges) {
    std::mt19937 rng(4);
    const std::string r = Random(rng, 30);
    const std::string s = Random(rng, 20);
    const std::string t = Random(rng, 30);
    CAssemblySettings settings = Defaults();
    settings.m_jump_increment = 1.0f;  // let short reads with mismatches through the quick test
    // A dovetail of exactly the minimum length passes; one base more asked, it fails (after
    // its alignment: the length decides, not the quick test).
    settings.m_min_overlap_length = 20;
    EXPECT_EQ(
        EngineRun({MakeRead("f", r + s), MakeRead("j", s + t)}, settings).engine.Overlaps().size(),
        1u);
    settings.m_min_overlap_length = 21;
    {
        EngineRun run({MakeRead("f", r + s), MakeRead("j", s + t)}, settings);
        EXPECT_EQ(run.engine.Overlaps().size(), 0u);
        // A cell count above zero proves that the pair was aligned and then dropped for its
        // length. Without this check the test would also pass if the quick test had thrown the
        // pair out.
        EXPECT_GT(run.engine.CellCount(), 0u);
    }
    // A containment shorter than the minimum passes.
    {
        // The 15 bases of j lie wholly inside the 80 of f, and the minimum is still 21 here.
        EngineRun run({MakeRead("f", r + s + t), MakeRead("j", s.substr(0, 15))}, settings);
        ASSERT_EQ(run.engine.Overlaps().size(), 1u);
        EXPECT_EQ(run.engine.Overlaps()[0].kind, 0);
        EXPECT_EQ(run.engine.Overlaps()[0].y, 1);
        EXPECT_EQ(run.engine.Overlaps()[0].length, 15);
    }
    // Identity over the columns of the path: 18 of 21 pass at 0.85, 17 of 21 fail, and 17 of 20
    // is exactly 0.85 and passes.
    settings.m_min_overlap_length = 20;
    const std::string f = Random(rng, 40);
    // Changes the base at each given index, counted from 0, to a different one: A becomes C and
    // anything else becomes A. Each index thus costs exactly one match, so three changes in 21
    // bases leave 18.
    const auto mutated = [](std::string bases, std::initializer_list<int> at) {
        for (int i : at) {
            bases[static_cast<std::size_t>(i)] =
                bases[static_cast<std::size_t>(i)] == 'A' ? 'C' : 'A';
        }
        return bases;
    };
    struct Case {
        std::string j;
        float identity;
        std::size_t records;
        std::int32_t matches;
        std::int32_t length;
    };
    // The row with no record has zeros for matches and length; these are not compared, because the
    // loop looks at them only when a record is expected. All four reads are inner pieces of the
    // 40-base f, so the minimum length plays no part in the outcome.
    const Case cases[] = {
        {mutated(f.substr(10, 21), {5, 10, 15}), 0.85f, 1, 18, 21},
        {mutated(f.substr(10, 21), {4, 8, 12, 16}), 0.85f, 0, 0, 0},
        {mutated(f.substr(10, 21), {4, 8, 12, 16}), 0.80f, 1, 17, 21},
        {mutated(f.substr(10, 20), {5, 10, 15}), 0.85f, 1, 17, 20},
    };
    for (const Case& c : cases) {
        settings.m_min_identity = c.identity;
        EngineRun run({MakeRead("f", f), MakeRead("j", c.j)}, settings);
        // This has to be an assertion that ends the test, since the checks below read element 0,
        // which does not exist when no record was made.
        ASSERT_EQ(run.engine.Overlaps().size(), c.records) << c.j;
        if (c.records == 1) {
            EXPECT_EQ(run.engine.Overlaps()[0].matches, c.matches);
            EXPECT_EQ(run.engine.Overlaps()[0].length, c.length);
        }
    }
}

TEST(CapStep1, NoRecordWithoutAPositiveScore) {
    // A one-base read passes the quick test against anything; against other bases its best
    // score is 0.
    EngineRun run({MakeRead("a", "A"), MakeRead("c", std::string(40, 'C'))}, Defaults());
    ASSERT_TRUE(run.ok);
    EXPECT_TRUE(run.engine.Overlaps().empty());
    // Short equal reads are a containment whatever the minimum length.
    EngineRun same({MakeRead("a", "ACGTAC"), MakeRead("b", "ACGTAC")}, Defaults());
    ASSERT_EQ(same.engine.Overlaps().size(), 1u);
    EXPECT_EQ(same.engine.Overlaps()[0].kind, 0);
}

// The reports name the first pair of every row (a read in one orientation against the later
// ones) and every pair that goes on to an alignment, at the share of all pairs before it.
TEST(CapStep1, ReportsRowsAndAlignedPairsAtTheirShareOfTheWork) {
    std::mt19937 rng(6);
    const std::string shared = Random(rng, 50);
    const std::vector<TestRead> reads = {MakeRead("alpha", shared),
                                         MakeRead("a_very_long_read_name", Random(rng, 50)),
                                         MakeRead("exactly14chars", shared)};
    EngineRun run(reads, Defaults());
    ASSERT_TRUE(run.ok);
    ASSERT_EQ(run.engine.Overlaps().size(), 1u);
    const std::string a = "alpha";
    const std::string b = "a_very_long_re...";
    const std::string c = "exactly14chars";
    const auto text = [](const std::string& x, const std::string& y, int f) {
        return "Step 1:\nComparing segments " + x + " and " + y + " (" + std::to_string(f) +
               " of 3)";
    };
    const std::vector<std::string> texts = {
        text(a, b, 1),       text(a, c, 1),  // read 1 forward: its first pair, then the aligned one
        text(a, b, 1),                       // read 1 reversed: nothing passes the quick test
        text(b, c, 2),       text(b, c, 2),  // read 2 forward, reversed
        "End of comparisons"};
    EXPECT_EQ(run.recorder.texts, texts);
    // Six pairs: the reports come before pairs 0, 1, 2, 4 and 5.
    EXPECT_EQ(run.recorder.percents, (std::vector<std::int32_t>{0, 16, 33, 66, 83, 100}));
    EXPECT_EQ(run.progress.Text(), "End of comparisons");
    EXPECT_EQ(run.progress.Percent(), 100);
    EXPECT_EQ(run.recorder.successes + run.recorder.failures, 0);
}

// An empty list is a successful run whose one report is the closing text. Empty reads keep their
// place in the numbering, which is why the later of the two equal reads is number 3, and they get
// no records of their own.
TEST(CapStep1, EmptyListsAndEmptyReads) {
    EngineRun none({}, Defaults());
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.recorder.texts, (std::vector<std::string>{"End of comparisons"}));
    std::mt19937 rng(8);
    const std::string x = Random(rng, 80);
    for (int threads : {1, 4}) {
        EngineRun run({MakeRead("e", ""), MakeRead("x", x), MakeRead("f", ""), MakeRead("y", x)},
                      Defaults(), threads);
        ASSERT_TRUE(run.ok);
        ASSERT_EQ(run.engine.Overlaps().size(), 1u);
        EXPECT_EQ(run.engine.Overlaps()[0].y, 3);
    }
}

// The bad setting shows up when the first pair goes on to its alignment, not at the start of the
// run. The reports up to and including that pair are therefore still expected, with one thread as
// with four.
TEST(CapStep1, Pos5NotBelowPos3FailsTheRun) {
    std::mt19937 rng(10);
    const std::string x = Random(rng, 100);
    CAssemblySettings settings = Defaults();
    settings.m_base_pos5 = 450;
    for (int threads : {1, 4}) {
        // Capturing has to start before EngineRun is built, since the constructor does the run,
        // and it has to be ended in each pass because Google Test allows one capture of a stream
        // at a time. The exact comparison also requires that several threads print the message
        // just once.
        testing::internal::CaptureStderr();
        EngineRun run({MakeRead("a", x), MakeRead("b", Random(rng, 100)), MakeRead("c", x)},
                      settings, threads);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "The value for POS5 must be less than the value for POS3\n");
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.recorder.failures, 1);
        EXPECT_EQ(run.recorder.successes, 0);
        EXPECT_TRUE(run.engine.Fragments().empty());
        // The pair that failed was the first to pass the quick test: a with c.
        EXPECT_EQ(run.recorder.texts.back(), "Step 1:\nComparing segments a and c (1 of 3)");
    }
}

// --- Threads ----------------------------------------------------------------------------------

void ExpectSameRuns(const EngineRun& one, const EngineRun& other) {
    ASSERT_TRUE(one.ok);
    ASSERT_TRUE(other.ok);
    EXPECT_EQ(one.engine.Overlaps(), other.engine.Overlaps());
    EXPECT_EQ(one.engine.DovetailCount(), other.engine.DovetailCount());
    ASSERT_EQ(one.engine.Fragments().size(), other.engine.Fragments().size());
    for (std::size_t k = 0; k < one.engine.Fragments().size(); ++k) {
        EXPECT_EQ(one.engine.Fragments()[k].overlaps, other.engine.Fragments()[k].overlaps);
        EXPECT_EQ(one.engine.Fragments()[k].notContained, other.engine.Fragments()[k].notContained);
    }
    // Comparing inside EXPECT_TRUE keeps a failure short: it says that the lists differ without
    // printing them.
    EXPECT_TRUE(one.recorder.texts == other.recorder.texts);
    EXPECT_TRUE(one.recorder.percents == other.recorder.percents);
}

TEST(CapStep1, ThreadsGiveTheSameRecordsAndReports) {
    const std::vector<TestRead> reads = cap_test::SimulatedProject(90, 77);
    const EngineRun one(reads, Defaults(), 1);
    // Guards against a hollow comparison, since two runs that find next to nothing would agree as
    // well.
    ASSERT_GT(one.engine.Overlaps().size(), 100u);
    EXPECT_GT(one.engine.DovetailCount(), 50);
    for (int threads : {2, 3, 8}) {
        SCOPED_TRACE(threads);
        const EngineRun many(reads, Defaults(), threads);
        ExpectSameRuns(one, many);
    }
    // And without the vector kernels.
    const EngineRun portable(reads, Defaults(), 4, -1, false);
    ExpectSameRuns(one, portable);
}

// The quick tests run ahead in bands of reads against blocks of later reads; the pairs that go
// on to an alignment (each reported) are those a plain loop in pair order finds, across the
// edges of bands and blocks.
TEST(CapStep1, PairsAlignedAreThoseOfThePairOrderLoop) {
    const std::vector<TestRead> reads = cap_test::SimulatedProjectWithUnrelated(150, 31, 20);
    const auto n = static_cast<std::int32_t>(reads.size());
    std::vector<CapFragment> fragments;
    std::int32_t longest = 0;
    for (const TestRead& r : reads) {
        longest = std::max(longest, fragments.emplace_back(cap_test::IndexedFragment(r)).length);
    }
    const CapParams params = CapParams::FromSettings(Defaults());
    // Work space for the quick test, sized once for the longest read and used again for each pair.
    std::vector<std::int32_t> jumps1(static_cast<std::size_t>(longest) + 2);
    std::vector<std::int32_t> jumps2(jumps1.size());
    // Shortens names as the reports do. Both simulated_read_0001 and simulated_read_0002 become
    // "simulated_read...", so the texts alone hardly tell the later reads apart; the number, order
    // and percentages of the reports carry much of the check.
    const auto name = [&](std::int32_t k) {
        const std::string& s = reads[static_cast<std::size_t>(k)].name;
        return s.size() > 14 ? s.substr(0, 14) + "..." : s;
    };
    std::vector<std::string> texts;
    std::vector<std::int32_t> percents;
    for (std::int32_t f = 0; f + 1 < n; ++f) {
        // Forward (1) comes before reversed (0), and each orientation goes through all later reads
        // before the next one starts. Swapping these loops would change the expected order.
        for (const int o : {1, 0}) {
            for (std::int32_t j = f + 1; j < n; ++j) {
                const CapFragment& fr = fragments[static_cast<std::size_t>(f)];
                const CapFragment& jr = fragments[static_cast<std::size_t>(j)];
                // The first pair of a row is reported whatever the quick test says, so it is
                // checked first and the test is skipped for it.
                if (j == f + 1 ||
                    CapQuickOverlapTest(params, o, fr, jr, jumps1.data(), jumps2.data())) {
                    texts.push_back("Step 1:\nComparing segments " + name(f) + " and " + name(j) +
                                    " (" + std::to_string(f + 1) + " of " + std::to_string(n) +
                                    ")");
                    percents.push_back(cap_detail::PairPercent(f, o, j, n));
                }
            }
        }
    }
    texts.emplace_back("End of comparisons");
    percents.push_back(100);
    for (int threads : {1, 5}) {
        SCOPED_TRACE(threads);
        const EngineRun run(reads, Defaults(), threads);
        ASSERT_TRUE(run.ok);
        EXPECT_GT(run.engine.Overlaps().size(), 200u);
        EXPECT_TRUE(run.recorder.texts == texts);
        EXPECT_TRUE(run.recorder.percents == percents);
    }
}

TEST(CapStep1, RealReadsOfOneAmplicon) {
    const std::vector<TestRead> reads = cap_test::MutationReads(QV_TESTDATA_DIR);
    // MutationReads leaves out files it cannot read and returns an empty list when the folder is
    // missing, so this count is what reveals absent data. The loop below also relies on it, as it
    // takes reads 0 and 1, 2 and 3 and so on as pairs.
    ASSERT_EQ(reads.size(), 20u);
    const EngineRun one(reads, Defaults(), 1);
    const EngineRun many(reads, Defaults(), 0);
    ExpectSameRuns(one, many);
    // The forward and reverse reads of each patient overlap as opposite strands.
    for (std::int32_t k = 0; k < 20; k += 2) {
        bool found = false;
        for (const CapOverlap& o : one.engine.Overlaps()) {
            // Either read of a pair may be x or y, so the smaller and larger numbers are compared.
            // Any one record with differing orientations is enough.
            found = found || (std::min(o.x, o.y) == k && std::max(o.x, o.y) == k + 1 &&
                              o.xOrientation != o.yOrientation);
        }
        EXPECT_TRUE(found) << reads[static_cast<std::size_t>(k)].name;
    }
}

// --- Cancel -----------------------------------------------------------------------------------

TEST(CapStep1, CancelStopsAtTheNextReport) {
    const std::vector<TestRead> reads = cap_test::SimulatedProject(30, 5);
    for (int threads : {1, 4}) {
        for (int at : {1, 7, 150}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, cancel at " + std::to_string(at));
            EngineRun run(reads, Defaults(), threads, at);
            EXPECT_FALSE(run.ok);
            // The report that saw the cancel was not sent: nothing after the one that asked.
            EXPECT_EQ(run.recorder.texts.size(), static_cast<std::size_t>(at));
            EXPECT_EQ(run.recorder.failures, 1);
            EXPECT_EQ(run.recorder.successes, 0);
            EXPECT_TRUE(run.engine.Fragments().empty());
            EXPECT_TRUE(run.engine.Overlaps().empty());
            // The request was used up: a new run goes through.
            EXPECT_TRUE(run.engine.CapRunStep1(cap_test::Views(reads), Defaults()));
        }
    }
}

// Builds the parts by hand because EngineRun would start the run before the cancel could be set.
// The request must outlast the start of the run: it is not cleared there, but stops the run before
// a single text is sent.
TEST(CapStep1, CancelBeforeTheRunStopsItAtTheFirstReport) {
    CapProgress progress;
    CapCancelEvent cancel;
    Recorder recorder(cancel);
    CapEngine engine(progress, cancel, &recorder);
    cancel.Set();
    std::mt19937 rng(12);
    const std::vector<TestRead> reads = {MakeRead("a", Random(rng, 60)),
                                         MakeRead("b", Random(rng, 60))};
    EXPECT_FALSE(engine.CapRunStep1(cap_test::Views(reads), Defaults()));
    EXPECT_TRUE(recorder.texts.empty());
    EXPECT_EQ(recorder.failures, 1);
}

}  // namespace
