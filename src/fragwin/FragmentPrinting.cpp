/*
 * Carries a pane's print job to the print dialog or the preview, both starting from the same
 * printer setup, and reports a failed print in a message box.
 */
#include "fragwin/FragmentPrinting.h"

#include "app/api/TWDialog.h"
#include "platform/qt/draw/Printing.h"

using app::TwMessageBox;

namespace fragwin {

platform::Result<int> DialogPrinter::Print(QWidget* parent, platform::PrintJob& job) {
    return platform::PrintWithDialog(parent, setup_, job);
}

void DialogPrinter::Preview(QWidget* parent, platform::PrintJob& job) {
    platform::ShowPrintPreview(parent, setup_, job);
}

void DialogPrinter::Setup() {
    if (runSetup_) {
        runSetup_();
    }
}

void PrintPaneJob(FragmentPrinter& printer, QWidget* pane, const app::TopFrames& frames,
                  platform::PrintJob& job, bool preview) {
    if (preview) {
        printer.Preview(pane, job);
        return;
    }
    // Only a failure brings up the message. A cancelled print is a successful result of 0 pages,
    // so it ends silently.
    if (const platform::Result<int> printed = printer.Print(pane, job); !printed) {
        const platform::MessageBoxType type{platform::MessageButtons::Ok,
                                            platform::MessageIcon::Exclamation, 0};
        TwMessageBox(frames, pane, printed.reason(), type);
    }
}

}  // namespace fragwin
