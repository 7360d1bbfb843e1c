// Fragment moves with the placements kept normalised (the leftmost at column 0), the moves that
// would leave a column uncovered, reverse complements, and the consensus they leave.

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

// A over columns 0-5, B over 3-8, C over 6-10.
const std::vector<std::string> kThreeReads = {"ACGTAC", "   TACGGA", "      GGATT"};

// The starts come in row order, not sorted by column, so a result such as {1, 0, 3} shows which
// read became the leftmost.
std::vector<std::int32_t> Starts(const ContigWorkingCopy& copy) {
    std::vector<std::int32_t> starts;
    for (const auto& row : copy.FragmentRows()) {
        starts.push_back(row->Columns().first);
    }
    return starts;
}

TEST(FragmentMoveTest, PlacementsStayNormalised) {
    struct Case {
        const char* name;
        std::int32_t key;
        std::int32_t delta;
        std::vector<std::int32_t> starts;
    };
    // Expected starts follow from 0, 3 and 6 by applying the delta and then shifting all reads
    // until the smallest start is 0. Read 1 moved by 4 gives 4, 3, 6 and so 1, 0, 3; read 2 moved
    // by -5 gives 0, -2, 6 and so 2, 0, 8.
    const Case cases[] = {
        {"the leftmost right while the others start at 2 or later", 1, 2, {0, 1, 4}},
        {"the leftmost right past another: that one comes to column 0", 1, 4, {1, 0, 3}},
        {"left past column 0: the others move right by the overflow", 2, -5, {2, 0, 8}},
        {"the last one right", 3, 1, {0, 3, 7}},
        {"the last one left", 3, -1, {0, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contig_test::FakeEditHost host;
        ContigWorkingCopy copy(host);
        copy.Load(*HandContig(kThreeReads));
        // Taken before the move. The consensus line at its end is not compared, as the loop below
        // runs over the fragment rows only.
        const auto texts = Layout(copy);
        ASSERT_TRUE(copy.MoveFragment(c.key, c.delta).ok());
        EXPECT_EQ(Starts(copy), c.starts);
        ExpectConsistent(copy);
        for (std::size_t i = 0; i < copy.FragmentRows().size(); ++i) {
            // A move changes where copies stand, never what they hold.
            EXPECT_EQ(copy.FragmentRows()[i]->Fragment().m_sequence,
                      texts[i].substr(texts[i].find_first_not_of(' ')));
        }
        EXPECT_EQ(copy.UndoName(), "Move Fragment");
        EXPECT_TRUE(copy.IsChanged());
    }
}

// A move by zero succeeds while an uncovering one fails, yet neither may leave an undo entry or
// mark the contig changed.
TEST(FragmentMoveTest, AMoveThatWouldLeaveAColumnUncoveredIsRefused) {
    contig_test::FakeEditHost host;
    ContigWorkingCopy copy(host);
    copy.Load(*HandContig(kThreeReads));
    const auto before = Layout(copy);
    EXPECT_FALSE(copy.MoveFragment(3, 4).ok());  // C past B's end: column 9 uncovered
    EXPECT_TRUE(copy.MoveFragment(2, 0).ok());   // nothing to do
    EXPECT_EQ(Layout(copy), before);
    EXPECT_FALSE(copy.CanUndo());
    EXPECT_FALSE(copy.IsChanged());
}

TEST(FragmentMoveTest, AColumnNoCopyReachesIsAGapAfterTheRebuild) {
    // Columns 4 and 5 lie between A and B; the stored consensus still has letters there.
    auto contig = HandContig({"ACGT", "      GGCC", "        CCAA"});
    // The letters are planted before the load, so the working copy starts with a consensus that
    // its reads do not support.
    contig->m_consensus.replace(4, 2, "AA");
    contig_test::FakeEditHost host;
    ContigWorkingCopy copy(host);
    copy.Load(*contig);
    // The hole at 4 and 5 was there before, and it does not stop this move. Read 3 goes to 9-12,
    // which makes the consensus 13 columns long, and the planted letters must give way to gaps
    // although the move itself lies to their right.
    ASSERT_TRUE(copy.MoveFragment(3, 1).ok());
    EXPECT_EQ(copy.Contig().m_consensus, "ACGT--GGCCCAA");
    ExpectConsistent(copy);
}

TEST(FragmentMoveTest, MovesAndReverseComplementsLeaveTheConsensusAWholeRebuildMakes) {
    // The stored consensus differs from the reads' letters in columns the moves never reach.
    auto contig = HandContig({"ACGTACGT", "  GTACGTTA", "     CGTTAGCA", "         AGCATT"});
    contig->m_consensus.replace(0, 2, "NN");
    contig->m_consensus.replace(12, 2, "NN");
    contig_test::FakeEditHost host;
    ContigWorkingCopy copy(host);
    copy.Load(*contig);
    // delta has no effect when reverse is set.
    struct Step {
        bool reverse;
        std::int32_t key;
        std::int32_t delta;
    };
    // The steps build on each other. Before the seventh, the reads start at 0, 1, 5 and 9; moving
    // read 1 by 1 leaves column 0 empty, so all shift left and the starts become 0, 0, 4 and 8.
    const Step steps[] = {{true, 2, 0}, {false, 3, 1},  {true, 3, 0},  {false, 2, -1},
                          {true, 2, 0}, {false, 3, -1}, {false, 1, 1}, {true, 4, 0}};
    for (const Step& step : steps) {
        ASSERT_TRUE((step.reverse ? copy.ReverseFragment(step.key)
                                  : copy.MoveFragment(step.key, step.delta))
                        .ok());
        // The full rebuild is done on a separate copy, so it serves as the reference without
        // repairing the consensus under test.
        CKyContig whole(copy.Contig());
        whole.RebuildConsensus();
        EXPECT_EQ(copy.Contig().m_consensus, whole.m_consensus)
            << (step.reverse ? "reverse " : "move ") << step.key;
        EXPECT_EQ(copy.ConsensusRow().Fragment().m_sequence, whole.m_consensus);
        ExpectConsistent(copy);
    }
}

TEST(FragmentReverseTest, TwiceRestoresTheFragmentAndItsName) {
    contig_test::FakeEditHost host;
    ContigWorkingCopy copy(host);
    copy.Load(*HandContig(kThreeReads));
    // This reference is used through both reversals, so the checks also rely on the row being
    // changed in place and not replaced.
    const contigwin::ContigRow& row = *copy.FindRow(2);
    ASSERT_EQ(row.Name(), "\xBB r2");

    ASSERT_TRUE(copy.ReverseFragment(2).ok());
    // TACGGA read backwards is AGGCAT, and its complement is TCCGTA. The first byte of the name
    // changes with the direction.
    EXPECT_EQ(row.Fragment().m_sequence, "TCCGTA");
    EXPECT_EQ(row.Name(), "\xAB r2");
    EXPECT_TRUE(copy.Contig().FindPlacementByKey(2)->IsReversed());
    EXPECT_EQ(copy.UndoName(), "Reverse Complement Fragment");
    ExpectConsistent(copy);

    ASSERT_TRUE(copy.ReverseFragment(2).ok());
    EXPECT_EQ(row.Fragment().m_sequence, "TACGGA");
    EXPECT_EQ(row.Name(), "\xBB r2");
    EXPECT_FALSE(copy.Contig().FindPlacementByKey(2)->IsReversed());
    // The overlapping reads agree again in every shared column, so the consensus is simply their
    // joined text.
    EXPECT_EQ(copy.Contig().m_consensus, "ACGTACGGATT");
    EXPECT_FALSE(copy.ReverseFragment(contig_test::kContigId).ok());  // not the consensus
}

}  // namespace
