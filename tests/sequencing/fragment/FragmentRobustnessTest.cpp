// Fragments from files may disagree with themselves in every way loading lets through: maps
// with any values, peaks out of order or off the traces, short reads, operations over any
// positions with saved arrays of any size. Every operation must stay within its arrays (the
// sanitizer build checks), whatever it makes of such data, and keep what holds of any fragment.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "records/fragwin/CallPeaksSettings.h"
#include "records/fragwin/DeletedBlockRecord.h"
#include "sequencing/fragment/KySeqFragPos.h"
#include "tests/sequencing/fragment/FragmentTestSupport.h"

namespace {

// Builds damaged fragments and applies random operations to them. All draws come from one engine,
// so a seed fixes the whole run for a given build. Adding, removing or reordering a draw changes
// what the seeds produce, and a seed noted from an earlier failure no longer leads to the same
// data.
class Damage {
public:
    explicit Damage(unsigned seed) : random_(seed) {}

    // Both ends are included. If high is below low, the result is low, since the distribution
    // requires an ordered range.
    std::int32_t Pick(std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, std::max(low, high))(random_);
    }

    std::string Letters(std::int32_t n) {
        std::string text;
        for (std::int32_t i = 0; i < n; ++i) {
            // Gaps, N and a lower-case letter are mixed in on purpose, so code that expects four
            // capital letters meets the others too.
            text += "ACGTN-a"[Pick(0, 6)];
        }
        return text;
    }

    // About one value in six is BASE_INSERTED, whatever range was asked for; the others lie
    // between low and high.
    std::vector<std::int32_t> Values(std::int32_t n, std::int32_t low, std::int32_t high) {
        std::vector<std::int32_t> values;
        for (std::int32_t i = 0; i < n; ++i) {
            values.push_back(Pick(0, 5) == 0 ? BASE_INSERTED : Pick(low, high));
        }
        return values;
    }

    template <class T>
    std::vector<T> Samples(std::int32_t n) {
        std::vector<T> values;
        for (std::int32_t i = 0; i < n; ++i) {
            // About one sample in four is 0x8000. For byte-sized flags the cast keeps the low
            // eight bits, so that value turns into 0.
            values.push_back(static_cast<T>(Pick(0, 3) == 0 ? 0x8000 : Pick(0, 200)));
        }
        return values;
    }

    // A fragment that loading would accept: the map covers the bases, and every operation
    // covers positions of the unapplied state with one letter each.
    std::unique_ptr<CKySeqFrag> Fragment() {
        const std::int32_t n = Pick(0, 12);
        auto frag = frag_test::MakeFragment(Letters(n));
        // The length is drawn independently of the bases, and map values run from -2 to 16, so
        // entries may point before or past the original.
        frag->m_original = Letters(Pick(0, 14));
        frag->m_base_map = Values(n, -2, 16);
        if (Pick(0, 2) != 0) {
            // Peaks may fall a little outside the traces: with four bases, values run from -3 to
            // 42, while nine samples per base give indexes 0 to 35. Half of the time the lists are
            // sorted, otherwise they stay out of order.
            auto peaks = Values(Pick(0, 14), -3, 9 * n + 6);
            auto orig = Values(Pick(0, 14), -3, 9 * n + 6);
            if (Pick(0, 1) == 0) {
                std::sort(peaks.begin(), peaks.end());
                std::sort(orig.begin(), orig.end());
            }
            frag->m_chrom->SetPeaks(peaks, orig);
        }
        if (Pick(0, 4) == 0) {
            frag->m_chrom->MapToPeaks(9, frag->m_base_map);
        }
        std::int32_t positions = n;
        const std::int32_t count = Pick(0, 4);
        for (std::int32_t i = 0; i < count; ++i) {
            // The saved arrays get lengths that have nothing to do with the operation's own, and
            // m_samples_g stays empty, so the four traces can differ in length within one
            // operation.
            const std::int32_t first = Pick(0, n + 2);
            const std::int32_t last = first + Pick(0, 3);
            auto op = std::make_unique<CFragmentOperation>(
                static_cast<CFragmentOperation::Kind>(Pick(0, 2)), first, last,
                Letters(last - first + 1), Values(Pick(0, 5), -2, 16));
            op->m_peaks = Values(Pick(0, 5), -5, 120);
            op->m_orig_peaks = Values(Pick(0, 5), -5, 120);
            op->m_orig_bases = Letters(Pick(0, 5));
            op->m_samples_a = Samples<std::uint16_t>(Pick(0, 12));
            op->m_samples_c = Samples<std::uint16_t>(Pick(0, 12));
            op->m_samples_t = Samples<std::uint16_t>(Pick(0, 12));
            op->m_sample_flags = Samples<std::uint8_t>(Pick(0, 12));
            if (op->m_kind == CFragmentOperation::kindDelete) {
                positions += op->GetLength();
            }
            frag->m_operations.push_back(std::move(op));
        }
        // Deletions add positions, so an operation may fit only thanks to a deletion drawn after
        // it; that is why the limit is applied after the loop. With four bases and a deletion at 4
        // to 5 there are six positions: the deletion stays, and a replacement at 6 is dropped.
        std::erase_if(frag->m_operations,
                      [positions](const auto& op) { return op->m_last >= positions; });
        // The two flags are drawn without regard to the data, so they may contradict it:
        // m_has_chrom can be 1 for a fragment that loses its chromatogram below.
        frag->m_ops_applied = Pick(0, 1);
        frag->m_has_chrom = Pick(0, 1);
        frag->SetEditFlags(std::array<std::uint32_t, 5>{5, 9, 57, 4, 1}[Pick(0, 4)]);
        // Must come after the peak changes above, which use the chromatogram.
        if (Pick(0, 5) == 0) {
            frag->m_chrom.reset();
        }
        return frag;
    }

    void Step(CKySeqFrag& frag) {
        const auto n = static_cast<std::int32_t>(frag.m_sequence.size());
        // The two ends are drawn separately from -2 to n + 2, so a range may be empty, backwards
        // or partly outside the bases.
        const std::int32_t a = Pick(-2, n + 2);
        const std::int32_t b = Pick(-2, n + 2);
        const char letter = "ACGT-N"[Pick(0, 5)];
        // The draws 0 to 23 have their own case and 24 goes to the default. A new case needs a
        // higher upper bound here, or the default is no longer reached.
        switch (Pick(0, 24)) {
            case 0:
                frag.ApplyOperations();
                break;
            case 1:
                frag.RevertOperations();
                break;
            case 2:
                frag.DeleteRange(a, b, Pick(0, 1), Pick(0, 1));
                break;
            case 3:
                frag.ReplaceBase(a, letter);
                break;
            case 4:
                frag.InsertBases(a, b, letter, Pick(0, 1));
                break;
            case 5:
                frag.ReplaceRange(a, b, letter);
                break;
            case 6:
                frag.ReplaceRangeAtStart(Pick(-1, n + 2), letter);
                break;
            case 7:
                frag.ReplaceRangeAtEnd(Pick(-1, n + 2), letter);
                break;
            case 8:
                frag.TrimLeft(Pick(-1, n + 2), 1, 1);
                break;
            case 9:
                frag.TrimRight(Pick(-1, n + 2), 1, 1);
                break;
            case 10:
                frag.MoveRange(a, b, Pick(-3, 3));
                break;
            case 11:
                frag.RevertToOriginal();
                break;
            case 12:
                frag.MakeReverseComplement();
                break;
            case 13:
                frag.ReverseComplement();
                break;
            case 14: {
                auto other = Fragment();
                frag.MergeFrom(*other);
                break;
            }
            // The placement is unrelated to the other fragment, so the merge has to cope with gaps
            // that do not match its bases.
            case 15: {
                auto other = Fragment();
                CKySeqFragPos placement;
                placement.m_reversed = Pick(0, 1);
                placement.AddGap({Pick(-2, n + 3), Pick(0, 1)});
                frag.MergeFromPlaced(*other, placement);
                break;
            }
            // Here the copy does come from this fragment. It is placed, edited and merged back
            // with the same placement, and a and b were drawn for the fragment's length, not for
            // the copy's.
            case 16: {
                CKySeqFragPos placement;
                placement.m_reversed = Pick(0, 1);
                placement.AddGap({Pick(-2, n + 3), 1});
                placement.AddGap({Pick(-2, n + 3), 1});
                const auto placed = frag.MakePlacedCopy(placement);
                placed->SetEditFlags(9);
                placed->DeleteRange(a, b, 1, 1);
                frag.MergeFromPlaced(*placed, placement);
                break;
            }
            // The block's range, letters, map and samples are drawn independently and seldom agree
            // with each other.
            case 17: {
                DeletedBlockRecord block;
                block.m_first = a;
                block.m_last = b;
                block.m_bases = Letters(Pick(0, 4));
                block.m_orig_bases = Letters(Pick(0, 4));
                block.m_map_part = Values(Pick(0, 4), -2, 16);
                block.m_peaks = Values(Pick(0, 4), -5, 120);
                block.m_orig_peaks = Values(Pick(0, 4), -5, 120);
                block.m_samples_a = Samples<std::uint16_t>(Pick(0, 20));
                block.m_sample_flags = Samples<std::uint8_t>(Pick(0, 20));
                frag.RestoreBlock(&block);
                break;
            }
            case 18: {
                const CallPeaksSettings settings{Pick(-50, 300), Pick(0, 1), Pick(0, 1)};
                frag.CallSecondaryPeaks(&settings);
                break;
            }
            // The results of these queries are dropped; what counts is that they can be asked for
            // any position.
            case 19: {
                std::string text;
                frag.GetOriginalText(a, b, text);
                frag.IsEditedBase(a);
                frag.ToEditPosition(a);
                frag.FromEditPosition(a);
                frag.MergeDeletions();
                break;
            }
            case 20:
                frag.FirstOfInsertedRun(a);
                frag.LastOfInsertedRun(a);
                frag.FindInsertedGapBefore(a);
                frag.FindInsertedGapAfter(a);
                frag.GetSampleCountForRange(a, b);
                frag.IsStrongPeak(a, static_cast<std::uint16_t>(Pick(0, 0x8000)));
                break;
            case 21:
                frag.SyncChromatogramToMap(Pick(1, 12));
                break;
            case 22:
                frag.InsertGap(a);
                break;
            case 23:
                frag.SetEditFlags(std::array<std::uint32_t, 4>{5, 9, 57, 4}[Pick(0, 3)]);
                break;
            default:
                frag.ReverseOperations();
                break;
        }
    }

private:
    std::mt19937 random_;
};

TEST(FragmentRobustness, DamagedFragmentsStayWithinTheirArrays) {
    // Makes 400 fragments of 25 steps each, 10,000 steps in all, with the damage adding up within
    // a fragment. The check before the first step separates a bad starting fragment from a bad
    // operation. The first failure ends the test and names the seed and step to repeat.
    for (unsigned seed = 1; seed <= 400; ++seed) {
        Damage damage(seed);
        auto frag = damage.Fragment();
        ASSERT_TRUE(frag_test::WithinItself(*frag)) << "seed " << seed;
        for (int step = 0; step < 25; ++step) {
            damage.Step(*frag);
            ASSERT_TRUE(frag_test::WithinItself(*frag)) << "seed " << seed << ", step " << step;
        }
    }
}

}  // namespace
