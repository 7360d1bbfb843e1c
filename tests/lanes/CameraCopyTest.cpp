// The alignment control's camera copy: the picture of its lanes drawn upwards lane after lane
// and offered as SVG and PNG, the text listing as plain text and RTF, and the Camera dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "lanes/CopySrlDlg.h"
#include "lanes/SorlCtrl.h"
#include "lanes/TextWnd.h"
#include "platform/draw/RecordingDc.h"
#include "platform/qt/draw/FontMeasurer.h"
#include "tests/support/PictureLabels.h"
#include "uikit/model/KitMessages.h"

using uikit::WyvMessageSink;

namespace {

using lanes::CScrollWnd;
using lanes::CTextWnd;

// The warnings the dialog reports, kept.
class RecordedWarnings : public WyvMessageSink {
public:
    void ShowWarning(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// A text lane of a fixed height that keeps where the picture put it.
class PictureLane : public CTextWnd {
public:
    // The lane keeps a reference to tops, not a copy, so the vector must outlive the lane.
    PictureLane(std::string title, int start, std::string text, int height, std::vector<int>& tops)
        : CTextWnd(std::move(title), start, std::move(text)), tops_(tops) {
        SetHeight(height);
    }
    // Goes past CTextWnd to the base class, so the height set in the constructor is the one
    // reported. The layout height of 70 and the tops 0, -20 and -50 rest on it.
    int GetHeight() const override { return CScrollWnd::GetHeight(); }
    int DrawForPicture(platform::DeviceContext& dc, const lanes::CopyLayout& layout) override {
        tops_.push_back(layout.laneTop);
        return CTextWnd::DrawForPicture(dc, layout);
    }

private:
    std::vector<int>& tops_;
};

class CameraCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::pair<const char*, int> lanes[] = {{"Read1", 20}, {"Read2", 30}, {"Read3", 20}};
        for (const auto& [name, height] : lanes) {
            ctrl.AddPane(
                std::make_unique<PictureLane>(name, 0, std::string(120, 'G'), height, tops));
        }
        ctrl.resize(500, 200);
        ctrl.Relayout(false);
    }

    // Must stand before ctrl: members are destroyed in reverse order, so the lanes in the control
    // go before the vector they refer to.
    std::vector<int> tops;
    lanes::CSorlCtrl ctrl;
};

TEST_F(CameraCopyTest, PictureDrawsTheLanesDownwardsInAYUpSpaceAsSvgAndPng) {
    // Texts measured as the PNG's image measures them.
    platform::RecordingDc dc(std::make_shared<platform::QtFontMeasurer>());
    lanes::CopyLayout layout = ctrl.Copy().GetCopyLayout(dc);
    EXPECT_EQ(layout.height, 70);
    EXPECT_GT(layout.columns, 0);
    // The columns start right of the names and numbers.
    EXPECT_EQ(layout.nameWidth, ctrl.NameRect().width());
    EXPECT_EQ(layout.dataLeft, layout.labelWidth + 5);
    // The product is cut to whole pixels once, after multiplying. Cutting the scale first would
    // lose up to a pixel per column.
    EXPECT_EQ(layout.width,
              layout.dataLeft + static_cast<int>(layout.columns * ctrl.View().GetScale()));
    ctrl.Copy().DrawPicture(dc, layout);
    // A lane starts where the one before it ended: 0, then 0 - 20 = -20, then -20 - 30 = -50. The
    // heights add up to the 70 above.
    EXPECT_EQ(tops, (std::vector<int>{0, -20, -50}));
    EXPECT_EQ(dc.GetMapMode(), platform::MM_ANISOTROPIC);
    // The y axis points up: a lane drawn at -50 lands 50 pixels down.
    EXPECT_EQ(dc.LPtoDP({0, -50}).y, 50);

    tops.clear();
    ASSERT_TRUE(ctrl.Copy().CopyAsMetafile());
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat("image/svg+xml"));
    ASSERT_TRUE(data->hasFormat("image/png"));
    EXPECT_NE(data->data("image/svg+xml").indexOf("<svg"), -1);
    QImage png;
    ASSERT_TRUE(png.loadFromData(data->data("image/png"), "PNG"));
    // CopyAsMetafile gets no layout passed in, yet its picture must come to the same size as the
    // layout measured above on the recording device.
    EXPECT_EQ(png.size(), QSize(layout.width, layout.height));
    // The names stand in the picture: ink left of the columns.
    int ink = 0;
    for (int y = 0; y < png.height(); ++y) {
        // Stops at the name column's width, so letters of the lanes cannot count as ink of the
        // names. A pixel counts when its grey value is below 128, the darker half of 0 to 255.
        for (int x = 0; x < layout.nameWidth; ++x) {
            ink += qGray(png.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 20);
}

// Each lane's name ends before its number begins, in the font the picture draws them in: a lane
// that ended before the first column shown writes its length with a bullet, with as many
// digits as the alignment's length, a lane that has not begun writes 1.
TEST(CameraPictureLabels, NamesEndBeforeTheirNumbersBegin) {
    lanes::CSorlCtrl ctrl;
    // With 1100 as the first column shown, Read1 covers columns 0 to 999 and has ended, Read22
    // covers 100 to 1199 and is at letter 1100 - 100 + 1 = 1001, and R3 begins at 1150, still to
    // come.
    const struct {
        const char* name;
        int start, length;
    } lanes[] = {{"Read1", 0, 1000}, {"Read22", 100, 1100}, {"R3", 1150, 50}};
    std::vector<std::string> names;
    for (const auto& lane : lanes) {
        ctrl.AddPane(std::make_unique<CTextWnd>(
            lane.name, lane.start, std::string(static_cast<std::size_t>(lane.length), 'G')));
        names.emplace_back(lane.name);
    }
    ctrl.resize(500, 200);
    ctrl.Relayout(false);
    ctrl.ScrollToColumn(1100);
    ASSERT_EQ(ctrl.GetFirstColumn(), 1100);

    platform::RecordingDc picture(std::make_shared<platform::QtFontMeasurer>());
    lanes::CopyLayout layout = ctrl.Copy().GetCopyLayout(picture);
    ctrl.Copy().DrawPicture(picture, layout);
    const std::vector<test_support::PictureLabel> labels =
        test_support::PictureLabels(picture, names);
    ASSERT_EQ(labels.size(), std::size(lanes));
    // The literal is split because \x95 would otherwise take the digits after it as part of the
    // hexadecimal escape.
    EXPECT_EQ(labels[0].number,
              "(\x95"
              "1000)");
    EXPECT_EQ(labels[1].number, "(1001)");
    EXPECT_EQ(labels[2].number, "(1)");
    for (const test_support::PictureLabel& label : labels) {
        SCOPED_TRACE(label.name + " " + label.number);
        EXPECT_LT(label.nameCell.right, label.numberCell.left);
        EXPECT_LE(label.numberCell.right, layout.dataLeft);
    }
}

TEST_F(CameraCopyTest, TextGoesToTheClipboardAsPlainTextAndRtf) {
    // Read1 is longer than 4 letters, so it is written as its first four and three dots.
    ctrl.Labels().SetNameLimit(4);
    // Given end first: 45 and 30 select 45 - 30 = 15 letters. The listing counts from one, hence
    // 31 and 45 in its first line and (31) at the lanes.
    ctrl.Selection().SetSelectionRange(45, 30);
    // Columns 30 to 44 of the lanes; their names cut to four letters.
    const std::string expected = std::string(12, ' ') + "31" + std::string(11, ' ') + "45\r\n" +
                                 "Read...  (31) GGGGGGGGGGGGGGG\r\n"
                                 "Read...  (31) GGGGGGGGGGGGGGG\r\n"
                                 "Read...  (31) GGGGGGGGGGGGGGG\r\n\r\n";
    EXPECT_EQ(ctrl.Copy().WriteAlignmentText(false, true, 50), expected);
    // A lane left out of the text copy has no line.
    ctrl.FindPaneByName("Read2")->ModifyLaneStyle(lanes::kLaneTextCopy, 0);
    ASSERT_TRUE(ctrl.Copy().CopyAsText(true, false, 50));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const std::string text = data->text().toStdString();
    EXPECT_EQ(text, ctrl.Copy().WriteAlignmentText(true, false, 50));
    EXPECT_EQ(text.find("Read2"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    const QByteArray rtf = data->data("text/rtf");
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\n"));
    EXPECT_TRUE(rtf.endsWith("\\par\n}\n"));
    EXPECT_EQ(rtf.toStdString(), ctrl.Copy().WriteAlignmentRtf(true, false, 50));
    // Counts the whole name, Read1 with its 5 letters, although the listing cuts names to 4.
    EXPECT_EQ(ctrl.Copy().GetMaxNameLength(0), 5);
    EXPECT_EQ(ctrl.Copy().GetMaxNameLength(2), 0);
}

TEST(CopySrlDlgTest, ChoicesFollowTheFormatAndTheSelection) {
    // The first five fields name the case, set up the dialog and say whether the text button is
    // clicked; the last four are the state expected after that.
    struct Case {
        const char* name;
        bool hasSelection, allowPicture, allowText, chooseText;
        bool rangeEnabled, wrapEnabled, okEnabled, whole;
    };
    const Case cases[] = {
        {"picture: no text choices", true, true, true, false, false, false, true, false},
        {"text with a selection", true, true, true, true, true, true, true, false},
        {"text without a selection copies all", false, true, true, true, false, true, true, true},
        {"nothing allowed", false, false, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedWarnings warnings;
        lanes::CCopySrlDlg dialog(c.hasSelection, c.allowPicture, c.allowText, warnings);
        // Checked in all four cases, even where no picture is allowed; there the OK button is
        // disabled instead.
        EXPECT_TRUE(dialog.PictureButton()->isChecked());
        EXPECT_EQ(dialog.SelectionButton()->isChecked(), c.hasSelection);
        if (c.chooseText) {
            dialog.TextButton()->click();
        }
        EXPECT_EQ(dialog.SelectionButton()->isEnabled(), c.rangeEnabled);
        EXPECT_EQ(dialog.WrapBox()->isEnabled(), c.wrapEnabled);
        EXPECT_EQ(dialog.BlockLengthEdit()->isEnabled(), c.wrapEnabled);
        EXPECT_EQ(dialog.OkButton()->isEnabled(), c.okEnabled);
        EXPECT_EQ(dialog.Choice().whole, c.whole);
        EXPECT_EQ(dialog.Choice().format,
                  c.chooseText ? lanes::CopyFormat::text : lanes::CopyFormat::picture);
    }
}

TEST(CopySrlDlgTest, BlockLengthMustBeAWholeNumberInRange) {
    RecordedWarnings warnings;
    lanes::CCopySrlDlg dialog(false, true, true, warnings);
    dialog.TextButton()->click();
    // The box starts ticked: the first click unticks it and disables the length, the second brings
    // both back for the entries that follow.
    dialog.WrapBox()->click();
    EXPECT_FALSE(dialog.BlockLengthEdit()->isEnabled());
    dialog.WrapBox()->click();
    // 0 and 100001 lie one step outside the range 1 to 100000, and ten is no number.
    for (const char* wrong : {"0", "100001", "ten"}) {
        dialog.BlockLengthEdit()->setText(wrong);
        dialog.accept();
        // Rejected is also the result of a dialog that has not been closed, so this shows that
        // accept did not go through.
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << wrong;
    }
    // One warning per wrong entry and none from the clicks before.
    EXPECT_EQ(warnings.texts,
              std::vector<std::string>(3, "Please enter an integer between 1 and 100000."));
    dialog.BlockLengthEdit()->setText("60");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Choice().blockLength, 60);
    EXPECT_TRUE(dialog.Choice().wrap);
}

}  // namespace
