// The working copy of a contig assembled from the twenty mutation reads (forward and reverse
// reads of ten patients): its rows, and edits of the consensus and of reads carried through it
// and taken back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "ContigModelTestSupport.h"
#include "contigwin/model/ContigWorkingCopy.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/support/AssembledProject.h"

namespace {

using contig_test::ExpectConsistent;
using contig_test::kUserEdit;
using contig_test::Seen;
using contigwin::ContigWorkingCopy;

class MutationContigTest : public ::testing::Test {
protected:
    // One assembled project serves every test: each takes its own working copy of the contig.
    static void SetUpTestSuite() { assembled = test_support::AssembleMutationProject(1); }
    static void TearDownTestSuite() { assembled.reset(); }

    void SetUp() override {
        ASSERT_NE(assembled, nullptr);
        const CAssemblyTree* node = assembled->project().FindAssemblyByName("Assembly 1");
        ASSERT_NE(node, nullptr);
        const auto& contigs = node->GetAssembly()->m_contigs;
        ASSERT_FALSE(contigs.empty());
        contig = std::max_element(contigs.begin(), contigs.end(), [](const auto& a, const auto& b) {
                     return a->m_placements.size() < b->m_placements.size();
                 })->get();
        ASSERT_GE(contig->m_placements.size(), 2u);
        copy.Load(*contig);
    }

    // The rows whose placement covers the column with a base or gap of their text.
    std::vector<const contigwin::ContigRow*> Covering(std::int32_t column) const {
        std::vector<const contigwin::ContigRow*> rows;
        for (const auto& row : copy.FragmentRows()) {
            if (row->Columns().first <= column && column <= row->Columns().last) {
                rows.push_back(row.get());
            }
        }
        return rows;
    }

    // A column covered by the most reads.
    std::int32_t BusiestColumn() const {
        std::int32_t best = 0;
        for (std::int32_t c = 0; c < static_cast<std::int32_t>(copy.Contig().m_consensus.size());
             ++c) {
            if (Covering(c).size() > Covering(best).size()) {
                best = c;
            }
        }
        return best;
    }

    static char LetterAt(const contigwin::ContigRow& row, std::int32_t column) {
        return row.Fragment().m_sequence[static_cast<std::size_t>(column - row.Columns().first)];
    }

    static inline std::unique_ptr<test_support::AssembledProject> assembled;
    const CKyContig* contig = nullptr;
    contig_test::FakeEditHost host;
    ContigWorkingCopy copy{host};
};

TEST_F(MutationContigTest, RowsAreMadeFromThePlacements) {
    EXPECT_EQ(copy.FragmentRows().size(), contig->m_placements.size());
    for (const auto& row : copy.FragmentRows()) {
        const CKySeqFragPos* p = contig->FindPlacementByKey(row->Key());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(row->Name(), contigwin::FragmentRowName(row->Fragment().m_name, p->IsReversed()));
    }
    std::string consensus = contig->m_consensus;
    std::transform(consensus.begin(), consensus.end(), consensus.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_EQ(copy.ConsensusRow().Fragment().m_sequence, consensus);
    ExpectConsistent(copy);
    EXPECT_FALSE(copy.IsChanged());
}

TEST_F(MutationContigTest, AConsensusBaseChangesInEveryReadOverItAndNowhereElse) {
    const std::int32_t column = BusiestColumn();
    const auto covering = Covering(column);
    ASSERT_GE(covering.size(), 2u);
    const char letter =
        copy.Contig().m_consensus[static_cast<std::size_t>(column)] == 'A' ? 'C' : 'A';
    const auto before = Seen(copy);
    ASSERT_TRUE(copy.EditRow(contig->m_id, [column, letter](baserow::RowEditor& e) {
        e.ReplaceRange(column, column, letter, kUserEdit);
    }));
    for (const auto& row : copy.FragmentRows()) {
        const bool covers =
            std::find(covering.begin(), covering.end(), row.get()) != covering.end();
        if (covers) {
            EXPECT_EQ(LetterAt(*row, column), letter) << row->Name();
        }
    }
    ExpectConsistent(copy);
    const auto after = Seen(copy);
    std::size_t changedRows = 0;
    for (std::size_t i = 0; i < copy.FragmentRows().size(); ++i) {
        changedRows += after[i] != before[i] ? 1 : 0;
    }
    EXPECT_LE(changedRows, covering.size());  // a read that had the letter already keeps it

    copy.Undo();
    EXPECT_EQ(Seen(copy), before);
    copy.Redo();
    EXPECT_EQ(Seen(copy), after);
}

TEST_F(MutationContigTest, EditsKeepTheAlignmentWholeAndUndoTakesThemBack) {
    const std::int32_t column = BusiestColumn();
    const notices::FragmentKey read = Covering(column).front()->Key();
    const std::int32_t offset = column - copy.FindRow(read)->Columns().first;
    using Edit = std::function<void(baserow::RowEditor&)>;
    struct Case {
        const char* name;
        notices::FragmentKey key;
        Edit edit;
    };
    const Case cases[] = {
        {"consensus columns deleted", contig->m_id,
         [column](baserow::RowEditor& e) { e.DeleteRange(column, column + 2, kUserEdit); }},
        {"consensus letters inserted", contig->m_id,
         [column](baserow::RowEditor& e) {
             ASSERT_TRUE(e.PasteText({0, "GT", column}, true).ok());
         }},
        {"a read's base deleted", read,
         [offset](baserow::RowEditor& e) { e.DeleteRange(offset, offset, kUserEdit); }},
        {"a gap typed into a read", read,
         [offset](baserow::RowEditor& e) {
             ASSERT_TRUE(e.PasteText({0, "-", offset}, true).ok());
         }},
        {"a read's base replaced", read,
         [offset](baserow::RowEditor& e) { e.ReplaceRange(offset, offset, 'T', kUserEdit); }},
    };
    const auto loaded = Seen(copy);
    std::vector<std::vector<std::string>> states{loaded};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(copy.EditRow(c.key, c.edit));
        ExpectConsistent(copy);
        states.push_back(Seen(copy));
    }
    for (auto it = states.rbegin() + 1; it != states.rend(); ++it) {
        copy.Undo();
        EXPECT_EQ(Seen(copy), *it);
        ExpectConsistent(copy);
    }
    EXPECT_FALSE(copy.IsChanged());
    for (std::size_t i = 1; i < states.size(); ++i) {
        copy.Redo();
        EXPECT_EQ(Seen(copy), states[i]);
    }
}

TEST_F(MutationContigTest, MovingAndReversingAReadAndBack) {
    const auto loaded = Seen(copy);
    const notices::FragmentKey read = copy.FragmentRows().back()->Key();
    ASSERT_TRUE(copy.ReverseFragment(read).ok());
    ExpectConsistent(copy);
    if (copy.MoveFragment(read, 1).ok()) {
        ExpectConsistent(copy);
        copy.Undo();
    }
    copy.Undo();
    EXPECT_EQ(Seen(copy), loaded);
    EXPECT_FALSE(copy.IsChanged());
}

}  // namespace
