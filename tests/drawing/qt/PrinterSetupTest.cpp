// The application's printer setup in the profile: the printer, paper and orientation that Print
// Setup keeps (in the units the profile holds) and that a printer is prepared with, and the
// Print Setup dialog that chooses them.

#include "platform/qt/draw/PrinterSetup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>

#include "platform/qt/draw/Printing.h"
#include "tests/support/ModalAnswer.h"
#include "uikit/print/PrintSetupDialog.h"

namespace {

using platform::CPageSetupInfo;
using platform::MemoryProfile;
using platform::PrinterChoice;
using platform::PrinterSetup;

// A job that prints one empty page.
class NothingToPrint final : public platform::PrintJob {
public:
    void OnPrint(platform::DeviceContext&, platform::CPrintInfo&) override {}
};

PrinterChoice A5Landscape(std::string printer) {
    return {std::move(printer), QPageSize(QPageSize::A5), QPageLayout::Landscape};
}

TEST(PrinterSetup, KeepsTheChoiceInTheProfilesUnitsAndLeavesTheMarginsAlone) {
    struct Case {
        bool metric;
        std::int32_t width, height;
    };
    for (const Case c : {Case{false, 5827, 8268}, Case{true, 14800, 21000}}) {
        SCOPED_TRACE(c.metric);
        MemoryProfile profile;
        profile.WriteInt("PageSetup", "IsMetric", c.metric ? 1 : 0);
        profile.WriteInt("PageSetup", "MarginL", 1234);
        PrinterSetup setup(profile);
        setup.Keep(A5Landscape("Office laser"));
        EXPECT_EQ(profile.GetString("PageSetup", "Printer", ""), "Office laser");
        EXPECT_EQ(profile.GetInt("PageSetup", "PageSizeX", 0), c.width);
        EXPECT_EQ(profile.GetInt("PageSetup", "PageSizeY", 0), c.height);
        EXPECT_EQ(profile.GetInt("PageSetup", "Orientation", 1), 0);
        EXPECT_EQ(profile.GetInt("PageSetup", "MarginL", 0), 1234);
        // Read back: the same paper by its standard size.
        const PrinterChoice choice = setup.Choice();
        EXPECT_EQ(choice.printerName, "Office laser");
        EXPECT_EQ(choice.paper.id(), QPageSize::A5);
        EXPECT_EQ(choice.orientation, QPageLayout::Landscape);
    }
    // The printer's own paper is no size at all.
    MemoryProfile profile;
    PrinterSetup setup(profile);
    setup.Keep(PrinterChoice{});
    EXPECT_EQ(profile.GetInt("PageSetup", "PageSizeX", -1), 0);
    EXPECT_FALSE(setup.Choice().paper.isValid());
    EXPECT_EQ(setup.Choice().orientation, QPageLayout::Portrait);
}

TEST(PrinterSetup, PreparesAPrinterAndKeepsWhatItWasSetTo) {
    MemoryProfile profile;
    PrinterSetup setup(profile);
    setup.Keep(A5Landscape("No such printer"));
    QPrinter printer(QPrinter::HighResolution);
    const QString before = printer.printerName();
    setup.Prepare(printer);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.printerName(), before);  // a printer the desktop lacks is not asked for

    // What a print dialog set the printer to becomes the setup; a file is no printer to keep.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setPageOrientation(QPageLayout::Portrait);
    setup.KeepFrom(pdf);
    const PrinterChoice kept = setup.Choice();
    EXPECT_EQ(kept.printerName, "No such printer");
    EXPECT_EQ(kept.paper.id(), QPageSize::Letter);
    EXPECT_EQ(kept.orientation, QPageLayout::Portrait);
}

// A print into a file: the next print dialog proposes that file again; a print on a printer
// after it forgets the file.
TEST(PrinterSetup, ThePrintDialogProposesTheFileOfTheLastPrintIntoAFile) {
    MemoryProfile profile;
    PrinterSetup setup(profile);
    const auto proposed = [&setup] {
        QPrinter printer(QPrinter::HighResolution);
        setup.Prepare(printer);
        setup.PrepareOutputFile(printer);
        return printer.outputFileName();
    };
    EXPECT_TRUE(proposed().isEmpty());
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFileName(QStringLiteral("/tmp/reads/contig.pdf"));
    setup.KeepFrom(pdf);
    EXPECT_EQ(proposed(), QStringLiteral("/tmp/reads/contig.pdf"));
    // The dialog of a print shows it.
    {
        QString shown;
        test_support::ModalAnswer answer([&shown](QWidget& modal) {
            if (auto* dialog = qobject_cast<QPrintDialog*>(&modal)) {
                shown = dialog->printer()->outputFileName();
            }
            modal.close();
        });
        NothingToPrint job;
        const platform::Result<int> printed = platform::PrintWithDialog(nullptr, &setup, job);
        ASSERT_TRUE(printed);
        EXPECT_EQ(printed.value(), 0);
        EXPECT_EQ(shown, QStringLiteral("/tmp/reads/contig.pdf"));
    }
    QPrinter onPaper(QPrinter::HighResolution);
    onPaper.setOutputFormat(QPrinter::NativeFormat);
    onPaper.setOutputFileName(QString());
    setup.KeepFrom(onPaper);
    EXPECT_TRUE(proposed().isEmpty());
}

TEST(PrintSetupDialog, ShowsTheChoiceAndGivesBackWhatTheUserSets) {
    CPrintSetupDialog dialog(A5Landscape("Gone printer"), {"Office laser", "Lab"});
    QComboBox* printers = dialog.printerBox();
    // The default printer, the desktop's, and the chosen one that the desktop no longer has.
    ASSERT_EQ(printers->count(), 4);
    EXPECT_EQ(printers->currentData().toString(), QStringLiteral("Gone printer"));
    EXPECT_EQ(dialog.paperBox()->currentData().toInt(), static_cast<int>(QPageSize::A5));
    EXPECT_TRUE(dialog.landscapeButton()->isChecked());
    EXPECT_EQ(dialog.Result().printerName, "Gone printer");

    printers->setCurrentIndex(0);
    dialog.paperBox()->setCurrentIndex(0);  // the printer's own paper
    dialog.portraitButton()->setChecked(true);
    const PrinterChoice result = dialog.Result();
    EXPECT_EQ(result.printerName, "");
    EXPECT_FALSE(result.paper.isValid());
    EXPECT_EQ(result.orientation, QPageLayout::Portrait);
}

}  // namespace
