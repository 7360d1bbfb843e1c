/*
 * Exercises the chromatogram class through its public calls: building, copying, storing, querying,
 * reversing, inserting, removing and resampling. The recurring rule is that the four traces and
 * the sample flags keep one length while the edited and original peaks follow the samples.
 * Expected numbers rest on a grid of nine samples per base with the peak on the fifth, so base i
 * peaks at 9 * i + 4. Tests that depend on which bases were inserted attach a MapOwner, whose map
 * has to describe the bases before the edit runs. Stored text serves as a compact equality check
 * between two chromatograms.
 */
#include "sequencing/chrom/KyChromData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "moldata/archive/RhArchiveException.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/util/ObjectIds.h"
#include "tests/sequencing/chrom/ChromTestSupport.h"
#include "tests/support/CoreArchiveClasses.h"

namespace {

using namespace chrom_test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Peaks = std::vector<std::int32_t>;
using Trace = std::vector<std::uint16_t>;

// Registration runs once per test suite, not per test. GapChromTest inherits it, so a full run
// calls RegisterArchiveClasses a second time, and that function has to accept repeated calls in
// one process.
class ChromTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterArchiveClasses(); }
};

// --- Construction, copy, synthetic ---------------------------------------------------------

TEST_F(ChromTest, SyntheticChromatogramOfThreeBases) {
    CKyChromData chrom;
    // Three bases of nine blank samples give 27 points, with the peaks at 4, 4 + 9 and 4 + 18.
    // Edited and original peaks start out equal because nothing has been inserted yet.
    chrom.MakeSynthetic(3);
    EXPECT_TRUE(chrom.IsSynthetic());
    EXPECT_EQ(chrom.GetPointCount(), 27);
    EXPECT_THAT(chrom.GetTraceG(), ::testing::Each(B));
    EXPECT_THAT(chrom.GetSampleFlags(), ::testing::Each(0));
    EXPECT_THAT(chrom.GetPeaks(), ElementsAre(4, 13, 22));
    EXPECT_THAT(chrom.GetOrigPeaks(), ElementsAre(4, 13, 22));
    EXPECT_TRUE(HasOneLength(chrom));
}

TEST_F(ChromTest, CopyTakesEverythingButTheOwner) {
    MapOwner owner;
    // The two peak arrays differ in length on purpose, so a copy that filled both from one array
    // would be noticed.
    CKyChromData chrom = MakeChrom({5, B, 7}, {0, 2}, {2});
    chrom.SetOwner(&owner);
    chrom.SetEditFlags(9);
    chrom.SetChromId(17);
    chrom.SetExchangeId(3);
    chrom.SetSpacing(12.5f);
    // Mapping to the grid turns gap mode on. It comes last, so the copy is taken from a
    // chromatogram whose mode, spacing and peaks all differ from a fresh one.
    chrom.MapToPeaks(9, {0, 1});

    const CKyChromData copy(chrom);
    // The owner is not carried over, so code that copies a chromatogram must call SetOwner on the
    // copy before asking about inserted bases.
    EXPECT_EQ(copy.GetOwner(), nullptr);
    EXPECT_EQ(copy.GetTraceT(), chrom.GetTraceT());
    EXPECT_EQ(copy.GetPeaks(), chrom.GetPeaks());
    EXPECT_EQ(copy.GetOrigPeaks(), chrom.GetOrigPeaks());
    EXPECT_EQ(copy.GetSpacing(), chrom.GetSpacing());
    EXPECT_TRUE(copy.IsGapMode());
    EXPECT_EQ(copy.GetEditFlags(), 9u);
    EXPECT_EQ(copy.GetChromId(), 17);
    EXPECT_EQ(copy.GetExchangeId(), 3);
}

// Copies share their samples and peaks until one changes them: whichever edit changes a copy's
// samples or peaks leaves the other copy's, and the bytes it stores, as they were.
TEST_F(ChromTest, AnEditOfOneCopyLeavesTheOtherCopysSamples) {
    using Edit = std::function<void(CKyChromData&)>;
    // Each entry has to change the stored bytes of the chromatogram it is given, otherwise the
    // loop below fails. A new editing method that touches samples or peaks belongs in this list.
    const std::vector<std::pair<const char*, Edit>> edits{
        {"gap samples", [](CKyChromData& c) { c.InsertPeakForGap(1, 1); }},
        {"blank samples", [](CKyChromData& c) { c.InsertBlankSamples(7); }},
        {"base samples removed", [](CKyChromData& c) { c.RemoveBaseSamples(1); }},
        {"reverse complement", [](CKyChromData& c) { c.ReverseComplement(true); }},
        {"resampled",
         [](CKyChromData& c) {
             c.MapToPeaks(9, {0, 1, 2});
         }},
        {"sample range removed", [](CKyChromData& c) { c.RemoveSampleRange(3, 4); }},
        {"sample range inserted",
         [](CKyChromData& c) {
             c.InsertSampleRange(2, {9, 9}, {8, 8}, {7, 7}, {6, 6}, {1, 1});
         }},
        {"peak between bases without samples",
         [](CKyChromData& c) {
             // With the edit flags cleared the new base gets a peak between its neighbours and no
             // samples, so this entry changes a peak array while the traces stay as they are.
             c.SetEditFlags(0);
             c.InsertPeakForBase(0, 0, 0);
         }},
        {"peaks prepended", [](CKyChromData& c) { c.PrependPeaks({1}); }},
        {"peaks inserted",
         [](CKyChromData& c) {
             c.InsertPeaks({5, 6}, 0);
         }},
        {"peaks set",
         [](CKyChromData& c) {
             c.SetPeaks({1, 2}, {3});
         }},
        {"made synthetic", [](CKyChromData& c) { c.MakeSynthetic(2); }},
    };
    for (const auto& [name, edit] : edits) {
        // Both directions are run because sharing has two sides: an edit of the original must not
        // reach the copy, just as an edit of the copy must not reach the original.
        for (const bool editTheCopy : {true, false}) {
            CKyChromData original = MakeChrom(Ramp(30), {4, 13, 22}, {4, 13, 22});
            // The 30 samples become 39, with a flagged run after the first base. Without it the
            // flags would be zero throughout, and a flag array changed through a copy would be
            // harder to notice.
            original.InsertPeakForGap(0, 0);  // flags some samples
            const std::string stored = Store(original);
            CKyChromData copy(original);
            CKyChromData& edited = editTheCopy ? copy : original;
            CKyChromData& kept = editTheCopy ? original : copy;
            // Taken by value before the edit. A reference into the kept chromatogram would follow
            // any wrong change and compare equal to itself.
            const Trace samplesBefore = kept.GetTraceT();
            edit(edited);
            // Proves that the edit did something. If it were a no-op, the checks on the untouched
            // chromatogram would pass without testing anything.
            EXPECT_NE(Store(edited), stored) << name;
            EXPECT_EQ(Store(kept), stored) << name << (editTheCopy ? " of the copy" : "");
            EXPECT_EQ(kept.GetTraceT(), samplesBefore) << name;
            EXPECT_TRUE(HasOneLength(edited)) << name;
        }
    }
}

TEST_F(ChromTest, TracesOfDifferentLengthsAreRefused) {
    CKyChromData chrom = MakeChrom({1, 2, 3});
    // The third trace has one sample and the others two. The call reports false and leaves the
    // earlier three samples in place, so a caller can carry on with the old traces after a
    // refusal.
    EXPECT_FALSE(chrom.SetTraces({1, 2}, {1, 2}, {1}, {1, 2}));
    EXPECT_EQ(chrom.GetPointCount(), 3);
    EXPECT_TRUE(HasOneLength(chrom));
}

TEST_F(ChromTest, NewIdComesFromTheGivenSource) {
    CKyChromData chrom;
    // The counter holds the last id given out, not the next one: starting from 6, the first
    // chromatogram gets 7 and the following call 8.
    ObjectIdCounter ids(6);
    chrom.AssignNewId(ids);
    EXPECT_EQ(chrom.GetChromId(), 7);
    chrom.AssignNewId(ids);
    EXPECT_EQ(chrom.GetChromId(), 8);
}

// --- Archive -------------------------------------------------------------------------------

TEST_F(ChromTest, ArchiveRoundTripKeepsEveryStoredMember) {
    // Ten samples grow to nineteen with the gap below. The values of the four traces differ by one
    // at each sample with signal, so two traces swapped on reading would fail the comparison.
    CKyChromData chrom =
        MakeChrom({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}, {2, 7}, {2, 7});
    chrom.InsertPeakForGap(0, 0);  // flags some samples
    chrom.SetSpacing(11.5f);
    chrom.SetChromId(42);
    chrom.SetExchangeId(7);

    const std::unique_ptr<CKyChromData> read = Load<CKyChromData>(Store(chrom));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetTraceA(), chrom.GetTraceA());
    EXPECT_EQ(read->GetTraceC(), chrom.GetTraceC());
    EXPECT_EQ(read->GetTraceG(), chrom.GetTraceG());
    EXPECT_EQ(read->GetTraceT(), chrom.GetTraceT());
    EXPECT_EQ(read->GetSampleFlags(), chrom.GetSampleFlags());
    EXPECT_EQ(read->GetPeaks(), chrom.GetPeaks());
    EXPECT_EQ(read->GetOrigPeaks(), chrom.GetOrigPeaks());
    EXPECT_EQ(read->GetSpacing(), 11.5f);
    EXPECT_EQ(read->GetChromId(), 42);
    EXPECT_EQ(read->GetExchangeId(), 7);
}

TEST_F(ChromTest, SyntheticTracesAreNotStoredButComeBack) {
    CKyChromData chrom;
    chrom.MakeSynthetic(3);
    chrom.SetChromId(5);
    // A collection is written as its element count followed by its elements, so a stored trace of
    // this chromatogram would show up as a collection of 27. Reading rebuilds the blank samples
    // from the three peaks, 3 * 9 = 27.
    const std::string text = Store(chrom);
    // Two peak collections and no trace collection.
    EXPECT_EQ(text.find("Integer*|27"), std::string::npos);

    const std::unique_ptr<CKyChromData> read = Load<CKyChromData>(text);
    EXPECT_TRUE(read->IsSynthetic());
    EXPECT_EQ(read->GetTraceA(), chrom.GetTraceA());
    EXPECT_EQ(read->GetTraceT(), chrom.GetTraceT());
    EXPECT_TRUE(HasOneLength(*read));
    EXPECT_THAT(read->GetPeaks(), ElementsAre(4, 13, 22));
}

TEST_F(ChromTest, OlderRecordsGetDefaultsForTheMissingMembers) {
    // Written before the exchange id, the chromatogram id and the sample flags existed.
    const std::string text =
        "\r\nobj|Chromotogram"
        "\r\nobj|Integer*|2|0|1\r\nend"
        "\r\nobj|Integer*|1|1\r\nend|9|0|0"
        "\r\nobj|Integer*|2|1|2\r\nend"
        "\r\nobj|Integer*|2|3|4\r\nend"
        "\r\nobj|Integer*|2|5|6\r\nend"
        "\r\nobj|Integer*|2|7|8\r\nend"
        "\r\nend";
    // Read as part of a project, the record draws its id from the project's counter.
    CKySeqProject project;
    // The counter is moved away from zero so that the id can be seen to come from the project: the
    // record gets 31, and the project remembers 31 as its last id.
    project.SetLastObjectId(30);
    const std::unique_ptr<CKyChromData> read = Load<CKyChromData>(text, &project);
    EXPECT_EQ(read->GetExchangeId(), 0);
    EXPECT_EQ(read->GetChromId(), 31);
    EXPECT_EQ(project.GetLastObjectId(), 31);
    // Missing flags are filled with zeros to the length of the traces, two here, which keeps the
    // rule that flags and samples match.
    EXPECT_THAT(read->GetSampleFlags(), ElementsAre(0, 0));
    EXPECT_THAT(read->GetTraceT(), ElementsAre(7, 8));
    // Read on its own, it has no id.
    EXPECT_EQ(Load<CKyChromData>(text)->GetChromId(), 0);
}

// The second trace holds one sample while the other three hold two. The record is tried twice,
// once creating a new object and once reading into an existing one, because only the second way
// can show a half-finished read.
TEST_F(ChromTest, RecordWithTracesOfDifferentLengthsFailsAndChangesNothing) {
    const std::string text =
        "\r\nobj|Chromotogram"
        "\r\nobj|Integer*|2|0|1\r\nend"
        "\r\nobj|Integer*|1|1\r\nend|9|0|0"
        "\r\nobj|Integer*|2|1|2\r\nend"
        "\r\nobj|Integer*|1|3\r\nend"
        "\r\nobj|Integer*|2|5|6\r\nend"
        "\r\nobj|Integer*|2|7|8\r\nend|0|4|\\2:\1\1"
        "\r\nend";
    try {
        Load<CKyChromData>(text);
        // Reached only if the load did not throw, so a record that is silently accepted fails the
        // test instead of passing it.
        FAIL() << "a record with traces of different lengths loaded";
    } catch (const CRhArchiveException& e) {
        EXPECT_EQ(e.cause(), CRhArchiveException::badArchive);
    }

    CKyChromData chrom = MakeChrom({9, 9, 9});
    platform::MemFile file(text.data(), text.size());
    CRhArchive ar(file, CRhArchive::load);
    // The existing object must still hold its three samples afterwards. Reading therefore has to
    // check the lengths before it replaces any member.
    EXPECT_THROW(ar.XObjectByClass(nullptr, chrom), CRhArchiveException);
    EXPECT_THAT(chrom.GetTraceA(), ElementsAre(9, 9, 9));
    EXPECT_TRUE(HasOneLength(chrom));
}

TEST_F(ChromTest, StoredFlagsAreFittedToTheSamples) {
    // A synthetic chromatogram that got a midpoint peak has one more base than its blank
    // samples cover; reloaded, its blank traces cover every peak and the flags follow them.
    CKyChromData chrom;
    chrom.MakeSynthetic(2);
    // Value 4 leaves bit 1 clear, so the insert below adds a peak without samples: (4 + 13) / 2
    // gives 8. Three peaks then stand over 18 samples, and reading gives 3 * 9 = 27.
    chrom.SetEditFlags(4);
    chrom.InsertPeakForBase(0, 0, 0);
    ASSERT_THAT(chrom.GetPeaks(), ElementsAre(4, 8, 13));
    ASSERT_EQ(chrom.GetPointCount(), 18);

    const std::unique_ptr<CKyChromData> read = Load<CKyChromData>(Store(chrom));
    EXPECT_EQ(read->GetPointCount(), 27);
    EXPECT_TRUE(HasOneLength(*read));
}

// --- Queries -------------------------------------------------------------------------------

TEST_F(ChromTest, FindPeakAtOrAfter) {
    // Selector 1 picks the edited peaks 4, 13 and 22, and selector 0 the single original peak 5.
    // The different arrays make a wrong choice visible.
    const CKyChromData chrom = MakeChrom(Ramp(40), {4, 13, 22}, {5});
    struct Case {
        std::int32_t selector, sample, expected;
    };
    // Sample 4 lies on peak 0 and is found there, while sample 5 has passed it and gives peak 1.
    // Past the last peak the last index is returned, so sample 39 gives 2, not -1. Adding 0x10000
    // to a selector does not change the array it picks.
    for (const Case c : {Case{1, -5, 0}, Case{1, 0, 0}, Case{1, 4, 0}, Case{1, 5, 1},
                         Case{1, 22, 2}, Case{1, 39, 2}, Case{0, 3, 0}, Case{0, 30, 0},
                         Case{0x10000, 30, 0}, Case{0x10001, 14, 2}}) {
        EXPECT_EQ(chrom.FindPeakAtOrAfter(c.selector, c.sample), c.expected)
            << "selector " << c.selector << " sample " << c.sample;
    }
    // Only an empty peak array gives -1 here, so callers have to test for that before using the
    // result as an index.
    EXPECT_EQ(CKyChromData().FindPeakAtOrAfter(1, 3), -1);
    EXPECT_EQ(chrom.GetPeakCount(0x10000), 1);
}

TEST_F(ChromTest, PeaksOfOneArrayInTheOther) {
    const CKyChromData chrom = MakeChrom(Ramp(40), {4, 13, 17, 22}, {4, 13, 22, 30});
    // The match is by sample position, not by index: edited peak 3 stands at 22, which is original
    // peak 2. Edited peak 2 at 17 has no equal among the original peaks, so the answer is -1, as
    // it is for an index outside the array.
    EXPECT_EQ(chrom.FindOriginalPeakOfEdited(3), 2);
    EXPECT_EQ(chrom.FindOriginalPeakOfEdited(2), -1);
    EXPECT_EQ(chrom.FindEditedPeakOfOriginal(2), 3);
    EXPECT_EQ(chrom.FindEditedPeakOfOriginal(3), -1);
    EXPECT_EQ(chrom.FindEditedPeakOfOriginal(-1), -1);
    EXPECT_EQ(chrom.FindOriginalPeakOfEdited(4), -1);
}

TEST(ChromRanges, FirstAndLastInRange) {
    // Ascending values with a run of equal ones, so that the first and last hits differ: the range
    // 4 to 4 covers indices 1 to 3.
    const std::vector<std::int32_t> values{2, 4, 4, 4, 9, 15};
    struct Case {
        std::int32_t low, high, first, last;
    };
    // Both bounds are inclusive. The range 5 to 8 lies inside the values but falls between 4 and
    // 9, so it gives -1 just like a range that lies wholly below or above them.
    for (const Case c : {Case{4, 4, 1, 3}, Case{3, 10, 1, 4}, Case{0, 1, -1, -1},
                         Case{16, 30, -1, -1}, Case{5, 8, -1, -1}, Case{0, 100, 0, 5}}) {
        EXPECT_EQ(FindFirstInRange(values, c.low, c.high), c.first) << c.low << ".." << c.high;
        EXPECT_EQ(FindLastInRange(values, c.low, c.high), c.last) << c.low << ".." << c.high;
    }
    EXPECT_EQ(FindFirstInRange({}, 0, 10), -1);
}

TEST_F(ChromTest, SignalsAndHeights) {
    CKyChromData chrom;
    // Sample 1 is blank in all four traces, and the height at each other sample comes from a
    // different trace: 40 from C at sample 0 and 60 from G at sample 2.
    chrom.SetTraces({10, B, 30}, {40, B, 5}, {7, B, 60}, {1, B, 2});
    EXPECT_EQ(chrom.GetSignal(0, 'c'), 40);
    EXPECT_EQ(chrom.GetSignal(2, 'G'), 60);
    // A letter that names no trace and a sample past the end both answer with the blank value, so
    // callers can treat these cases like a sample without signal. Upper and lower case letters are
    // both accepted.
    EXPECT_EQ(chrom.GetSignal(0, 'N'), B);
    EXPECT_EQ(chrom.GetSignal(3, 'A'), B);
    EXPECT_EQ(chrom.GetPeakHeight(0), 40);
    EXPECT_EQ(chrom.GetPeakHeight(1), B);
    EXPECT_EQ(chrom.GetPeakHeight(-1), B);
    // The blank sample does not take part in the maximum, and an empty trace has the maximum 0.
    EXPECT_EQ(chrom.GetMaxSignal(), 60);
    EXPECT_EQ(MaxTraceSample({}), 0);
    // Passing the blank value as the threshold asks for the chromatogram's own maximum, here 60.
    // The comparison includes equality, since 60 passes against 60 and 40 against 40.
    EXPECT_TRUE(chrom.IsSignalAbove(2, 'g', B));   // the largest signal of all
    EXPECT_FALSE(chrom.IsSignalAbove(0, 'c', B));  // 40 < 60
    EXPECT_TRUE(chrom.IsSignalAbove(0, 'c', 40));
    EXPECT_FALSE(chrom.IsSignalAbove(1, 'a', 0));  // blank
}

TEST_F(ChromTest, BlankSamplesAndInsertedBases) {
    MapOwner owner;
    // Base 1 is marked as inserted and sits on the blank sample, while bases 0 and 2 belong to the
    // read and have signal.
    owner.map = {0, BASE_INSERTED, 1};
    CKyChromData chrom = MakeChrom({10, B, 30}, {0, 1, 2}, {0, 2});
    EXPECT_FALSE(chrom.IsInsertedBase(1)) << "without an owner";
    EXPECT_TRUE(chrom.HasBlankPeak(0, 1)) << "without an owner a blank sample is enough";
    chrom.SetOwner(&owner);
    EXPECT_TRUE(chrom.IsBlankSample(1));
    EXPECT_FALSE(chrom.IsBlankSample(0));
    EXPECT_TRUE(chrom.IsInsertedBase(1));
    EXPECT_FALSE(chrom.IsInsertedBase(2));
    EXPECT_FALSE(chrom.IsInsertedBase(3));
    // With an owner both conditions are needed: the base must be inserted and the sample blank.
    // Base 0 fails the first for sample 1, and base 1 fails the second for sample 0.
    EXPECT_TRUE(chrom.HasBlankPeak(1, 1));
    EXPECT_FALSE(chrom.HasBlankPeak(0, 1));
    EXPECT_FALSE(chrom.HasBlankPeak(1, 0));

    // In gap mode with applied-state editing every base owns inserted samples.
    chrom.MapToPeaks(9, owner.map);
    chrom.SetEditFlags(9);
    EXPECT_TRUE(chrom.IsBlankSample(13));
    EXPECT_TRUE(chrom.IsInsertedBase(0));
    EXPECT_TRUE(chrom.HasBlankPeak(0, 4));
    // The chromatogram is still in gap mode here, only the edit flags have changed. Gap mode alone
    // is therefore not enough to make a read base count as inserted.
    chrom.SetEditFlags(5);
    EXPECT_FALSE(chrom.IsInsertedBase(0));
}

// --- Reverse complement --------------------------------------------------------------------

TEST_F(ChromTest, ReverseComplementMirrorsPeaks) {
    struct Case {
        std::size_t samples;
        Peaks peaks, expected;
    };
    // A peak p among n samples moves to n - 1 - p, and the order is turned round so the array
    // stays ascending. With 20 samples, 2, 10 and 15 become 17, 9 and 4, stored as 4, 9, 17. The
    // regular grid over 27 samples maps onto itself.
    for (const Case& c : {Case{27, {4, 13, 22}, {4, 13, 22}}, Case{20, {2, 10, 15}, {4, 9, 17}}}) {
        CKyChromData chrom = MakeChrom(Ramp(c.samples), c.peaks, c.peaks);
        chrom.ReverseComplement(true);
        EXPECT_EQ(chrom.GetPeaks(), c.expected);
        EXPECT_EQ(chrom.GetOrigPeaks(), c.expected);
    }
}

TEST_F(ChromTest, ReverseComplementExchangesAndReversesTraces) {
    CKyChromData chrom;
    chrom.SetTraces({1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12});
    // The added run makes the flags uneven, so it can be seen that they are reversed together with
    // the traces: the run ends up at the far end.
    chrom.InsertGapSamples(-1);  // nine flagged samples at the start
    const CKyChromData before = chrom;
    chrom.ReverseComplement(false);
    // A now holds the old T backwards, and C the old G. The first three samples are the original
    // ones, because the inserted run has moved to the end.
    EXPECT_THAT(std::vector(chrom.GetTraceA().begin(), chrom.GetTraceA().begin() + 3),
                ElementsAre(12, 11, 10));
    EXPECT_THAT(std::vector(chrom.GetTraceC().begin(), chrom.GetTraceC().begin() + 3),
                ElementsAre(9, 8, 7));
    EXPECT_THAT(std::vector(chrom.GetTraceG().begin(), chrom.GetTraceG().begin() + 3),
                ElementsAre(6, 5, 4));
    EXPECT_EQ(chrom.GetSampleFlags().back(), 1);
    EXPECT_EQ(chrom.GetSampleFlags().front(), 0);

    // Swapping and reversing twice has to give back the starting traces and flags exactly, so no
    // step may lose or round a value.
    chrom.ReverseComplement(false);
    EXPECT_EQ(chrom.GetTraceA(), before.GetTraceA());
    EXPECT_EQ(chrom.GetTraceT(), before.GetTraceT());
    EXPECT_EQ(chrom.GetSampleFlags(), before.GetSampleFlags());
}

TEST_F(ChromTest, ReverseComplementInGapModeKeepsPeaksUnlessAsked) {
    CKyChromData chrom = MakeChrom(Ramp(20), {2, 10, 15}, {2, 10, 15});
    chrom.MapToPeaks(9, {0, 1, 2});
    ASSERT_THAT(chrom.GetPeaks(), ElementsAre(4, 13, 22));
    CKyChromData kept = chrom;
    // On a regular grid the peak positions are symmetric, since 26 - 4 = 22, so gap mode can leave
    // the arrays alone when it is not asked to mirror them.
    kept.ReverseComplement(false);
    EXPECT_THAT(kept.GetPeaks(), ElementsAre(4, 13, 22));

    // A full grid would look the same after mirroring. With only 4 and 13 in the edited array, the
    // request shows: they become 26 - 13 = 13 and 26 - 4 = 22.
    chrom.SetPeaks({4, 13}, {4, 13, 22});
    chrom.ReverseComplement(true);
    EXPECT_THAT(chrom.GetPeaks(), ElementsAre(13, 22));
    EXPECT_THAT(chrom.GetOrigPeaks(), ElementsAre(4, 13, 22));
}

// --- Block moves ---------------------------------------------------------------------------

TEST(ChromBlockMove, MovesKeepLengthAndContents) {
    struct Case {
        std::int32_t a, b, n;
        std::vector<std::int32_t> expected;
    };
    const std::vector<std::int32_t> start{0, 1, 2, 3, 4, 5};
    // Elements a to b move by n places, and the elements they pass fill the space left behind.
    // Moving 2 to 3 by 2 puts them at 4 to 5 and brings 4 and 5 down to 2 and 3. A move whose
    // source or target leaves the array is dropped whole, not shortened.
    for (const Case& c : {
             Case{2, 3, 2, {0, 1, 4, 5, 2, 3}},
             Case{3, 2, 2, {0, 1, 4, 5, 2, 3}},  // ends given the other way round
             Case{2, 3, -2, {2, 3, 0, 1, 4, 5}},
             Case{0, 0, 5, {1, 2, 3, 4, 5, 0}},
             Case{2, 3, 0, start},
             Case{0, 2, -1, start},  // already at the start
             Case{4, 5, 1, start},   // already at the end
             Case{-1, 2, 1, start},  // outside the array
             Case{2, 6, -1, start},
             Case{2, 3, 3, start},  // would leave the array
             Case{1, 2, -2, start},
         }) {
        std::vector<std::int32_t> values = start;
        MoveIntBlock(values, c.a, c.b, c.n);
        EXPECT_EQ(values, c.expected) << c.a << ".." << c.b << " by " << c.n;
    }
    std::vector<std::uint16_t> words{1, 2, 3};
    // The return value tells whether the block moved. The byte version below refuses a step of 3
    // because the target index 3 is outside three elements, and the contents stay as they were.
    EXPECT_TRUE(MoveWordBlock(words, 0, 0, 2));
    EXPECT_THAT(words, ElementsAre(2, 3, 1));
    platform::ByteArray bytes{1, 2, 3};
    EXPECT_FALSE(MoveByteBlock(bytes, 0, 0, 3));
    EXPECT_THAT(bytes, ElementsAre(1, 2, 3));
}

// --- Inserting samples ---------------------------------------------------------------------

TEST_F(ChromTest, GapBetweenTwoSamplesIsARamp) {
    std::vector<std::uint16_t> a(20, 50);
    a[9] = 100;
    a[10] = 200;
    CKyChromData chrom = MakeChrom(a);
    // The insertion point is the peak plus 5. The nine new samples divide the step from 100 to 200
    // into ten equal parts of 10, giving 110 to 190, and the old sample 10 moves to 19.
    chrom.InsertGapSamples(5);  // after the base whose peak is 5: at sample 10
    ASSERT_EQ(chrom.GetPointCount(), 29);
    EXPECT_THAT(std::vector(chrom.GetTraceA().begin() + 9, chrom.GetTraceA().begin() + 20),
                ElementsAre(100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200));
    // Each trace is interpolated between its own neighbours: C runs from 101 to 201, so its new
    // samples are one higher than those of A.
    EXPECT_THAT(std::vector(chrom.GetTraceC().begin() + 10, chrom.GetTraceC().begin() + 19),
                ElementsAre(111, 121, 131, 141, 151, 161, 171, 181, 191));
    for (std::int32_t s = 0; s < chrom.GetPointCount(); ++s) {
        EXPECT_EQ(chrom.GetSampleFlag(s), (s >= 10 && s < 19) ? 1 : 0) << s;
    }
}

TEST_F(ChromTest, GapSamplesBesideBlanksAndEnds) {
    struct Case {
        const char* what;
        std::vector<std::uint16_t> a;
        std::int32_t p;
        std::size_t at;
        std::uint16_t value;
    };
    // The point is the peak plus 5, limited to the end of the samples, and -1 means the start.
    // Peak 0 gives 5, which is cut to 3 here. With one usable neighbour its value is repeated
    // instead of a ramp, and with two blank neighbours the run is blank too, yet still flagged.
    for (const Case& c : {
             Case{"start", {7, 8, 9}, -1, 0, 7},
             Case{"end", {7, 8, 9}, 0, 3, 9},
             Case{"peak beyond the samples", {7, 8, 9}, 40, 3, 9},
             Case{"blank after", {1, 2, 3, 4, 5, 6, B, B}, 1, 6, 6},
             Case{"blank before", {1, 2, 3, 4, 5, B, 7, 8}, 1, 6, 7},
             Case{"blank on both sides", {1, 2, 3, 4, 5, B, B, 8}, 1, 6, B},
         }) {
        CKyChromData chrom = MakeChrom(c.a);
        chrom.InsertGapSamples(c.p);
        ASSERT_EQ(chrom.GetTraceA().size(), c.a.size() + 9) << c.what;
        EXPECT_TRUE(HasOneLength(chrom)) << c.what;
        for (std::size_t s = c.at; s < c.at + 9; ++s) {
            EXPECT_EQ(chrom.GetTraceA()[s], c.value) << c.what << " sample " << s;
            EXPECT_EQ(chrom.GetSampleFlags()[s], 1) << c.what << " sample " << s;
        }
    }
}

TEST_F(ChromTest, BlankSamplesAfterAPeakNearTheEnd) {
    CKyChromData chrom = MakeChrom(Ramp(10));
    // The ten samples are first filled up to the insertion point 8 + 5 = 13, then nine blanks
    // follow, which makes 10 + 3 + 9 = 22. Unlike gap samples, these blanks carry no flag.
    chrom.InsertBlankSamples(8);  // point 13: three samples of value 0 first
    ASSERT_EQ(chrom.GetPointCount(), 22);
    EXPECT_THAT(std::vector(chrom.GetTraceA().begin() + 9, chrom.GetTraceA().begin() + 14),
                ElementsAre(100, 0, 0, 0, B));
    EXPECT_THAT(chrom.GetSampleFlags(), ::testing::Each(0));
    EXPECT_TRUE(HasOneLength(chrom));

    // A peak far beyond the samples (a broken record) does not make the traces grow to it.
    CKyChromData far = MakeChrom(Ramp(10));
    far.InsertBlankSamples(1000000);
    // No filling takes place here: the nine blanks go directly after the ten samples, which gives
    // 19.
    EXPECT_EQ(far.GetPointCount(), 19);
    EXPECT_EQ(far.GetTraceA()[9], 100);
    EXPECT_EQ(far.GetTraceA()[10], B);
}

// --- New peaks -------------------------------------------------------------------------------

TEST_F(ChromTest, NewPeakBetweenBasesWithoutSamples) {
    CKyChromData chrom = MakeChrom(Ramp(30), {4, 13, 22}, {4, 13, 22});
    chrom.SetEditFlags(4);  // bit 1 clear
    // The new peak is halfway between its neighbours, (4 + 13) / 2 = 8 in whole numbers. Since no
    // samples are added, the other peaks and the original array keep their positions.
    chrom.InsertPeakForBase(0, 0, 0);
    EXPECT_THAT(chrom.GetPeaks(), ElementsAre(4, 8, 13, 22));
    EXPECT_THAT(chrom.GetOrigPeaks(), ElementsAre(4, 13, 22));
    EXPECT_EQ(chrom.GetPointCount(), 30);
    // After the last base there is no neighbour: samples are inserted after all.
    chrom.InsertPeakForBase(2, 3, 0);
    // The last peak stood at 22, so the new one is at 22 + 9 = 31 and the traces grow from 30 to
    // 39.
    EXPECT_THAT(chrom.GetPeaks(), ElementsAre(4, 8, 13, 22, 31));
    EXPECT_EQ(chrom.GetPointCount(), 39);
}

TEST_F(ChromTest, NewPeakWithNineSamples) {
    struct Case {
        const char* what;
        std::int32_t a, b, first;
        Peaks peaks, orig;
        std::size_t blankFrom;
    };
    // Nine blanks go in and the peaks behind them move by nine. After base 0 they fill samples 9
    // to 17, so 13 and 22 become 22 and 31. At the start every old peak moves, and the last
    // argument decides only where the new peak stands: 4 when it is 1, and 8 when it is 0.
    for (const Case& c : {
             Case{"after base 0", 0, 0, 0, {4, 13, 22, 31}, {4, 22, 31}, 9},
             Case{"first base", -1, -1, 1, {4, 13, 22, 31}, {13, 22, 31}, 0},
             Case{"before base 0, not as first", -1, -1, 0, {8, 13, 22, 31}, {13, 22, 31}, 0},
         }) {
        CKyChromData chrom = MakeChrom(Ramp(27), {4, 13, 22}, {4, 13, 22});
        chrom.InsertPeakForBase(c.a, c.b, c.first);
        EXPECT_EQ(chrom.GetPeaks(), c.peaks) << c.what;
        // The new base never gets an original peak, but the original peaks behind the insertion
        // still move with their samples.
        EXPECT_EQ(chrom.GetOrigPeaks(), c.orig) << c.what;
        ASSERT_EQ(chrom.GetPointCount(), 36) << c.what;
        for (std::size_t s = c.blankFrom; s < c.blankFrom + 9; ++s) {
            EXPECT_EQ(chrom.GetTraceA()[s], B) << c.what << " sample " << s;
        }
    }
}

TEST_F(ChromTest, NewPeakForAGapAtTheStart) {
    CKyChromData chrom = MakeChrom(Ramp(18), {4, 13}, {4, 13});
    // The gap takes samples 0 to 8 with a peak at 4, and both read bases move by nine. A gap has
    // no original peak, so that array only shifts and keeps its two entries.
    chrom.InsertPeakForGap(-1, -1);
    EXPECT_THAT(chrom.GetPeaks(), ElementsAre(4, 13, 22));
    EXPECT_THAT(chrom.GetOrigPeaks(), ElementsAre(13, 22));
    EXPECT_EQ(chrom.GetTraceA()[0], 10);  // copies of the first sample
    EXPECT_EQ(chrom.GetSampleFlag(8), 1);
    EXPECT_EQ(chrom.GetSampleFlag(9), 0);
}

// --- Bridging and removing ---------------------------------------------------------------------

// A read of two bases with a gap inserted after the first: the gap's flagged samples 9 to 17
// ramp from 90 to 100.
class GapChromTest : public ChromTest {
protected:
    void SetUp() override {
        chrom = MakeChrom(Ramp(18), {4, 13}, {4, 13});
        owner.map = {0, BASE_INSERTED, 1};
        chrom.SetOwner(&owner);
        // Peak 4 puts the gap at sample 9, between 90 and 100. The step of 10 is divided into ten
        // parts, so the new samples are 91 to 99 and the old sample 9 now stands at 18.
        chrom.InsertPeakForGap(0, 0);
        ASSERT_THAT(chrom.GetPeaks(), ElementsAre(4, 13, 22));
        ASSERT_THAT(Slice(8, 19), ElementsAre(90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100));
        // Snapshot of the gap state that the removal test compares with. It is a copy and carries
        // no owner, so it serves for values only.
        afterGap = chrom;
    }
    // Returns the A samples from `from` up to but not including `to`. The caller has to keep both
    // within the trace, as nothing is checked here.
    std::vector<std::uint16_t> Slice(std::size_t from, std::size_t to) const {
        return std::vector(chrom.GetTraceA().begin() + static_cast<std::ptrdiff_t>(from),
                           chrom.GetTraceA().begin() + static_cast<std::ptrdiff_t>(to));
    }

    // Declared before the chromatogram, so it is destroyed after it. The chromatogram is given the
    // address of this object, and the owner should outlive it.
    MapOwner owner;
    CKyChromData chrom;
    CKyChromData afterGap;
};

TEST_F(GapChromTest, LetterAfterTheGapFlattensItsSamples) {
    // The map is updated before the edit, so that the owner already describes the new letter as
    // base 2 when the chromatogram asks about it.
    owner.map = {0, BASE_INSERTED, BASE_INSERTED, 1};
    // Base 1 peaks at 13, so the nine blanks go in at 18 and fill 18 to 26. The read base moves
    // from 22 to 31, and its first sample, 100, from 18 to 27.
    chrom.InsertPeakForBase(0, 1, 0);
    EXPECT_THAT(chrom.GetPeaks(), ElementsAre(4, 13, 22, 31));
    // Next to the blank samples of the new letter the gap takes the value before it.
    EXPECT_THAT(Slice(8, 18), ::testing::Each(90));
    EXPECT_THAT(Slice(18, 27), ::testing::Each(B));
    EXPECT_EQ(chrom.GetTraceA()[27], 100);
    EXPECT_TRUE(HasOneLength(chrom));
}

TEST_F(GapChromTest, RemovingTheLetterAgainRestoresTheTraces) {
    owner.map = {0, BASE_INSERTED, BASE_INSERTED, 1};
    chrom.InsertPeakForBase(0, 1, 0);
    // The map still has its four entries here and marks base 2 as inserted. That is what lets the
    // removal take the base's nine samples as well as its peak.
    chrom.RemovePeaks(2, 2);
    // The bridge is a straight line between the two samples with signal, which keep their
    // values: exactly the gap's own ramp.
    EXPECT_EQ(chrom.GetTraceA(), afterGap.GetTraceA());
    EXPECT_EQ(chrom.GetTraceT(), afterGap.GetTraceT());
    EXPECT_EQ(chrom.GetSampleFlags(), afterGap.GetSampleFlags());
    EXPECT_EQ(chrom.GetPeaks(), afterGap.GetPeaks());
    EXPECT_EQ(chrom.GetOrigPeaks(), afterGap.GetOrigPeaks());
}

TEST_F(ChromTest, BridgeReachingTheFirstSampleCopiesTheSampleAfterIt) {
    CKyChromData chrom = MakeChrom(Ramp(20), {13});
    chrom.InsertGapSamples(-1);  // flagged copies of the first sample at 0 to 8
    // The peak is still at 13, so samples 9 to 17 are its own, holding 10 to 90. Once they are
    // gone, the value 100 follows directly on the flagged run.
    chrom.RemoveBaseSamples(0);  // samples 9 to 17 go: 100 now follows the flagged run
    ASSERT_EQ(chrom.GetTraceA()[9], 100);
    chrom.BridgeFlaggedSamples(0, -1);  // from sample 13 - 4
    // The run starts at sample 0, so there is no value before it to draw a line from, and the
    // value after it is repeated. The flags stay set, which keeps the run recognisable for later
    // bridges.
    EXPECT_THAT(std::vector(chrom.GetTraceA().begin(), chrom.GetTraceA().begin() + 10),
                ::testing::Each(100));
    EXPECT_EQ(chrom.GetSampleFlag(8), 1);

    const CKyChromData before = chrom;
    // Indices just past the single peak and below zero are ignored, so callers may ask for the
    // neighbour of an end base without checking first.
    chrom.BridgeFlaggedSamples(1, -1);
    chrom.BridgeFlaggedSamples(-1, 1);
    EXPECT_EQ(chrom.GetTraceA(), before.GetTraceA()) << "no such peak";
}

TEST_F(ChromTest, RemovingBaseSamplesShiftsLaterPeaks) {
    CKyChromData chrom = MakeChrom(Ramp(36), {4, 13, 22, 31}, {4, 22, 31});
    // Samples 9 to 17 around peak 13 go, and later peaks move back by nine: 22 to 13 and 31 to 22.
    // The base's own peak stays in the edited array, hence the two entries at 13; this call
    // removes samples, not the base.
    chrom.RemoveBaseSamples(1);
    EXPECT_EQ(chrom.GetPointCount(), 27);
    EXPECT_THAT(chrom.GetPeaks(), ElementsAre(4, 13, 13, 22));
    EXPECT_THAT(chrom.GetOrigPeaks(), ElementsAre(4, 13, 22));
    EXPECT_EQ(chrom.GetTraceA()[9], 190);
    // There is no edited peak 7, so nothing is removed.
    chrom.RemoveBaseSamples(7);
    EXPECT_EQ(chrom.GetPointCount(), 27);
}

TEST_F(ChromTest, RemovingReadBasesTakesTheirOriginalPeaksWithAppliedEditing) {
    MapOwner owner;
    owner.map = {0, BASE_INSERTED, 1, 2};
    CKyChromData chrom = MakeChrom(Ramp(36), {4, 13, 22, 31}, {4, 22, 31});
    chrom.SetOwner(&owner);
    chrom.SetEditFlags(9);
    // Edited bases 2 and 3 are read bases 1 and 2 in the map. Their original peaks, 22 and 31, are
    // dropped, while the samples stay because only inserted bases give theirs up.
    chrom.RemovePeaks(2, 3);
    EXPECT_THAT(chrom.GetOrigPeaks(), ElementsAre(4));
    EXPECT_THAT(chrom.GetPeaks(), ElementsAre(4, 13, 22, 31)) << "read bases keep samples";
    EXPECT_EQ(chrom.GetPointCount(), 36);
}

TEST_F(ChromTest, RemovingARangeLeavesOnePeakForTheReplacement) {
    MapOwner owner;
    owner.map = {BASE_INSERTED, BASE_INSERTED, 0};
    CKyChromData chrom = MakeChrom(Ramp(9), {4}, {4});
    chrom.SetOwner(&owner);
    // The first insert puts nine blanks before the read base and the second adds nine more behind
    // the new base 0. The read's nine samples end up at 18 to 26 with their peak at 22.
    chrom.InsertPeakForBase(-1, -1, 1);
    chrom.InsertPeakForBase(-1, 0, 0);
    ASSERT_THAT(chrom.GetPeaks(), ElementsAre(4, 13, 22));
    ASSERT_EQ(chrom.GetPointCount(), 27);

    // The two inserted bases lose their samples; the base that replaces them keeps the first
    // one's peak, before the read base's.
    CKyChromData start = chrom;  // copies have no owner
    start.SetOwner(&owner);
    // Eighteen samples go, so the read base returns from 22 to 4. One removed peak, also at 4, is
    // kept in front of it as the place for the replacing base, so the edited array has one entry
    // more than the original.
    start.RemovePeaksAtStart(2);
    EXPECT_THAT(start.GetPeaks(), ElementsAre(4, 4));
    EXPECT_EQ(start.GetTraceA(), Ramp(9));
    EXPECT_THAT(start.GetOrigPeaks(), ElementsAre(4));

    CKyChromData range = chrom;
    range.SetOwner(&owner);
    // The ends are given in reverse order and have to select the same two bases as the call at the
    // start.
    range.RemovePeaksInRange(1, 0);
    EXPECT_THAT(range.GetPeaks(), ElementsAre(4, 4));
    EXPECT_EQ(range.GetPointCount(), 9);

    // Without an owner no base counts as inserted: nothing goes, and no peak is doubled.
    CKyChromData ownerless = chrom;
    ownerless.RemovePeaksAtStart(2);
    EXPECT_THAT(ownerless.GetPeaks(), ElementsAre(4, 13, 22));

    owner.map = {0, BASE_INSERTED, BASE_INSERTED};
    CKyChromData end = MakeChrom(Ramp(9), {4}, {4});
    end.SetOwner(&owner);
    end.InsertPeakForBase(0, 0, 0);
    end.InsertPeakForBase(0, 1, 0);
    // The two inserted bases at 13 and 22 lose their samples and one peak is kept at 13. That
    // position lies past the nine remaining samples, so peaks may temporarily point beyond the
    // traces.
    end.RemovePeaksAtEnd(2);
    EXPECT_THAT(end.GetPeaks(), ElementsAre(4, 13));
    EXPECT_EQ(end.GetPointCount(), 9);

    // Drops the peak that was kept for a replacement, which leaves the read as it was before any
    // insert.
    end.ClearInsertedSamples();
    EXPECT_THAT(end.GetPeaks(), ElementsAre(4));
    EXPECT_EQ(end.GetTraceA(), Ramp(9));
}

TEST_F(ChromTest, PrependingAndInsertingPeaks) {
    CKyChromData chrom = MakeChrom(Ramp(40), {20, 30});
    chrom.PrependPeaks({1, 2});
    // The new peaks go in behind the entry with the given index: after index 2, the peak 20, comes
    // 25. An index past the end appends, as 100 does in the next call.
    chrom.InsertPeaks({25}, 2);
    chrom.InsertPeaks({39}, 100);
    EXPECT_THAT(chrom.GetPeaks(), ElementsAre(1, 2, 20, 25, 30, 39));
}

// --- Gap mode ----------------------------------------------------------------------------------

TEST_F(ChromTest, ResamplingToARegularGrid) {
    std::vector<std::uint16_t> a;
    for (int x = 0; x < 30; ++x) {
        a.push_back(static_cast<std::uint16_t>(10 * x));
    }
    CKyChromData chrom = MakeChrom(a, {5, 15, 23}, {5, 15, 23});
    chrom.SetEditFlags(9);
    // Peak i goes to 10 * i + 5, and the samples between two peaks are stretched or squeezed by
    // linear interpolation. From 5 to 15 the distance is unchanged. From 15 to 23 eight samples
    // are spread over ten, so the values rise by 8: 150, 158, 166 up to 230. Samples before the
    // first peak and after the last have no pair of peaks to lie between and are blank.
    chrom.MapToPeaks(10, {0, 1, 2});
    EXPECT_TRUE(chrom.IsGapMode());
    EXPECT_EQ(chrom.GetSpacing(), 10.0f);
    EXPECT_THAT(chrom.GetPeaks(), ElementsAre(5, 15, 25));
    EXPECT_THAT(chrom.GetOrigPeaks(), ElementsAre(5, 15, 25));
    std::vector<std::uint16_t> expected{B,   B,   B,   B,   B,   50,  60,  70,  80,  90,
                                        100, 110, 120, 130, 140, 150, 158, 166, 174, 182,
                                        190, 198, 206, 214, 222, 230, B,   B,   B,   B};
    EXPECT_EQ(chrom.GetTraceA(), expected);
    EXPECT_EQ(chrom.GetTraceC()[16], 159);
    EXPECT_THAT(chrom.GetSampleFlags(), ::testing::Each(0));
    EXPECT_TRUE(HasOneLength(chrom));
}

TEST_F(ChromTest, ResamplingMovesOriginalPeaksPastInsertedBases) {
    CKyChromData chrom = MakeChrom(Ramp(20), {4, 8, 12, 16}, {4, 16});
    // Four bases give 4 * 9 = 36 samples. Read base 1 is the fourth base in the map, so its
    // original peak moves to 3 * 9 + 4 = 31 and still matches its edited peak.
    chrom.MapToPeaks(9, {0, BASE_INSERTED, BASE_INSERTED, 1});
    EXPECT_THAT(chrom.GetPeaks(), ElementsAre(4, 13, 22, 31));
    EXPECT_THAT(chrom.GetOrigPeaks(), ElementsAre(4, 31));
    EXPECT_EQ(chrom.FindEditedPeakOfOriginal(1), 3);
    EXPECT_EQ(chrom.GetPointCount(), 36);

    // Each run of inserted bases moves the peaks of the read's bases after it.
    CKyChromData runs = MakeChrom(Ramp(30), {2, 6, 10, 14, 18, 22}, {2, 10, 22});
    runs.MapToPeaks(9, {0, BASE_INSERTED, 1, BASE_INSERTED, BASE_INSERTED, 2});
    // The read's bases stand at places 0, 2 and 5 of the map, which gives 4, 2 * 9 + 4 = 22 and 5
    // * 9 + 4 = 49.
    EXPECT_THAT(runs.GetOrigPeaks(), ElementsAre(4, 22, 49));
}

// A resampled copy is the copy resampled, in every case MapToPeaks handles: a plain grid, bases
// inserted, no grid at all, a grid beyond the sample range and a synthetic chromatogram.
TEST_F(ChromTest, ResampledCopyIsTheCopyResampled) {
    struct Case {
        const char* name;
        bool synthetic;
        std::int32_t spacing;
        Peaks baseMap;
    };
    const Case cases[] = {
        {"grid", false, 9, {0, 1, 2, 3}},
        {"inserted bases", false, 9, {0, BASE_INSERTED, BASE_INSERTED, 1}},
        {"no grid", false, 0, {0, 1, 2, 3}},
        {"grid too large", false, 1 << 30, {0, 1, 2, 3}},
        {"synthetic", true, 12, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        CKyChromData source = MakeChrom(Ramp(20), {4, 8, 12, 16}, {4, 16});
        if (c.synthetic) {
            source.MakeSynthetic(4);
        }
        source.InsertPeakForGap(0, 0);  // flags some samples
        source.SetChromId(5);
        // The reference result is a plain copy that is then mapped. MakeMappedCopy must match it
        // in stored text, samples and flags, and like any copy it comes without an owner.
        CKyChromData expected(source);
        expected.MapToPeaks(c.spacing, c.baseMap);
        const std::unique_ptr<CKyChromData> copy =
            CKyChromData::MakeMappedCopy(source, c.spacing, c.baseMap);
        EXPECT_EQ(Store(*copy), Store(expected)) << c.name;
        EXPECT_EQ(copy->GetTraceA(), expected.GetTraceA()) << c.name;
        EXPECT_EQ(copy->GetSampleFlags(), expected.GetSampleFlags()) << c.name;
        EXPECT_EQ(copy->GetOwner(), nullptr) << c.name;
    }
}

// A resampling whose samples wait until first read ends where the resampling at once ends,
// whatever comes first: a read, an edit, a copy that is then edited, new traces or another
// resampling; the strands swapped and gaps put in wait with it.
TEST_F(ChromTest, ResamplingWhenReadEndsAsResamplingAtOnce) {
    using Step = std::function<void(CKyChromData&)>;
    const std::vector<std::pair<const char*, Step>> steps{
        {"read", [](CKyChromData&) {}},
        {"gap samples", [](CKyChromData& c) { c.InsertPeakForGap(1, 1); }},
        {"base samples removed", [](CKyChromData& c) { c.RemoveBaseSamples(2); }},
        {"reverse complement", [](CKyChromData& c) { c.ReverseComplement(false); }},
        {"copy edited",
         [](CKyChromData& c) {
             CKyChromData copy(c);
             copy.InsertBlankSamples(13);
             EXPECT_NE(Store(copy), Store(c));
         }},
        {"new traces",
         [](CKyChromData& c) {
             // The new traces replace whatever was still waiting. If the old resampling were
             // carried out afterwards, it would overwrite these constant values.
             const Trace flat(36, 7);
             c.SetTraces(flat, flat, flat, flat);
         }},
        {"resampled again",
         [](CKyChromData& c) {
             c.MapToPeaks(12, {0, 1, 2, 3});
         }},
        // A contig row is placed so: strands swapped, room made, gaps at the start, inside
        // and past the end.
        {"strands swapped, then gaps",
         [](CKyChromData& c) {
             c.ReverseComplement(false);
             c.ReserveForGaps(3);
             c.InsertPeakForGap(0, -1);
             c.InsertPeakForGap(1, 1);
             c.InsertPeakForGap(3, 100);
         }},
        {"gaps, then strands swapped",
         [](CKyChromData& c) {
             c.InsertPeakForGap(1, 1);
             c.ReverseComplement(false);
         }},
        {"strands swapped twice",
         [](CKyChromData& c) {
             c.ReverseComplement(false);
             c.ReverseComplement(false);
         }},
        {"peaks mirrored", [](CKyChromData& c) { c.ReverseComplement(true); }},
        {"resampled again, waiting too",
         [](CKyChromData& c) {
             c.ReverseComplement(false);
             c.InsertPeakForGap(1, 1);
             // The second and third mappings are deferred as well, with a gap between them, so a
             // whole chain has to wait and still give the result of doing each step at once.
             c.MapToPeaks(12, {0, 1, 2, 3, 4}, CKyChromData::Resampling::kWhenRead);
             c.InsertPeakForGap(2, 2);
             c.MapToPeaks(9, {0, 1, 2, 3, 4, 5}, CKyChromData::Resampling::kWhenRead);
         }},
        {"copy given a gap",
         [](CKyChromData& c) {
             CKyChromData copy(c);
             copy.ReverseComplement(false);
             copy.InsertPeakForGap(1, 1);
             EXPECT_NE(Store(copy), Store(c));
         }},
    };
    for (const auto& [name, step] : steps) {
        CKyChromData now = MakeChrom(Ramp(20), {4, 8, 12, 16}, {4, 16});
        now.InsertPeakForGap(0, 0);  // flags some samples
        // Copied before either one is mapped, so both start from the same samples and flags and
        // differ only in when the resampling is carried out.
        CKyChromData later(now);
        now.MapToPeaks(9, {0, BASE_INSERTED, BASE_INSERTED, 1});
        later.MapToPeaks(9, {0, BASE_INSERTED, BASE_INSERTED, 1},
                         CKyChromData::Resampling::kWhenRead);
        // Count and peaks are compared before the step, because the step and Store may read the
        // samples. Callers can thus lay out bases by these two without caring whether samples
        // still wait.
        EXPECT_EQ(later.GetPointCount(), now.GetPointCount()) << name;
        EXPECT_EQ(later.GetPeaks(), now.GetPeaks()) << name;
        step(now);
        step(later);
        EXPECT_EQ(later.GetPointCount(), now.GetPointCount()) << name;
        EXPECT_EQ(Store(later), Store(now)) << name;
        EXPECT_EQ(later.GetTraceG(), now.GetTraceG()) << name;
        EXPECT_TRUE(HasOneLength(later)) << name;
    }
}

// Samples resampled to a grid keep their values when they are mapped to that grid again, as a
// contig's copies of its reads are each time the contig opens: the samples beside a blank one
// and the flags of a gap's samples stay, whether the first resampling was carried out at once or
// waits to be read, and in a copy made mapped; the original peaks are placed again.
TEST_F(ChromTest, SamplesOnTheGridKeepTheirValuesWhenMappedToItAgain) {
    Trace a = Ramp(36);
    // One blank sample inside the read makes repeated interpolation visible: a second pass over
    // the same grid could spread the blank to its neighbours.
    a[20] = B;
    for (const auto when : {CKyChromData::Resampling::kNow, CKyChromData::Resampling::kWhenRead}) {
        CKyChromData chrom = MakeChrom(a, {4, 13, 22, 31}, {4, 13, 22, 31});
        chrom.SetEditFlags(kEditSamplesForInserts);
        chrom.MapToPeaks(9, {0, 1, 2, 3}, when);
        // Base 1 peaks at 13, so the gap fills samples 18 to 26, and sample 27 is the first one of
        // the read after it.
        chrom.InsertPeakForGap(1, 1);  // a gap after the second base
        const Peaks map{0, 1, BASE_INSERTED, 2, 3};
        // The expected values are read from a copy, so the test itself does not read the samples
        // of chrom before it is mapped again below.
        const CKyChromData settled(chrom);
        const Trace traces = settled.GetTraceA();
        const platform::ByteArray flags = settled.GetSampleFlags();
        ASSERT_EQ(traces[28], B) << "the blank sample, moved past the gap";
        ASSERT_NE(traces[27], B);
        ASSERT_THAT(flags, ::testing::Contains(1));

        // Made before chrom itself is mapped again, so both ways start from the same state.
        const std::unique_ptr<CKyChromData> copy = CKyChromData::MakeMappedCopy(chrom, 9, map);
        chrom.MapToPeaks(9, map, when);
        for (const CKyChromData* mapped : {&chrom, copy.get()}) {
            EXPECT_EQ(mapped->GetTraceA(), traces);
            EXPECT_EQ(mapped->GetTraceT()[27], traces[27] + 3);
            EXPECT_EQ(mapped->GetSampleFlags(), flags);
            EXPECT_THAT(mapped->GetPeaks(), ElementsAre(4, 13, 22, 31, 40));
            // Read bases 2 and 3 stand at places 3 and 4 of the map, so their original peaks are
            // at 31 and 40; the gap at 22 has none.
            EXPECT_THAT(mapped->GetOrigPeaks(), ElementsAre(4, 13, 31, 40));
            EXPECT_TRUE(HasOneLength(*mapped));
        }
    }
}

TEST_F(ChromTest, ResamplingASyntheticChromatogramOnlySwitchesMode) {
    CKyChromData chrom;
    chrom.MakeSynthetic(2);
    // Blank samples hold nothing to interpolate, so the spacing of 12 is recorded but the peaks
    // stay at 4 and 13 and the count at 18. Code that reads the spacing cannot assume that the
    // peaks of a synthetic chromatogram are that far apart.
    chrom.MapToPeaks(12, {0, 1});
    EXPECT_TRUE(chrom.IsGapMode());
    EXPECT_EQ(chrom.GetSpacing(), 12.0f);
    EXPECT_THAT(chrom.GetPeaks(), ElementsAre(4, 13));
    EXPECT_EQ(chrom.GetPointCount(), 18);

    CKyChromData none = MakeChrom(Ramp(9), {4});
    // A width of 0 is refused without an error, and the chromatogram stays out of gap mode.
    none.MapToPeaks(0, {0});
    EXPECT_FALSE(none.IsGapMode()) << "no grid of width 0";
}

TEST_F(ChromTest, MovingTheSamplesOfABlockInGapMode) {
    // Three read bases and a gap at base 2; base 1 moves over the gap.
    CKyChromData chrom = MakeChrom(Ramp(36), {4, 13, 22, 31}, {4, 13, 31});
    // Called before the mapping on purpose: outside gap mode bases need not cover equal numbers of
    // samples, so the call has to leave the traces alone.
    chrom.MoveSamples(1, 1, 1);
    EXPECT_EQ(chrom.GetTraceA(), Ramp(36)) << "only in gap mode";

    chrom.MapToPeaks(9, {0, 1, BASE_INSERTED, 2});
    const Trace before = chrom.GetTraceA();
    const Peaks orig = chrom.GetOrigPeaks();
    ASSERT_THAT(orig, ElementsAre(4, 13, 31));
    // Base 1 moves one place, that is nine samples: 9 to 17 change places with 18 to 26. Its
    // original peak goes along from 13 to 22, while the edited peaks describe the grid itself and
    // stay.
    chrom.MoveSamples(1, 1, 1);
    EXPECT_TRUE(
        std::equal(before.begin() + 9, before.begin() + 18, chrom.GetTraceA().begin() + 18));
    EXPECT_TRUE(
        std::equal(before.begin() + 18, before.begin() + 27, chrom.GetTraceA().begin() + 9));
    EXPECT_THAT(chrom.GetOrigPeaks(), ElementsAre(4, 22, 31));
    EXPECT_THAT(chrom.GetPeaks(), ElementsAre(4, 13, 22, 31));

    // A block that would leave the traces does not move at all.
    const CKyChromData kept = chrom;
    // Bases 2 to 3 moved by one would end at sample 44 of 36, and base 0 moved back would start at
    // -9. Traces and original peaks must both stay, or they would no longer agree.
    chrom.MoveSamples(2, 3, 1);
    chrom.MoveSamples(0, 0, -1);
    EXPECT_EQ(chrom.GetTraceA(), kept.GetTraceA());
    EXPECT_EQ(chrom.GetOrigPeaks(), kept.GetOrigPeaks());
}

// Whatever the edits, and whatever indices reach them, the four traces and the flags keep one
// length and every operation stays on the samples.
TEST_F(ChromTest, TracesKeepOneLengthThroughRandomEdits) {
    // A fixed seed makes a failure repeatable with the same compiler and standard library. The
    // distribution's results and the order in which call arguments are evaluated can differ
    // between toolchains, so round and step numbers may not carry over.
    std::mt19937 random(20240611);
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 40; ++round) {
        MapOwner owner;
        CKyChromData chrom;
        // Zero bases is a wanted case: every operation then meets empty traces and empty peak
        // arrays.
        const int bases = pick(0, 8);
        Trace a;
        Peaks peaks;
        for (int i = 0; i < bases * 9; ++i) {
            a.push_back(pick(0, 5) == 0 ? B : static_cast<std::uint16_t>(pick(0, 2000)));
        }
        for (int i = 0; i < bases; ++i) {
            peaks.push_back(9 * i + 4);
            // The map is fixed for the whole round while edits add and remove bases, so the
            // operations also run with a map that is shorter or longer than the peak array.
            owner.map.push_back(pick(0, 2) == 0 ? BASE_INSERTED : i);
        }
        chrom = MakeChrom(a, peaks, peaks);
        // The owner is attached after the assignment, as a chromatogram from MakeChrom has none.
        chrom.SetOwner(&owner);
        // Both values have bit 1 set, and they differ in the bits 4 and 8, so rounds run with and
        // without applied editing.
        chrom.SetEditFlags(pick(0, 1) == 0 ? 5 : 9);
        for (int step = 0; step < 60; ++step) {
            // Counted anew at each step, because the previous edit may have changed it. Indices
            // reach three below zero and three past the count, and i may be larger than j, so
            // reversed and partly outside ranges occur as well.
            const int count = chrom.GetPeakCount(1);
            const int i = pick(-3, count + 3);
            const int j = pick(-3, count + 3);
            switch (pick(0, 13)) {
                case 0:
                    chrom.InsertPeakForBase(pick(-1, 3), i, pick(0, 1));
                    break;
                case 1:
                    chrom.InsertPeakForGap(pick(-1, 3), i);
                    break;
                case 2:
                    chrom.InsertBlankSamples(pick(-5, chrom.GetPointCount() + 20));
                    break;
                case 3:
                    chrom.InsertGapSamples(pick(-5, chrom.GetPointCount() + 20));
                    break;
                case 4:
                    chrom.RemoveBaseSamples(i);
                    break;
                case 5:
                    chrom.RemovePeaks(i, j);
                    break;
                case 6:
                    chrom.RemovePeaksAtStart(pick(0, 3));
                    break;
                case 7:
                    chrom.RemovePeaksAtEnd(pick(0, 3));
                    break;
                case 8:
                    chrom.RemovePeaksInRange(i, j);
                    break;
                case 9:
                    chrom.MoveSamples(i, j, pick(-2, 2));
                    break;
                case 10:
                    chrom.BridgeFlaggedSamples(i, pick(-1, 1));
                    break;
                case 11:
                    chrom.ReverseComplement(pick(0, 1) == 1);
                    break;
                case 12:
                    // Widths of -1 and 0 are included, which name no grid. A positive width may
                    // switch gap mode on, so the later steps of a round can run in either mode.
                    chrom.MapToPeaks(pick(-1, 12), owner.map);
                    break;
                default:
                    chrom.ClearInsertedSamples();
                    break;
            }
            ASSERT_TRUE(HasOneLength(chrom)) << "round " << round << " step " << step;
            // The results are not compared. The calls are here to run the queries with the same
            // index, which may lie outside the samples, on whatever state the edit left behind.
            chrom.GetPeakHeight(i);
            chrom.IsSignalAbove(i, 'T', B);
        }
    }
}

}  // namespace
