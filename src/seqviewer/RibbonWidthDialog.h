#pragma once

// The dialog that asks for the number of blocks (groups of symbols) a ribbon shows, 1 to 300.

#include <QDialog>

class QSpinBox;

namespace SequenceViewer {

class CGetSequenceRibbonWidthDialog final : public QDialog {
public:
    static constexpr int kMinBlocks = 1;
    static constexpr int kMaxBlocks = 300;

    // Opens with the blocks a line shows now.
    CGetSequenceRibbonWidthDialog(int blocksPerLine, QWidget* parent = nullptr);

    int BlocksPerLine() const;
    QSpinBox* BlocksEdit() const { return blocks_; }

private:
    QSpinBox* blocks_;  // owned by the dialog
};

}  // namespace SequenceViewer
