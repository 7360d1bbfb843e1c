// A long print on a printer (a PDF file here) shows its progress page by page in a modal dialog
// with Cancel; Cancel stops the pages and leaves no file behind, and a quick print shows
// nothing. A print into a file chosen in the print dialog leaves the file as it was until every
// page is written, and as it was after Cancel.

#include "platform/qt/draw/PrintProgressDialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <string>

#include "platform/Profile.h"
#include "platform/qt/draw/PrinterSetup.h"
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
        if (onPage) {
            onPage();
        }
        dc.FillSolidRect(CRect{0, 0, info.m_rectDraw.right / 10, info.m_rectDraw.bottom},
                         RGB(0, 0, 0));
    }

    int drawn = 0;
    std::function<void()> onPage;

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

// The user chooses a file that holds a document already in the print dialog and prints into it,
// or cancels the print on its progress: while the pages are printed the file holds the document
// still; the print that ends replaces it whole, the print cancelled leaves it as it was, and no
// other file stays in its folder.
TEST(PrintProgress, APrintIntoAFileLeavesItAsItWasUntilEveryPageIsWritten) {
    struct Case {
        const char* how;
        int pages;
        bool cancel;
    };
    const QByteArray earlier("The document the file held before the print.\n");
    for (const Case c : {Case{"printed", 4, false}, Case{"cancelled", 2000, true}}) {
        SCOPED_TRACE(c.how);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("reads.pdf"));
        const auto held = [&file] {
            QFile read(file);
            return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
        };
        {
            QFile write(file);
            ASSERT_TRUE(write.open(QIODevice::WriteOnly));
            ASSERT_EQ(write.write(earlier), earlier.size());
        }
        MemoryProfile profile;
        PrinterSetup setup(profile);
        setup.SetProgressShownAfter(c.cancel ? std::chrono::milliseconds(0)
                                             : std::chrono::milliseconds(std::chrono::hours(1)));
        BandedPages job(c.pages);
        bool keptWhilePrinting = true;
        job.onPage = [&] {
            keptWhilePrinting = keptWhilePrinting && held() == earlier;
            // The user cancels once a page has gone into the file, whenever the progress
            // showed.
            if (auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
                c.cancel && progress != nullptr) {
                progress->cancel();
            }
        };
        test_support::ModalAnswer answer([&](QWidget& modal) {
            if (auto* dialog = qobject_cast<QPrintDialog*>(&modal)) {
                dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog->printer()->setOutputFileName(file);
                dialog->done(QDialog::Accepted);
            }
        });
        const Result<int> printed = PrintWithDialog(nullptr, &setup, job);
        ASSERT_TRUE(printed) << printed.reason();
        EXPECT_GT(job.drawn, 0);
        EXPECT_TRUE(keptWhilePrinting);
        if (c.cancel) {
            EXPECT_EQ(printed.value(), 0);
            EXPECT_LT(job.drawn, c.pages);
            EXPECT_EQ(held(), earlier);
        } else {
            EXPECT_EQ(printed.value(), c.pages);
            EXPECT_TRUE(held().startsWith("%PDF"));
            EXPECT_TRUE(held().trimmed().endsWith("%%EOF"));
        }
        const QStringList left =
            QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_EQ(left, QStringList{QStringLiteral("reads.pdf")}) << left.join(' ').toStdString();
    }
}

}  // namespace
