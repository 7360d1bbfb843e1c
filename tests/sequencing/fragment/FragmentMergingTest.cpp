// Carrying edits from copies back into the project fragment: a trimmed copy and contig rows,
// forward and reversed, give the same fragment as editing the project fragment directly.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sequencing/fragment/KySeqFragPos.h"
#include "tests/sequencing/fragment/FragmentTestSupport.h"

namespace {

using frag_test::Consistent;
using frag_test::SameState;

char OtherLetter(char letter) {
    return letter == 'A' ? 'C' : 'A';
}

// A project fragment as projects store it: applied, with a replacement, a user-inserted base
// (applied position 301) and a deletion of four bases (applied positions 500 on come after it).
std::unique_ptr<CKySeqFrag> ProjectFragment() {
    auto frag = frag_test::LoadAbif("3730.ab1");
    frag->RevertOperations();
    frag->ReplaceBase(120, OtherLetter(frag->m_sequence[120]));
    frag->InsertBases(300, 300, 'G', 1);
    frag->DeleteRange(500, 503, 1, 1);
    frag->ApplyOperations();
    return frag;
}

TEST(FragmentMerging, TrimmedCopyGivesTheSameAsTrimmingTheFragment) {
    // A project fragment with a user-inserted base among the bases the 5' cut takes.
    auto project = frag_test::LoadAbif("3730.ab1");
    project->RevertOperations();
    project->InsertBases(3, 3, 'G', 1);
    project->ReplaceBase(50, OtherLetter(project->m_sequence[50]));
    project->DeleteRange(100, 102, 1, 1);
    project->ApplyOperations();
    ASSERT_TRUE(Consistent(*project, false));
    const auto n = static_cast<std::int32_t>(project->m_sequence.size());

    // A trimmer's copy: no history, applied-state editing, the 3' end cut first.
    CKySeqFrag trimmed(*project);
    trimmed.ClearOperations();
    trimmed.SetEditFlags(9);
    ASSERT_TRUE(trimmed.TrimRight(12, 1, 1));
    ASSERT_TRUE(trimmed.TrimLeft(9, 1, 1));
    EXPECT_EQ(trimmed.m_operations.size(), 21u) << "one deletion per base";

    CKySeqFrag merged(*project);
    merged.MergeFrom(trimmed);

    // The same cuts made on the project fragment in the fragment window.
    CKySeqFrag direct(*project);
    direct.RevertOperations();
    const std::int32_t end = static_cast<std::int32_t>(direct.m_sequence.size()) - 1;
    direct.DeleteRange(direct.ToEditPosition(n - 12), end, 1, 1);
    direct.DeleteRange(0, direct.ToEditPosition(8), 1, 1);
    direct.ApplyOperations();

    EXPECT_TRUE(Consistent(merged, false));
    EXPECT_TRUE(SameState(merged, direct));
    EXPECT_TRUE(merged.IsModified());
    EXPECT_EQ(merged.GetEditFlags(), 5u);
    EXPECT_EQ(merged.m_sequence, project->m_sequence.substr(9, n - 9 - 12));
}

// One edit of a contig row, given in the project fragment's applied positions before any
// edit: replace base f, insert a letter after f, delete f to f + 2, or type a letter over a
// gap of the placement that stands after f.
struct RowEdit {
    enum Kind { replace, insertAfter, deleteThree, deleteOne, typeOverGap } kind;
    std::int32_t f;
    char letter;
};

class RowMerge : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        project = ProjectFragment();
        n = static_cast<std::int32_t>(project->m_sequence.size());
        reversed = GetParam();
    }

    // The index in the row's own orientation of the gap or base after forward base f.
    std::int32_t RowIndexAfter(std::int32_t f) const { return reversed ? n - 2 - f : f; }
    std::int32_t RowIndexOf(std::int32_t f) const { return reversed ? n - 1 - f : f; }

    // A placement with gaps after the given forward bases (in the row's orientation, the
    // offsets count the gaps before them).
    CKySeqFragPos Placement(std::vector<std::int32_t> after) const {
        CKySeqFragPos placement;
        placement.m_key = project->m_key;
        placement.m_reversed = reversed ? 1 : 0;
        std::vector<std::int32_t> indices;
        for (const std::int32_t f : after) {
            indices.push_back(RowIndexAfter(f));
        }
        std::sort(indices.begin(), indices.end());
        for (std::size_t i = 0; i < indices.size(); ++i) {
            placement.AddGap({indices[i] + 1 + static_cast<std::int32_t>(i), 1});
        }
        placement.m_end = n + static_cast<std::int32_t>(indices.size()) - 1;
        return placement;
    }

    // The row position of the base with row index u (placement gaps skipped).
    static std::int32_t RowPosition(const CKySeqFragPos& placement, std::int32_t u) {
        std::int32_t count = -1;
        for (std::int32_t r = 0;; ++r) {
            if (!placement.HasGap(r) && ++count == u) {
                return r;
            }
        }
    }

    char RowLetter(char letter) const { return reversed ? ComplementBase(letter) : letter; }

    std::unique_ptr<CKySeqFrag> project;
    std::int32_t n = 0;
    bool reversed = false;
};

TEST_P(RowMerge, EditedRowGivesTheSameAsEditingTheFragment) {
    const std::string& bases = project->m_sequence;
    const std::vector<RowEdit> edits = {
        {RowEdit::replace, 150, OtherLetter(bases[150])},
        {RowEdit::deleteOne, 301, 0},  // the base the user inserted in the project fragment
        {RowEdit::insertAfter, 420, 'T'},
        {RowEdit::deleteThree, 600, 0},
        {RowEdit::typeOverGap, 700, 'C'},
        {RowEdit::replace, 800, OtherLetter(bases[800])},
    };
    ASSERT_EQ(project->m_base_map[301], BASE_INSERTED);
    const CKySeqFragPos placement = Placement({50, 50, 700, 900});

    // The contig's row: a copy without history, resampled, placed, edited with row flags.
    CKySeqFrag source(*project);
    source.ClearOperations();
    source.SyncChromatogramToMap(9);
    const auto row = source.MakePlacedCopy(placement);
    ASSERT_EQ(row->m_sequence.size(), static_cast<std::size_t>(n + 4));
    ASSERT_EQ(row->m_operations.size(), 4u) << "one insertion per gap";
    ASSERT_EQ(row->GetChromData()->GetPeaks().size(), row->m_sequence.size());
    row->SetEditFlags(57);

    // Row positions first, then the edits from the last position to the first.
    struct Placed {
        RowEdit edit;
        std::int32_t r;
    };
    std::vector<Placed> placed;
    for (const RowEdit& e : edits) {
        std::int32_t r = 0;
        switch (e.kind) {
            case RowEdit::insertAfter:
                r = RowPosition(placement, RowIndexAfter(e.f));
                break;
            case RowEdit::deleteThree:
                r = RowPosition(placement, RowIndexOf(reversed ? e.f + 2 : e.f));
                break;
            case RowEdit::typeOverGap:
                r = RowPosition(placement, RowIndexAfter(e.f)) + 1;
                ASSERT_TRUE(placement.HasGap(r));
                break;
            default:
                r = RowPosition(placement, RowIndexOf(e.f));
                break;
        }
        placed.push_back({e, r});
    }
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.r > b.r; });
    for (const Placed& p : placed) {
        switch (p.edit.kind) {
            case RowEdit::replace:
                ASSERT_TRUE(row->ReplaceBase(p.r, RowLetter(p.edit.letter)));
                break;
            case RowEdit::insertAfter:
                row->InsertBases(p.r, p.r, RowLetter(p.edit.letter), 1);
                break;
            case RowEdit::deleteThree:
                row->DeleteRange(p.r, p.r + 2, 1, 1);
                break;
            case RowEdit::deleteOne:
                row->DeleteRange(p.r, p.r, 1, 1);
                break;
            case RowEdit::typeOverGap:
                ASSERT_TRUE(row->ReplaceBase(p.r, RowLetter(p.edit.letter)));
                break;
        }
    }

    CKySeqFrag merged(*project);
    merged.MergeFromPlaced(*row, placement);

    // The same edits made on the project fragment in the fragment window, from the last base
    // to the first; a contig row deletes base by base.
    CKySeqFrag direct(*project);
    direct.RevertOperations();
    std::vector<RowEdit> forward = edits;
    std::sort(forward.begin(), forward.end(),
              [](const RowEdit& a, const RowEdit& b) { return a.f > b.f; });
    for (const RowEdit& e : forward) {
        const std::int32_t at = direct.ToEditPosition(e.f);
        switch (e.kind) {
            case RowEdit::replace:
                ASSERT_TRUE(direct.ReplaceBase(at, e.letter));
                break;
            case RowEdit::insertAfter:
            case RowEdit::typeOverGap:
                direct.InsertBases(at + 1, at, e.letter, 1);
                break;
            case RowEdit::deleteThree:
                for (std::int32_t k = 0; k < 3; ++k) {
                    direct.DeleteRange(at + k, at + k, 1, 1);
                }
                break;
            case RowEdit::deleteOne:
                direct.DeleteRange(at, at, 1, 1);
                break;
        }
    }
    direct.ApplyOperations();

    EXPECT_TRUE(Consistent(merged, false));
    EXPECT_TRUE(SameState(merged, direct));
    EXPECT_TRUE(merged.IsChanged());
    EXPECT_EQ(merged.GetEditFlags(), 5u);
    EXPECT_EQ(merged.m_ops_applied, 1);
}

TEST_P(RowMerge, RowWithOnlyReplacementsLeavesTheFragmentUnchanged) {
    const CKySeqFragPos placement = Placement({10, 700});
    CKySeqFrag source(*project);
    source.ClearOperations();
    const auto row = source.MakePlacedCopy(placement);
    row->SetEditFlags(9);
    const std::int32_t r = RowPosition(placement, RowIndexOf(200));
    ASSERT_TRUE(row->ReplaceBase(r, RowLetter(OtherLetter(project->m_sequence[200]))));

    CKySeqFrag merged(*project);
    merged.MergeFromPlaced(*row, placement);
    EXPECT_FALSE(merged.IsChanged());
    EXPECT_EQ(merged.m_sequence[200], OtherLetter(project->m_sequence[200]));
    merged.ReplaceBase(200, project->m_sequence[200]);
    EXPECT_EQ(merged.m_sequence, project->m_sequence);
}

INSTANTIATE_TEST_SUITE_P(Rows, RowMerge, ::testing::Values(false, true),
                         [](const auto& tested) { return tested.param ? "Reversed" : "Forward"; });

TEST(FragmentMerging, ReplayCarriesOutOnlyNewOperations) {
    auto frag = frag_test::MakeFragment("ACGTACGT");
    frag->RevertOperations();
    frag->ReplaceBase(2, 'T');
    COperationObList list;
    for (const auto& op : frag->m_operations) {
        list.push_back(std::make_unique<CFragmentOperation>(*op));  // already held: skipped
    }
    list.push_back(std::make_unique<CFragmentOperation>(CFragmentOperation::kindDelete, 5, 6, "CG",
                                                        std::vector<std::int32_t>{5, 6}));
    list.push_back(std::make_unique<CFragmentOperation>(CFragmentOperation::kindInsert, 1, 1, "G",
                                                        std::vector{BASE_INSERTED}));
    frag->ApplyOperations();
    frag->SetEditFlags(9);
    frag->ReplayOperations(list);
    EXPECT_EQ(frag->GetEditFlags(), 9u);
    EXPECT_EQ(frag->m_ops_applied, 1);
    // Deleted first, inserted after: A G C T T A (C and G of 5 and 6 gone), the T replaced.
    EXPECT_EQ(frag->m_sequence, "AGCTTAT");
    EXPECT_TRUE(Consistent(*frag, false));
    frag->ReplayOperations({});
    EXPECT_EQ(frag->m_sequence, "AGCTTAT");
}

}  // namespace
