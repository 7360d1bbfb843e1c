/*
 * Carries the printer, paper and orientation between the profile's page setup record and a
 * QPrinter. One way, the record becomes a choice that is applied to the printer; the other way,
 * the printer's state becomes a choice that is written over the record. The choice is read from
 * the profile anew for each use. A print's output file travels apart from the record, under its
 * own section.
 */
#include "platform/qt/draw/PrinterSetup.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

#include "platform/qt/draw/Win1252.h"

namespace platform {

namespace {

// Where the file of the last print into a file is kept.
constexpr const char* kPrintSection = "Print";
constexpr const char* kOutputFileValue = "OutputFile";

// The record's sizes are thousandths of an inch, or hundredths of a millimetre when metric.
constexpr double kThousandthsPerInch = 1000.0;
constexpr double kHundredthsPerMillimetre = 100.0;

// A width of 210 mm gives 21000 when metric, else 210 / 25.4 * 1000 = 8267.7, rounded to 8268.
std::int32_t RecordSize(double millimetres, bool metric) {
    const double value = metric ? millimetres * kHundredthsPerMillimetre
                                : millimetres / kMillimetresPerInch * kThousandthsPerInch;
    return static_cast<std::int32_t>(std::lround(value));
}

// The paper's upright size in millimetres, exact for the papers defined in millimetres or
// inches (QPageSize::size rounds to two decimals).
QSizeF PaperMillimetres(const QPageSize& paper) {
    const QSizeF defined = paper.definitionSize();
    switch (paper.definitionUnits()) {
        case QPageSize::Millimeter:
            return defined;
        case QPageSize::Inch:
            return defined * kMillimetresPerInch;
        default:
            return paper.size(QPageSize::Millimeter);
    }
}

}  // namespace

PrinterChoice ChoiceOf(const CPageSetupInfo& setup) {
    PrinterChoice choice;
    choice.printerName = setup.printerName;
    // Unless both sizes are positive the paper stays invalid, and Prepare then leaves the
    // printer's paper alone.
    if (setup.paperWidth > 0 && setup.paperHeight > 0) {
        // A size within a few points of a standard paper is that paper.
        choice.paper = QPageSize(
            QSizeF(setup.paperWidth / kThousandthsPerInch, setup.paperHeight / kThousandthsPerInch),
            QPageSize::Inch);
    }
    // Any value but 0 reads as portrait.
    choice.orientation = setup.orientation == 0 ? QPageLayout::Landscape : QPageLayout::Portrait;
    return choice;
}

CPageSetupInfo PrinterSetup::PageSetup() const {
    CPageSetupInfo setup;
    WyvLoadPageSetup(&profile_, setup);
    return setup;
}

void PrinterSetup::Prepare(QPrinter& printer) const {
    const PrinterChoice choice = Choice();
    const QString name = qtdraw::FromWin1252(choice.printerName);
    // A printer that already writes PDF, or a stored name the desktop does not list, leaves the
    // printer's name as it is.
    if (!name.isEmpty() && printer.outputFormat() == QPrinter::NativeFormat &&
        QPrinterInfo::availablePrinterNames().contains(name)) {
        printer.setPrinterName(name);
    }
    if (choice.paper.isValid()) {
        printer.setPageSize(choice.paper);
    }
    printer.setPageOrientation(choice.orientation);
}

void PrinterSetup::Keep(const PrinterChoice& choice) {
    CPageSetupInfo stored;
    // The record is read before it is written so that the fields not set below go back as they
    // were read. Its own metric flag picks the unit of the new sizes.
    WyvReadStoredPageSetup(&profile_, stored);
    const bool metric = stored.metric != 0;
    stored.printerName = choice.printerName;
    if (choice.paper.isValid()) {
        // Paper sizes are kept upright; the orientation turns them.
        const QSizeF size = PaperMillimetres(choice.paper);
        stored.paperWidth = RecordSize(size.width(), metric);
        stored.paperHeight = RecordSize(size.height(), metric);
    } else {
        // ChoiceOf reads zero sizes as no paper named.
        stored.paperWidth = 0;
        stored.paperHeight = 0;
    }
    stored.orientation = choice.orientation == QPageLayout::Landscape ? 0 : 1;
    WyvWritePageSetup(profile_, stored);
}

void PrinterSetup::KeepFrom(const QPrinter& printer) {
    // Starting from the stored choice keeps the printer's name through a print into a file, which
    // sets only paper and orientation.
    PrinterChoice choice = Choice();
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty()) {
        choice.printerName = qtdraw::ToWin1252(printer.printerName());
        profile_.WriteString(kPrintSection, kOutputFileValue, "");
    } else {
        profile_.WriteString(kPrintSection, kOutputFileValue,
                             qtdraw::ToWin1252(printer.outputFileName()));
    }
    choice.paper = printer.pageLayout().pageSize();
    choice.orientation = printer.pageLayout().orientation();
    Keep(choice);
}

void PrinterSetup::PrepareOutputFile(QPrinter& printer) const {
    // An empty value, from no entry or one that KeepFrom cleared, leaves the printer's output as
    // it is.
    const std::string file = profile_.GetString(kPrintSection, kOutputFileValue, "");
    if (!file.empty()) {
        printer.setOutputFileName(qtdraw::FromWin1252(file));
    }
}

}  // namespace platform
