// Random edit sequences on real reads: after every step the fragment keeps its invariants and
// every read base keeps its own trace samples; applying and reverting the operations gives the
// fragment back exactly, and going back to the original gives the read as imported.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "tests/sequencing/fragment/FragmentTestSupport.h"

namespace {

using frag_test::Consistent;
using frag_test::SameState;

// Every read base's edited peak still points at the samples it had in the imported read
// (unapplied state: map entries index the complete read).
::testing::AssertionResult ReadBasesKeepTheirSamples(const CKySeqFrag& f,
                                                     const CKySeqFrag& imported) {
    // A map entry is the base's index in the imported read, or negative for a base that did not
    // come from it. Entries are followed to the peaks of both reads, and the sample values there
    // are compared instead of the positions, because edits may shift the samples along with their
    // peaks.
    const CKyChromData& now = *f.GetChromData();
    const CKyChromData& then = *imported.GetChromData();
    for (std::size_t q = 0; q < f.m_base_map.size(); ++q) {
        const std::int32_t v = f.m_base_map[q];
        if (v < 0) {
            continue;
        }
        const auto p = static_cast<std::size_t>(now.GetPeaks()[q]);
        const auto p0 = static_cast<std::size_t>(then.GetOrigPeaks()[static_cast<std::size_t>(v)]);
        if (now.GetTraceA()[p] != then.GetTraceA()[p0] ||
            now.GetTraceG()[p] != then.GetTraceG()[p0]) {
            return ::testing::AssertionFailure() << "read base " << q << " lost its samples";
        }
    }
    return ::testing::AssertionSuccess();
}

// The applied fragment holds the unapplied one's bases that no deletion covers, each with the
// samples at its peak and its map entry renumbered.
::testing::AssertionResult AppliedMatches(const CKySeqFrag& applied, const CKySeqFrag& unapplied) {
    // Deletions are inclusive ranges in the unapplied text. Flags per base let ranges overlap
    // without counting a base twice.
    std::vector<bool> deleted(unapplied.m_sequence.size(), false);
    for (const auto& op : unapplied.m_operations) {
        if (op->m_kind == CFragmentOperation::kindDelete) {
            for (std::int32_t p = op->m_first; p <= op->m_last; ++p) {
                deleted[static_cast<std::size_t>(p)] = true;
            }
        }
    }
    const CKyChromData& a = *applied.GetChromData();
    const CKyChromData& u = *unapplied.GetChromData();
    // p walks the unapplied text and q the applied one, and q stands still over deleted bases.
    // With bases 2 and 3 deleted, base 4 is expected at 2.
    std::size_t q = 0;
    for (std::size_t p = 0; p < deleted.size(); ++p) {
        if (deleted[p]) {
            continue;
        }
        // The length is tested first, so an applied text that is too short is reported instead of
        // being read past its end.
        if (q >= applied.m_sequence.size() || applied.m_sequence[q] != unapplied.m_sequence[p]) {
            return ::testing::AssertionFailure() << "base " << p << " is not at " << q;
        }
        const auto sa = static_cast<std::size_t>(a.GetPeaks()[q]);
        const auto su = static_cast<std::size_t>(u.GetPeaks()[p]);
        if (a.GetTraceA()[sa] != u.GetTraceA()[su] || a.GetTraceC()[sa] != u.GetTraceC()[su] ||
            a.GetSampleFlags()[sa] != u.GetSampleFlags()[su]) {
            return ::testing::AssertionFailure() << "base " << p << " lost its samples";
        }
        // Applying renumbers the map, so only the sign can be compared: a read base must stay a
        // read base and an inserted one an inserted one.
        if ((applied.m_base_map[q] < 0) != (unapplied.m_base_map[p] < 0)) {
            return ::testing::AssertionFailure() << "base " << p << " changed its origin";
        }
        ++q;
    }
    if (q != applied.m_sequence.size()) {
        return ::testing::AssertionFailure() << "the applied fragment has more bases";
    }
    return ::testing::AssertionSuccess();
}

// Drives a fragment through edits that depend only on the seed and the fragment's state, so a
// failing seed can be run again. Adding, dropping or reordering a Pick call changes all edits
// after it; another standard library may also draw other numbers.
class RandomEdits {
public:
    RandomEdits(CKySeqFrag& frag, unsigned seed) : frag_(frag), random_(seed) {}

    // One random edit of the fragment window's kind; returns what it did.
    std::string Step() {
        // Read anew at every step, since edits change the length.
        const auto n = static_cast<std::int32_t>(frag_.m_sequence.size());
        const char letter = "ACGTNRYK"[Pick(0, 7)];
        const std::int32_t a = Pick(0, n - 1);
        // The range covers at most five bases and is cut at the last one: with 100 bases, a = 98
        // and a draw of 4 give min(102, 99) = 99.
        const std::int32_t b = std::min(a + Pick(0, 4), n - 1);
        std::ostringstream done;
        // Eleven equally likely draws: deleting, replacing and inserting a letter have two each,
        // the other kinds one.
        switch (Pick(0, 10)) {
            case 0:
            case 1:
                frag_.DeleteRange(a, b, 1, 1);
                done << "DeleteRange(" << a << ", " << b << ")";
                break;
            case 2:
            case 3:
                frag_.ReplaceBase(a, letter);
                done << "ReplaceBase(" << a << ", " << letter << ")";
                break;
            case 4:
            case 5: {
                // -1 is allowed so that an insertion can also land ahead of the first base.
                const std::int32_t after = Pick(-1, n - 1);
                frag_.InsertBases(after, after, letter, 1);
                done << "InsertBases(" << after << ", " << letter << ")";
                break;
            }
            case 6: {
                const std::int32_t after = Pick(-1, n - 1);
                frag_.InsertBases(after, after, '-', 1);
                done << "InsertGap(" << after << ")";
                break;
            }
            case 7:
                frag_.ReplaceRange(a, b, letter);
                done << "ReplaceRange(" << a << ", " << b << ", " << letter << ")";
                break;
            case 8: {
                const std::int32_t k = Pick(1, 3);
                if (Pick(0, 1) == 0) {
                    frag_.TrimLeft(k, 1, 1);
                    done << "TrimLeft(" << k << ")";
                } else {
                    frag_.TrimRight(k, 1, 1);
                    done << "TrimRight(" << k << ")";
                }
                break;
            }
            case 9: {
                const std::int32_t k = Pick(1, 3);
                if (Pick(0, 1) == 0) {
                    frag_.ReplaceRangeAtStart(k, letter);
                    done << "ReplaceRangeAtStart(" << k << ", " << letter << ")";
                } else {
                    frag_.ReplaceRangeAtEnd(k, letter);
                    done << "ReplaceRangeAtEnd(" << k << ", " << letter << ")";
                }
                break;
            }
            default: {
                // Put a deleted base back by typing its letter over it.
                std::string text;
                // If no original letter comes back for this position, the random letter is typed
                // instead.
                frag_.GetOriginalText(a, a, text);
                frag_.ReplaceBase(a, text.empty() ? letter : text[0]);
                done << "Retype(" << a << ")";
                break;
            }
        }
        return done.str();
    }

private:
    std::int32_t Pick(std::int32_t low, std::int32_t high) {
        // Both ends are included. The distribution requires low <= high, and max keeps that true
        // for an empty fragment, where Pick(0, n - 1) would otherwise ask for 0 to -1.
        return std::uniform_int_distribution<std::int32_t>(low, std::max(low, high))(random_);
    }

    CKySeqFrag& frag_;
    std::mt19937 random_;
};

class FragmentEditProperty : public ::testing::TestWithParam<const char*> {};

TEST_P(FragmentEditProperty, RandomEditsKeepTheReadConsistentAndReversible) {
    const auto imported = frag_test::LoadAbif(GetParam());
    ASSERT_NE(imported, nullptr);
    ASSERT_TRUE(Consistent(*imported, true));
    const std::string original = imported->m_original;

    // Twelve runs of 150 steps, each on a fresh copy of the imported read. Applying and reverting
    // is tried at steps 30, 60, 90, 120 and 150.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        CKySeqFrag frag(*imported);
        frag.RevertOperations();  // the fragment window edits the unapplied state
        RandomEdits edits(frag, seed);
        std::string history;
        for (int step = 1; step <= 150; ++step) {
            // Recorded before the checks, so that a failure message ends with the edit that caused
            // it.
            history += edits.Step() + "\n";
            ASSERT_TRUE(Consistent(frag, true)) << "seed " << seed << " after\n" << history;
            ASSERT_TRUE(ReadBasesKeepTheirSamples(frag, *imported)) << "seed " << seed << " after\n"
                                                                    << history;
            if (step % 30 != 0) {
                continue;
            }
            // This copy keeps the unapplied state, serving as the reference both for the applied
            // text and for the state after reverting. Its list is sorted too, or SameState could
            // fail on the order of the operations alone.
            CKySeqFrag before(frag);
            before.SortOperations();  // applying sorts the list
            frag.ApplyOperations();
            ASSERT_TRUE(Consistent(frag, false)) << "applied, seed " << seed << "\n" << history;
            ASSERT_TRUE(AppliedMatches(frag, before)) << "seed " << seed << "\n" << history;
            // Besides being tested, this brings back the unapplied state that the next edits and
            // ReadBasesKeepTheirSamples rely on.
            frag.RevertOperations();
            ASSERT_TRUE(SameState(frag, before, false)) << "seed " << seed << " after\n" << history;
            EXPECT_EQ(frag.m_original, original);
        }

        // Dropping every edit gives the read as imported.
        frag.RevertToOriginal();
        ASSERT_TRUE(Consistent(frag, true)) << "seed " << seed << "\n" << history;
        EXPECT_EQ(frag.m_sequence, original);
        EXPECT_TRUE(frag.m_operations.empty());
        // Peaks and whole traces are compared with the import, so samples that edits added or
        // removed must be undone as well, not just the letters.
        EXPECT_EQ(frag.GetChromData()->GetPeaks(), imported->GetChromData()->GetOrigPeaks());
        EXPECT_EQ(frag.GetChromData()->GetTraceA(), imported->GetChromData()->GetTraceA())
            << "seed " << seed << "\n"
            << history;
        EXPECT_EQ(frag.GetChromData()->GetTraceT(), imported->GetChromData()->GetTraceT());
    }
}

INSTANTIATE_TEST_SUITE_P(RealReads, FragmentEditProperty,
                         ::testing::Values("3730.ab1", "310.ab1", "3100.ab1"),
                         [](const auto& tested) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the part from the dot on is cut: 3730.ab1 becomes 3730.
                             // The names must also differ from one another.
                             std::string name = tested.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
