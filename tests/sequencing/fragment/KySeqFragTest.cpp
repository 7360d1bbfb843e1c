/*
 * Tests a read fragment as a whole: storing and copying it, converting positions, building its
 * base map, turning it round, loading it from a trace reader and judging its peaks. RichFragment
 * supplies a read with most members filled, and comparing the stored bytes of two fragments serves
 * as the test of equality. ScriptedReader stands in for a trace file and can fail at a chosen
 * read, so each way out of a load can be reached. The other tests set bases, map or operations
 * directly, to reach states that would take many edits to produce.
 */
#include "sequencing/fragment/KySeqFrag.h"

#include <gtest/gtest.h>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhArchiveException.h"
#include "sequencing/traces/KyChromoFile.h"
#include "sequencing/util/ObjectIds.h"
#include "tests/sequencing/chrom/ChromTestSupport.h"
#include "tests/support/CoreArchiveClasses.h"

namespace {

// The archive classes are registered once, before the first test of the suite, since storing and
// loading depend on them. The id counter is a member, so each test starts with a fresh one.
class KySeqFragTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterArchiveClasses(); }

    ObjectIdCounter m_ids;
};

// A read of 6 bases with a chromatogram of 54 samples, edits, run data and properties.
std::unique_ptr<CKySeqFrag> RichFragment() {
    auto frag = std::make_unique<CKySeqFrag>(1, "ACGTNA", "7", "read7");
    frag->m_original = "ACGTCA";
    frag->m_key = 7;
    frag->m_gel_name = "gel 1";
    frag->m_run_start = 754790400 + 100;
    frag->m_run_stop = 754790400 + 3700;
    frag->m_signal = {12, 8, 20, -15};
    frag->m_has_chrom = 1;
    frag->m_exchange_id = 31;
    frag->m_chrom = std::make_unique<CKyChromData>();
    frag->m_chrom->SetOwner(frag.get());
    // Each trace follows a different pattern, so two traces swapped in storing or loading would
    // show.
    CKyChromData::Trace a(54), c(54), g(54), t(54);
    for (std::size_t i = 0; i < 54; ++i) {
        a[i] = static_cast<std::uint16_t>(i * 3);
        c[i] = static_cast<std::uint16_t>(500 - i);
        g[i] = static_cast<std::uint16_t>(i % 7);
        t[i] = 1000;
    }
    EXPECT_TRUE(frag->GetChromData()->SetTraces(a, c, g, t));
    frag->GetChromData()->SetPeaks({4, 13, 22, 31, 40, 49}, {4, 13, 22, 31, 40, 49});
    // Runs after bases, read letters and peaks are set. Both sequences have six letters, so the
    // map is 0 to 5.
    frag->BuildBaseMap();
    frag->RebuildComplement();
    auto op = std::make_unique<CFragmentOperation>(CFragmentOperation::kindReplace, 4, 4, "C",
                                                   std::vector<std::int32_t>{4});
    frag->m_operations.push_back(std::move(op));
    // The operation is only recorded, not applied, so its position counts among the six bases as
    // they stand.
    frag->m_ops_applied = 0;
    auto item = std::make_unique<CAnlzFontColorItem>();
    item->m_from = 1;
    item->m_to = 3;
    item->m_value = 0x02FF0000u;
    frag->m_anlz_props->Append(std::move(item));
    frag->m_view_settings.m_two_strands = 1;
    return frag;
}

TEST_F(KySeqFragTest, ArchivesAndReadsBackEqual) {
    auto frag = RichFragment();
    const std::string bytes = chrom_test::Store(*frag);
    auto read = chrom_test::Load<CKySeqFrag>(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_sequence, "ACGTNA");
    EXPECT_EQ(read->m_length, 6);
    EXPECT_EQ(read->m_original, "ACGTCA");
    EXPECT_EQ(read->m_complement, "TNACGT");
    EXPECT_EQ(read->m_key, 7);
    EXPECT_EQ(read->m_signal, frag->m_signal);
    EXPECT_EQ(read->m_run_stop, frag->m_run_stop);
    EXPECT_EQ(read->m_base_map, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(read->m_operations.size(), 1u);
    EXPECT_TRUE(read->m_operations[0]->IsEqual(*frag->m_operations[0]));
    EXPECT_EQ(read->m_ops_applied, 0);
    ASSERT_NE(read->GetChromData(), nullptr);
    EXPECT_EQ(read->GetChromData()->GetTraceC(), frag->GetChromData()->GetTraceC());
    EXPECT_EQ(read->GetChromData()->GetPeaks(), frag->GetChromData()->GetPeaks());
    // The owner has to be the loaded fragment, not the stored one.
    EXPECT_EQ(read->GetChromData()->GetOwner(), read.get());
    EXPECT_EQ(read->m_view_settings, frag->m_view_settings);
    ASSERT_EQ(read->m_anlz_props->items().size(), 1u);
    EXPECT_EQ(read->m_exchange_id, 31);
    EXPECT_EQ(read->GetEditFlags(), 5u);
    // Storing again covers the members without an expectation of their own, such as the name and
    // the run start.
    EXPECT_EQ(chrom_test::Store(*read), bytes);

    // A copy is equal too, with its own chromatogram.
    CKySeqFrag copy(*read);
    EXPECT_NE(copy.GetChromData(), read->GetChromData());
    EXPECT_EQ(copy.GetChromData()->GetOwner(), &copy);
    EXPECT_EQ(chrom_test::Store(copy), bytes);
}

// A copy made with a chromatogram of the caller's (a contig row's, resampled as it is copied)
// owns that one and is the read in everything else, with its modified and changed marks
// cleared; made with none, it has none.
TEST_F(KySeqFragTest, ACopyCarriesTheChromatogramItIsGiven) {
    auto frag = RichFragment();
    auto given = std::make_unique<CKyChromData>();
    given->MakeSynthetic(6);
    // The address is noted before the move, which leaves the pointer it came from empty.
    const CKyChromData* chrom = given.get();
    CKySeqFrag copy(*frag, std::move(given));
    EXPECT_EQ(copy.GetChromData(), chrom);
    EXPECT_EQ(chrom->GetOwner(), &copy);
    EXPECT_EQ(frag->GetChromData()->GetOwner(), frag.get());
    // Puts the read's own chromatogram data in, so the stored bytes can be compared as a whole and
    // show that nothing else differs. This destroys the given one, so its noted address must not
    // be used from here on.
    copy.m_chrom = std::make_unique<CKyChromData>(*frag->GetChromData());
    EXPECT_EQ(chrom_test::Store(copy), chrom_test::Store(*frag));

    // Both marks are set first; otherwise finding them clear in the copy would prove nothing.
    frag->SetModified(true);
    frag->SetChanged(true);
    const CKySeqFrag bare(*frag, nullptr);
    EXPECT_EQ(bare.GetChromData(), nullptr);
    EXPECT_EQ(bare.m_sequence, frag->m_sequence);
    EXPECT_EQ(bare.m_operations.size(), frag->m_operations.size());
    EXPECT_FALSE(bare.IsModified());
    EXPECT_FALSE(bare.IsChanged());
}

TEST_F(KySeqFragTest, OlderRecordsAndDamagedOnes) {
    auto frag = RichFragment();
    std::string bytes = chrom_test::Store(*frag);
    // Without the exchange id (the last member).
    const std::string tail = "|31\r\nend";
    // Makes sure that the text cut off next is the exchange number and the closing line. If a
    // member were ever added behind it, the test would stop here instead of building a wrong
    // record.
    ASSERT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
    const std::string older = bytes.substr(0, bytes.size() - tail.size()) + "\r\nend";
    EXPECT_EQ(chrom_test::Load<CKySeqFrag>(older)->m_exchange_id, 0);

    // A base map that does not cover the bases is refused.
    frag->m_base_map.pop_back();
    try {
        chrom_test::Load<CKySeqFrag>(chrom_test::Store(*frag));
        ADD_FAILURE() << "a fragment with a short map loaded";
    } catch (const CRhArchiveException& e) {
        EXPECT_EQ(e.cause(), CRhArchiveException::badArchive);
        EXPECT_EQ(e.detail(), "read7");
    }
}

TEST_F(KySeqFragTest, PositionConversions) {
    CKySeqFrag frag(1, "A-A", "", "");
    frag.BuildBaseMap();
    struct Case {
        std::int32_t position, baseIndex;
    };
    // Positions and base numbers start at 0 here, and "-" isn't counted. The gap at 1 gives the
    // base that follows it, and position 9, past the end, gives the last base.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{9, 1}}) {
        EXPECT_EQ(frag.SymbolToBaseIndex(c.position), c.baseIndex) << c.position;
    }
    // The other direction counts from 1, and the struct's two fields change roles: the first is
    // the base number, the second the expected position. Base 2 of "A-A" stands at position 3.
    // Numbers without a base, 0 and 3, give 4, one more than the length.
    for (const Case& c : {Case{1, 1}, Case{2, 3}, Case{3, 4}, Case{0, 4}}) {
        EXPECT_EQ(frag.BaseIndexToSymbol(c.position), c.baseIndex) << c.position;
    }
    frag.m_original = "AA";
    // Only position 1 holds a read base. Nothing precedes position 0, hence -1; from position 2
    // the search goes back past the -1 entry, and 99 is treated as the end of the bases.
    frag.m_base_map = {BASE_INSERTED, 1, -1};
    EXPECT_EQ(frag.LastReadIndexAtOrBefore(0), -1);
    EXPECT_EQ(frag.LastReadIndexAtOrBefore(2), 1);
    EXPECT_EQ(frag.LastReadIndexAtOrBefore(99), 1);
    EXPECT_TRUE(frag.HasNoTracePosition(0));
    // Position 3 lies behind the last entry, which gives false and not a read past the map.
    EXPECT_FALSE(frag.HasNoTracePosition(3));
}

TEST_F(KySeqFragTest, Complements) {
    std::string rc;
    // The result is upper case whatever the input. S, W, N and "-" are their own complements,
    // while the other ambiguity letters swap in pairs, such as R with Y and B with V.
    ReverseComplementString("acgtnSWrykmbvdh-", rc);
    EXPECT_EQ(rc, "-DHBVKMRYWSNACGT");
    EXPECT_EQ(ComplementBase('s'), 'S');
    // A letter without a complement comes back as itself in upper case.
    EXPECT_EQ(ComplementBase('x'), 'X');
}

TEST_F(KySeqFragTest, BaseMapFromPeaks) {
    // Equal lengths: the identity map, whatever the peaks say.
    ObjectIdCounter ids;
    CKySeqFrag same(1, "ACG", "", "");
    same.m_original = "ACT";
    same.CreateSyntheticChromatogram(ids);
    same.GetChromData()->SetPeaks({4, 13, 22}, {5, 13, 30});
    EXPECT_TRUE(same.CheckPeaksMatchBases());
    same.BuildBaseMap();
    EXPECT_EQ(same.m_base_map, (std::vector<std::int32_t>{0, 1, 2}));

    // Five called bases, the second and the last edited away before import, and one added base.
    CKySeqFrag edited(1, "AGTC", "", "");
    edited.m_original = "ACGTA";
    edited.CreateSyntheticChromatogram(ids);
    // Original peaks 13 and 40 have no edited peak at their place, so BuildBaseMap drops them
    // together with their letters C and the last A. That leaves "AGT" with peaks 4, 22 and 31. The
    // edited peak at 35 matches no original one, so its base gets -1.
    edited.GetChromData()->SetPeaks({4, 22, 31, 35}, {4, 13, 22, 31, 40});
    EXPECT_FALSE(edited.CheckPeaksMatchBases());
    edited.BuildBaseMap();
    EXPECT_EQ(edited.m_original, "AGT");
    EXPECT_EQ(edited.GetChromData()->GetOrigPeaks(), (CKyChromData::Peaks{4, 22, 31}));
    EXPECT_EQ(edited.m_base_map, (std::vector<std::int32_t>{0, 1, 2, -1}));
}

TEST_F(KySeqFragTest, ReverseComplementTwiceGivesTheReadBack) {
    auto frag = RichFragment();
    // Four read entries, an inserted base and a base without a read letter, with read letters and
    // original peaks cut down to four to match.
    frag->m_base_map = {0, 1, BASE_INSERTED, 2, 3, -1};
    frag->m_original = "ACTC";
    frag->GetChromData()->SetPeaks(frag->GetChromData()->GetPeaks(), {4, 13, 31, 40});
    const std::string before = chrom_test::Store(*frag);
    frag->ReverseComplement();
    EXPECT_EQ(frag->m_sequence, "TNACGT");
    EXPECT_EQ(frag->m_original, "GAGT");
    // The order of the entries turns round and read index i becomes 3 - i, while the negative
    // marks move along unchanged. The operation goes from position 4 to 6 - 1 - 4 = 1.
    EXPECT_EQ(frag->m_base_map, (std::vector<std::int32_t>{-1, 0, 1, BASE_INSERTED, 2, 3}));
    EXPECT_EQ(frag->m_operations[0]->m_first, 1);
    EXPECT_EQ(frag->m_operations[0]->m_bases, "G");
    EXPECT_TRUE(frag->IsModified());
    frag->ReverseComplement();
    // The fragment still counts as modified after two turns, so equal bytes also show that this
    // mark isn't part of the record.
    EXPECT_EQ(chrom_test::Store(*frag), before);
}

// Lower-case bases keep their case on the other strand, and the complement stays the complement
// of the working bases.
TEST_F(KySeqFragTest, ReverseComplementKeepsTheCaseOfEachBase) {
    CKySeqFrag frag(1, "aCgTtnr", "", "");
    frag.m_original = "ACGTTNR";
    frag.RebuildComplement();
    frag.BuildBaseMap();
    frag.ReverseComplement();
    // Each letter is complemented in its own case, so the lower-case r at the end becomes a
    // lower-case y in front. The stored complement is upper case, so swapping the two strings
    // would lose the case.
    EXPECT_EQ(frag.m_sequence, "ynaAcGt");
    std::string complement;
    ReverseComplementString(frag.m_sequence, complement);
    EXPECT_EQ(frag.m_complement, complement);
    frag.ReverseComplement();
    EXPECT_EQ(frag.m_sequence, "aCgTtnr");
    EXPECT_EQ(frag.m_complement, "YNAACGT");
}

TEST_F(KySeqFragTest, ReversingOperationsCountsDeletionsOnlyWhenApplied) {
    CKySeqFrag frag(1, "ACGTACGTAC", "", "");
    frag.m_operations.push_back(std::make_unique<CFragmentOperation>(
        CFragmentOperation::kindDelete, 2, 4, "GTA", std::vector<std::int32_t>{2, 3, 4}));
    frag.m_ops_applied = 1;  // the three deleted positions are not in the 10 bases
    frag.ReverseOperations();
    // The three deleted positions are added to the ten bases, so the range turns round within 13:
    // 13 - 1 - 4 = 8 and 13 - 1 - 2 = 10.
    EXPECT_EQ(frag.m_operations[0]->m_first, 8);
    EXPECT_EQ(frag.m_operations[0]->m_last, 10);
    EXPECT_EQ(frag.m_operations[0]->m_bases, "TAC");
    frag.m_ops_applied = 0;  // unapplied: the deleted positions are among the 10
    frag.ReverseOperations();
    // The same range is now turned within 10 only, which puts its start in front of the bases. The
    // odd result is what tells the two lengths apart: with 13 it would be 2 to 4 again.
    EXPECT_EQ(frag.m_operations[0]->m_first, -1 + 0);  // 10 - 1 - 10
    EXPECT_EQ(frag.m_operations[0]->m_last, 1);
}

// Each read fills in its value first and then reports through Step, so even the failing read hands
// out data, and the loader has to go by the result alone.
class ScriptedReader : public CKyChromoFile {
public:
    int failAt = -1;  // index of the read that fails
    std::size_t peaks = 3;
    int calls = 0;

    // Counts the reads from 0 and fails the one whose number equals failAt. With -1 no read fails.
    bool Step() { return calls++ != failAt; }
    bool ReadName(std::string& name) override {
        name = "scripted";
        return Step();
    }
    bool ReadSequences(std::string& edited, std::string& original) override {
        edited = "ACG";
        original = "ACG";
        return Step();
    }
    bool ReadChromData(CKyChromData& chrom) override {
        chrom.SetTraces(CKyChromData::Trace(30, 1), CKyChromData::Trace(30, 2),
                        CKyChromData::Trace(30, 3), CKyChromData::Trace(30, 4));
        CKyChromData::Peaks p{5, 15, 25, 28};
        // The default of 3 leaves one peak for each of the three bases. With 4 the peak at 28
        // stays in as well and the counts no longer agree.
        p.resize(peaks);
        chrom.SetPeaks(p, p);
        return Step();
    }
    bool ReadComment(std::string&) override { return Step(); }
    bool ReadRunStart(DBTime& t) override {
        t = 5;
        return Step();
    }
    bool ReadRunStop(DBTime& t) override {
        t = 6;
        return Step();
    }
    bool ReadSignalStrengths(std::array<std::int16_t, 4>& s) override {
        s = {1, 2, 3, 4};
        return Step();
    }
    bool ReadSpacing(float& spacing) override {
        spacing = 10.5f;
        // Only this failure brings its own error text, so for the others the loader must supply a
        // reason itself.
        if (failAt == 7) {
            SetErrorText("no spacing");
        }
        return Step();
    }
};

TEST_F(KySeqFragTest, LoadingFromATraceReader) {
    ScriptedReader good;
    CKySeqFrag frag;
    ASSERT_TRUE(frag.LoadFromChromoFile(good, m_ids));
    EXPECT_EQ(good.calls, 8);
    EXPECT_TRUE(frag.HasChromatogram());
    EXPECT_EQ(frag.m_name, "scripted");
    EXPECT_EQ(frag.m_signal[3], 4);
    EXPECT_FLOAT_EQ(frag.GetChromData()->GetSpacing(), 10.5f);
    // The reader sets no flags, so loading itself must provide one for each of the 30 samples.
    EXPECT_EQ(frag.GetChromData()->GetSampleFlags().size(), 30u);

    for (int failAt = 0; failAt < 8; ++failAt) {
        ScriptedReader bad;
        bad.failAt = failAt;
        CKySeqFrag f;
        const platform::Status loaded = f.LoadTrace(bad, m_ids);
        EXPECT_FALSE(loaded) << failAt;
        // Exactly one more call than the failing index shows that loading stops at the first
        // failure and reads nothing after it.
        EXPECT_EQ(bad.calls, failAt + 1);
        // The failure at index 7 comes after the chromatogram was read, so a late failure must
        // take back what earlier reads had set up.
        EXPECT_EQ(f.GetChromData(), nullptr);
        EXPECT_FALSE(f.HasChromatogram());
        EXPECT_FALSE(loaded.reason().empty());
    }
    ScriptedReader mismatched;
    mismatched.peaks = 4;
    CKySeqFrag f;
    // All eight reads succeed here; the load is refused because four peaks face three bases. The
    // reader can be used twice because its running count only matters when failAt is set.
    EXPECT_FALSE(f.LoadFromChromoFile(mismatched, m_ids));
    EXPECT_EQ(f.LoadTrace(mismatched, m_ids).reason(),
              "The trace file's peak positions do not match its bases.");
}

}  // namespace

namespace {

// Every base is judged on the trace of its own letter, at its edited peak and the samples beside
// it, against the level given as the second argument.
TEST(KySeqFragStrongPeak, NeedsTheLetterHighAtThePeakAndANeighbour) {
    CKySeqFrag frag(1, "ACGN", "", "");
    frag.m_has_chrom = 1;
    frag.m_chrom = std::make_unique<CKyChromData>();
    // A trace: 100 at samples 1-2 (base 0 peaks at 1), 100 only at 5 (base 1 peaks at 5).
    CKyChromData::Trace a(10, 0), c(10, 0), g(10, 0), t(10, 0);
    a[1] = a[2] = 100;
    c[5] = 100;
    g[9] = 100;
    g[8] = 50;
    EXPECT_TRUE(frag.m_chrom->SetTraces(a, c, g, t));
    // One peak per base, in base order. The last belongs to N, so its place among the others has
    // no effect.
    frag.m_chrom->SetPeaks({1, 5, 9, 3}, {1, 5, 9, 3});
    EXPECT_TRUE(frag.IsStrongPeak(0, SAMPLE_NO_SIGNAL));   // 100 is the largest sample
    EXPECT_FALSE(frag.IsStrongPeak(1, SAMPLE_NO_SIGNAL));  // no neighbour reaches it
    EXPECT_FALSE(frag.IsStrongPeak(2, SAMPLE_NO_SIGNAL));  // the last sample: only before
    // The same peak passes at a lower level: the peak has 100 and the sample before it exactly 50,
    // so reaching the level is enough.
    EXPECT_TRUE(frag.IsStrongPeak(2, 50));
    EXPECT_FALSE(frag.IsStrongPeak(3, 0));  // N has no trace
    // Index 9 lies past the four bases and gives false.
    EXPECT_FALSE(frag.IsStrongPeak(9, 0));
    frag.m_has_chrom = 0;
    // The traces are still there and the first base would pass at 10, so the result comes from the
    // cleared mark alone.
    EXPECT_FALSE(frag.IsStrongPeak(0, 10));
}

}  // namespace
