#include "platform/qt/draw/Printing.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QTemporaryFile>
#include <cstdio>
#include <utility>

#include "platform/Windows1252.h"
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

// A print into a file writes a new file in the file's folder, which takes the file's place only
// once every page is in it: until then the file stays as it was (a reader never meets half a
// file), and a print cancelled or failed leaves it untouched and the new file gone. The printer
// is given its file name back at the end.
class NewFileInPlaceOf {
public:
    explicit NewFileInPlaceOf(QPrinter& printer)
        : printer_(printer), asked_(printer.outputFileName()), target_(Resolved(asked_)) {}
    ~NewFileInPlaceOf() { printer_.setOutputFileName(asked_); }
    NewFileInPlaceOf(const NewFileInPlaceOf&) = delete;
    NewFileInPlaceOf& operator=(const NewFileInPlaceOf&) = delete;

    // Makes the new file, readable as the file it replaces is, and points the printer at it.
    Status Open() {
        const QFileInfo target(target_);
        const QString suffix = target.suffix().isEmpty() ? QString() : "." + target.suffix();
        file_.setFileTemplate(target.absolutePath() + "/.quorvane-XXXXXX" + suffix);
        if (!file_.open()) {
            return Failure{"no file can be written in the folder of " + Name()};
        }
        file_.close();
        file_.setPermissions(target.exists() ? QFile::permissions(target_) : NewFilePermissions());
        printer_.setOutputFileName(file_.fileName());
        return Done{};
    }
    // Moves the printed file into the file's place.
    Status PutInPlace() {
        if (std::rename(QFile::encodeName(file_.fileName()).constData(),
                        QFile::encodeName(target_).constData()) != 0) {
            return Failure{"the printed file cannot be put in place of " + Name()};
        }
        file_.setAutoRemove(false);
        return Done{};
    }

private:
    // A link is followed to the file it names, which a print through it replaces.
    static QString Resolved(const QString& file) {
        const QFileInfo info(file);
        return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    }
    // What a file written anew gets: read and write for all, less the process's mask; the
    // owner's alone when the mask cannot be read.
    static QFile::Permissions NewFilePermissions() {
        constexpr QFile::Permissions kOwner = QFile::ReadOwner | QFile::WriteOwner;
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) {
            return kOwner;
        }
        while (!status.atEnd()) {
            const QByteArray line = status.readLine().trimmed();
            if (!line.startsWith("Umask:")) {
                continue;
            }
            bool read = false;
            const int mask = line.mid(6).trimmed().toInt(&read, 8);
            if (!read) {
                return kOwner;
            }
            QFile::Permissions permissions = kOwner;
            const std::pair<int, QFile::Permission> others[] = {{0040, QFile::ReadGroup},
                                                                {0020, QFile::WriteGroup},
                                                                {0004, QFile::ReadOther},
                                                                {0002, QFile::WriteOther}};
            for (const auto& [bit, permission] : others) {
                if ((mask & bit) == 0) {
                    permissions |= permission;
                }
            }
            return permissions;
        }
        return kOwner;
    }
    // The file's name in a message: the program's text.
    std::string Name() const { return TextOfFileName(QFile::encodeName(asked_).toStdString()); }

    QPrinter& printer_;
    const QString asked_;
    const QString target_;
    QTemporaryFile file_;
};

// The job's pages on the printer; nothing (0 pages) when the progress is cancelled.
Result<int> PrintPages(QPrinter& printer, PrintJob& job, CPrintInfo& info,
                       PrintProgressDialog* progress) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return Failure{"the printer cannot be started"};
    }
    PrinterTarget target(printer, painter);
    const int pages = RunPrintJob(job, info, target, progress);
    if (progress != nullptr && progress->Cancelled()) {
        // The printer drops the pages sent.
        printer.abort();
        painter.end();
        return 0;
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        return Failure{"the printer reported an error"};
    }
    return pages;
}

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
    if (printer.outputFileName().isEmpty()) {
        return PrintPages(printer, job, info, progress);
    }
    NewFileInPlaceOf file(printer);
    if (const Status opened = file.Open(); !opened) {
        return opened.failure();
    }
    const Result<int> printed = PrintPages(printer, job, info, progress);
    if (!printed || (progress != nullptr && progress->Cancelled())) {
        return printed;
    }
    if (const Status placed = file.PutInPlace(); !placed) {
        return placed.failure();
    }
    return printed;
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
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QFile::decodeName(path.c_str()));
    printer.setPageOrientation(orientation);
    return PrintOnPrinter(printer, job, info);
}

}  // namespace platform
