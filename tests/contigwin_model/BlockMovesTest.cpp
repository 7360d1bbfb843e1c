// Block moves of a read's bases over the gaps the user inserted beside them: when they are
// allowed, what they do to the read, its placement's gaps and the consensus, and their undo.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContigModelTestSupport.h"
#include "contigwin/model/ContigWorkingCopy.h"
#include "sequencing/contig/KyContig.h"

namespace {

using contig_test::ExpectConsistent;
using contig_test::HandContig;
using contig_test::Layout;
using contigwin::ContigWorkingCopy;

// A over columns 0-9, B over 2-11; B takes a gap the user typed after its third base.
const std::vector<std::string> kGappedReads = {"ACGTACGTAC", "  GTACGTTT"};
// Counted from 0 within the read, gaps included, and not in contig columns: the read becomes
// GTA-CGTTT, with the gap at index 3. The block bounds in the tests count the same way.
constexpr std::int32_t kUserGapAt = 3;

// Loads the two reads into a working copy and types the gap through the row editor, so that it
// counts as inserted by the user. The host is declared before the copy that is built on it.
struct GappedContig {
    GappedContig() {
        copy.Load(*HandContig(kGappedReads));
        EXPECT_TRUE(copy.EditRow(2, [](baserow::RowEditor& e) {
            ASSERT_TRUE(e.PasteText({0, "-", kUserGapAt}, true).ok());
        }));
        // Makes the typed gap part of the saved state. Without this the copy would already count
        // as changed before any block is moved.
        copy.MarkSaved();
    }
    // Returns the gaps by value, so a list taken before a move stays as it was for the comparison
    // afterwards.
    std::vector<CSymbolOffset> Gaps(std::int32_t key) const {
        return copy.Contig().FindPlacementByKey(key)->m_gaps;
    }
    contig_test::FakeEditHost host;
    ContigWorkingCopy copy{host};
};

TEST(BlockMoveTest, BasesCrossOnlyAGapTheUserInsertedBesideThem) {
    struct Case {
        const char* name;
        std::int32_t key;
        std::int32_t first, last, delta;
        bool allowed;
    };
    // In GTA-CGTTT the bases CG at 4 to 5 may step left over the gap and TA at 1 to 2 may step
    // right over it. CG to the right would meet the T at 6, and TA to the left the G at 0, both
    // bases of the read.
    const Case cases[] = {
        {"left over the gap", 2, kUserGapAt + 1, kUserGapAt + 2, -1, true},
        {"right into the gap", 2, kUserGapAt - 2, kUserGapAt - 1, 1, true},
        {"right, away from the gap", 2, kUserGapAt + 1, kUserGapAt + 2, 1, false},
        {"left over a read's own base", 2, 1, 2, -1, false},
        {"the gap itself is no block to move over", 2, kUserGapAt, kUserGapAt, -1, false},
        {"two columns at once", 2, kUserGapAt + 1, kUserGapAt + 2, -2, false},
        {"past the read's end", 2, 9, 20, -1, false},
        {"the consensus row", contig_test::kContigId, kUserGapAt + 1, kUserGapAt + 2, -1, false},
        {"a read without inserted gaps", 1, 4, 5, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because an allowed move changes the layout.
        GappedContig g;
        EXPECT_EQ(g.copy.CanMoveBlock(c.key, c.first, c.last, c.delta), c.allowed);
        const std::vector<std::string> before = Layout(g.copy);
        // The move must agree with the query above, and a refused one must leave both the layout
        // and the saved state untouched.
        EXPECT_EQ(g.copy.MoveBlock(c.key, c.first, c.last, c.delta), c.allowed);
        if (!c.allowed) {
            EXPECT_EQ(Layout(g.copy), before);
            EXPECT_FALSE(g.copy.IsChanged());
        }
    }
}

TEST(BlockMoveTest, TheGapChangesSidesInTheReadItsPlacementAndTheConsensusAndUndoTakesItBack) {
    GappedContig g;
    const std::vector<std::string> before = Layout(g.copy);
    const std::vector<CSymbolOffset> gapsBefore = g.Gaps(2);
    ASSERT_EQ(g.copy.FragmentRows()[1]->Fragment().m_sequence, "GTA-CGTTT");

    ASSERT_TRUE(g.copy.MoveBlock(2, kUserGapAt + 1, kUserGapAt + 2, -1));
    EXPECT_EQ(g.copy.FragmentRows()[1]->Fragment().m_sequence, "GTACG-TTT");
    ExpectConsistent(g.copy);
    const std::vector<std::string> after = Layout(g.copy);
    EXPECT_NE(g.Gaps(2), gapsBefore);
    // A copy of the placement gets the old gaps back and is shifted by the same block and step,
    // which gives the expected list. The inequality checked before it rules out a pass where
    // neither changed the gaps.
    CKySeqFragPos expected = *g.copy.Contig().FindPlacementByKey(2);
    expected.m_gaps = gapsBefore;
    expected.ShiftGaps(kUserGapAt + 1, kUserGapAt + 2, -1);
    EXPECT_EQ(g.Gaps(2), expected.m_gaps);
    EXPECT_TRUE(g.copy.IsChanged());

    g.copy.Undo();
    EXPECT_EQ(Layout(g.copy), before);
    EXPECT_EQ(g.Gaps(2), gapsBefore);
    // One undo returns to the state marked as saved, so the typed gap stays and the copy no longer
    // counts as changed.
    EXPECT_FALSE(g.copy.IsChanged());
    g.copy.Redo();
    EXPECT_EQ(Layout(g.copy), after);
    ExpectConsistent(g.copy);

    // While the window is locked a block move is refused with a beep.
    g.copy.SetEditingAllowed(false, true);
    // After the redo the read is GTACG-TTT, so CG at 3 to 4 could step right over the gap at 5.
    // The query still allows it, which shows that the refusal below comes from the lock.
    ASSERT_TRUE(g.copy.CanMoveBlock(2, kUserGapAt, kUserGapAt + 1, 1));
    EXPECT_FALSE(g.copy.MoveBlock(2, kUserGapAt, kUserGapAt + 1, 1));
    EXPECT_EQ(Layout(g.copy), after);
    EXPECT_GT(g.host.beeps, 0);
}

}  // namespace
