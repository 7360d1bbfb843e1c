#pragma once

// The Print Setup dialog: the printer (the desktop's default or one of its printers by name),
// the paper and the orientation that the next prints start from; and the routine that runs it
// over the application's printer setup.

#include <QDialog>

#include "platform/qt/draw/PrinterSetup.h"

class QComboBox;
class QRadioButton;

namespace uikit {

class CPrintSetupDialog : public QDialog {
public:
    // Starts from the choice; `printers` are the desktop's printers by name.
    CPrintSetupDialog(const platform::PrinterChoice& choice, const QStringList& printers,
                      QWidget* parent = nullptr);

    // The choice as the dialog's fields give it.
    platform::PrinterChoice Result() const;

    QComboBox* printerBox() const { return printer_; }
    QComboBox* paperBox() const { return paper_; }
    QRadioButton* portraitButton() const { return portrait_; }
    QRadioButton* landscapeButton() const { return landscape_; }

private:
    QComboBox* printer_ = nullptr;
    QComboBox* paper_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
};

// Runs the dialog over the setup with the desktop's printers; on OK the choice becomes the
// setup's. True on OK.
bool WyvRunPrintSetup(QWidget* parent, platform::PrinterSetup& setup);

}  // namespace uikit
