// The editing operations of a fragment: trimming, replacing ranges, inserting, moving across
// inserted gaps, restoring deleted blocks, the editors' queries and whole-fragment operations.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "records/fragwin/DeletedBlockRecord.h"
#include "sequencing/fragment/KySeqFragPos.h"
#include "tests/sequencing/fragment/FragmentTestSupport.h"

namespace {

using frag_test::Consistent;
using frag_test::MakeFragment;
using frag_test::Operations;
using frag_test::Unapplied;

using Ints = std::vector<std::int32_t>;

// A contig row: resampled to nine samples per base, edited with applied-state editing.
std::unique_ptr<CKySeqFrag> Row(const std::string& letters) {
    auto frag = MakeFragment(letters);
    // Nine samples per base put the peak of base i at sample 9 * i + 4, so base 2 has samples 18
    // to 26 and its peak at 22. The sample counts and peaks expected from rows rest on this.
    frag->SyncChromatogramToMap(9);
    frag->SetEditFlags(57);
    return frag;
}

TEST(FragmentEditing, TrimmingACopyWithAppliedEditing) {
    auto frag = MakeFragment("ACGTACGT");
    // With flags 9 a deletion closes up at once and takes the letters out of m_original too, where
    // flags 5 would leave '-' in the sequence.
    frag->SetEditFlags(9);
    EXPECT_TRUE(frag->TrimLeft(3, 1, 1));
    EXPECT_EQ(frag->m_sequence, "TACGT");
    EXPECT_EQ(frag->m_original, "TACGT");
    EXPECT_EQ(frag->m_base_map, (Ints{0, 1, 2, 3, 4}));
    // The cut drops the first three original peaks, 4, 13 and 22. The rest keep their sample
    // numbers, as no samples are removed, while the base map is renumbered from 0.
    EXPECT_EQ(frag->m_chrom->GetOrigPeaks(), (Ints{31, 40, 49, 58, 67}));
    // Edited peaks and samples of read bases stay: such a copy only serves its operations.
    EXPECT_EQ(frag->m_chrom->GetPeaks().size(), 8u);
    EXPECT_EQ(frag->m_chrom->GetPointCount(), 72);
    // Each entry reads kind:first-last:letters, with 0 for a deletion, 1 for an insertion and 2
    // for a replacement. A replacement or deletion lists the letters that stood there before.
    EXPECT_EQ(Operations(*frag), "0:0-0:A 0:1-1:C 0:2-2:G ");
    EXPECT_TRUE(frag->TrimRight(2, 1, 1));
    EXPECT_EQ(frag->m_sequence, "TAC");
    // G and T stood at 3 and 4 of "TACGT" but are recorded at 6 and 7: recorded positions still
    // count the three bases cut from the left.
    EXPECT_EQ(Operations(*frag), "0:0-0:A 0:1-1:C 0:2-2:G 0:6-6:G 0:7-7:T ");
    // A cut of no bases is reported as not done.
    EXPECT_FALSE(frag->TrimLeft(0, 1, 1));
}

TEST(FragmentEditing, ReplacingRangesByOneLetter) {
    struct Case {
        const char* name;
        // 5 keeps deleted read bases in the sequence as '-'; 9 takes them out and records one
        // deletion for each base.
        std::uint32_t flags;
        // A lambda without captures converts to this plain function pointer, so the cases can be
        // kept in a simple table.
        void (*edit)(CKySeqFrag&);
        std::string sequence;
        std::string operations;
    };
    // In the first case G at 2 becomes N and T and A at 3 and 4 are deleted, giving "ACN--CGT"
    // with flags 5 and "ACNCGT" with flags 9. The comparison also depends on the order of
    // recording: the deletions come before the replacement, except in "end applied".
    const Case cases[] = {
        {"range", 5, [](CKySeqFrag& f) { f.ReplaceRange(2, 4, 'N'); }, "ACN--CGT",
         "0:3-4:TA 2:2-2:G "},
        {"range backwards", 5, [](CKySeqFrag& f) { f.ReplaceRange(4, 2, 'N'); }, "ACN--CGT",
         "0:3-4:TA 2:2-2:G "},
        {"one base", 5, [](CKySeqFrag& f) { f.ReplaceRange(6, 6, 'N'); }, "ACGTACNT", "2:6-6:G "},
        {"start", 5, [](CKySeqFrag& f) { f.ReplaceRangeAtStart(3, 'N'); }, "N--TACGT",
         "0:1-2:CG 2:0-0:A "},
        {"end", 5, [](CKySeqFrag& f) { f.ReplaceRangeAtEnd(3, 'N'); }, "ACGTAN--",
         "0:6-7:GT 2:5-5:C "},
        {"range applied", 9, [](CKySeqFrag& f) { f.ReplaceRange(2, 4, 'N'); }, "ACNCGT",
         "0:3-3:T 0:4-4:A 2:2-2:G "},
        {"start applied", 9, [](CKySeqFrag& f) { f.ReplaceRangeAtStart(3, 'N'); }, "NTACGT",
         "0:1-1:C 0:2-2:G 2:0-0:A "},
        {"end applied", 9, [](CKySeqFrag& f) { f.ReplaceRangeAtEnd(3, 'N'); }, "ACGTAN",
         "2:5-5:C 0:6-6:G 0:7-7:T "},
    };
    for (const Case& c : cases) {
        // Each case starts from a new fragment, because positions and recorded operations would
        // otherwise carry over from the case before.
        auto frag = Unapplied("ACGTACGT");
        frag->SetEditFlags(c.flags);
        c.edit(*frag);
        EXPECT_EQ(frag->m_sequence, c.sequence) << c.name;
        EXPECT_EQ(Operations(*frag), c.operations) << c.name;
        // Flags 9 leave the edited peaks of removed bases in place, as the trimming test shows, so
        // sequence and peaks only have to agree for flags 5.
        if (c.flags == 5) {
            EXPECT_TRUE(Consistent(*frag, true)) << c.name;
        }
    }
}

TEST(FragmentEditing, ReplacingRangesThatHoldInsertedBases) {
    // "ACG" + inserted T + "TACGT"; the range 2 to 4 holds it.
    auto frag = Unapplied("ACGTACGT");
    // The letter goes in after position 2, so it stands at 3 and the sequence becomes "ACGTTACGT".
    frag->InsertBases(2, 2, 'T', 1);
    frag->ReplaceRange(2, 4, 'N');
    EXPECT_EQ(frag->m_sequence, "ACN-ACGT");
    // The inserted T leaves neither a '-' nor an operation: its insertion is dropped from the
    // list. Only the read's own T, base 3, is recorded as deleted.
    EXPECT_EQ(Operations(*frag), "0:3-3:T 2:2-2:G ");
    EXPECT_TRUE(Consistent(*frag, true));

    // A range that starts with an inserted base gets its letter inserted again.
    frag = Unapplied("ACGTACGT");
    frag->InsertBases(1, 1, 'G', 1);
    // The sequence is "ACGGTACGT" here, so the range holds the inserted G at 2 and the read's G at
    // 3. The inserted one goes, N is inserted in its place and the read's G turns into '-'.
    frag->ReplaceRange(2, 3, 'N');
    EXPECT_EQ(frag->m_sequence, "ACN-TACGT");
    EXPECT_EQ(frag->m_base_map[2], BASE_INSERTED);
    EXPECT_TRUE(Consistent(*frag, true));

    // Inserted bases in front, replaced together with the first read bases.
    frag = Unapplied("ACGT");
    frag->InsertBases(-1, -1, 'G', 1);
    // Position -1 put the first G in front of the read; this one follows it, giving "GGACGT". The
    // three bases replaced next are thus both insertions and the read's A.
    frag->InsertBases(0, 0, 'G', 1);
    frag->ReplaceRangeAtStart(3, 'T');
    EXPECT_EQ(frag->m_sequence, "T-CGT");
    EXPECT_EQ(frag->m_base_map[0], BASE_INSERTED);
    EXPECT_TRUE(Consistent(*frag, true));
    frag->InsertBases(4, 4, 'A', 1);
    // The last two bases are the read's T and the inserted A. The T is replaced by C and the A
    // vanishes without a '-', so the sequence gets one shorter than "T-CGTA".
    frag->ReplaceRangeAtEnd(2, 'C');
    EXPECT_EQ(frag->m_sequence, "T-CGC");
    EXPECT_TRUE(Consistent(*frag, true));
}

TEST(FragmentEditing, InsertingLettersAndGaps) {
    auto frag = Unapplied("ACGT");
    frag->InsertBases(-1, -1, 'G', 1);  // in front: its peak at sample 4
    EXPECT_EQ(frag->m_sequence, "GACGT");
    // The new base brings nine samples of its own, which moves the read's peaks from 4, 13, 22 and
    // 31 to 13, 22, 31 and 40.
    EXPECT_EQ(frag->m_chrom->GetPeaks(), (Ints{4, 13, 22, 31, 40}));
    EXPECT_EQ(frag->m_chrom->GetTraceA()[4], SAMPLE_NO_SIGNAL);
    frag->InsertBases(4, 4, '-', 1);  // a gap after the last base
    EXPECT_EQ(frag->m_sequence, "GACGT-");
    EXPECT_EQ(Operations(*frag), "1:0-0:G 1:5-5:- ");
    EXPECT_TRUE(frag->IsInsertedBlank(5));
    EXPECT_TRUE(frag->IsRemovableInsertedGap(5));
    EXPECT_FALSE(frag->IsRemovableInsertedGap(0)) << "a letter, blank but not flagged";
    EXPECT_TRUE(Consistent(*frag, true));
    EXPECT_EQ(frag->GetSampleCountForRange(0, 5), 9) << "only the letter's peak is blank";
}

TEST(FragmentEditing, MovingABlockAcrossInsertedGaps) {
    auto row = Row("ACGTACGT");
    row->InsertGap(3);  // "ACGT-ACGT"
    row->InsertGap(4);  // "ACGT--ACGT"
    ASSERT_EQ(row->m_sequence, "ACGT--ACGT");
    // Moving "GT" three to the right would pass positions 4 to 6, and 6 holds the read's A. Only
    // inserted gaps may be passed, or the order of the read's bases would change.
    EXPECT_FALSE(row->MoveRange(2, 3, 3)) << "a base among the positions passed over";
    EXPECT_FALSE(row->MoveRange(2, 3, 0));
    // The bounds may come in either order. "GT" moves right by two, and the gaps it passes move
    // left by the length of the block, from 4 and 5 to 2 and 3.
    EXPECT_TRUE(row->MoveRange(3, 2, 2));
    EXPECT_EQ(row->m_sequence, "AC--GTACGT");
    EXPECT_EQ(Operations(*row), "1:2-2:- 1:3-3:- ");
    // The map entries travel with their bases: 2 and 3 now stand behind the two inserted
    // positions.
    EXPECT_EQ(row->m_base_map, (Ints{0, 1, BASE_INSERTED, BASE_INSERTED, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(row->IsRemovableInsertedGap(2));
    EXPECT_TRUE(row->MoveRange(4, 5, -1));
    EXPECT_EQ(row->m_sequence, "AC-GT-ACGT");
    EXPECT_EQ(Operations(*row), "1:2-2:- 1:5-5:- ");

    // The recorded positions of a row with a deleted base count that base too: the gaps'
    // insertions move with the gaps, whichever is moved over which.
    auto cut = Row("ACGTACGT");
    // Row editing closes up the deleted C, so from here on each recorded position behind it is one
    // higher than the position in the sequence.
    ASSERT_TRUE(cut->DeleteRange(1, 1, 1, 1));
    cut->InsertGap(2);
    cut->InsertGap(3);
    ASSERT_EQ(cut->m_sequence, "AGT--ACGT");
    const std::string gapsAfterT = Operations(*cut);
    EXPECT_TRUE(cut->MoveRange(4, 4, -1));  // the second gap over the first
    EXPECT_EQ(cut->m_sequence, "AGT--ACGT");
    // Swapping two equal gaps must leave the list as it was, which is why the text is saved before
    // the move.
    EXPECT_EQ(Operations(*cut), gapsAfterT);
    EXPECT_TRUE(cut->MoveRange(5, 6, -2));  // "AC" over both
    EXPECT_EQ(cut->m_sequence, "AGTAC--GT");
    // The gaps stand at 5 and 6 of "AGTAC--GT" but are recorded at 6 and 7, because the deleted C
    // at 1 is counted.
    EXPECT_EQ(Operations(*cut), "0:1-1:C 1:6-6:- 1:7-7:- ");
    EXPECT_TRUE(Consistent(*cut, false));

    // A gap that got no samples of its own (inserted without nine samples) cannot be passed.
    auto frag = MakeFragment("ACGTACGT");
    frag->SetEditFlags(4);
    frag->InsertGap(3);
    ASSERT_EQ(frag->m_sequence, "ACGT-ACGT");
    EXPECT_FALSE(frag->IsRemovableInsertedGap(4));
    // Position 4 does show a '-', but the move asks for a removable inserted gap and not for the
    // letter, so it is refused.
    EXPECT_FALSE(frag->MoveRange(2, 3, 1));
}

TEST(FragmentEditing, QueriesAboutRunsOfInsertedGaps) {
    auto row = Row("ACGTACGT");
    row->InsertGap(2);
    row->InsertGap(3);
    ASSERT_EQ(row->m_sequence, "ACG--TACGT");
    struct Case {
        const char* query;
        // All four queries share this signature, so one table of member pointers can serve them.
        std::int32_t (CKySeqFrag::*f)(std::int32_t) const;
        std::int32_t p, expected;
    };
    // The gaps stand at 3 and 4. "first" looks at the run that ends just before p, and "last" at
    // the run that starts just after it; both give -1 if there is none. "before" and "after"
    // search away from p and stop at the base next to a gap: from 8 back to 5, from 0 on to 2.
    // Without a gap on that side they give the end of the sequence, 0 or 9. A position outside the
    // sequence gives -1.
    for (const Case& c : {
             Case{"first", &CKySeqFrag::FirstOfInsertedRun, 5, 3},
             Case{"first", &CKySeqFrag::FirstOfInsertedRun, 4, 3},
             Case{"first", &CKySeqFrag::FirstOfInsertedRun, 3, -1},
             Case{"first", &CKySeqFrag::FirstOfInsertedRun, 0, -1},
             Case{"first", &CKySeqFrag::FirstOfInsertedRun, 10, -1},
             Case{"last", &CKySeqFrag::LastOfInsertedRun, 2, 4},
             Case{"last", &CKySeqFrag::LastOfInsertedRun, 5, -1},
             Case{"last", &CKySeqFrag::LastOfInsertedRun, -1, -1},
             Case{"before", &CKySeqFrag::FindInsertedGapBefore, 8, 5},
             Case{"before", &CKySeqFrag::FindInsertedGapBefore, 2, 0},
             Case{"before", &CKySeqFrag::FindInsertedGapBefore, 10, -1},
             Case{"after", &CKySeqFrag::FindInsertedGapAfter, 0, 2},
             Case{"after", &CKySeqFrag::FindInsertedGapAfter, 6, 9},
             Case{"after", &CKySeqFrag::FindInsertedGapAfter, -1, -1},
         }) {
        // The inner parentheses are needed because a call binds more tightly than the member
        // pointer operator.
        EXPECT_EQ(((*row).*c.f)(c.p), c.expected) << c.query << " " << c.p;
    }
    EXPECT_EQ(row->CountInsertedBases(0, 9), 2);
    // The end is cut back to the last position, 9, so only the gap at 4 is counted.
    EXPECT_EQ(row->CountInsertedBases(4, 40), 1);
    EXPECT_FALSE(row->HasOriginalBaseBefore(0));
    EXPECT_TRUE(row->HasOriginalBaseBefore(1));
    EXPECT_EQ(row->GetSampleCountForRange(2, 4), 27);
    // Both bounds are cut back to the sequence, 0 to 9, and ten positions of nine samples make 90.
    // The gaps count like bases here, as each got samples of its own.
    EXPECT_EQ(row->GetSampleCountForRange(-3, 99), 90);
    // Eight letters against the row's ten of which two are gaps: the lengths without gaps are
    // equal until a letter is added below.
    CKySeqFrag other(1, "ACGTACGT", "", "");
    EXPECT_FALSE(row->DiffersInUngappedLength(other));
    other.m_sequence += "A";
    EXPECT_TRUE(row->DiffersInUngappedLength(other));
}

TEST(FragmentEditing, RestoringADeletedBlockInTheFragmentWindow) {
    auto frag = Unapplied("ACGTACGT");
    frag->InsertBases(2, 2, 'T', 1);  // "ACGTTACGT", inserted at 3
    // The copy has a chromatogram of its own, so its peaks still show the state before the
    // deletion when they are compared below.
    const CKySeqFrag before(*frag);
    DeletedBlockRecord block;
    // The record is filled by hand with what positions 2 to 4 of "ACGTTACGT" hold: the read's G,
    // the inserted T and the read's T. Letters and map entries must run in step.
    block.m_first = 2;
    block.m_last = 4;
    block.m_bases = "GTT";
    block.m_map_part = {2, BASE_INSERTED, 3};
    frag->DeleteRange(2, 4, 1, 1);
    // Three positions become two, as the inserted T leaves no '-' behind. Restoring therefore has
    // to widen the sequence again and not just fill in letters.
    ASSERT_EQ(frag->m_sequence, "AC--ACGT");
    frag->RestoreBlock(&block);
    EXPECT_EQ(frag->m_sequence, before.m_sequence);
    EXPECT_EQ(frag->m_base_map, before.m_base_map);
    // The block was given no peaks or samples, so the fragment has to work out the inserted T's
    // peak itself.
    EXPECT_EQ(frag->m_chrom->GetPeaks(), before.m_chrom->GetPeaks());
    EXPECT_TRUE(Consistent(*frag, true));
    // The bases typed back count as edited.
    EXPECT_EQ(Operations(*frag), "2:2-2:G 1:3-3:T 2:4-4:T ");
}

TEST(FragmentEditing, RestoringADeletedBlockOfAContigRow) {
    auto row = Row("ACGTACGT");
    row->SetEditFlags(9);
    const CKySeqFrag before(*row);
    const CKyChromData& chrom = *row->m_chrom;
    DeletedBlockRecord block;
    block.m_first = 2;
    block.m_last = 4;
    block.m_bases = "GTA";
    // Applied editing also shortens the original read, so the block must carry the original
    // letters and peaks besides the edited ones.
    block.m_orig_bases = "GTA";
    block.m_map_part = {2, 3, 4};
    block.m_peaks = {22, 31, 40};
    block.m_orig_peaks = {22, 31, 40};
    // The arguments are the first sample and a count: bases 2 to 4 begin at 2 * 9 = 18 and take 3
    // * 9 = 27 samples. They must be copied before the deletion, which removes them from the
    // traces.
    chrom.CopySampleRange(18, 27, block.m_samples_a, block.m_samples_c, block.m_samples_g,
                          block.m_samples_t, block.m_sample_flags);
    row->DeleteRange(2, 4, 1, 1);
    ASSERT_EQ(row->m_sequence, "ACCGT");
    // 72 samples less the 27 of the three deleted bases.
    ASSERT_EQ(row->m_chrom->GetPointCount(), 45);
    row->RestoreBlock(&block);
    EXPECT_EQ(row->m_sequence, before.m_sequence);
    EXPECT_EQ(row->m_original, before.m_original);
    EXPECT_EQ(row->m_base_map, before.m_base_map);
    EXPECT_EQ(row->m_chrom->GetPeaks(), before.m_chrom->GetPeaks());
    EXPECT_EQ(row->m_chrom->GetOrigPeaks(), before.m_chrom->GetOrigPeaks());
    EXPECT_EQ(row->m_chrom->GetTraceA(), before.m_chrom->GetTraceA());
    EXPECT_EQ(row->m_chrom->GetTraceT(), before.m_chrom->GetTraceT());
    // Without a block the call changes nothing.
    row->RestoreBlock(nullptr);
    EXPECT_EQ(row->m_sequence, before.m_sequence);
}

TEST(FragmentEditing, RevertingToTheOriginalRead) {
    auto frag = MakeFragment("ACGTACGT");
    frag->RevertOperations();
    frag->ReplaceBase(3, 'N');
    frag->SetModified(true);
    frag->RevertToOriginal();
    EXPECT_EQ(frag->m_sequence, "ACGTACGT");
    EXPECT_TRUE(frag->m_operations.empty());
    EXPECT_FALSE(frag->IsModified());
    // Reverting keeps the state the fragment was in: it stays unapplied here, while the applied
    // one below comes back applied.
    EXPECT_EQ(frag->m_ops_applied, 0);

    // An applied fragment with every kind of edit comes back applied, as read.
    const auto read = MakeFragment("ACGTACGT");
    frag = MakeFragment("ACGTACGT");
    frag->RevertOperations();
    frag->InsertBases(1, 1, 'T', 1);
    frag->InsertBases(4, 4, '-', 1);
    // After the two insertions the sequence is "ACTGT-ACGT", so 6 and 7 are the read's A and C,
    // bases 4 and 5.
    frag->DeleteRange(6, 7, 1, 1);
    frag->ReplaceBase(0, 'G');
    frag->ApplyOperations();
    frag->RevertToOriginal();
    EXPECT_EQ(frag->m_ops_applied, 1);
    EXPECT_TRUE(frag_test::SameState(*frag, *read));
}

TEST(FragmentEditing, RevertingAReadWithTheTraceFilesOwnEdits) {
    // Five called bases; before import the working bases lost the second and gained two
    // between the fourth and the fifth (map -1): the peaks of such bases go with the edits.
    CKySeqFrag frag(1, "AGTCCA", "", "");
    frag.m_original = "ACGTA";
    frag.m_has_chrom = 1;
    frag.m_chrom = std::make_unique<CKyChromData>();
    frag.m_chrom->SetOwner(&frag);
    frag.m_chrom->SetTraces(CKyChromData::Trace(45, 10), CKyChromData::Trace(45, 20),
                            CKyChromData::Trace(45, 30), CKyChromData::Trace(45, 40));
    // The first list belongs to the working bases, the second to the called ones. Peak 13 of the
    // lost C is missing from the first, and 34 and 36 of the two added C's match no called peak.
    frag.m_chrom->SetPeaks({4, 22, 31, 34, 36, 40}, {4, 13, 22, 31, 40});
    frag.BuildBaseMap();
    frag.RebuildComplement();
    // The map numbers the called bases that are still there, so G gets 1 although it is the third
    // letter of the original.
    ASSERT_EQ(frag.m_base_map, (Ints{0, 1, 2, -1, -1, 3}));
    frag.RevertToOriginal();
    // The two added C's go, but the C lost before import does not come back: the result is "AGTA"
    // and not "ACGTA".
    EXPECT_EQ(frag.m_sequence, "AGTA");
    EXPECT_EQ(frag.m_chrom->GetPeaks(), (Ints{4, 22, 31, 40}));
    EXPECT_EQ(frag.m_chrom->GetPointCount(), 45) << "their samples are the trace's";
    EXPECT_TRUE(Consistent(frag, true));
}

TEST(FragmentEditing, ResamplingForAContig) {
    auto frag = MakeFragment("ACGT");
    frag->SyncChromatogramToMap(12);
    EXPECT_TRUE(frag->m_chrom->IsGapMode());
    // Four bases at the twelve samples asked for.
    EXPECT_EQ(frag->m_chrom->GetPointCount(), 48);
    CKySeqFrag plain(1, "ACGT", "", "");
    plain.SyncChromatogramToMap(9);  // nothing without a chromatogram
    EXPECT_EQ(plain.GetChromData(), nullptr);
}

TEST(FragmentStrands, ReverseComplementAsANewRead) {
    auto frag = MakeFragment("ACCGTA");
    frag->RevertOperations();
    frag->InsertBases(1, 1, 'G', 1);  // "ACGCGTA"
    frag->DeleteRange(4, 4, 1, 1);    // the read's G
    frag->SetModified(true);
    // This copy is applied on its own to give the forward sequence and traces against which the
    // reversed read is checked.
    CKySeqFrag applied(*frag);
    applied.ApplyOperations();
    ASSERT_EQ(applied.m_sequence, "ACGCTA");

    frag->MakeReverseComplement();
    EXPECT_EQ(frag->m_sequence, "TAGCGT");
    EXPECT_EQ(frag->m_original, "TAGCGT");
    EXPECT_EQ(frag->m_complement, "ACGCTA");
    EXPECT_TRUE(frag->m_operations.empty());
    EXPECT_FALSE(frag->IsModified());
    // The fragment was unapplied before the call. Its edits have become part of the new read, so
    // nothing is left to revert.
    EXPECT_EQ(frag->m_ops_applied, 1);
    // Every base is now a base of the read, on its own peak.
    EXPECT_EQ(frag->m_base_map, (Ints{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(Consistent(*frag, true));
    CKyChromData::Trace t = applied.m_chrom->GetTraceT();
    // Reading the other strand turns the order of the samples round and swaps A with T, so the new
    // A trace is the old T trace backwards.
    std::reverse(t.begin(), t.end());
    EXPECT_EQ(frag->m_chrom->GetTraceA(), t);
}

TEST(FragmentStrands, PlacedCopies) {
    auto frag = MakeFragment("AACGTT");
    frag->m_base_map = {0, 1, 2, 3, 4, 5};
    CKySeqFragPos placement;
    placement.AddGap({2, 1});
    placement.AddGap({3, 0});  // no longer a gap
    // Offsets are positions in the row and count the gaps before them: 5 is the place after
    // "AA-CG", which is four bases and one gap.
    placement.AddGap({5, 1});
    const auto forward = frag->MakePlacedCopy(placement);
    EXPECT_EQ(forward->m_sequence, "AA-CG-TT");
    // The complement is stored reversed and keeps the gaps. "AACGTT" is its own reverse
    // complement, so both strings are the same; an unreversed complement would read "TT-GC-AA".
    EXPECT_EQ(forward->m_complement, "AA-CG-TT");
    EXPECT_EQ(Operations(*forward), "1:2-2:- 1:5-5:- ");
    EXPECT_EQ(forward->m_base_map, (Ints{0, 1, BASE_INSERTED, 2, 3, BASE_INSERTED, 4, 5}));
    EXPECT_TRUE(Consistent(*forward, true));

    // Reversed: the row is the reverse complement, and its map follows it onto that strand.
    frag = MakeFragment("AACGTC");
    // The gap offsets are taken in the row's own direction, so the same placement puts the gaps at
    // 2 and 5 of the reversed row as well.
    placement.m_reversed = 1;
    const auto reversed = frag->MakePlacedCopy(placement);
    EXPECT_EQ(reversed->m_sequence, "GA-CG-TT");
    EXPECT_EQ(reversed->m_original, "GACGTT");
    EXPECT_EQ(reversed->m_base_map, (Ints{0, 1, BASE_INSERTED, 2, 3, BASE_INSERTED, 4, 5}));
    EXPECT_TRUE(Consistent(*reversed, true));
    EXPECT_EQ(frag->m_sequence, "AACGTC") << "the fragment itself stays";
}

}  // namespace
