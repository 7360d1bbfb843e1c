/*
 * Checks the viewer of a single sequence fragment: the text it copies, the marks it makes for
 * edits, its scrolling, and its selection notices and translations. Each test builds a fragment,
 * edits it where needed and hands it to a viewer, which goes on reading that same object. The
 * fragment is therefore declared first, so that it outlives the viewer. Tests that need a layout
 * also call Create with the length of the restored text and a ribbon width.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sequencing/fragment/KySeqFrag.h"
#include "seqviewer/MolSeqManager.h"
#include "seqviewer/model/MoleculeSignals.h"

namespace SequenceViewer {
namespace {

// A fragment whose edits are recorded, not applied: deleted bases keep their positions.
std::unique_ptr<CKySeqFrag> Fragment(const std::string& letters) {
    auto fragment = std::make_unique<CKySeqFrag>(1, letters, "17", "read-17");
    fragment->m_original = letters;
    fragment->BuildBaseMap();
    fragment->RevertOperations();
    return fragment;
}

// DeleteRange takes both ends, so 4..7 removes four bases, while GetText takes a half-open range.
TEST(FragmentViewer, TextCountsTheRestoredBasesExactly) {
    auto fragment = Fragment("ACGTACGTACGTACGTACGT");
    fragment->DeleteRange(4, 7, 0, 0);
    fragment->DeleteRange(15, 15, 0, 0);
    CFragMolSeqManager viewer(*fragment);
    const std::string& restored = viewer.RestoredText();
    viewer.Create(static_cast<int>(restored.size()), 10);
    ASSERT_FALSE(restored.empty());

    // Every range, also those over the deletions, copies exactly its own symbols of the
    // restored text after what the buffer holds.
    const int length = static_cast<int>(restored.size());
    // Starting at to == from covers the empty ranges too, including the one at the very end; they
    // succeed and append nothing.
    for (int from = 0; from <= length; ++from) {
        for (int to = from; to <= length; ++to) {
            std::string symbols = "#";
            ASSERT_TRUE(viewer.GetText(from, to, symbols)) << from << ".." << to;
            EXPECT_EQ(symbols, "#" + restored.substr(static_cast<std::size_t>(from),
                                                     static_cast<std::size_t>(to - from)))
                << from << ".." << to;
        }
    }
    // A range only partly inside the text is refused whole, not clipped, and the buffer keeps just
    // its marker.
    std::string outside = "#";
    EXPECT_FALSE(viewer.GetText(length - 2, length + 3, outside));
    EXPECT_EQ(outside, "#");

    // Lower case applies to the text handed out from now on; the fragment was built from capitals.
    viewer.SetLowerCase(true);
    std::string lower;
    ASSERT_TRUE(viewer.GetText(0, 4, lower));
    EXPECT_EQ(lower, "acgt");
}

TEST(FragmentViewer, EditMarks) {
    auto fragment = Fragment("ACGTACGTACGT");
    fragment->DeleteRange(2, 3, 0, 0);
    ASSERT_TRUE(fragment->ReplaceBase(8, 'T'));  // was A
    CFragMolSeqManager viewer(*fragment);
    CSignalList marks;
    ASSERT_TRUE(viewer.GetEdits(0, 12, marks));
    ASSERT_EQ(marks.size(), 2U);
    const CSignal* deletion = nullptr;
    const CSignal* replacement = nullptr;
    // A replacement is labelled with the base it replaced and a deletion has no label, so the
    // label tells them apart without relying on the order of the list.
    for (const auto& mark : marks) {
        (mark->m_label.empty() ? deletion : replacement) = mark.get();
    }
    ASSERT_NE(deletion, nullptr);
    EXPECT_EQ(deletion->m_start, 2);
    EXPECT_EQ(deletion->m_length, 2);
    EXPECT_EQ(deletion->m_lower, 1);
    EXPECT_EQ(deletion->m_colour, kDeletionMarkColour);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->m_start, 8);
    EXPECT_EQ(replacement->m_label, "A");
    EXPECT_EQ(replacement->m_colour, kReplacementMarkColour);
    // Outside the edits: no marks.
    CSignalList none;
    // The range starts right after the replacement at 8, so a mark found here would mean the lower
    // bound is off by one.
    ASSERT_TRUE(viewer.GetEdits(9, 12, none));
    EXPECT_TRUE(none.empty());
}

TEST(FragmentViewer, ScrollsToPositionsAndFollowsEdits) {
    auto fragment = Fragment(std::string(600, 'A'));
    CFragMolSeqManager viewer(*fragment);
    viewer.Create(static_cast<int>(viewer.RestoredText().size()), 20);
    viewer.resize(400, 120);
    viewer.show();
    viewer.Relayout(false);
    // A position of -1 must leave the view at the top.
    viewer.EnsurePositionVisible(-1);
    EXPECT_EQ(viewer.View().TopStart(), 0);
    viewer.EnsurePositionVisible(590);
    EXPECT_TRUE(viewer.IsPositionVisible(590));
    EXPECT_GT(viewer.View().TopStart(), 0);

    // Bases removed from the fragment: the viewer takes the new length, the caret stays inside.
    viewer.SetCaret(599);
    // This shortens the fragment directly, so the viewer is told through OnSequenceChanged. The
    // caret at 599 then falls back to 499, the last remaining symbol, and not to 500, the position
    // after it.
    fragment->m_sequence.resize(500);
    viewer.OnSequenceChanged();
    EXPECT_EQ(viewer.GetLength(), 500);
    EXPECT_EQ(viewer.GetCaretPosition(), 499);
}

TEST(FragmentViewer, SelectionNoticesAndTranslations) {
    auto fragment = Fragment("ATGAAACCCGGGTTTATGAAACCC");
    CFragMolSeqManager viewer(*fragment);
    viewer.Create(static_cast<int>(viewer.RestoredText().size()), 12);
    viewer.SetTopology(DisplayModes::linear);
    std::vector<CFragMolSeqManager::SelectionNotice> notices;
    viewer.SetSelectionListener(
        [&](const CFragMolSeqManager::SelectionNotice& notice) { notices.push_back(notice); });
    // Four calls give two notices, because a notice is sent only when the range changes. The
    // swapped 8, 3 counts as 3, 8 because the topology is linear; on a circular sequence such a
    // pair can stand for a range across the origin.
    viewer.SetSelection(3, 8);
    viewer.SetSelection(8, 3);  // the same range: no notice
    viewer.SetSelection(3, 8);
    viewer.SetSelection(0, 11);
    ASSERT_EQ(notices.size(), 2U);
    EXPECT_EQ(notices[0].from, 3);
    EXPECT_EQ(notices[0].to, 8);
    // The key is the third argument that Fragment passes to the constructor.
    EXPECT_EQ(notices[0].fragmentKey, "17");
    EXPECT_EQ(notices[1].to, 11);

    // Counting restarts here so that the setup above cannot affect the numbers. Setting a
    // translation does not count as a change, while TranslateComplementary counts as one.
    viewer.ResetChangeCount();
    viewer.SetTranslation(-1);
    EXPECT_TRUE(viewer.Attributes().HasXLAT());
    EXPECT_EQ(viewer.GetChangeCount(), 0);
    viewer.TranslateComplementary();
    EXPECT_EQ(viewer.GetChangeCount(), 1);
    // Frame 0 removes the translations, including what TranslateComplementary left.
    viewer.SetTranslation(0);
    EXPECT_FALSE(viewer.Attributes().HasXLAT());
}

}  // namespace
}  // namespace SequenceViewer
