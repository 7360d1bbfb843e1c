/*
 * Drives the dialog that edits a CallPeaksSettings record through its own widgets: a slider for
 * the percentage, two check boxes, and the Load, Save and OK buttons. The fixture owns the record
 * and hands the dialog a pointer to it, so the tests can tell what is merely shown from what has
 * been stored. Values reach the record on OK alone, while Save and Load carry them between the
 * controls and a setup file. ChosenFile answers the file dialogs and MessageBoxAnswer the error
 * messages, so no test waits for a user.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "fragwin/CallSecondaryPeaksDlg.h"
#include "platform/DiskFile.h"
#include "tests/support/ChosenFile.h"
#include "tests/support/FileContents.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/NoTopFrames.h"
#include "tests/support/TempFolder.h"
#include "uikit/model/FileDialog.h"

using uikit::FileDialogRequest;

using fragwin::CCallSecondaryPeaksDlg;
using fragwin::PercentText;

namespace {

using test_support::NoTopFrames;

using test_support::ChosenFile;

class CallSecondaryPeaksDlgTest : public ::testing::Test {
protected:
    // The record goes in before OnInitDialog, which shows its values in the controls. It has to
    // outlive the dialog, since OK writes back through the same pointer.
    void Open(CCallSecondaryPeaksDlg& dialog) {
        dialog.SetSettings(&record);
        dialog.OnInitDialog();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    static std::string Label(const CCallSecondaryPeaksDlg& dialog) {
        return dialog.ValueLabel()->text().toStdString();
    }
    // Drags the thumb to the position without letting it go.
    static void Drag(CCallSecondaryPeaksDlg& dialog, int position) {
        // Setting the slider down first makes the move count as a drag. The caller ends it with
        // setSliderDown(false), so the label can be checked both before and after the release.
        dialog.Slider()->setSliderDown(true);
        dialog.Slider()->setSliderPosition(position);
    }

    NoTopFrames frames;
    ChosenFile files;
    test_support::TempFolder folder;
    CallPeaksSettings record;
};

TEST_F(CallSecondaryPeaksDlgTest, ShowsTheRecordAndChangesItOnlyOnOk) {
    struct Case {
        const char* name;
        int dragTo;  // slider position
        bool checkNs;
        bool ok;
        CallPeaksSettings after;
    };
    // The slider runs against the percentage: percent = 130 - position. Position 45 gives 85%, the
    // top at 30 gives 100% and the bottom at 100 gives 30%.
    const Case cases[] = {
        {"drag up and OK", 45, true, true, {85, 1, 0}},
        {"drag to the top and OK", 30, false, true, {100, 0, 0}},
        {"drag to the bottom and OK", 100, false, true, {30, 0, 0}},
        {"Cancel keeps the record", 45, true, false, {70, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier OK has changed the shared record, so it goes back to 70, 0, 0 before the next
        // dialog opens.
        record = CallPeaksSettings{};
        CCallSecondaryPeaksDlg dialog(frames, files);
        Open(dialog);
        EXPECT_EQ(dialog.Slider()->value(), 60);
        EXPECT_EQ(Label(dialog), "70%");
        EXPECT_FALSE(dialog.ReplaceNsCheck()->isChecked());
        EXPECT_FALSE(dialog.ReplaceEditedCheck()->isChecked());

        Drag(dialog, c.dragTo);
        EXPECT_EQ(Label(dialog), PercentText(130 - c.dragTo));  // while dragging
        dialog.Slider()->setSliderDown(false);
        EXPECT_EQ(Label(dialog), PercentText(130 - c.dragTo));  // letting go keeps it
        if (c.checkNs) {
            QTest::mouseClick(dialog.ReplaceNsCheck(), Qt::LeftButton);
        }
        if (c.ok) {
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        } else {
            dialog.reject();
        }
        EXPECT_EQ(record, c.after);
    }
}

TEST_F(CallSecondaryPeaksDlgTest, SavedValuesComeBackThroughLoadAndReachTheRecordOnOk) {
    const std::string path = folder.path() + "/peaks.cps";
    {
        CCallSecondaryPeaksDlg dialog(frames, files);
        Open(dialog);
        // Position 75 stands for 130 - 75 = 55%, the first number in the file checked below.
        Drag(dialog, 75);
        dialog.Slider()->setSliderDown(false);
        QTest::mouseClick(dialog.ReplaceEditedCheck(), Qt::LeftButton);
        files.path = path;
        QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);  // right after the move
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].mode, FileDialogRequest::save);
        EXPECT_EQ(files.requests[0].filter, CCallSecondaryPeaksDlg::kFilter);
        dialog.reject();
    }
    EXPECT_EQ(record, CallPeaksSettings{});  // saving is not OK
    // The text is compared byte for byte: line ends are \r\n, and none follows the closing end.
    // The record name is written with the prefix \23: here, while the hand-written files of the
    // next test load without it.
    EXPECT_EQ(test_support::FileContents(path),
              "\r\nobj|\\23:CallSecondPeaksSettings|55|0|1\r\nend");

    // Cancel runs first, because the OK round leaves 55, 0, 1 in the record and a round after it
    // would fail the check that loading alone changes nothing.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        CCallSecondaryPeaksDlg dialog(frames, files);
        Open(dialog);
        QTest::mouseClick(dialog.LoadButton(), Qt::LeftButton);
        // Requests add up over the whole test, so only the newest one belongs to this click.
        EXPECT_EQ(files.requests.back().mode, FileDialogRequest::open);
        EXPECT_EQ(files.requests.back().initialPath, "default.cps");
        EXPECT_EQ(dialog.Slider()->value(), 75);
        EXPECT_EQ(Label(dialog), "55%");
        EXPECT_TRUE(dialog.ReplaceEditedCheck()->isChecked());
        EXPECT_EQ(record, CallPeaksSettings{});  // loading alone changes nothing
        if (ok) {
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        } else {
            dialog.reject();
        }
        EXPECT_EQ(record, ok ? (CallPeaksSettings{55, 0, 1}) : CallPeaksSettings{});
    }
}

TEST_F(CallSecondaryPeaksDlgTest, BadFilesAreRefusedAndOutOfRangeValuesShowAsTheNearestEnd) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        bool loads;
        bool message;
        int percent;  // shown afterwards
    };
    // A refused file leaves the 80% the dialog opened with. A percentage outside 30 to 100 is no
    // reason to refuse: 150 loads as 100 and -5 as 30.
    const Case cases[] = {
        {"missing file", nullptr, false, false, 80},
        {"another record", "\r\nobj|FragViewSettings|5|10|0\r\nend\r\n", false, true, 80},
        {"a member short", "\r\nobj|CallSecondPeaksSettings|55|1\r\nend\r\n", false, true, 80},
        {"not an archive", "hello", false, true, 80},
        {"above the range", "\r\nobj|CallSecondPeaksSettings|150|1|1\r\nend\r\n", true, false, 100},
        {"below the range", "\r\nobj|CallSecondPeaksSettings|-5|0|0\r\nend\r\n", true, false, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.path() + "/case.cps";
        // The cases share one path, so a file left by an earlier case has to go before a null text
        // can mean a missing file.
        std::filesystem::remove(path);
        if (c.text != nullptr) {
            std::ofstream(path, std::ios::binary) << c.text;
        }
        record = CallPeaksSettings{80, 0, 0};
        // The answer must be in place before the load, as a message box blocks until somebody
        // closes it. A new one per case also starts its count at zero.
        test_support::MessageBoxAnswer answer(QMessageBox::Ok);
        CCallSecondaryPeaksDlg dialog(frames, files);
        Open(dialog);
        EXPECT_EQ(dialog.LoadFromFile(path), c.loads);
        EXPECT_EQ(answer.shown.size(), c.message ? 1u : 0u);
        EXPECT_EQ(Label(dialog), PercentText(c.percent));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        // OK stores the percentage shown, so the number from an out-of-range file never reaches
        // the record.
        EXPECT_EQ(record.m_min_percent, c.percent);
    }

    // A file that cannot be written is reported; the folder in its place stays.
    test_support::MessageBoxAnswer answer(QMessageBox::Ok);
    CCallSecondaryPeaksDlg dialog(frames, files);
    Open(dialog);
    // A folder's path cannot be opened as a file for writing, which makes the save fail.
    EXPECT_FALSE(dialog.SaveToFile(folder.path()));
    EXPECT_EQ(answer.shown.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

}  // namespace
