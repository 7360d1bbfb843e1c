/*
 * Turns a printer choice into the state of two combo boxes and two radio buttons, and reads it
 * back. Each combo entry carries its value as item data, a printer name or a page size id, and
 * Result reads that data rather than the labels, so translated texts never end up in the choice.
 * WyvRunPrintSetup seeds the dialog from the setup and stores the result only on OK.
 */
#include "uikit/print/PrintSetupDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPrinterInfo>
#include <QRadioButton>
#include <algorithm>

#include "platform/qt/draw/Win1252.h"
#include "uikit/print/PrintDialogParts.h"

using platform::PrinterChoice;

namespace uikit {

CPrintSetupDialog::CPrintSetupDialog(const PrinterChoice& choice, const QStringList& printers,
                                     QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Print Setup"));

    auto* printerGroup = new QGroupBox(tr("Printer"), this);
    auto* printerLayout = new QFormLayout(printerGroup);
    printer_ = new QComboBox(printerGroup);
    printer_->addItem(tr("Default printer"), QString());
    for (const QString& name : printers) {
        printer_->addItem(name, name);
    }
    const QString chosen = platform::qtdraw::FromWin1252(choice.printerName);
    // A printer the desktop no longer has is shown, so that OK does not lose it unasked.
    if (!chosen.isEmpty() && printer_->findData(chosen) < 0) {
        printer_->addItem(chosen, chosen);
    }
    // findData gives -1 for no match, which would leave the box without a selection; max turns
    // that into entry 0, the default printer.
    printer_->setCurrentIndex(std::max(0, printer_->findData(chosen)));
    printerLayout->addRow(tr("&Name:"), printer_);

    const PaperGroup paper = MakePaperGroup(this);
    paper_ = paper.paper;
    if (choice.paper.isValid()) {
        const int id = static_cast<int>(choice.paper.id());
        // A valid paper outside the offered list, such as A6, gets an entry of its own; without it
        // the selection below would be -1 and the box would show nothing.
        if (paper_->findData(id) < 0) {
            paper_->addItem(choice.paper.name(), id);
        }
        paper_->setCurrentIndex(paper_->findData(id));
    }

    const OrientationGroup orientation =
        MakeOrientationGroup(this, choice.orientation == QPageLayout::Landscape);
    portrait_ = orientation.portrait;
    landscape_ = orientation.landscape;

    LayOutPrintDialog(*this, {printerGroup, paper.group, orientation.group});
}

PrinterChoice CPrintSetupDialog::Result() const {
    PrinterChoice choice;
    choice.printerName = platform::qtdraw::ToWin1252(printer_->currentData().toString());
    const int paper = paper_->currentData().toInt();
    // The printer's own paper has no page size id to cast, so the paper stays as PrinterChoice
    // constructs it.
    if (paper != kPrintersPaper) {
        choice.paper = QPageSize(static_cast<QPageSize::PageSizeId>(paper));
    }
    choice.orientation = landscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return choice;
}

bool WyvRunPrintSetup(QWidget* parent, platform::PrinterSetup& setup) {
    CPrintSetupDialog dialog(setup.Choice(), QPrinterInfo::availablePrinterNames(), parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    setup.Keep(dialog.Result());
    return true;
}

}  // namespace uikit
