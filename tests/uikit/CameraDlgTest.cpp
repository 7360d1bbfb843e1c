/*
 * Opens the camera dialog with different starting choices, clicks its buttons as a user would, and
 * checks both what the controls show and what the dialog's members hold afterwards. CameraControls
 * looks the buttons up by object name for each dialog. The members carry the answer back to the
 * caller: OK stores the clicked choices in them, while Cancel leaves them as they were once the
 * dialog had opened.
 */
#include "uikit/CameraDlg.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include "tests/support/ButtonClick.h"

using uikit::CCameraDlg;

namespace {

// The dialog's controls, found as the user sees them.
struct CameraControls {
    // A name that is not found gives a null pointer. The dialog owns the buttons, so this object
    // must not be used after its dialog is gone.
    explicit CameraControls(CCameraDlg& dialog)
        : all(dialog.findChild<QRadioButton*>(QStringLiteral("all"))),
          selection(dialog.findChild<QRadioButton*>(QStringLiteral("selection"))),
          clipboard(dialog.findChild<QRadioButton*>(QStringLiteral("clipboard"))),
          file(dialog.findChild<QRadioButton*>(QStringLiteral("file"))),
          ok(dialog.findChild<QPushButton*>(QStringLiteral("ok"))),
          cancel(dialog.findChild<QPushButton*>(QStringLiteral("cancel"))) {}

    QRadioButton* all;
    QRadioButton* selection;
    QRadioButton* clipboard;
    QRadioButton* file;
    QPushButton* ok;
    QPushButton* cancel;
};

using test_support::Click;

TEST(CCameraDlg, OpensWithTheChoicesGiven) {
    struct Case {
        bool hasSelection;
        int range;
        bool toClipboard;
        bool allChecked;
        bool clipboardChecked;
        const char* okCaption;
        int rangeAfter;
    };
    const Case cases[] = {
        {true, 0, true, true, true, "Copy", 0},
        {true, 1, true, false, true, "Copy", 1},
        {true, 1, false, false, false, "Copy To...", 1},
        // Without a selection "Selection" cannot be chosen, whatever the range asked.
        {false, 1, true, true, true, "Copy", 0},
        {false, 0, false, true, false, "Copy To...", 0},
    };
    for (const Case& c : cases) {
        // Names the failing case by three digits: "101" is a selection, range 0 and the clipboard.
        SCOPED_TRACE(std::to_string(c.hasSelection) + std::to_string(c.range) +
                     std::to_string(c.toClipboard));
        CCameraDlg dialog(c.hasSelection, c.range, c.toClipboard, nullptr);
        dialog.show();
        const CameraControls controls(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Camera"));
        EXPECT_EQ(dialog.TemplateId(), CCameraDlg::DefaultTemplateId);
        EXPECT_EQ(controls.selection->isEnabled(), c.hasSelection);
        EXPECT_EQ(controls.all->isChecked(), c.allChecked);
        EXPECT_EQ(controls.selection->isChecked(), !c.allChecked);
        EXPECT_EQ(controls.clipboard->isChecked(), c.clipboardChecked);
        EXPECT_EQ(controls.file->isChecked(), !c.clipboardChecked);
        EXPECT_EQ(controls.ok->text(), QString::fromLatin1(c.okCaption));
        // The range is already corrected on opening, before any button is pressed: asked for range
        // 1 without a selection, the dialog holds 0.
        EXPECT_EQ(dialog.m_nRange, c.rangeAfter);
        EXPECT_TRUE(controls.ok->isDefault());
    }
}

TEST(CCameraDlg, TheUsersChoicesComeBackAfterCopy) {
    struct Case {
        bool hasSelection;
        std::vector<const char*> clicks;
        int range;
        bool toClipboard;
    };
    // Range and destination are separate groups, and in each the last click wins. "file",
    // "clipboard", "selection", "all" therefore ends at range 0 with the clipboard.
    const Case cases[] = {
        {true, {}, 0, true},
        {true, {"selection"}, 1, true},
        {true, {"selection", "file"}, 1, false},
        {true, {"file", "clipboard", "selection", "all"}, 0, true},
        // A disabled "Selection" takes no click.
        {false, {"selection", "file"}, 0, false},
    };
    for (const Case& c : cases) {
        CCameraDlg dialog(c.hasSelection, 0, true, nullptr);
        dialog.show();
        CameraControls controls(dialog);
        std::string trace;
        for (const char* name : c.clicks) {
            trace += std::string(name) + " ";
            Click(dialog.findChild<QRadioButton*>(QString::fromLatin1(name)));
        }
        // Set after the clicks, so a failed check below reports the whole sequence of this case.
        SCOPED_TRACE(trace);
        Click(controls.ok);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.m_nRange, c.range);
        EXPECT_EQ(dialog.m_bToClipboard, c.toClipboard);
    }
}

TEST(CCameraDlg, TheCopyButtonSaysWhereTheCopyGoes) {
    CCameraDlg dialog(true, 0, true, nullptr);
    dialog.show();
    const CameraControls controls(dialog);
    Click(controls.file);
    EXPECT_EQ(controls.ok->text(), QStringLiteral("Copy To..."));
    // A second click on the chosen button must neither clear it nor switch the caption back.
    Click(controls.file);
    EXPECT_EQ(controls.ok->text(), QStringLiteral("Copy To..."));
    Click(controls.clipboard);
    EXPECT_EQ(controls.ok->text(), QStringLiteral("Copy"));
}

TEST(CCameraDlg, CancelLeavesTheChoicesAsTheDialogOpened) {
    // Range 1 is asked for without a selection, so opening turns it into 0. The last argument
    // replaces the default template id.
    CCameraDlg dialog(false, 1, true, nullptr, 31000);
    dialog.show();
    const CameraControls controls(dialog);
    EXPECT_EQ(dialog.TemplateId(), 31000);
    Click(controls.file);
    // The click on "file" changed only the controls. Since the dialog is cancelled, the
    // destination member keeps the clipboard it was given.
    Click(controls.cancel);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The range as the dialog opened it (no selection: all), the destination as given.
    EXPECT_EQ(dialog.m_nRange, 0);
    EXPECT_TRUE(dialog.m_bToClipboard);
    EXPECT_FALSE(dialog.m_bHasSelection);
}

}  // namespace
