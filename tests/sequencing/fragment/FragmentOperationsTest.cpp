// The recorder of a fragment's edits, positions of the two states and the switch between them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhArchiveException.h"
#include "sequencing/util/ObjectIds.h"
#include "tests/sequencing/fragment/FragmentTestSupport.h"
#include "tests/support/CoreArchiveClasses.h"

namespace {

using frag_test::Consistent;
using frag_test::MakeFragment;
using frag_test::Operations;
using frag_test::SameState;
using frag_test::Unapplied;

using Ints = std::vector<std::int32_t>;

// Appends an operation directly, past the recorder, so a test can set up any range, even an
// impossible one. The map part holds the positions themselves and stops at 100 entries, so that a
// range of two billion positions does not fill memory. The list owns the operation through a
// pointer, so the returned reference survives later additions, but not the removal of that
// operation.
CFragmentOperation& Add(CKySeqFrag& frag, CFragmentOperation::Kind kind, std::int32_t first,
                        std::int32_t last, std::string bases) {
    Ints map;
    for (std::int32_t p = first; p <= last && p < first + 100; ++p) {
        map.push_back(p);
    }
    frag.m_operations.push_back(
        std::make_unique<CFragmentOperation>(kind, first, last, std::move(bases), map));
    return *frag.m_operations.back();
}

TEST(FragmentRecorder, DeletingInsertedBasesAmongReadBases) {
    // Ten read bases with two bases inserted after the seventh: positions 7 and 8, recorded
    // as one insertion 7 to 8.
    auto frag = Unapplied("ACGTACGTAC");
    frag->InsertBases(6, 6, 'G', 1);
    frag->InsertBases(7, 7, 'T', 1);
    // The text reads kind:first-last:letters, with 0 for a deletion, 1 for an insertion and 2 for
    // a replacement. InsertBases puts the new base after the given position, so 6 yields position
    // 7.
    ASSERT_EQ(Operations(*frag), "1:7-7:G 1:8-8:T ");
    // MergeAdjacent extends the first record but leaves the second in the list, so it has to be
    // dropped by hand.
    frag->m_operations[0]->MergeAdjacent(*frag->m_operations[1]);
    frag->m_operations.pop_back();
    ASSERT_TRUE(Consistent(*frag, true));

    // The range 5 to 10 holds C, G, the inserted G and T, then T and A. The inserted pair vanishes
    // with its record, which moves the read bases at 9 and 10 down to 7 and 8. What remains is two
    // deletions, one from each side of the insertion, and they are not joined.
    EXPECT_TRUE(frag->DeleteRange(5, 10, 1, 1));
    EXPECT_EQ(Operations(*frag), "0:5-6:CG 0:7-8:TA ");
    EXPECT_EQ(frag->m_sequence, "ACGTA----C");
    EXPECT_EQ(frag->m_base_map, (Ints{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(Consistent(*frag, true));
}

TEST(FragmentRecorder, DeletingInTheFragmentWindow) {
    auto frag = Unapplied("ACGTACGT");
    // A read base: the length stays, the base shows "-".
    EXPECT_TRUE(frag->DeleteRange(2, 2, 1, 1));
    // In the unapplied state a deleted read base keeps its place in the text and in the map; the
    // recorded deletion holds its letter.
    EXPECT_EQ(frag->m_sequence, "AC-TACGT");
    // Deleting it again changes nothing and records nothing more.
    EXPECT_FALSE(frag->DeleteRange(2, 2, 1, 1));
    EXPECT_EQ(Operations(*frag), "0:2-2:G ");
    // A user-inserted base: the sequence, the map and the insertion record lose it.
    frag->InsertBases(4, 4, 'C', 1);
    ASSERT_EQ(frag->m_sequence, "AC-TACCGT");
    // Position 5 is the C just inserted after position 4. It never was in the read, so it is taken
    // out altogether and no deletion is recorded for it.
    EXPECT_TRUE(frag->DeleteRange(5, 5, 1, 1));
    EXPECT_EQ(frag->m_sequence, "AC-TACGT");
    EXPECT_EQ(frag->m_base_map, (Ints{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Operations(*frag), "0:2-2:G ");
    EXPECT_TRUE(Consistent(*frag, true));
    // Eight bases at nine samples each make 72.
    EXPECT_EQ(frag->m_chrom->GetPointCount(), 72) << "the inserted samples went too";
}

TEST(FragmentRecorder, ReplacingTwiceBackToTheOriginalLetterLeavesNoOperation) {
    auto frag = Unapplied("ACGT");
    EXPECT_TRUE(frag->ReplaceBase(1, 'T'));
    EXPECT_EQ(Operations(*frag), "2:1-1:C ");
    // A second replacement at the same position keeps the existing record and its letter C. It
    // must not store the T, or the way back to the read would be lost.
    EXPECT_TRUE(frag->ReplaceBase(1, 'G'));
    EXPECT_EQ(Operations(*frag), "2:1-1:C ") << "the letter before the first replacement";
    // Typing the recorded letter cancels the record. Typing it once more changes nothing, so
    // ReplaceBase returns false and records nothing.
    EXPECT_TRUE(frag->ReplaceBase(1, 'C'));
    EXPECT_EQ(Operations(*frag), "");
    EXPECT_FALSE(frag->ReplaceBase(1, 'C'));
    // The complement is kept in reverse order: ACGT is its own reverse complement, while a plain
    // complement would read TGCA. It has to follow the replacements back to this value.
    EXPECT_EQ(frag->m_complement, "ACGT");
}

TEST(FragmentRecorder, TypingOverARecordedDeletion) {
    struct Case {
        std::int32_t at;
        std::string operations;  // deletion 3 to 6 of "GTAC" before, then the typing at `at`
    };
    for (const Case& c : {
             Case{3, "0:4-6:TAC 2:3-3:G "},         // the deletion starts there
             Case{6, "0:3-5:GTA 2:6-6:C "},         // ends there
             Case{4, "0:3-3:G 0:5-6:AC 2:4-4:T "},  // lies inside it
         }) {
        auto frag = Unapplied("ACGGTACGT");
        frag->DeleteRange(3, 6, 1, 1);
        ASSERT_EQ(Operations(*frag), "0:3-6:GTAC ");
        // The typed position leaves the deletion, which shrinks at one end or breaks in two. The
        // new replacement takes the deleted letter, not the dash shown in the text: typing at 4
        // takes T out of GTAC and leaves G at 3 and AC at 5 to 6.
        EXPECT_TRUE(frag->ReplaceBase(c.at, 'N'));
        EXPECT_EQ(Operations(*frag), c.operations) << c.at;
        EXPECT_TRUE(Consistent(*frag, true)) << c.at;
    }
    // A deletion of that one position goes altogether.
    auto frag = Unapplied("ACGT");
    frag->DeleteRange(1, 1, 1, 1);
    // Typing the original letter over a deletion still leaves a replacement record, unlike typing
    // it over a replaced base, where the record goes.
    frag->ReplaceBase(1, 'C');
    EXPECT_EQ(Operations(*frag), "2:1-1:C ") << "marked as edited, holding the deleted letter";
    EXPECT_EQ(frag->m_sequence, "ACGT");
}

TEST(FragmentRecorder, InsertingInsideAnOperationSplitsIt) {
    auto frag = Unapplied("ACGTACGT");
    frag->DeleteRange(2, 5, 1, 1);
    // The new base takes position 4, so the second half of the deletion moves from 4 to 5 up to 5
    // to 6. The insertion is appended last: the list is in order of recording, not of position.
    frag->InsertBases(3, 3, 'G', 1);  // between the deleted positions 3 and 4
    EXPECT_EQ(Operations(*frag), "0:2-3:GT 0:5-6:AC 1:4-4:G ");
    EXPECT_TRUE(Consistent(*frag, true));
}

TEST(FragmentRecorder, DeletingAReplacedBaseKeepsItsLetterBefore) {
    auto frag = Unapplied("ACGTAC");
    frag->ReplaceBase(2, 'T');
    // Base 2 shows T by now, but its replacement record holds G. The deletion takes that G, giving
    // CGT, and the replacement record disappears, so one record is enough to restore the read.
    frag->DeleteRange(1, 3, 1, 1);
    EXPECT_EQ(Operations(*frag), "0:1-3:CGT ");
    std::string text;
    frag->GetOriginalText(0, 5, text);
    EXPECT_EQ(text, "ACGTAC");
}

TEST(FragmentRecorder, AppliedEditingRecordsOneDeletionPerBaseAtOperationPositions) {
    // A copy in the applied state (a trimmer's or a contig row's), already missing base 1 of
    // the read: its working position 3 is operation position 4.
    auto frag = MakeFragment("ACGTACGT");
    // MakeFragment returns the applied state. Going back first lets the deletion be recorded
    // there, and ApplyOperations then takes base 1 out of the text.
    frag->RevertOperations();
    frag->DeleteRange(1, 1, 1, 1);
    frag->ApplyOperations();
    frag->SetEditFlags(9);
    ASSERT_EQ(frag->m_sequence, "AGTACGT");
    EXPECT_EQ(frag->ToEditPosition(3), 4);
    // Working bases 2 and 3 are T and A of AGTACGT. With base 1 already gone they lie at operation
    // positions 3 and 4, and those are the positions recorded. Here the bases leave the text
    // instead of turning into dashes.
    EXPECT_TRUE(frag->DeleteRange(2, 3, 1, 1));
    EXPECT_EQ(frag->m_sequence, "AGCGT");
    EXPECT_EQ(Operations(*frag), "0:1-1:C 0:3-3:T 0:4-4:A ");
    EXPECT_EQ(frag->m_original, "AGCGT");
    EXPECT_EQ(frag->m_base_map, (Ints{0, 1, 2, 3, 4}));
    // Working base 2 is operation position 5: not edited, though a deletion lies at 3.
    EXPECT_FALSE(frag->IsEditedBase(0));
    EXPECT_FALSE(frag->IsEditedBase(2));
    // The replacement is recorded for the C at operation position 5; position 2 of the read would
    // have been a G.
    EXPECT_TRUE(frag->ReplaceBase(2, 'T'));
    EXPECT_EQ(frag->m_operations.back()->m_bases, "C") << "the letter before";
}

TEST(FragmentPositions, EditPositionsAroundOneDeletion) {
    CKySeqFrag frag(1, "ACGTACGT", "", "");
    Add(frag, CFragmentOperation::kindDelete, 3, 4, "TA");
    struct Case {
        std::int32_t working, edit;
    };
    // Working positions skip the deleted ones: 0 to 2 are the same in both countings, and from 3
    // on the edit position is two higher. Edit positions 3 and 4 have no working base and are not
    // asked for here.
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{3, 5}, Case{4, 6}}) {
        EXPECT_EQ(frag.ToEditPosition(c.working), c.edit) << c.working;
        EXPECT_EQ(frag.FromEditPosition(c.edit), c.working) << c.edit;
    }
    // The range 0 to 3 reaches just the first of the two deleted positions. The second range ends
    // beyond the bases and still counts both.
    EXPECT_EQ(frag.DeletedCountInRange(0, 3), 1);
    EXPECT_EQ(frag.DeletedCountInRange(0, 9), 2);
    EXPECT_EQ(frag.CountRecordedDeletions(), 2);
}

TEST(FragmentPositions, OffsetsOfOperationsAgainstARange) {
    CKySeqFrag frag(1, "ACGTACGTACGT", "", "");
    Add(frag, CFragmentOperation::kindDelete, 2, 3, "GT");    // starts before
    Add(frag, CFragmentOperation::kindReplace, 5, 5, "C");    // inside
    Add(frag, CFragmentOperation::kindInsert, 6, 9, "AAAA");  // ends after
    Add(frag, CFragmentOperation::kindDelete, 10, 11, "GT");  // does not meet
    std::vector<COperationOffset> offsets;
    // Each offset is cut to the range and says how its operation lies against it: the deletion 2
    // to 3 becomes 3 to 3, and the insertion 6 to 9 ends at 7.
    frag.CollectOperationOffsets(3, 7, offsets);
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_EQ(offsets[0].m_overlap, COperationOffset::startsBefore);
    EXPECT_EQ(offsets[0].m_first, 3);
    EXPECT_EQ(offsets[1].m_overlap, COperationOffset::inside);
    EXPECT_EQ(offsets[2].m_overlap, COperationOffset::endsAfter);
    EXPECT_EQ(offsets[2].m_last, 7);
    offsets.clear();
    // The range 7 to 8 lies wholly within the insertion 6 to 9, so the operation sticks out on
    // both sides.
    frag.CollectOperationOffsets(7, 8, offsets);
    ASSERT_EQ(offsets.size(), 1u);
    EXPECT_EQ(offsets[0].m_overlap, COperationOffset::coversBothEnds);

    // Position 9 is the last one of the insertion. FindOperationInside does not count it as
    // inside, while FindOperationAt accepts it.
    EXPECT_EQ(frag.FindOperationInside(9), nullptr);
    EXPECT_EQ(frag.FindOperationAt(9), frag.m_operations[2].get());
    EXPECT_TRUE(frag.IsEditedBase(11));
    EXPECT_FALSE(frag.IsEditedBase(4));
}

TEST(FragmentOperationList, SplitShiftMergeAndNewness) {
    CKySeqFrag frag(1, "ACGTACGT", "", "");
    CFragmentOperation& op = Add(frag, CFragmentOperation::kindDelete, 4, 7, "ACGT");
    // The operation is shortened in place, with letters and map part divided at the same point.
    // The rest goes to the caller, who owns it and must add it to the list or lose it.
    auto tail = frag.SplitOperationAfter(op, 5);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(op.m_last, 5);
    EXPECT_EQ(op.m_bases, "AC");
    EXPECT_EQ(op.m_map_part, (Ints{4, 5}));
    EXPECT_EQ(tail->m_first, 6);
    EXPECT_EQ(tail->m_bases, "GT");
    EXPECT_EQ(tail->m_map_part, (Ints{6, 7}));
    EXPECT_EQ(frag.SplitOperationAfter(op, 5), nullptr) << "nothing after the last position";
    EXPECT_EQ(frag.SplitOperationAfter(op, 3), nullptr);

    EXPECT_TRUE(CKySeqFrag::IsOperationNew(frag.m_operations, *tail));
    frag.m_operations.push_back(std::move(tail));
    Add(frag, CFragmentOperation::kindDelete, 0, 0, "A");
    EXPECT_FALSE(CKySeqFrag::IsOperationNew(frag.m_operations, *frag.m_operations.back()));

    // Operations from position 4 on move by 10, and the one at 0 stays. The map parts are not
    // shifted, which is why the merged record below still holds 4 to 7.
    frag.ShiftOperations(4, 10);
    EXPECT_EQ(Operations(frag), "0:14-15:AC 0:16-17:GT 0:0-0:A ");
    // Merging also puts the list in order of position. The deletions 14 to 15 and 16 to 17 touch
    // and become one record; the one at 0 stays separate.
    frag.MergeDeletions();
    EXPECT_EQ(Operations(frag), "0:0-0:A 0:14-17:ACGT ");
    EXPECT_EQ(frag.m_operations[1]->m_map_part, (Ints{4, 5, 6, 7}));
}

TEST(FragmentStates, ApplyingAndRevertingTheDeletions) {
    auto frag = Unapplied("ACGTACGTAC");
    frag->InsertBases(1, 1, 'T', 1);  // inserted base 2 owns nine blank samples
    frag->DeleteRange(4, 5, 1, 1);    // read bases 3 and 4
    frag->DeleteRange(9, 9, 1, 1);    // read base 8
    ASSERT_TRUE(Consistent(*frag, true));
    // The unapplied state as it was, which each of the reverts below has to reproduce.
    const CKySeqFrag before(*frag);

    // The bases taken out are T and A at 4 to 5 and A at 9. The inserted T stays in the text with
    // its mark in the map, but it is not part of the original, which is therefore one letter
    // shorter.
    frag->ApplyOperations();
    EXPECT_EQ(frag->m_ops_applied, 1);
    EXPECT_EQ(frag->m_sequence, "ACTGCGTC");
    EXPECT_EQ(frag->m_original, "ACGCGTC");
    EXPECT_EQ(frag->m_base_map, (Ints{0, 1, BASE_INSERTED, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(Consistent(*frag, false));
    // A deletion keeps the samples from its first to its last peak.
    const CFragmentOperation& two = *frag->m_operations[1];
    EXPECT_EQ(two.m_first, 4);
    EXPECT_EQ(two.m_peaks, (Ints{40, 49}));
    EXPECT_EQ(two.m_orig_peaks, (Ints{40, 49}));
    EXPECT_EQ(two.m_orig_bases, "TA");
    EXPECT_EQ(two.m_samples_a.size(), 10u);
    // Eleven bases at nine samples make 99. The first deletion removes samples 40 to 49, which is
    // ten, and the deletion of a single base removes the one sample at its peak, leaving 88.
    EXPECT_EQ(frag->m_chrom->GetPointCount(), 99 - 10 - 1);
    frag->ApplyOperations();  // nothing in the applied state
    EXPECT_EQ(frag->m_chrom->GetPointCount(), 88);

    frag->RevertOperations();
    EXPECT_TRUE(SameState(*frag, before, false));
    frag->RevertOperations();  // nothing in the unapplied state
    EXPECT_TRUE(SameState(*frag, before, false));
    // Applying again refills what the deletions keep instead of adding to it.
    frag->ApplyOperations();
    // Two peaks, not four: the saved arrays are filled anew each time.
    EXPECT_EQ(frag->m_operations[1]->m_orig_peaks.size(), 2u);
    frag->RevertOperations();
    EXPECT_TRUE(SameState(*frag, before, false));
}

TEST(FragmentStates, SyntheticChromatogramDeletionsKeepNineSamplesPerBase) {
    CKySeqFrag frag(1, "ACGTAC", "", "");
    frag.m_original = frag.m_sequence;
    ObjectIdCounter ids;
    frag.CreateSyntheticChromatogram(ids);
    frag.BuildBaseMap();
    frag.RebuildComplement();
    frag.RevertOperations();
    frag.DeleteRange(1, 2, 1, 1);
    const CKySeqFrag before(frag);
    frag.ApplyOperations();
    // Four of six bases remain, so 36 of 54 samples. The two deleted bases take nine samples each,
    // 18 in all, where the stretch from peak to peak, 13 to 22, would hold ten.
    EXPECT_EQ(frag.m_chrom->GetPointCount(), 36);
    EXPECT_EQ(frag.m_chrom->GetPeaks(), (Ints{4, 13, 22, 31}));
    EXPECT_EQ(frag.m_operations[0]->m_samples_a.size(), 18u);
    frag.RevertOperations();
    EXPECT_TRUE(SameState(frag, before, false));
}

TEST(FragmentStates, RecordingLeavesTheAppliedState) {
    auto frag = MakeFragment("ACGT");
    EXPECT_EQ(frag->m_ops_applied, 1);
    // Recording an edit clears the flag, so the fragment counts as unapplied until ApplyOperations
    // is called again.
    frag->ReplaceBase(0, 'T');
    EXPECT_EQ(frag->m_ops_applied, 0);
}

TEST(FragmentStates, InconsistentOperationsStayWithinTheArrays) {
    // Operations from a damaged file: beyond the bases, overlapping, with short saved arrays.
    auto frag = MakeFragment("ACGTACGT");
    frag->m_ops_applied = 0;
    Add(*frag, CFragmentOperation::kindDelete, 6, 12, "GTXXXXX");
    Add(*frag, CFragmentOperation::kindDelete, 5, 7, "CGT");
    Add(*frag, CFragmentOperation::kindDelete, -3, 0, "XXXA");
    const std::vector<std::function<void(CKySeqFrag&)>> steps = {
        [](CKySeqFrag& f) { f.ApplyOperations(); },
        [](CKySeqFrag& f) { f.RevertOperations(); },
        [](CKySeqFrag& f) {
            // The arrays are emptied between two rounds of applying and reverting, so the second
            // round meets operations that have lost data since the first.
            f.m_operations[0]->m_map_part.clear();
            f.m_operations[1]->m_samples_c.clear();
        },
        [](CKySeqFrag& f) { f.ApplyOperations(); },
        [](CKySeqFrag& f) { f.RevertOperations(); },
        [](CKySeqFrag& f) { f.ReplaceBase(40, 'A'); },
        [](CKySeqFrag& f) { f.DeleteRange(-5, 50, 1, 1); },
        [](CKySeqFrag& f) { f.RestoreBlock(nullptr); },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i](*frag);
        EXPECT_TRUE(frag_test::WithinItself(*frag)) << "after step " << i;
    }
}

TEST(FragmentStates, ContigRowReversedWithItsDeletions) {
    // A row edits with applied-state editing: its deleted bases are gone from the text though
    // the state reads unapplied. Reversed, the deletion lands on the mirrored read base.
    auto row = MakeFragment("AACCGGTTA");
    row->SetEditFlags(9);
    row->DeleteRange(2, 2, 1, 1);
    ASSERT_EQ(row->m_sequence, "AACGGTTA");
    ASSERT_EQ(row->m_ops_applied, 0);
    // The deletion counts in positions of the nine-base read, not of the eight letters left:
    // position 2 becomes 9 - 1 - 2 = 6, and its letter C becomes G. Reversing twice must give back
    // position 2 and C.
    row->ReverseComplement();
    EXPECT_EQ(row->m_sequence, "TAACCGTT");
    EXPECT_EQ(row->m_original, "TAACCGTT");
    EXPECT_EQ(Operations(*row), "0:6-6:G ");
    EXPECT_EQ(row->FromEditPosition(7), 6);
    row->ReverseComplement();
    EXPECT_EQ(Operations(*row), "0:2-2:C ");
}

TEST(FragmentStates, StoredOperationsOutsideTheirFragmentAreRefused) {
    RegisterArchiveClasses();
    const auto storeAndLoad = [](CKySeqFrag& frag) {
        platform::MemFile file;
        {
            // The block ends the storing archive before the file's data is read.
            CRhArchive ar(file, CRhArchive::store);
            std::unique_ptr<CObject> ptr = std::make_unique<CKySeqFrag>(frag);
            ar.XObjectPtr(ptr);
        }
        platform::MemFile in(file.Data().data(), file.Data().size());
        CRhArchive ar(in, CRhArchive::load);
        std::unique_ptr<CObject> read;
        ar.XObjectPtr(read);
        return read != nullptr;
    };
    struct Case {
        const char* name;
        std::int32_t kind, first, last;
        std::string bases;
        bool loads;
    };
    // The limit is the number of unapplied positions. Eight bases and a deletion of two make ten,
    // so 8 to 9 is the last place that fits. The backwards case has length 4 - 5 + 1 = 0, which
    // agrees with its empty letters, so it has to be refused for its order.
    for (const Case& c : {
             Case{"a deletion of the applied state", 0, 8, 9, "GT", true},
             Case{"beyond every position", 1, 10, 10, "G", false},
             Case{"before the first", 2, -1, -1, "G", false},
             Case{"backwards", 0, 5, 4, "", false},
             Case{"billions of positions", 0, 0, 2000000000, "A", false},
             Case{"letters not one per position", 2, 3, 3, "AC", false},
             Case{"of a kind the program does not know", 3, 2, 2, "G", false},
         }) {
        auto frag = MakeFragment("ACGTACGT");
        Add(*frag, static_cast<CFragmentOperation::Kind>(c.kind), c.first, c.last, c.bases);
        if (c.loads) {
            EXPECT_TRUE(storeAndLoad(*frag)) << c.name;
            continue;
        }
        // Any load that succeeds is a failure here, and so is an archive exception with another
        // cause than badArchive.
        try {
            storeAndLoad(*frag);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const CRhArchiveException& e) {
            EXPECT_EQ(e.cause(), CRhArchiveException::badArchive) << c.name;
        }
    }
}

}  // namespace
