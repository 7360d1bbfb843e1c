// The one history of the contig window's user actions: each action undone and redone whole,
// newest first, whichever rows it touched; the unsaved state over every change; the redo list
// after a new action; the "Undo level" bound; the rows each change redraws; and a reload.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ContigModelTestSupport.h"
#include "contigwin/model/ContigWorkingCopy.h"

namespace {

using contig_test::ExpectConsistent;
using contig_test::HandContig;
using contig_test::kContigId;
using contig_test::kUserEdit;
using contig_test::Layout;
using contig_test::Seen;
using contigwin::ContigWorkingCopy;

// A over 0-5, B over 4-9, C over 8-11 (the last placement).
const std::vector<std::string> kReads = {"ACGTAC", "    ACCGTT", "        GTAA"};

// Gives each test its own host and a working copy already loaded with the three reads, so every
// history starts empty. The host is declared before the copy because the copy is constructed with
// it, and members are made in the order of declaration.
class HistoryTest : public ::testing::Test {
protected:
    HistoryTest() { copy.Load(*HandContig(kReads)); }

    // The position is an offset in the row's own text: for the consensus that is the contig
    // column, but offset 0 of read 2 is column 4. A failed assertion ends only this helper, not
    // the test that called it.
    void Replace(std::int32_t key, std::int32_t at, char letter) {
        ASSERT_TRUE(copy.EditRow(key, [at, letter](baserow::RowEditor& e) {
            e.ReplaceRange(at, at, letter, kUserEdit);
        }));
    }
    const std::string& Bases(std::int32_t key) { return copy.FindRow(key)->Fragment().m_sequence; }

    contig_test::FakeEditHost host;
    ContigWorkingCopy copy{host};
};

// Runs every kind of action through the same round: do, undo, redo. The texts seen before and
// after the action are the reference for the other two steps.
TEST_F(HistoryTest, UndoAndRedoTakeBackAndRemakeEachActionWhole) {
    using Action = std::function<void(ContigWorkingCopy&)>;
    // The change is captured by value because the action runs later, out of the table of cases.
    // The assertions can stand in these lambdas since they return nothing.
    const auto edit = [](std::int32_t key, std::function<void(baserow::RowEditor&)> change) {
        return [key, change](ContigWorkingCopy& c) { ASSERT_TRUE(c.EditRow(key, change)); };
    };
    // Both ends are included, so del(4, 5) takes out two letters.
    const auto del = [](std::int32_t a, std::int32_t b) {
        return [a, b](baserow::RowEditor& e) { e.DeleteRange(a, b, kUserEdit); };
    };
    const auto paste = [](std::int32_t at, std::string text) {
        return [at, text](baserow::RowEditor& e) {
            ASSERT_TRUE(e.PasteText({0, text, at}, true).ok());
        };
    };
    const auto replace = [](std::int32_t at, char letter) {
        return [at, letter](baserow::RowEditor& e) { e.ReplaceRange(at, at, letter, kUserEdit); };
    };
    struct Case {
        const char* name;
        Action action;
        std::string undoName;
    };
    // Positions in the consensus cases are contig columns, in the others offsets in the read. The
    // move shows the normalising: read 1 goes from 0 to 5, which leaves read 2 leftmost at 4, so
    // all starts drop by 4 and become 1, 0 and 4.
    const Case cases[] = {
        {"consensus deletion over two rows", edit(kContigId, del(4, 5)), "Delete"},
        {"consensus insertion", edit(kContigId, paste(5, "GA")), "Add"},
        {"consensus replacement", edit(kContigId, replace(4, 'G')), "Replace"},
        {"deletion from a fragment that alone covers the column", edit(1, del(1, 2)), "Delete"},
        {"insertion that opens gaps in other rows", edit(2, paste(2, "T")), "Add"},
        {"replacement in a fragment row", edit(3, replace(0, 'A')), "Replace"},
        {"move with normalisation",
         [](ContigWorkingCopy& c) { ASSERT_TRUE(c.MoveFragment(1, 5).ok()); }, "Move Fragment"},
        {"reverse complement", [](ContigWorkingCopy& c) { ASSERT_TRUE(c.ReverseFragment(2).ok()); },
         "Reverse Complement Fragment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reload for each case empties the history, which lets the checks below expect that one
        // undo uses it up.
        copy.Load(*HandContig(kReads));
        const auto before = Seen(copy);
        c.action(copy);
        const auto after = Seen(copy);
        // An action that changed nothing would make the undo and redo comparisons pass without
        // testing them.
        ASSERT_NE(after, before);
        EXPECT_EQ(copy.UndoName(), c.undoName);

        copy.Undo();
        EXPECT_EQ(Seen(copy), before);
        ExpectConsistent(copy);
        // However many rows the action touched, it must be a single entry in the history.
        EXPECT_FALSE(copy.CanUndo());
        EXPECT_EQ(copy.RedoName(), c.undoName);
        EXPECT_FALSE(copy.IsChanged());

        copy.Redo();
        EXPECT_EQ(Seen(copy), after);
        ExpectConsistent(copy);
        EXPECT_TRUE(copy.IsChanged());
    }
}

TEST_F(HistoryTest, UndoTakesTheNewestActionOnlyWhateverRowsItTouched) {
    Replace(1, 0, 'T');          // a fragment edit
    Replace(kContigId, 4, 'G');  // then a consensus edit over A and B
    // Column 4 is the first letter of read 2, so the consensus edit wrote its G there as well as
    // into read 1.
    ASSERT_EQ(Bases(2), "GCCGTT");

    copy.Undo();
    EXPECT_EQ(Bases(1), "TCGTAC");  // the older fragment edit stays
    EXPECT_EQ(Bases(2), "ACCGTT");
    EXPECT_EQ(copy.Contig().m_consensus[4], 'A');
    copy.Undo();
    EXPECT_EQ(Bases(1), "ACGTAC");
    EXPECT_FALSE(copy.CanUndo());
}

TEST_F(HistoryTest, AReadsLetterThatChangesTheConsensusRedrawsTheConsensusRowEachWay) {
    // LastChange is asked again at each call, so every check sees the newest edit, undo or redo.
    // The consensus row must be listed and the redrawn columns must include column 1.
    const auto consensusRedrawn = [this] {
        const ContigWorkingCopy::Change& change = copy.LastChange();
        return std::find(change.rows.begin(), change.rows.end(), kContigId) != change.rows.end() &&
               change.firstColumn <= 1 && 1 <= change.lastColumn;
    };
    Replace(1, 1, 'T');  // column 1, which A alone covers
    EXPECT_EQ(copy.ConsensusRow().Fragment().m_sequence[1], 'T');
    EXPECT_TRUE(consensusRedrawn());
    copy.Undo();
    EXPECT_EQ(copy.ConsensusRow().Fragment().m_sequence[1], 'C');
    EXPECT_EQ(copy.Contig().m_consensus[1], 'C');
    EXPECT_TRUE(consensusRedrawn());
    copy.Redo();
    EXPECT_EQ(copy.ConsensusRow().Fragment().m_sequence[1], 'T');
    EXPECT_TRUE(consensusRedrawn());
}

TEST_F(HistoryTest, ChangedMeansDifferentFromTheSavedStateOverEveryChange) {
    Replace(1, 0, 'T');
    // Read 3 goes from 8 to 9, still within reach of read 2, which ends at 9, so no column is left
    // uncovered.
    ASSERT_TRUE(copy.MoveFragment(3, 1).ok());
    copy.Undo();  // the move: the fragment edit is still unsaved
    EXPECT_TRUE(copy.IsChanged());
    EXPECT_TRUE(copy.Contig().IsChanged());
    copy.Undo();
    EXPECT_FALSE(copy.IsChanged());
    EXPECT_FALSE(copy.Contig().IsChanged());
    copy.Redo();
    EXPECT_TRUE(copy.IsChanged());

    // The saved state now has the letter edit made and the move waiting to be redone. From here an
    // undo counts as a change, and the redo that returns to this point clears it.
    copy.MarkSaved();
    EXPECT_FALSE(copy.IsChanged());
    copy.Undo();  // back past the saved state
    EXPECT_TRUE(copy.IsChanged());
    copy.Redo();
    EXPECT_FALSE(copy.IsChanged());
}

TEST_F(HistoryTest, ANewActionDropsWhatRedoWouldHaveMade) {
    ASSERT_TRUE(
        copy.EditRow(kContigId, [](baserow::RowEditor& e) { e.DeleteRange(0, 0, kUserEdit); }));
    copy.Undo();
    Replace(kContigId, 4, 'G');
    EXPECT_FALSE(copy.CanRedo());
    // The undone deletion may have left something to redo in the rows' own editors, so these are
    // checked as well as the contig's history.
    for (const auto& row : copy.FragmentRows()) {
        EXPECT_FALSE(row->Editor().CanRedo()) << row->Name();
    }
    const auto now = Seen(copy);
    // With nothing to redo, the call must leave the contig as it is.
    copy.Redo();
    EXPECT_EQ(Seen(copy), now);
}

TEST_F(HistoryTest, TheUndoLevelDropsTheOldestAction) {
    copy.SetUndoLevel(2);
    ASSERT_TRUE(copy.MoveFragment(3, 1).ok());
    const auto afterFirst = Seen(copy);
    ASSERT_TRUE(copy.MoveFragment(3, 1).ok());
    // Read 3 has now started at 8, 9, 10 and 9 again. Only the last two moves are kept, so two
    // undos lead back to 9 and not to the loaded 8.
    ASSERT_TRUE(copy.MoveFragment(3, -1).ok());
    copy.Undo();
    copy.Undo();
    EXPECT_FALSE(copy.CanUndo());
    EXPECT_EQ(Seen(copy), afterFirst);
    EXPECT_TRUE(copy.IsChanged());  // the dropped move stays made
}

TEST_F(HistoryTest, RowsForgetTheEditsOfADroppedAction) {
    copy.SetUndoLevel(2);
    Replace(1, 0, 'T');
    Replace(1, 1, 'T');
    Replace(1, 2, 'A');
    // Each row's editor has a history of its own, which must shrink along with the contig's. Read
    // 1 went through TCGTAC and TTGTAC to TTATAC, and the two kept edits lead back to TCGTAC.
    const auto& row = copy.FindRow(1)->Editor();
    EXPECT_EQ(row.History().UndoList().size(), 2u);
    copy.Undo();
    copy.Undo();
    EXPECT_EQ(Bases(1), "TCGTAC");  // the first edit stays made
    EXPECT_FALSE(row.CanUndo());
}

TEST_F(HistoryTest, ReloadMakesTheRowsAgainWithEmptyHistories) {
    const auto loaded = Seen(copy);
    Replace(1, 0, 'T');
    ASSERT_TRUE(copy.MoveFragment(3, 1).ok());
    // Leaves one action to undo and one to redo, so the reload has both lists to clear.
    copy.Undo();
    copy.Load(*HandContig(kReads));
    EXPECT_EQ(Seen(copy), loaded);
    EXPECT_FALSE(copy.CanUndo());
    EXPECT_FALSE(copy.CanRedo());
    EXPECT_FALSE(copy.IsChanged());
    for (const auto& row : copy.FragmentRows()) {
        EXPECT_TRUE(row->Editor().History().UndoList().empty()) << row->Name();
    }
}

}  // namespace
