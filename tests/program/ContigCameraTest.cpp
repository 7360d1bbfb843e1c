// The labels of the contig window's alignment in its picture and on its printed pages, as its
// user meets them: the twenty mutation reads assembled from the explorer, the contig opened from
// the explorer's list and its alignment scrolled to its end with the End key, where the reads
// that ended before write their sizes after a bullet. Edit > Camera... with Metafile chosen puts
// the picture on the clipboard; in it, as on every printed page, each read's name ends before
// its number begins, measured in the fonts they are drawn in.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "lanes/CopySrlDlg.h"
#include "lanes/SorlCtrl.h"
#include "platform/draw/RecordingDc.h"
#include "platform/print/PrintJob.h"
#include "platform/qt/draw/FontMeasurer.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/PictureLabels.h"

using contigwin::CContigFrame;

namespace {

namespace cmd = app::cmd;

// The mutation reads, which assemble into one contig.
constexpr std::size_t kReads = 20;

// A printer of A4 paper at 600 dots per inch.
constexpr int kMeasuredPaperDpi = 600;
constexpr int kMeasuredPaperWidthMm = 210;
constexpr int kMeasuredPaperHeightMm = 297;
constexpr double kMillimetresPerInch = 25.4;

// A page of paper the print loop prints on, recording what it draws with its texts measured in
// Qt's fonts, as the printer measures them.
class MeasuredPaper final : public platform::PrintTarget {
public:
    MeasuredPaper() : dc_(std::make_shared<platform::QtFontMeasurer>(kMeasuredPaperDpi)) {
        dc_.SetDeviceCaps(platform::LOGPIXELSX, kMeasuredPaperDpi);
        dc_.SetDeviceCaps(platform::LOGPIXELSY, kMeasuredPaperDpi);
        dc_.SetDeviceCaps(platform::HORZSIZE, kMeasuredPaperWidthMm);
        dc_.SetDeviceCaps(platform::VERTSIZE, kMeasuredPaperHeightMm);
        dc_.SetDeviceCaps(platform::HORZRES, Dots(kMeasuredPaperWidthMm));
        dc_.SetDeviceCaps(platform::VERTRES, Dots(kMeasuredPaperHeightMm));
        dc_.SetPrinting(true);
    }
    platform::DeviceContext& Dc() override { return dc_; }
    CRect PageRect() const override {
        return {0, 0, Dots(kMeasuredPaperWidthMm), Dots(kMeasuredPaperHeightMm)};
    }
    // The labels of the page printed last; the next page starts empty.
    bool NewPage() override {
        TakePage();
        return true;
    }
    void TakePage() {
        pages.push_back(test_support::PictureLabels(dc_, names));
        dc_.Clear();
    }

    std::vector<std::string> names;
    std::vector<std::vector<test_support::PictureLabel>> pages;

private:
    static int Dots(int mm) {
        return static_cast<int>(mm * kMeasuredPaperDpi / kMillimetresPerInch);
    }

    platform::RecordingDc dc_;
};

class ContigCamera : public ::testing::Test {
protected:
    void SetUp() override {
        application =
            std::make_unique<app::SequenceApp>(folders.Options(program_test::MutationReads()));
        explorer = program_test::StartWithExplorerList(*application);
        ASSERT_NE(explorer, nullptr);
        window = program_test::OpenContigInFront(*application, *explorer);
        ASSERT_NE(window, nullptr);
        contigwin::CContigAlignmentView& pane = window->Alignment();
        ASSERT_EQ(pane.FragmentLanes().size(), kReads);
        for (const lanes::CScrollWnd* lane : pane.GetCtrl()->Lanes().All()) {
            names.push_back(lane->GetTitle());
        }
        QTest::keyClick(&pane, Qt::Key_End);
        ASSERT_GT(pane.GetCtrl()->GetFirstColumn(), 0);
    }

    void TearDown() override {
        if (application != nullptr) {
            program_test::EndWithoutSaving(*application);
        }
    }

    // Each read's name ends before its number begins.
    static void ExpectApart(const std::vector<test_support::PictureLabel>& labels) {
        for (const test_support::PictureLabel& label : labels) {
            SCOPED_TRACE(label.name + " " + label.number);
            EXPECT_LT(label.nameCell.right, label.numberCell.left);
        }
    }
    // Whether a read ended before the first column: its number is its size after a bullet.
    static bool AnyEnded(const std::vector<test_support::PictureLabel>& labels) {
        return std::any_of(labels.begin(), labels.end(), [](const test_support::PictureLabel& l) {
            return l.number.find('\x95') != std::string::npos;
        });
    }

    app_test::AppFolders folders;
    std::unique_ptr<app::SequenceApp> application;
    explorer::CExplorerFrame* explorer = nullptr;
    CContigFrame* window = nullptr;
    std::vector<std::string> names;
};

TEST_F(ContigCamera, PictureKeepsEachNumberOffItsName) {
    int asked = 0;
    {
        test_support::ModalAnswer metafile([&asked](QWidget& modal) {
            auto* dialog = dynamic_cast<lanes::CCopySrlDlg*>(&modal);
            ASSERT_NE(dialog, nullptr);
            ++asked;
            dialog->PictureButton()->click();
            dialog->accept();
        });
        ASSERT_TRUE(window->Actions().Run(cmd::kTextCamera));
    }
    ASSERT_EQ(asked, 1);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    QImage png;
    ASSERT_TRUE(png.loadFromData(copied->data("image/png"), "PNG"));

    // The picture the command drew, drawn again as the command draws it, onto a recording of
    // its texts measured as its image measures them.
    lanes::SorlCopy& copy = window->Alignment().GetCtrl()->Copy();
    platform::RecordingDc picture(std::make_shared<platform::QtFontMeasurer>());
    lanes::CopyLayout layout = copy.GetCopyLayout(picture);
    EXPECT_EQ(png.size(), QSize(layout.width, layout.height));
    copy.DrawPicture(picture, layout);
    const std::vector<test_support::PictureLabel> labels =
        test_support::PictureLabels(picture, names);
    ASSERT_GE(labels.size(), kReads);
    EXPECT_TRUE(AnyEnded(labels));
    ExpectApart(labels);
}

TEST_F(ContigCamera, PrintedPagesKeepEachNumberOffItsName) {
    const std::unique_ptr<platform::PrintJob> job = window->Alignment().MakePrintJob();
    MeasuredPaper paper;
    paper.names = names;
    platform::CPrintInfo info;
    ASSERT_TRUE(job->OnPreparePrinting(info));
    const int printed = platform::RunPrintJob(*job, info, paper);
    ASSERT_GT(printed, 0);
    paper.TakePage();
    ASSERT_EQ(paper.pages.size(), static_cast<std::size_t>(printed));
    for (const std::vector<test_support::PictureLabel>& page : paper.pages) {
        ExpectApart(page);
    }
    // The last section begins after reads that ended before it.
    ASSERT_GE(paper.pages.back().size(), kReads);
    EXPECT_TRUE(AnyEnded(paper.pages.back()));
}

}  // namespace
