/*
 * Checks the program's message boxes, control texts and modal dialogs without a user at the
 * screen. A MessageBoxAnswer presses a given button in the boxes that open and records their icon,
 * caption, text and owner, which the tests compare afterwards. A ModalAnswer does the same job for
 * dialogs by running a function on the modal window. Both have to exist before the call that opens
 * the window, because that call returns only once the window is closed.
 */
#include "uikit/WyvMessages.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include "tests/support/ModalAnswer.h"
#include "uikit/WyvDialog.h"

using uikit::CWyvDialog;
using uikit::WyvAddDefaultIcon;
using uikit::WyvGetDlgItemText;
using uikit::WyvMessageBox;
using uikit::WyvMessageBoxEx;
using uikit::WyvSetDlgItemText;

namespace {

using platform::MessageAnswer;
using platform::MessageBoxType;
using platform::MessageButtons;
using platform::MessageIcon;
using test_support::MessageBoxAnswer;

TEST(WyvAddDefaultIcon, BoxesThatAskGetTheExclamationIconWhenTheyNameNone) {
    struct Case {
        MessageButtons buttons;
        MessageIcon given;
        MessageIcon shown;
    };
    // The first four rows get the exclamation icon, the two retry kinds stay without one, and the
    // last four show that an icon the caller names is kept, whatever the buttons.
    const Case cases[] = {
        {MessageButtons::Ok, MessageIcon::None, MessageIcon::Exclamation},
        {MessageButtons::OkCancel, MessageIcon::None, MessageIcon::Exclamation},
        {MessageButtons::YesNoCancel, MessageIcon::None, MessageIcon::Exclamation},
        {MessageButtons::YesNo, MessageIcon::None, MessageIcon::Exclamation},
        {MessageButtons::AbortRetryIgnore, MessageIcon::None, MessageIcon::None},
        {MessageButtons::RetryCancel, MessageIcon::None, MessageIcon::None},
        {MessageButtons::YesNo, MessageIcon::Question, MessageIcon::Question},
        {MessageButtons::Ok, MessageIcon::Information, MessageIcon::Information},
        {MessageButtons::OkCancel, MessageIcon::Stop, MessageIcon::Stop},
        {MessageButtons::RetryCancel, MessageIcon::Stop, MessageIcon::Stop},
    };
    for (const Case& c : cases) {
        // A default button other than 0, so that losing it on the way would show.
        const MessageBoxType given{c.buttons, c.given, 1};
        SCOPED_TRACE(given.Flags());
        const MessageBoxType shown = WyvAddDefaultIcon(given);
        EXPECT_EQ(shown.icon, c.shown);
        EXPECT_EQ(shown.buttons, c.buttons);
        EXPECT_EQ(shown.defaultButton, 1);
    }
}

TEST(WyvMessageBoxEx, ShowsTheIconRuleTheCaptionAndTheOwner) {
    // The display name is the caption of a box that is given none.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quorvane"));
    QMainWindow frame;
    MessageBoxAnswer answer(QMessageBox::Yes);
    EXPECT_EQ(WyvMessageBoxEx(&frame, "Trim anyway?", std::nullopt, {MessageButtons::YesNo}),
              MessageAnswer::Yes);
    EXPECT_EQ(WyvMessageBoxEx(nullptr, "Sure?", "Caption",
                              {MessageButtons::YesNo, MessageIcon::Question}),
              MessageAnswer::Yes);
    // Yes is not among this box's buttons, so its answer is not compared; the box is here for its
    // icon.
    WyvMessageBoxEx(nullptr, "Again?", std::nullopt, {MessageButtons::RetryCancel});
    ASSERT_EQ(answer.shown.size(), 3u);
    // Qt calls the exclamation icon Warning.
    EXPECT_EQ(answer.shown[0].icon, QMessageBox::Warning);
    EXPECT_EQ(answer.shown[0].caption, "Quorvane");
    EXPECT_EQ(answer.shown[0].owner, &frame);
    EXPECT_EQ(answer.shown[1].icon, QMessageBox::Question);
    EXPECT_EQ(answer.shown[1].caption, "Caption");
    EXPECT_EQ(answer.shown[1].owner, nullptr);
    EXPECT_EQ(answer.shown[2].icon, QMessageBox::NoIcon);
}

TEST(WyvMessageBox, IsOwnedByTheActiveTopLevelFrameOrByNone) {
    MessageBoxAnswer answer(QMessageBox::Ok);
    // No window is active: a box without owner.
    WyvMessageBox("nobody");
    QMainWindow frame;
    frame.show();
    QApplication::setActiveWindow(&frame);
    // Activation reaches the window through the event loop. Without the wait the box could still
    // find no active window, or the previous one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    // A dialog of the frame is active: the frame owns the box, not the dialog.
    CWyvDialog dialog(1, &frame);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    WyvMessageBox("frame");
    // The dialog's own box is the dialog's.
    dialog.MessageBox("dialog", std::nullopt, {});
    ASSERT_EQ(answer.shown.size(), 3u);
    EXPECT_EQ(answer.shown[0].owner, nullptr);
    EXPECT_EQ(answer.shown[1].owner, &frame);
    EXPECT_EQ(answer.shown[2].owner, &dialog);
    // Text of the program's character set.
    WyvMessageBox("Caf\xE9 \x80");
    // The text is read as Windows-1252, where byte 80 hex is the euro sign; as Latin-1 it would be
    // a control character.
    EXPECT_EQ(answer.shown.back().text, "Caf\u00E9 \u20AC");
}

TEST(WyvSetDlgItemText, LeavesAControlThatShowsTheTextAlone) {
    QLineEdit edit(QStringLiteral("Copy To..."));
    // Three characters from position 2 of "Copy To...", which is "py ".
    edit.setSelection(2, 3);
    // The same text: the user's selection stays.
    WyvSetDlgItemText(&edit, QStringLiteral("Copy To..."));
    // Setting a line edit's text clears its selection, so a selection that survives proves the
    // text was not set again.
    EXPECT_EQ(edit.selectedText(), QStringLiteral("py "));
    WyvSetDlgItemText(&edit, QStringLiteral("Copy"));
    EXPECT_EQ(edit.text(), QStringLiteral("Copy"));
    EXPECT_FALSE(edit.hasSelectedText());

    QLabel label;
    WyvSetDlgItemText(&label, QStringLiteral("<which name?>:"));
    // The angle brackets look like markup, yet the text must come back unchanged.
    EXPECT_EQ(WyvGetDlgItemText(&label), QStringLiteral("<which name?>:"));
    WyvSetDlgItemText(nullptr, QStringLiteral("nothing happens"));
}

TEST(CWyvDialog, DoModalAnswersTheProgramsEndCodes) {
    struct Case {
        int done;
        int result;
    };
    // Qt's two standard codes are translated to the program's ids, and any other code, here 7,
    // comes back as it is.
    for (const Case c : {Case{QDialog::Accepted, CWyvDialog::IdOk},
                         Case{QDialog::Rejected, CWyvDialog::IdCancel}, Case{7, 7}}) {
        CWyvDialog dialog(30404, nullptr);
        test_support::ModalAnswer answer([&](QWidget& modal) {
            // Ends this dialog only, should another modal window turn up.
            if (&modal == &dialog) {
                dialog.done(c.done);
            }
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.TemplateId(), 30404);
    }
}

}  // namespace
