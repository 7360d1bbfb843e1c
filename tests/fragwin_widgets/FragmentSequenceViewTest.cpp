/*
 * Drives the fragment sequence pane over a document holding a 14-base read, with listeners
 * standing in for the frame. Grouping, letter code and strand calls are checked at two ends, the
 * pane's own state and the view settings kept in the document, so a change that is only displayed
 * can be told from one that is stored. Selections, keys and deletions go the other way, out to
 * listeners that the test sets before it acts.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "fragwin/FragmentSequenceView.h"
#include "fragwin/model/FragmentDoc.h"
#include "seqviewer/MolSeqManager.h"
#include "tests/support/LooseFragmentHost.h"

namespace {

class FragmentSequenceViewTest : public ::testing::Test {
protected:
    FragmentSequenceViewTest() {
        CKySeqFrag read(0, "ACGTNACGTRACGT", "1", "read");
        read.m_view_settings = FragViewSettings::Defaults();
        doc.SetFragment(&read);  // the working copy; the read itself is not kept
        pane = std::make_unique<fragwin::CFragmentSequenceView>(doc);
        pane->resize(600, 300);
    }
    const FragViewSettings& Settings() const { return doc.Fragment().m_view_settings; }

    // doc is built from host, and the constructor builds pane from doc, so the three stay in this
    // order; they are destroyed in reverse.
    fragwin_test::LooseHost host;
    fragwin::CFragmentDoc doc{host};
    std::unique_ptr<fragwin::CFragmentSequenceView> pane;
};

TEST_F(FragmentSequenceViewTest, GroupingKeepsTheLineWidthAndStoresTheSettings) {
    EXPECT_EQ(pane->GroupSize(), 5);
    EXPECT_EQ(pane->Viewer()->GetRibbonWide(), 50);
    pane->GroupBy(1);  // the display only
    EXPECT_EQ(pane->GroupSize(), 1);
    EXPECT_EQ(Settings().m_block_length, 5u);
    EXPECT_FALSE(doc.IsModified());

    // The line of 50 has room for 50 / 3 = 16 whole groups, so it shrinks to 16 * 3 = 48 symbols.
    pane->GroupBy(3);
    EXPECT_EQ(pane->Viewer()->GetRibbonWide(), 48);
    EXPECT_EQ(Settings().m_block_length, 3u);
    EXPECT_EQ(Settings().m_blocks_per_line, 16u);
    EXPECT_TRUE(doc.IsModified());
    // One block now takes the whole line, 48 * 1, so the width stays.
    pane->NoGrouping();
    EXPECT_EQ(Settings().m_block_length, 48u);
    EXPECT_EQ(Settings().m_blocks_per_line, 1u);

    pane->ToggleAminoAcidCode();
    EXPECT_TRUE(pane->IsOneLetterCode());
    EXPECT_EQ(Settings().m_three_letter_code, 0);
    pane->SelectRange(0, 5);
    pane->TranslateComplementary();  // one strand: two strands first, stored
    EXPECT_TRUE(pane->IsTwoStrands());
    EXPECT_EQ(Settings().m_two_strands, 1);
}

TEST_F(FragmentSequenceViewTest, SelectionKeysAndDeletionsGoToTheFrame) {
    std::vector<std::pair<int, int>> selections;
    std::vector<int> keys;
    std::vector<std::pair<int, int>> deletions;
    pane->SetSelectionListener([&](int first, int last) { selections.emplace_back(first, last); });
    pane->SetKeyListener([&](int key) { keys.push_back(key); });
    pane->SetDeleteListener([&](int first, int last) { deletions.emplace_back(first, last); });

    // Reversed ends are put in order: 6, 2 is reported as 2, 6.
    pane->SelectRange(6, 2);
    pane->SelectRange(2, 6);  // the same range: no second notice
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(pane->GetSelection(), (fragwin::SymbolRange{2, 6}));

    // Ambiguity codes from the caret: N at 4, R at 9.
    pane->SelectRange(-1, -1);
    pane->SetCaret(0);
    ASSERT_TRUE(pane->FindAmbiguous(true));
    EXPECT_EQ(pane->GetSelection(), (fragwin::SymbolRange{4, 4}));
    // The search goes on from the find at 4; after 9 it fails and does not wrap round to the N.
    ASSERT_TRUE(pane->FindAmbiguous(true));
    EXPECT_EQ(pane->GetCaret(), 9);
    EXPECT_FALSE(pane->FindAmbiguous(true));

    // Delete without a selection: the base at the caret, the caret stays.
    pane->SelectRange(-1, -1);
    pane->SetCaret(7);
    ASSERT_TRUE(pane->CanDeleteAtCaret());
    pane->DeleteAtCaret();
    ASSERT_EQ(deletions.size(), 1u);
    // Both ends are inclusive, so a single base is 7, 7.
    EXPECT_EQ(deletions[0], std::make_pair(7, 7));
    EXPECT_EQ(pane->GetCaret(), 7);
    pane->SetCaret(14);
    EXPECT_FALSE(pane->CanDeleteAtCaret());  // at the end

    // A letter the viewer does not use goes to the frame.
    pane->show();
    pane->Viewer()->setFocus();
    QTest::keyClick(pane->Viewer(), Qt::Key_G);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), Qt::Key_G);
}

}  // namespace
