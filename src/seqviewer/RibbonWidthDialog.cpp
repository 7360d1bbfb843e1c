/*
 * Asks how many blocks a line should show, with a spin box above OK and Cancel; the number is read
 * back through BlocksPerLine, which does not tell an accepted dialog from a cancelled one.
 */
#include "seqviewer/RibbonWidthDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace SequenceViewer {

CGetSequenceRibbonWidthDialog::CGetSequenceRibbonWidthDialog(int blocksPerLine, QWidget* parent)
    : QDialog(parent), blocks_(new QSpinBox(this)) {
    setWindowTitle(QStringLiteral("Set New Number of Blocks"));
    // The range goes in before the value: a new QSpinBox stops at 99, so a line of 150 blocks
    // would otherwise open as 99.
    blocks_->setRange(kMinBlocks, kMaxBlocks);
    blocks_->setValue(blocksPerLine);
    auto* form = new QFormLayout(this);  // the dialog owns its layout and buttons
    form->addRow(QStringLiteral("Blocks &per Line:"), blocks_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int CGetSequenceRibbonWidthDialog::BlocksPerLine() const {
    return blocks_->value();
}

}  // namespace SequenceViewer
