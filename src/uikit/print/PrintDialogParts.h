#pragma once

// The parts the kit's print dialogs share: the group of the paper size (the printer's own or
// one of the sizes offered), the group of the orientation, and the layout of a dialog's groups
// above its OK and Cancel buttons.

#include <QPageSize>
#include <initializer_list>

class QComboBox;
class QDialog;
class QGroupBox;
class QRadioButton;
class QWidget;

namespace uikit {

// The paper box's entry that leaves the paper to the printer; the others hold a
// QPageSize::PageSizeId.
inline constexpr int kPrintersPaper = -1;

struct PaperGroup {
    QGroupBox* group = nullptr;
    QComboBox* paper = nullptr;
};
// The printer's own paper (selected) and A4, Letter, Legal, A3, A5, B5 and Executive.
PaperGroup MakePaperGroup(QWidget* parent);

struct OrientationGroup {
    QGroupBox* group = nullptr;
    QRadioButton* portrait = nullptr;
    QRadioButton* landscape = nullptr;
};
OrientationGroup MakeOrientationGroup(QWidget* parent, bool landscape);

// Puts the groups, in order, above the dialog's OK and Cancel buttons.
void LayOutPrintDialog(QDialog& dialog, std::initializer_list<QWidget*> groups);

}  // namespace uikit
