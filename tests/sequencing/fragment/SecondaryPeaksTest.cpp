// Secondary-peak calling: which bases become ambiguity codes, on small fragments and on a real
// heterozygous read.

#include <gtest/gtest.h>

#include <io_lib/Read.h>

#include <memory>
#include <string>
#include <vector>

#include "records/fragwin/CallPeaksSettings.h"
#include "sequencing/util/Iupac.h"
#include "sequencing/util/ObjectIds.h"
#include "sequencing/util/Utilities.h"
#include "tests/sequencing/fragment/FragmentTestSupport.h"

namespace {

using frag_test::Consistent;

// The letter of one base and the four samples at its peak (sample 9i + 4; the rest are 0).
struct Base {
    char letter;
    std::uint16_t a, c, g, t;
};

// Gives each base nine samples with its peak in the middle, so the peaks of three bases lie at
// samples 4, 13 and 22. The dye values exist only at those samples, which lets a case state the
// whole signal of a base in four numbers. The chromatogram keeps a pointer back to the fragment,
// which stays valid because returning the unique_ptr does not move the fragment itself.
std::unique_ptr<CKySeqFrag> FragmentOf(const std::vector<Base>& bases) {
    std::string letters;
    for (const Base& b : bases) {
        letters += b.letter;
    }
    auto frag = std::make_unique<CKySeqFrag>(1, letters, "1", "read");
    frag->m_original = letters;
    frag->m_has_chrom = 1;
    frag->m_chrom = std::make_unique<CKyChromData>();
    frag->m_chrom->SetOwner(frag.get());
    const std::size_t n = 9 * bases.size();
    CKyChromData::Trace a(n, 0), c(n, 0), g(n, 0), t(n, 0);
    CKyChromData::Peaks peaks;
    for (std::size_t i = 0; i < bases.size(); ++i) {
        const std::size_t s = 9 * i + 4;
        a[s] = bases[i].a;
        c[s] = bases[i].c;
        g[s] = bases[i].g;
        t[s] = bases[i].t;
        peaks.push_back(static_cast<std::int32_t>(s));
    }
    frag->m_chrom->SetTraces(a, c, g, t);
    frag->m_chrom->SetPeaks(peaks, peaks);
    frag->BuildBaseMap();
    frag->RebuildComplement();
    return frag;
}

// Used for all four dyes of a base, it makes a peak that carries no signal at all.
constexpr std::uint16_t B = SAMPLE_NO_SIGNAL;

// Each case puts one base between two lower-case neighbours and checks the letter, the count and
// the recorded edits after the call. The three settings are, in order, the share in percent,
// whether N is examined, and whether edited bases are examined.
TEST(SecondaryPeaks, WhichBasesBecomeAmbiguityCodes) {
    struct Case {
        const char* name;
        CallPeaksSettings settings;
        Base base;
        bool userReplaced;  // the base was typed by the user before
        char result;
        std::int32_t count;
    };
    // A dye qualifies when it reaches the share of the tallest dye at the peak, rounded to a whole
    // number. With 70 % of 1000 the threshold is 700, so 700 qualifies and 699 does not. With 75 %
    // of 3 it is 2.25, rounded to 2, so a dye of 2 still qualifies. In the last case 150 % of
    // 50000 is 75000; cut to 16 bits that would be 9464, and the second dye at 20000 would wrongly
    // pass.
    const Case cases[] = {
        {"a second dye at the share", {70, 0, 0}, {'A', 1000, 750, 100, 0}, false, 'M', 1},
        {"just below the share", {70, 0, 0}, {'A', 1000, 699, 0, 0}, false, 'A', 0},
        {"exactly at the share", {70, 0, 0}, {'G', 1000, 0, 700, 0}, false, 'R', 1},
        {"the share rounds half up", {75, 0, 0}, {'T', 0, 0, 3, 2}, false, 'K', 1},
        {"three dyes", {70, 0, 0}, {'C', 800, 1000, 0, 900}, false, 'H', 1},
        {"four dyes give N", {70, 0, 0}, {'A', 900, 950, 1000, 980}, false, 'N', 1},
        {"N is passed over", {70, 0, 0}, {'N', 1000, 900, 0, 0}, false, 'N', 0},
        {"N replaced when asked", {70, 1, 0}, {'N', 1000, 900, 0, 0}, false, 'M', 1},
        {"N staying N is no change", {10, 1, 0}, {'N', 100, 100, 100, 100}, false, 'N', 0},
        {"an edited base is passed over", {70, 0, 0}, {'C', 800, 1000, 0, 0}, true, 'C', 0},
        {"edited bases replaced when asked", {70, 0, 1}, {'C', 800, 1000, 0, 0}, true, 'M', 1},
        {"lower case is never examined", {70, 1, 1}, {'a', 1000, 900, 0, 0}, false, 'a', 0},
        {"an ambiguity letter is not examined", {0, 1, 1}, {'R', 1000, 900, 0, 0}, false, 'R', 0},
        {"no share: every dye qualifies", {0, 0, 0}, {'G', 0, 0, 5, 0}, false, 'N', 1},
        {"a blank peak is left alone", {0, 1, 1}, {'A', B, B, B, B}, false, 'A', 0},
        // A share beyond 100 % that puts the threshold past the 16-bit range stands for its
        // end, so no second dye qualifies.
        {"a share past the range", {150, 0, 0}, {'A', 50000, 20000, 0, 0}, false, 'A', 0},
    };
    for (const Case& c : cases) {
        Base before = c.base;
        // The fragment starts with another letter here, so that typing the case's letter below is
        // a real replacement and leaves an edit on record.
        if (c.userReplaced) {
            before.letter = 'A';
        }
        // Lower-case neighbours: never examined, whatever the share.
        auto frag = FragmentOf({{'a', 1000, 0, 0, 0}, before, {'t', 0, 0, 0, 1000}});
        // The replacement is recorded while the operations are reverted, and they are applied
        // again before the call. The call therefore starts from an applied fragment and has to
        // leave it applied.
        frag->RevertOperations();
        if (c.userReplaced) {
            ASSERT_TRUE(frag->ReplaceBase(1, c.base.letter));
        }
        frag->ApplyOperations();
        EXPECT_EQ(frag->CallSecondaryPeaks(&c.settings), c.count) << c.name;
        EXPECT_EQ(frag->m_sequence[1], c.result) << c.name;
        EXPECT_EQ(frag->m_sequence[0], 'a') << c.name;
        EXPECT_EQ(frag->m_sequence[2], 't') << c.name;
        EXPECT_EQ(frag->m_ops_applied, 1) << c.name;
        EXPECT_TRUE(Consistent(*frag, false)) << c.name;
        if (c.count == 1 && c.result != c.base.letter) {
            EXPECT_TRUE(frag->IsEditedBase(1)) << c.name;
        }
        // A base left as it was records no edit.
        if (c.count == 0 && !c.userReplaced) {
            // Cases with a typed base are left out because their own replacement is already on
            // record.
            EXPECT_TRUE(frag->GetOperations().empty()) << c.name;
        }
    }
}

// The first base has two equal dyes and the share is 0, so it would change if it were examined.
// Unchanged letters therefore show that the call stopped early.
TEST(SecondaryPeaks, NothingWithoutTraceData) {
    const CallPeaksSettings settings{0, 1, 1};
    auto frag = FragmentOf({{'A', 1000, 1000, 0, 0}});
    EXPECT_EQ(frag->CallSecondaryPeaks(nullptr), 0);
    // The chromatogram object stays in place; clearing the flag is enough to stop the call.
    frag->m_has_chrom = 0;
    EXPECT_EQ(frag->CallSecondaryPeaks(&settings), 0);
    EXPECT_EQ(frag->m_sequence, "A");

    // A fragment from a sequence file: a synthetic chromatogram, no trace file.
    CKySeqFrag plain(1, "ACGT", "", "");
    plain.m_original = "ACGT";
    ObjectIdCounter ids;
    plain.CreateSyntheticChromatogram(ids);
    plain.BuildBaseMap();
    EXPECT_EQ(plain.CallSecondaryPeaks(&settings), 0);
    EXPECT_EQ(plain.m_sequence, "ACGT");
    EXPECT_TRUE(plain.m_operations.empty());
}

TEST(SecondaryPeaks, PositionsLineUpAcrossRecordedDeletions) {
    // An applied fragment whose second base was deleted: the call works on the unapplied
    // bases and applies them again.
    auto frag = FragmentOf(
        {{'A', 1000, 0, 0, 0}, {'C', 0, 1000, 0, 0}, {'G', 0, 0, 1000, 900}, {'T', 0, 0, 0, 1000}});
    frag->RevertOperations();
    // The deletion is recorded against the unapplied bases, where C is at position 1.
    frag->DeleteRange(1, 1, 1, 1);
    frag->ApplyOperations();
    ASSERT_EQ(frag->m_sequence, "AGT");
    const CallPeaksSettings settings{70, 0, 0};
    EXPECT_EQ(frag->CallSecondaryPeaks(&settings), 1);
    // G is at position 1 of the applied "AGT" but its peak is the third one, at sample 22. There T
    // reaches 900 against a threshold of 700, which gives K. Looking up the applied position would
    // find the deleted C's peak, with its single dye, and change nothing.
    EXPECT_EQ(frag->m_sequence, "AKT");
    EXPECT_EQ(frag->m_ops_applied, 1);
    // Each entry holds a kind, a range and the old letter: the deletion of C at 1, then the
    // replacement of G at 2, both counted in unapplied positions.
    EXPECT_EQ(frag_test::Operations(*frag), "0:1-1:C 2:2-2:G ");
    EXPECT_TRUE(Consistent(*frag, false));
}

// The read of the heterozygous trace through the trace library: called bases on their peaks
// with the four traces.
std::unique_ptr<CKySeqFrag> ReadThroughTraceLibrary(const std::string& path) {
    // The library takes a non-const path, hence the cast. TT_ANY leaves it to the library to
    // detect the trace format.
    Read* read = read_reading(const_cast<char*>(path.c_str()), TT_ANY);
    if (read == nullptr) {
        return nullptr;
    }
    std::string bases(read->base, static_cast<std::size_t>(read->NBases));
    const auto points = static_cast<std::size_t>(read->NPoints);
    CKyChromData::Trace a(read->traceA, read->traceA + points);
    CKyChromData::Trace c(read->traceC, read->traceC + points);
    CKyChromData::Trace g(read->traceG, read->traceG + points);
    CKyChromData::Trace t(read->traceT, read->traceT + points);
    CKyChromData::Peaks peaks(read->basePos, read->basePos + read->NBases);
    // The letters, traces and peaks have been copied into containers by now; the pointers inside
    // the read end with this call.
    read_deallocate(read);

    auto frag = std::make_unique<CKySeqFrag>(1, bases, "1", "heterozygous");
    frag->m_original = bases;
    frag->m_has_chrom = 1;
    frag->m_chrom = std::make_unique<CKyChromData>();
    frag->m_chrom->SetOwner(frag.get());
    frag->m_chrom->SetTraces(a, c, g, t);
    frag->m_chrom->SetPeaks(peaks, peaks);
    // Lower-case letters are never examined by the call, so a read left in lower case would yield
    // no codes.
    frag->UpperCaseSequences();
    frag->BuildBaseMap();
    frag->RebuildComplement();
    return frag;
}

TEST(SecondaryPeaks, HeterozygousReadAtSeveralShares) {
    const auto read =
        ReadThroughTraceLibrary(std::string(QV_TESTDATA_DIR) + "/scf/heterozygous.ab1");
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->m_sequence.size(), 605u);
    const CKyChromData& chrom = *read->GetChromData();

    // Below any possible count, so the comparison for the first share holds even if nothing is
    // found.
    std::int32_t previous = -1;
    for (const std::int32_t percent : {90, 70, 50, 35, 20}) {
        // Each share starts from a fresh copy. A code written at a higher share would otherwise be
        // passed over at the next one, and the counts could not be compared.
        CKySeqFrag frag(*read);
        const CallPeaksSettings settings{percent, 0, 0};
        const std::int32_t count = frag.CallSecondaryPeaks(&settings);
        EXPECT_GE(count, previous) << "a lower share finds at least as many";
        previous = count;

        // Check every base against the traces at its peak.
        std::int32_t changed = 0;
        for (std::size_t p = 0; p < frag.m_sequence.size(); ++p) {
            const char before = read->m_sequence[p];
            const char after = frag.m_sequence[p];
            const std::int32_t s = chrom.GetPeaks()[p];
            std::string dyes;
            const std::uint16_t height = chrom.GetPeakHeight(s);
            // The threshold is worked out here independently of the call. No share in the list
            // exceeds 100 %, so the tallest dye reaches its own threshold and a mixed base needs a
            // second one.
            const auto threshold = static_cast<std::uint16_t>(RoundToInt(height * percent / 100.0));
            for (const char dye : {'A', 'C', 'G', 'T'}) {
                if (chrom.GetSignal(s, dye) >= threshold) {
                    dyes += dye;
                }
            }
            // N and the ambiguity letters are expected to stay, because both replace settings are
            // 0.
            const bool examined = std::string("ACGT").find(before) != std::string::npos;
            if (examined && dyes.size() >= 2) {
                EXPECT_EQ(after, AmbiguityCodeForBases(dyes)) << "base " << p;
                ++changed;
            } else {
                EXPECT_EQ(after, before) << "base " << p;
            }
        }
        EXPECT_EQ(count, changed) << percent;
        EXPECT_TRUE(Consistent(frag, false));
    }
    // After the loop this holds the count for the last and lowest share.
    EXPECT_GT(previous, 10) << "at 20 % the mixed peaks show";

    // The two positions the sequencer itself called R are not examined.
    CKySeqFrag low(*read);
    const CallPeaksSettings settings{20, 0, 0};
    low.CallSecondaryPeaks(&settings);
    EXPECT_EQ(low.m_sequence[11], 'R');
    EXPECT_EQ(low.m_sequence[210], 'R');
}

}  // namespace
