// A run of gaps inserted into a chromatogram in one step, as a contig's column of gaps goes into
// a read: the samples, flags, peaks and the stored record are those of its gaps inserted one
// after another, wherever the run goes, whatever the samples beside it, and whether the samples
// are resampled onto the contig's grid at once or when first read.

#include <gtest/gtest.h>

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

}  // namespace
