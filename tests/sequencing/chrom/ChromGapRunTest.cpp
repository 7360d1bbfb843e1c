// A run of gaps inserted into a chromatogram in one step, as a contig's column of gaps goes into
// a read: the samples, flags, peaks and the stored record are those of its gaps inserted one
// after another, wherever the run goes, whatever the samples beside it, and whether the samples
// are resampled onto the contig's grid at once or when first read. What those samples are is
// written out by hand for a small chromatogram, for either road.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "sequencing/chrom/KyChromData.h"
#include "tests/sequencing/chrom/ChromTestSupport.h"
#include "tests/support/CoreArchiveClasses.h"

namespace {

using namespace chrom_test;
using Peaks = std::vector<std::int32_t>;
using Trace = std::vector<std::uint16_t>;

class ChromGapRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterArchiveClasses(); }
};

// Where a run goes and what it goes into.
struct GapRun {
    std::int32_t aFirst;  // the read base of the first gap
    std::int32_t aRest;   // of the others
    std::int32_t b;       // the base after which the run goes in
    std::int32_t count;
};

// How the chromatogram stands before the run.
enum class Resampled { no, atOnce, whenRead };

CKyChromData Prepared(const Trace& a, const Peaks& edited, const Peaks& original,
                      std::uint32_t editFlags, Resampled resampled) {
    CKyChromData chrom = MakeChrom(a, edited, original);
    chrom.SetEditFlags(editFlags);
    if (resampled != Resampled::no) {
        std::vector<std::int32_t> map;
        for (std::size_t i = 0; i < edited.size(); ++i) {
            map.push_back(static_cast<std::int32_t>(i));
        }
        // A contig row's copy: resampled, strands swapped, with a gap already waiting.
        chrom.MapToPeaks(kSamplesPerBase, map,
                         resampled == Resampled::whenRead ? CKyChromData::Resampling::kWhenRead
                                                          : CKyChromData::Resampling::kNow);
        chrom.ReverseComplement(false);
        chrom.InsertPeakForGap(0, 0);
    }
    return chrom;
}

void ExpectRunAsGapByGap(CKyChromData byGaps, CKyChromData atOnce, const GapRun& run) {
    byGaps.InsertPeakForGap(run.aFirst, run.b);
    for (std::int32_t k = 1; k < run.count; ++k) {
        byGaps.InsertPeakForGap(run.aRest, run.b + k);
    }
    atOnce.InsertPeaksForGapRun(run.aFirst, run.aRest, run.b, run.count);
    EXPECT_EQ(atOnce.GetPeaks(), byGaps.GetPeaks());
    EXPECT_EQ(atOnce.GetOrigPeaks(), byGaps.GetOrigPeaks());
    EXPECT_EQ(atOnce.GetTraceA(), byGaps.GetTraceA());
    EXPECT_EQ(atOnce.GetTraceC(), byGaps.GetTraceC());
    EXPECT_EQ(atOnce.GetTraceG(), byGaps.GetTraceG());
    EXPECT_EQ(atOnce.GetTraceT(), byGaps.GetTraceT());
    EXPECT_EQ(atOnce.GetSampleFlags(), byGaps.GetSampleFlags());
    EXPECT_EQ(Store(atOnce), Store(byGaps));
    EXPECT_TRUE(HasOneLength(atOnce));
}

TEST_F(ChromGapRun, GoesInAsItsGapsOneAfterAnother) {
    // Sixty samples, a base every nine from sample 4, the original read's bases on every other.
    const Trace ramp = Ramp(60);
    const Peaks peaks{4, 13, 22, 31, 40, 49};
    const Peaks original{4, 22, 40};
    // The run after the third base goes in at sample 27.
    const auto blankAt = [&ramp](std::initializer_list<std::size_t> samples) {
        Trace a = ramp;
        for (const std::size_t s : samples) {
            a[s] = B;
        }
        return a;
    };
    struct Case {
        const char* name;
        Trace a;
        Peaks peaks;
        GapRun run;
        std::uint32_t editFlags = kDefaultEditFlags;
        Resampled resampled = Resampled::no;
    };
    const Case cases[] = {
        {"between two samples: ramps", ramp, peaks, {1, 1, 2, 4}},
        {"a blank sample after the point", blankAt({27, 28}), peaks, {1, 1, 2, 4}},
        {"a blank sample before the point", blankAt({25, 26}), peaks, {1, 1, 2, 4}},
        {"blank samples on both sides", blankAt({26, 27}), peaks, {1, 1, 2, 3}},
        {"at the start", ramp, peaks, {-1, -1, -1, 5}},
        {"the first gap after another read base", ramp, peaks, {0, 1, 2, 3}},
        {"one gap", ramp, peaks, {1, 1, 2, 1}},
        {"after the last base, the traces ending", ramp, {4, 13, 22, 31, 40, 58}, {2, 2, 5, 3}},
        {"after the last base, past the traces", ramp, {4, 13, 22, 31, 40, 70}, {2, 2, 5, 3}},
        {"past the peaks", ramp, peaks, {2, 2, 12, 3}},
        {"no samples", {}, {}, {-1, -1, -1, 3}},
        {"without samples for inserts", ramp, peaks, {1, 1, 2, 4}, kEditUnapplied},
        {"without samples for inserts, at the start", ramp, peaks, {-1, -1, -1, 3}, kEditUnapplied},
        {"resampled onto the grid",
         ramp,
         peaks,
         {1, 1, 2, 4},
         kDefaultEditFlags,
         Resampled::atOnce},
        {"resampled when first read",
         ramp,
         peaks,
         {1, 1, 2, 4},
         kDefaultEditFlags,
         Resampled::whenRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Peaks orig = c.peaks.empty() ? Peaks{} : original;
        const CKyChromData chrom = Prepared(c.a, c.peaks, orig, c.editFlags, c.resampled);
        ExpectRunAsGapByGap(chrom, chrom, c.run);
    }
}

// Traces with blank stretches, runs anywhere: what the table does not think of.
TEST_F(ChromGapRun, GoesInAsItsGapsOneAfterAnotherOnRandomTraces) {
    constexpr int kRounds = 200;
    constexpr int kBases = 12;
    constexpr int kMaxGaps = 6;
    std::mt19937 rng(20261217u);
    const auto pick = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        Trace a;
        Peaks peaks;
        for (int i = 0; i < kBases * kSamplesPerBase; ++i) {
            a.push_back(pick(0, 4) == 0 ? B : static_cast<std::uint16_t>(pick(0, 2000)));
        }
        for (int i = 0; i < kBases; ++i) {
            peaks.push_back(i * kSamplesPerBase + pick(0, kSamplesPerBase - 1));
        }
        const Peaks original(peaks.begin(), peaks.begin() + kBases / 2);
        const std::int32_t b = pick(-1, kBases + 1);
        const GapRun run{pick(-1, kBases / 2), pick(-1, kBases / 2), b, pick(1, kMaxGaps)};
        const auto resampled = static_cast<Resampled>(pick(0, 2));
        const CKyChromData chrom = Prepared(a, peaks, original, kDefaultEditFlags, resampled);
        ExpectRunAsGapByGap(chrom, chrom, run);
    }
}

// The samples of one gap, in each trace, as the traces beside it give them: a copy of one side
// where the other is blank or missing, blank where both are, otherwise a ramp in ten steps from
// the sample before it to the sample after it, of which the nine inner ones go in (halves rounded
// away from zero). A run of gaps goes in gap after gap: each starts from the last sample of the
// one before it. These are worked out by hand on a small chromatogram, not by the program.
TEST_F(ChromGapRun, SamplesOfEachGapComeFromTheSamplesBesideIt) {
    // Four bases of three samples each, peaks on the middle ones; a gap after base b goes in
    // five samples past its peak: after base 1 at sample 9, between samples 8 and 9.
    struct Sample {
        std::uint16_t a, c, g, t;
    };
    const std::vector<Sample> samples{
        {10, 400, 50, 7},  {20, 400, 50, 7},  {30, 400, 50, 7}, {40, 400, 50, 7},
        {50, 400, 50, 7},  {60, 400, 50, 7},  {70, 400, 50, 7}, {80, 400, 50, 7},
        {100, 300, 50, 7}, {200, 100, 50, 8}, {210, 90, 50, 8}, {220, 80, 60, 9},
    };
    const Peaks peaks{1, 4, 7, 10};
    constexpr Sample kBlank{B, B, B, B};
    using Values = std::vector<std::uint16_t>;
    const auto times = [](std::uint16_t v, std::size_t n) { return Values(n, v); };
    const auto join = [](std::initializer_list<Values> parts) {
        Values all;
        for (const Values& p : parts) {
            all.insert(all.end(), p.begin(), p.end());
        }
        return all;
    };
    struct Case {
        const char* name;
        std::int32_t b;  // the base after which the gaps go in
        std::int32_t count;
        std::vector<std::pair<std::size_t, Sample>> changed;  // samples unlike the ones above
        std::size_t at;                                       // where the new samples go in
        Values a, c, g, t;                                    // the new samples
        Peaks peaks;                                          // the edited peaks after
        Peaks original;                                       // the original peaks after
    };
    const Case cases[] = {
        {"one gap: up, down, level, and a half rounded up",
         1,
         1,
         {},
         9,
         {110, 120, 130, 140, 150, 160, 170, 180, 190},
         {280, 260, 240, 220, 200, 180, 160, 140, 120},
         times(50, 9),
         {7, 7, 7, 7, 8, 8, 8, 8, 8},
         {1, 4, 13, 16, 19},
         {1, 4, 16, 19}},
        {"three gaps, each from the last sample of the one before",
         1,
         3,
         {},
         9,
         join({{110, 120, 130, 140, 150, 160, 170, 180, 190},
               {191, 192, 193, 194, 195, 196, 197, 198, 199},
               {199, 199, 199, 199, 200, 200, 200, 200, 200}}),
         join({{280, 260, 240, 220, 200, 180, 160, 140, 120},
               {118, 116, 114, 112, 110, 108, 106, 104, 102},
               {102, 102, 101, 101, 101, 101, 101, 100, 100}}),
         times(50, 27),
         join({{7, 7, 7, 7, 8, 8, 8, 8, 8}, times(8, 18)}),
         {1, 4, 13, 22, 31, 34, 37},
         {1, 4, 34, 37}},
        {"halves rounded away from zero, up and down",
         1,
         1,
         {{8, {11, 10, 0, 15}}, {9, {10, 11, 15, 0}}},
         9,
         {11, 11, 11, 11, 10, 10, 10, 10, 10},
         {10, 10, 10, 10, 11, 11, 11, 11, 11},
         {2, 3, 5, 6, 8, 9, 11, 12, 14},
         {13, 12, 10, 9, 7, 6, 4, 3, 1},
         {1, 4, 13, 16, 19},
         {1, 4, 16, 19}},
        {"the sample after the point blank: copies of the one before",
         1,
         2,
         {{9, kBlank}},
         9,
         times(100, 18),
         times(300, 18),
         times(50, 18),
         times(7, 18),
         {1, 4, 13, 22, 25, 28},
         {1, 4, 25, 28}},
        {"the sample before the point blank: copies of the one after",
         1,
         2,
         {{8, kBlank}},
         9,
         times(200, 18),
         times(100, 18),
         times(50, 18),
         times(8, 18),
         {1, 4, 13, 22, 25, 28},
         {1, 4, 25, 28}},
        {"both blank: blank",
         1,
         2,
         {{8, kBlank}, {9, kBlank}},
         9,
         times(B, 18),
         times(B, 18),
         times(B, 18),
         times(B, 18),
         {1, 4, 13, 22, 25, 28},
         {1, 4, 25, 28}},
        {"at the start: copies of the first sample",
         -1,
         2,
         {},
         0,
         times(10, 18),
         times(400, 18),
         times(50, 18),
         times(7, 18),
         {4, 13, 19, 22, 25, 28},
         {19, 22, 25, 28}},
        {"after the last base, past the traces' end: copies of the last sample",
         3,
         2,
         {},
         12,
         times(220, 18),
         times(80, 18),
         times(60, 18),
         times(9, 18),
         {1, 4, 7, 10, 19, 28},
         {1, 4, 7, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Sample> before = samples;
        for (const auto& [s, v] : c.changed) {
            before[s] = v;
        }
        Trace a, cTrace, g, t;
        for (const Sample& v : before) {
            a.push_back(v.a);
            cTrace.push_back(v.c);
            g.push_back(v.g);
            t.push_back(v.t);
        }
        CKyChromData chrom;
        ASSERT_TRUE(chrom.SetTraces(a, cTrace, g, t));
        chrom.SetPeaks(peaks, peaks);
        chrom.SetEditFlags(kDefaultEditFlags);

        // The traces with the new samples in, every new one flagged.
        const auto with = [&c](Trace trace, const Values& added) {
            trace.insert(trace.begin() + static_cast<std::ptrdiff_t>(c.at), added.begin(),
                         added.end());
            return trace;
        };
        platform::ByteArray flags(before.size(), 0);
        flags.insert(flags.begin() + static_cast<std::ptrdiff_t>(c.at), c.a.size(), 1);
        ASSERT_EQ(c.a.size(), static_cast<std::size_t>(c.count * kSamplesPerBase));

        CKyChromData byGaps = chrom;
        for (std::int32_t k = 0; k < c.count; ++k) {
            byGaps.InsertPeakForGap(c.b, c.b + k);
        }
        CKyChromData atOnce = chrom;
        atOnce.InsertPeaksForGapRun(c.b, c.b, c.b, c.count);
        for (const CKyChromData* road : {&byGaps, &atOnce}) {
            SCOPED_TRACE(road == &byGaps ? "gap by gap" : "in one step");
            EXPECT_EQ(road->GetTraceA(), with(a, c.a));
            EXPECT_EQ(road->GetTraceC(), with(cTrace, c.c));
            EXPECT_EQ(road->GetTraceG(), with(g, c.g));
            EXPECT_EQ(road->GetTraceT(), with(t, c.t));
            EXPECT_EQ(road->GetSampleFlags(), flags);
            EXPECT_EQ(road->GetPeaks(), c.peaks);
            EXPECT_EQ(road->GetOrigPeaks(), c.original);
        }
    }
}

}  // namespace
