// The contig window from assembly to file: the twenty mutation reads assembled once, the largest
// contig opened in its document and alignment pane, a consensus letter typed into the pane,
// carried into every read that covers its column and no other, taken back and made again, saved,
// and found in the project read back from its file.

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "ContigWindowFakes.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/ContigDoc.h"
#include "lanes/SorlCtrl.h"
#include "platform/ByteStream.h"
#include "platform/Message.h"
#include "tests/contigwin_model/ContigModelTestSupport.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"

using contigwin::CContigAlignmentView;
using contigwin::CContigDoc;

namespace {

class ContigWindowEndToEndTest : public project_test::ProjectFixture {
protected:
    // The contig's edit question, answered Yes as a user who goes on editing answers it.
    test_support::EditQuestionAnswer editQuestion;
};

// Both ends are inclusive: a row with first 5 and last 9 covers columns 5 and 9 but not 10.
bool Covers(const contigwin::ContigRow& row, std::int32_t column) {
    return row.Columns().first <= column && column <= row.Columns().last;
}

// The column must be one the row covers. The text is indexed by distance from the row's first
// column, so with first 5, column 7 reads m_sequence[2]; a column before first would turn negative
// and wrap to a huge index in the cast.
char LetterAt(const contigwin::ContigRow& row, std::int32_t column) {
    return row.Fragment().m_sequence[static_cast<std::size_t>(column - row.Columns().first)];
}

TEST_F(ContigWindowEndToEndTest, AConsensusLetterTypedInThePaneReachesTheCoveringReadsAndTheFile) {
    ImportMutationReads();
    const CAssemblyTree* node = Assemble(ProjectReads());
    ASSERT_NE(node, nullptr);
    const auto& contigs = node->GetAssembly()->m_contigs;
    ASSERT_FALSE(contigs.empty());
    // Dereferencing the result twice relies on the list not being empty, as asserted above. Among
    // contigs with equally many placements the first one wins.
    CKyContig& saved =
        **std::max_element(contigs.begin(), contigs.end(), [](const auto& a, const auto& b) {
            return a->m_placements.size() < b->m_placements.size();
        });

    // Declaration order matters: locals are destroyed in reverse, so the pane goes before the
    // document it refers to, and the document before its window and frame.
    contig_test::SilentFrame mainFrame;
    contig_test::InertDocWindow window;
    CContigDoc doc(*project, mainFrame);
    doc.SetWindow(&window);
    doc.SetContig(saved);
    contig_test::NoTopFrames frames;
    CContigAlignmentView pane(doc, nullptr, frames);
    pane.resize(900, 500);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));

    // A column that some reads cover with bases and some do not reach.
    const auto& rows = doc.Copy().FragmentRows();
    const std::string consensus = doc.Copy().Contig().m_consensus;
    std::int32_t column = -1;
    // Stops at the first column that qualifies; column stays -1 when none does, which the
    // assertion after the loop catches.
    for (std::int32_t c = 0; c < static_cast<std::int32_t>(consensus.size()) && column < 0; ++c) {
        const auto covering = std::count_if(rows.begin(), rows.end(), [c](const auto& row) {
            return Covers(*row, c) &&
                   std::string("ACGT").find(LetterAt(*row, c)) != std::string::npos;
        });
        const auto reaching = std::count_if(rows.begin(), rows.end(),
                                            [c](const auto& row) { return Covers(*row, c); });
        // Equal counts mean that no read reaching the column has anything but A, C, G or T there,
        // and the bound on reaching leaves at least one read outside to prove untouched. With 5
        // rows, 3 reaching and 3 bases pass; 3 reaching with 2 bases, or all 5 reaching, do not.
        if (covering >= 2 && covering == reaching &&
            reaching < static_cast<std::ptrdiff_t>(rows.size()) &&
            std::string("ACGT").find(consensus[static_cast<std::size_t>(c)]) != std::string::npos) {
            column = c;
        }
    }
    ASSERT_GE(column, 0);
    // Must differ from the present consensus letter, or typing it would change nothing there: A
    // becomes C, anything else becomes A.
    const char letter = consensus[static_cast<std::size_t>(column)] == 'A' ? 'C' : 'A';
    // Copies, because the rows are read again after the edit and need the old texts to compare
    // with.
    std::vector<std::string> textsBefore;
    for (const auto& row : rows) {
        textsBefore.push_back(row->Fragment().m_sequence);
    }

    // The consensus lane is made active before the key is sent, so the letter goes to the
    // consensus and not to a single read. The selection is half-open and spans one column.
    pane.GetCtrl()->SelectPane(pane.ConsensusLane(), 0, true);
    pane.SetSelection(column, column + 1, false);
    QTest::keyClick(&pane, letter == 'A' ? Qt::Key_A : Qt::Key_C);
    // Run after typing and again after the redo. Reads outside the column are compared over their
    // whole text, so a stray change anywhere in them shows.
    const auto expectEdited = [&] {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (Covers(*rows[i], column)) {
                EXPECT_EQ(LetterAt(*rows[i], column), letter) << rows[i]->Name();
            } else {
                EXPECT_EQ(rows[i]->Fragment().m_sequence, textsBefore[i]) << rows[i]->Name();
            }
        }
        EXPECT_EQ(doc.Copy().Contig().m_consensus[static_cast<std::size_t>(column)], letter);
    };
    expectEdited();
    EXPECT_TRUE(doc.IsModified());

    pane.Undo();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->Fragment().m_sequence, textsBefore[i]) << rows[i]->Name();
    }
    EXPECT_FALSE(doc.IsModified());
    // Without the redo the save below would write the original letter and the checks on the
    // reopened project would fail.
    pane.Redo();
    expectEdited();

    ASSERT_TRUE(doc.Save());
    EXPECT_FALSE(doc.IsModified());
    // Checked before the project is stored, so a fault in saving to the project can be told from
    // one in writing or reading the file.
    EXPECT_TRUE(contig_test::ReadsEqualRows(*project, doc.Copy()));
    const std::string bytes = project_test::Store(*project);
    CKySeqProject reopened;
    {
        platform::MemFile file(bytes.data(), bytes.size());
        ReadProjectFile(file, reopened);
    }
    const CKyContig* contig = reopened.FindContigById(saved.m_id_text);
    ASSERT_NE(contig, nullptr);
    EXPECT_EQ(contig->m_consensus[static_cast<std::size_t>(column)], letter);
    EXPECT_TRUE(contig_test::ReadsEqualRows(reopened, doc.Copy()));
}

}  // namespace
