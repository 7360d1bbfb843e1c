/*
 * Builds the paper and orientation groups and the button row from which the print dialogs are put
 * together. The widgets belong to their Qt parents, so a dialog may keep the returned pointers
 * while it lives but must not delete them. LayOutPrintDialog comes last, since it takes the
 * finished groups and gives the dialog its top-level layout.
 */
#include "uikit/print/PrintDialogParts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace uikit {

namespace {

constexpr QPageSize::PageSizeId kOfferedPapers[] = {
    QPageSize::A4, QPageSize::Letter, QPageSize::Legal,    QPageSize::A3,
    QPageSize::A5, QPageSize::B5,     QPageSize::Executive};

// Free functions have no tr(), so the texts are looked up under one fixed context.
QString Text(const char* text) {
    return QCoreApplication::translate("PrintDialog", text);
}

}  // namespace

PaperGroup MakePaperGroup(QWidget* parent) {
    PaperGroup made;
    made.group = new QGroupBox(Text("Paper"), parent);
    auto* layout = new QFormLayout(made.group);
    made.paper = new QComboBox(made.group);
    // Being added first makes this the current entry until a caller selects another.
    made.paper->addItem(Text("Printer's default"), kPrintersPaper);
    for (const QPageSize::PageSizeId id : kOfferedPapers) {
        made.paper->addItem(QPageSize::name(id), static_cast<int>(id));
    }
    layout->addRow(Text("Si&ze:"), made.paper);
    return made;
}

OrientationGroup MakeOrientationGroup(QWidget* parent, bool landscape) {
    OrientationGroup made;
    made.group = new QGroupBox(Text("Orientation"), parent);
    auto* layout = new QHBoxLayout(made.group);
    // Radio buttons with the same parent exclude each other, so checking one is enough.
    made.portrait = new QRadioButton(Text("P&ortrait"), made.group);
    made.landscape = new QRadioButton(Text("L&andscape"), made.group);
    layout->addWidget(made.portrait);
    layout->addWidget(made.landscape);
    (landscape ? made.landscape : made.portrait)->setChecked(true);
    return made;
}

void LayOutPrintDialog(QDialog& dialog, std::initializer_list<QWidget*> groups) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    for (QWidget* group : groups) {
        layout->addWidget(group);
    }
    layout->addWidget(buttons);
}

}  // namespace uikit
