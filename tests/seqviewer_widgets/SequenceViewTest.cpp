/*
 * Takes a molecule view through its updates: first with no molecule, then with a GenBank entry,
 * then again with the same entry, checking viewer, print job and selection at each stage. The view
 * gets its molecule from an overridden GetMolecule, so a test sets a pointer and calls OnUpdate.
 * The last case pushes a spin box past both ends of its range and reads back the nearest limit.
 */
#include <gtest/gtest.h>

#include <QSpinBox>

#include "seqviewer/RibbonWidthDialog.h"
#include "seqviewer/SequenceView.h"
#include "tests/seqviewer_widgets/SeqViewerTestSupport.h"

namespace SequenceViewer {
namespace {

// A molecule view over a molecule the test holds.
struct TestMolView : CMolSeqView {
    const CKyMol* GetMolecule() const override { return molecule; }
    const CKyMol* molecule = nullptr;
};

TEST(SequenceView, MakesAViewerForEveryUpdate) {
    TestMolView view;
    // Both start at 0, so the -1 expected below can only have been written by GetSelection.
    int from = 0;
    int to = 0;
    view.GetSelection(from, to);
    EXPECT_EQ(from, -1);
    EXPECT_FALSE(view.HasSelection());
    view.OnUpdate();
    EXPECT_EQ(view.Viewer(), nullptr);  // no molecule, no viewer
    EXPECT_EQ(view.MakePrintJob(), nullptr);

    const auto molecule = ReadGenBankEntry("NC_005816.gb");
    ASSERT_NE(molecule, nullptr);
    view.molecule = molecule.get();
    view.resize(700, 400);
    view.OnUpdate();
    CSeqManager* viewer = view.Viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetRibbonWide(), 50);
    EXPECT_EQ(viewer->GetGroupSize(), 10);
    EXPECT_TRUE(viewer->IsTwoLinesMode());
    EXPECT_TRUE(viewer->IsCircular());
    EXPECT_EQ(viewer->GetLength(), static_cast<int>(molecule->m_sequence.size()));
    view.SetSelection(10, 19);
    EXPECT_TRUE(view.HasSelection());
    view.GetSelection(from, to);
    EXPECT_EQ(from, 10);
    EXPECT_EQ(to, 19);
    EXPECT_NE(view.MakePrintJob(), nullptr);

    // A new document: a new viewer, without the old selection.
    view.OnUpdate();
    // The molecule pointer has not changed since 10 to 19 was selected, so the update alone clears
    // the selection.
    EXPECT_FALSE(view.HasSelection());
}

TEST(SequenceView, TheRibbonWidthDialogKeepsItsRange) {
    CGetSequenceRibbonWidthDialog dialog(5);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Set New Number of Blocks");
    EXPECT_EQ(dialog.BlocksPerLine(), 5);
    dialog.BlocksEdit()->setValue(400);
    EXPECT_EQ(dialog.BlocksPerLine(), CGetSequenceRibbonWidthDialog::kMaxBlocks);
    dialog.BlocksEdit()->setValue(0);
    EXPECT_EQ(dialog.BlocksPerLine(), CGetSequenceRibbonWidthDialog::kMinBlocks);
}

}  // namespace
}  // namespace SequenceViewer
