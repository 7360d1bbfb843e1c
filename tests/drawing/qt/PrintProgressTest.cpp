// A long print on a printer (a PDF file here) shows its progress page by page in a modal dialog
// with Cancel; Cancel stops the pages and leaves no file behind, and a quick print shows
// nothing.

#include "platform/qt/draw/PrintProgressDialog.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <string>

#include "platform/qt/draw/Printing.h"
#include "tests/support/ModalAnswer.h"

namespace {

using namespace platform;

// A job of `pages` pages that draws a band on each and counts the pages it drew.
class BandedPages final : public PrintJob {
public:
    explicit BandedPages(int pages) : pages_(pages) {}

    void OnBeginPrinting(DeviceContext&, CPrintInfo& info) override { info.SetMaxPage(pages_); }
    void OnPrint(DeviceContext& dc, CPrintInfo& info) override {
        ++drawn;
        dc.FillSolidRect(CRect{0, 0, info.m_rectDraw.right / 10, info.m_rectDraw.bottom},
                         RGB(0, 0, 0));
    }

    int drawn = 0;

private:
    int pages_;
};

struct Printed {
    Result<int> pages;
    int drawn;
    bool fileLeft;
};

// Prints `pages` pages into a PDF file with the progress shown after `showAfter`.
Printed PrintIntoFile(int pages, std::chrono::milliseconds showAfter) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("pages.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    BandedPages job(pages);
    CPrintInfo info;
    PrintProgressDialog progress(nullptr, showAfter);
    Result<int> printed = PrintOnPrinter(printer, job, info, &progress);
    return {std::move(printed), job.drawn, QFile::exists(file)};
}

TEST(PrintProgress, CancelStopsALongPrintAndLeavesNoFile) {
    constexpr int kPages = 2000;
    QString shown;
    test_support::ModalAnswer answer([&shown](QWidget& modal) {
        auto* dialog = qobject_cast<QProgressDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->windowTitle() + " / " + dialog->labelText();
        dialog->cancel();
    });
    const Printed printed = PrintIntoFile(kPages, std::chrono::milliseconds(0));
    ASSERT_TRUE(printed.pages) << printed.pages.reason();
    EXPECT_EQ(printed.pages.value(), 0);
    EXPECT_LT(printed.drawn, kPages);
    EXPECT_FALSE(printed.fileLeft);
    EXPECT_TRUE(shown.startsWith("Printing / Printing page ")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(" of 2000")) << shown.toStdString();
}

TEST(PrintProgress, AQuickPrintShowsNothingAndPrintsEveryPage) {
    bool shown = false;
    test_support::ModalAnswer answer([&shown](QWidget& modal) {
        shown = true;
        modal.close();
    });
    const Printed printed = PrintIntoFile(3, std::chrono::hours(1));
    ASSERT_TRUE(printed.pages) << printed.pages.reason();
    EXPECT_EQ(printed.pages.value(), 3);
    EXPECT_EQ(printed.drawn, 3);
    EXPECT_TRUE(printed.fileLeft);
    EXPECT_FALSE(shown);
}

}  // namespace
