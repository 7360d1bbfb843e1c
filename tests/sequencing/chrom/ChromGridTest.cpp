#include "sequencing/chrom/ChromGrid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace chrom_grid_test {
namespace {

using ::testing::ElementsAre;
using Peaks = std::vector<std::int32_t>;
using Trace = ChromTraces::Trace;

constexpr std::uint16_t B = SAMPLE_NO_SIGNAL;
constexpr std::int32_t I = -1;  // an inserted base in a base map

// Traces whose A trace holds the values; C, G and T hold A + 1, A + 2 and A + 3 (a blank sample
// is blank in all four).
ChromTraces MakeTraces(const Trace& a) {
    ChromTraces traces{a, a, a, a};
    for (std::size_t s = 0; s < a.size(); ++s) {
        if (a[s] != B) {
            traces.c[s] = static_cast<std::uint16_t>(a[s] + 1);
            traces.g[s] = static_cast<std::uint16_t>(a[s] + 2);
            traces.t[s] = static_cast<std::uint16_t>(a[s] + 3);
        }
    }
    return traces;
}

// The A trace 0, 10, 20, ... of n samples.
Trace Ramp(std::size_t n) {
    Trace a;
    for (std::size_t s = 0; s < n; ++s) {
        a.push_back(static_cast<std::uint16_t>(10 * s));
    }
    return a;
}

// Each grid sample at a peak is the old peak's sample; between two peaks the samples are read off
// the line between the old samples, rounded; before the first and after the last peak they are
// blank.
TEST(ChromGrid, SamplesBetweenPeaksLieOnTheLineBetweenTheOldSamples) {
    const ChromTraces grid = ResampleOntoGrid(MakeTraces(Ramp(30)), {5, 15, 23}, 10);
    const Trace expected{B,   B,   B,   B,   B,   50,  60,  70,  80,  90,  100, 110, 120, 130, 140,
                         150, 158, 166, 174, 182, 190, 198, 206, 214, 222, 230, B,   B,   B,   B};
    EXPECT_EQ(grid.a, expected);
    EXPECT_EQ(grid.c[16], 159);
    EXPECT_EQ(grid.t[16], 161);
    EXPECT_EQ(grid.g.size(), 30u);
}

// A grid sample is blank when either old sample it is read between is blank, or when it would
// be read from beyond the old samples; a peak beyond them leaves its own sample blank.
TEST(ChromGrid, BlankWhereNoOldSampleFeedsIt) {
    Trace a = Ramp(20);
    a[7] = B;
    const ChromTraces grid = ResampleOntoGrid(MakeTraces(a), {4, 8, 40}, 4);
    // Peaks at grid samples 2, 6 and 10.
    EXPECT_THAT(grid.a, ElementsAre(B, B, 40, 50, B, B, 80, 160, B, B, B, B));
}

TEST(ChromGrid, KeepsRoomForSpareSamples) {
    const ChromTraces grid = ResampleOntoGrid(MakeTraces(Ramp(20)), {4, 12}, 9, 27);
    EXPECT_EQ(grid.t.size(), 18u);
    EXPECT_GE(grid.t.capacity(), 45u);
}

// The original peaks found on the grid without placing them again are those placing them
// leaves; a map that does not list the read's bases in ascending order (after edits of the
// applied state) is never taken as found, so that its peaks are placed again.
TEST(ChromGrid, PeaksInTheMiddleOfTheirSamplesAndOriginalsPastInsertedBases) {
    struct Case {
        const char* what;
        std::int64_t spacing;
        Peaks baseMap;
        std::size_t originals;
        Peaks edited, original;
        bool inOrder;
    };
    const Case cases[] = {
        {"no insertions", 10, {0, 1, 2}, 3, {5, 15, 25}, {5, 15, 25}, true},
        {"a run of two", 9, {0, I, I, 1}, 2, {4, 13, 22, 31}, {4, 31}, true},
        {"two runs", 9, {0, I, 1, I, I, 2}, 3, {4, 13, 22, 31, 40, 49}, {4, 22, 49}, true},
        {"inserted at the end", 9, {0, 1, I}, 2, {4, 13, 22}, {4, 13}, true},
        {"inserted at the start", 9, {I, 0, 1}, 2, {4, 13, 22}, {13, 22}, true},
        {"a map entry past the originals", 9, {0, I, 5}, 2, {4, 13, 22}, {4, 13}, true},
        {"a base of the read left out", 9, {0, I, 2}, 3, {4, 13, 22}, {4, 13, 31}, true},
        {"bases out of order", 9, {1, I, 0}, 2, {4, 13, 22}, {13, 22}, false},
        {"a base twice", 9, {0, I, 0}, 1, {4, 13, 22}, {13}, false},
    };
    for (const Case& c : cases) {
        Peaks edited(c.baseMap.size(), 0);
        // Whatever the peaks held before, placing them gives them their places.
        Peaks original(c.originals, 77);
        ASSERT_TRUE(GridFits(c.spacing, edited.size(), original.size(), c.baseMap.size()));
        PlacePeaksOnGrid(c.spacing, c.baseMap, edited, original);
        EXPECT_EQ(edited, c.edited) << c.what;
        EXPECT_EQ(original, c.original) << c.what;
        EXPECT_EQ(OriginalPeaksOnGrid(c.spacing, c.baseMap, original), c.inOrder) << c.what;
        for (std::size_t j = 0; j < original.size(); ++j) {
            Peaks moved = original;
            ++moved[j];
            EXPECT_FALSE(OriginalPeaksOnGrid(c.spacing, c.baseMap, moved)) << c.what << " " << j;
        }
    }
}

TEST(ChromGrid, FitsOnlyWithinTheSampleRange) {
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    EXPECT_TRUE(GridFits(9, 4, 4, 4));
    EXPECT_FALSE(GridFits(std::int64_t{1} << 30, 4, 2, 4));
    // The last edited sample index, and the last original peak moved past every map entry.
    EXPECT_TRUE(GridFits(1, static_cast<std::size_t>(limit), 0, 0));
    EXPECT_FALSE(GridFits(1, static_cast<std::size_t>(limit) + 1, 0, 0));
    EXPECT_TRUE(GridFits(2, 0, 1, static_cast<std::size_t>(limit / 2 - 2)));
    EXPECT_FALSE(GridFits(2, 0, 1, static_cast<std::size_t>(limit / 2)));
}

// A resampling that waits ends where the same steps taken at once end: the samples resampled,
// the strands swapped, then the gaps put in; one that starts from another waiting one as if
// from its samples worked out.
TEST(ChromGrid, AWaitingResamplingEndsAsTheStepsTakenAtOnce) {
    const ChromTraces old = MakeTraces(Ramp(20));
    const Peaks peaks{4, 8, 12, 16};
    struct Case {
        const char* what;
        int swaps;
        Peaks gaps;
    };
    const Case cases[] = {
        {"resampled", 0, {}},
        {"swapped", 1, {}},
        {"swapped twice", 2, {}},
        {"gaps", 0, {-1, 13, 100}},
        {"swapped, then gaps", 1, {4, 4}},
    };
    for (const Case& c : cases) {
        ChromGrid grid(CopyOnWrite<ChromTraces>(old), ChromGrid::Peaks(peaks), 9, 0);
        ChromSampleSet expected{ResampleOntoGrid(old, peaks, 9), platform::ByteArray(36, 0)};
        for (int k = 0; k < c.swaps; ++k) {
            grid.Reverse();
            ReverseChromStrands(expected.traces, expected.flags);
        }
        grid.ReserveForGaps(c.gaps.size());
        for (const std::int32_t p : c.gaps) {
            grid.AddGap(p);
            InsertChromGapSamples(expected.traces, expected.flags, p);
        }
        EXPECT_EQ(grid.HasGaps(), !c.gaps.empty()) << c.what;
        const ChromSampleSet set = grid.WorkOut();
        EXPECT_EQ(grid.SampleCount(), static_cast<std::int32_t>(set.traces.a.size())) << c.what;
        EXPECT_EQ(set.traces.a, expected.traces.a) << c.what;
        EXPECT_EQ(set.traces.t, expected.traces.t) << c.what;
        EXPECT_EQ(set.flags, expected.flags) << c.what;
    }

    auto first =
        std::make_shared<ChromGrid>(CopyOnWrite<ChromTraces>(old), ChromGrid::Peaks(peaks), 9, 0);
    first->AddGap(13);
    const ChromSampleSet between = first->WorkOut();
    const ChromGrid chained(first, ChromGrid::Peaks(Peaks{4, 22, 31}), 12, 0);
    EXPECT_TRUE(chained.StartsFromGrid());
    const ChromGrid direct(CopyOnWrite<ChromTraces>(between.traces),
                           ChromGrid::Peaks(Peaks{4, 22, 31}), 12, 0);
    EXPECT_EQ(chained.WorkOut().traces.g, direct.WorkOut().traces.g);
    EXPECT_EQ(chained.SampleCount(), 36);
}

}  // namespace
}  // namespace chrom_grid_test
