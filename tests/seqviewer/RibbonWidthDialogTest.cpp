/*
 * Opens the ribbon width dialog at 5 blocks and checks that values typed beyond either end come
 * back as kMaxBlocks or kMinBlocks: 400 is lowered and 0 is raised.
 */
#include <gtest/gtest.h>

#include <QSpinBox>

#include "seqviewer/RibbonWidthDialog.h"

namespace SequenceViewer {
namespace {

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
