#pragma once

// The print loop on Qt's printers: a print job (PrintJob.h) printed through the print dialog,
// straight on the printer, shown in the print preview, or written to a PDF file. A print or
// preview starts from the application's printer setup (PrinterSetup.h), which also gives the
// job its page setup; without one it starts from the default printer and the page setup's
// defaults.

#include <QPrinter>
#include <string>

#include "platform/Result.h"
#include "platform/print/PrintJob.h"
#include "platform/qt/draw/PrintProgressDialog.h"
#include "platform/qt/draw/PrinterSetup.h"

class QWidget;

namespace platform {

// Prints the prepared job on the printer, which must not be printing already; the pages
// printed, or why none could be. A print into a file writes a new file beside it that replaces
// it once every page is written: the file stays as it was until then, and as it was when the
// print fails. With a progress, a long print shows it and may be cancelled: then nothing is
// printed (0 pages) and the file is left as it was.
Result<int> PrintOnPrinter(QPrinter& printer, PrintJob& job, CPrintInfo& info,
                           PrintProgressDialog* progress = nullptr);

// Prepares the job, asks for the printer and pages with the print dialog and prints, showing a
// long print's progress over `parent`; the printer, paper and orientation the user chose there
// become the setup's. Nothing (0 pages) when the job or the user cancels.
Result<int> PrintWithDialog(QWidget* parent, PrinterSetup* setup, PrintJob& job);

// Asks for the printer and pages of an already prepared job with the print dialog and prints
// on that printer, showing a long print's progress over `parent`; the printer, paper and
// orientation chosen become `keep`'s when it is given, whose delay the progress keeps too.
// Nothing (0 pages) when the user cancels.
Result<int> AskAndPrint(QWidget* parent, QPrinter& printer, PrintJob& job, CPrintInfo info,
                        PrinterSetup* keep = nullptr);

// Prepares the job and prints all its pages on the setup's printer, without a print dialog (a
// long print shows its progress).
Result<int> PrintDirect(const PrinterSetup* setup, PrintJob& job);

// Prepares the job and shows it in the print preview (PrintPreview.h), which draws each page as
// the user turns to it and from which the user may print it. False when the job cancels.
bool ShowPrintPreview(QWidget* parent, const PrinterSetup* setup, PrintJob& job);

// Prepares the job and writes all its pages to a PDF file at the printer's highest resolution.
// The file is replaced only when every page was written; on failure the old file stays. The
// number of pages written, or why none were.
Result<int> PrintToPdf(const std::string& path, PrintJob& job,
                       QPageLayout::Orientation orientation = QPageLayout::Portrait);

}  // namespace platform
