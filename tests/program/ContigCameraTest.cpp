// The labels of the contig window's alignment in its picture, as its user meets them: the
// twenty mutation reads assembled from the explorer, the contig opened from the explorer's list
// and its alignment scrolled to its end with the End key, where the reads that ended before
// write their sizes after a bullet. Edit > Camera... with Metafile chosen puts the picture on
// the clipboard; in it each read's name ends before its number begins, measured in the font
// they are drawn in.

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

}  // namespace
