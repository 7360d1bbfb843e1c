#include "platform/qt/draw/Printing.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QTemporaryFile>
#include <cstdio>

#include "platform/qt/draw/PainterDc.h"
#include "platform/qt/draw/PrintPreview.h"

namespace platform {

namespace {

// The pages of a job on a painter that is active on a printer.
class PrinterTarget final : public PrintTarget {
public:
    PrinterTarget(QPrinter& printer, QPainter& painter) : printer_(printer), dc_(painter, true) {}

    DeviceContext& Dc() override { return dc_; }
    CRect PageRect() const override { return {0, 0, printer_.width(), printer_.height()}; }
    bool NewPage() override { return printer_.newPage(); }

private:
    QPrinter& printer_;
    PainterDc dc_;
};

// A printer at the setup's printer, paper and orientation, and the setup's page setup for the
// job.
void StartFrom(const PrinterSetup* setup, QPrinter& printer, CPrintInfo& info) {
    if (setup != nullptr) {
        setup->Prepare(printer);
        info.SetPageSetup(setup->PageSetup());
    }
}

}  // namespace

Result<int> PrintOnPrinter(QPrinter& printer, PrintJob& job, CPrintInfo& info,
                           PrintProgressDialog* progress) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return Failure{"the printer cannot be started"};
    }
    PrinterTarget target(printer, painter);
    const int pages = RunPrintJob(job, info, target, progress);
    if (progress != nullptr && progress->Cancelled()) {
        // Nothing of a cancelled print stays: the printer drops the pages sent, and a file that
        // took some of them goes.
        printer.abort();
        painter.end();
        if (const QString file = printer.outputFileName(); !file.isEmpty()) {
            QFile::remove(file);
        }
        return 0;
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        return Failure{"the printer reported an error"};
    }
    return pages;
}

Result<int> PrintWithDialog(QWidget* parent, PrinterSetup* setup, PrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    CPrintInfo info;
    StartFrom(setup, printer, info);
    if (!job.OnPreparePrinting(info)) {
        return 0;
    }
    return AskAndPrint(parent, printer, job, info, setup);
}

Result<int> AskAndPrint(QWidget* parent, QPrinter& printer, PrintJob& job, CPrintInfo info,
                        PrinterSetup* keep) {
    if (keep != nullptr) {
        keep->PrepareOutputFile(printer);
    }
    QPrintDialog dialog(&printer, parent);
    if (info.GetMaxPage() != CPrintInfo::kUnknownMaxPage) {
        dialog.setMinMax(info.GetMinPage(), info.GetMaxPage());
    }
    if (dialog.exec() != QDialog::Accepted) {
        return 0;
    }
    if (keep != nullptr) {
        keep->KeepFrom(printer);
    }
    if (printer.printRange() == QPrinter::PageRange) {
        info.SetFromPage(printer.fromPage());
        info.SetToPage(printer.toPage());
    }
    PrintProgressDialog progress(
        parent, keep != nullptr ? keep->ProgressShownAfter() : PrintProgressDialog::kShowAfter);
    return PrintOnPrinter(printer, job, info, &progress);
}

Result<int> PrintDirect(const PrinterSetup* setup, PrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    CPrintInfo info;
    StartFrom(setup, printer, info);
    if (!job.OnPreparePrinting(info)) {
        return 0;
    }
    PrintProgressDialog progress(
        nullptr, setup != nullptr ? setup->ProgressShownAfter() : PrintProgressDialog::kShowAfter);
    return PrintOnPrinter(printer, job, info, &progress);
}

bool ShowPrintPreview(QWidget* parent, const PrinterSetup* setup, PrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    CPrintInfo prepared;
    StartFrom(setup, printer, prepared);
    if (!job.OnPreparePrinting(prepared)) {
        return false;
    }
    PrintPreviewWindow window(parent, printer, job, prepared);
    window.exec();
    return true;
}

Result<int> PrintToPdf(const std::string& path, PrintJob& job,
                       QPageLayout::Orientation orientation) {
    CPrintInfo info;
    if (!job.OnPreparePrinting(info)) {
        return 0;
    }
    const QString target = QString::fromLocal8Bit(path.c_str());
    // The pages go to a new file in the same folder, which then takes the target's place.
    QTemporaryFile temporary(QFileInfo(target).absolutePath() + "/.quorvane-XXXXXX.pdf");
    if (!temporary.open()) {
        return Failure{"no file can be written in the folder of " + path};
    }
    temporary.close();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(temporary.fileName());
    printer.setPageOrientation(orientation);
    const Result<int> printed = PrintOnPrinter(printer, job, info);
    if (!printed) {
        return printed;
    }
    if (std::rename(temporary.fileName().toLocal8Bit().constData(), path.c_str()) != 0) {
        return Failure{"the PDF file cannot be put in place of " + path};
    }
    temporary.setAutoRemove(false);
    return printed;
}

}  // namespace platform
