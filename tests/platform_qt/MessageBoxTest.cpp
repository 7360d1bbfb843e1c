/*
 * Opens real message boxes through ShowMessageBox and compares what the user would see, and the
 * answer returned, with what was asked for. The call returns once the box is closed, so a
 * MessageBoxAnswer has to exist beforehand: it answers the box, records it in shown, and lets a
 * test look at the live box through onShow. The last test turns to the active window and the frame
 * beneath it, and has to wait for the window system between its steps.
 */
#include "platform/qt/MessageBox.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include "tests/support/ModalAnswer.h"

namespace {

using platform::MessageAnswer;
using platform::MessageBoxType;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::qt::ShowMessageBox;
using test_support::MessageBoxAnswer;

TEST(ShowMessageBox, ButtonsIconsAndAnswers) {
    struct Case {
        MessageBoxType type;
        QMessageBox::StandardButton press;  // NoButton: closed without a button
        QMessageBox::StandardButtons shown;
        QMessageBox::Icon icon;
        MessageAnswer answer;
    };
    // The rows with NoButton fix the answer when the box is closed without a choice: Ok where that
    // is the sole button, Cancel where there is one, and No for a Yes/No box, which has no Cancel.
    const Case cases[] = {
        {{MessageButtons::Ok, MessageIcon::None},
         QMessageBox::Ok,
         QMessageBox::Ok,
         QMessageBox::NoIcon,
         MessageAnswer::Ok},
        {{MessageButtons::Ok, MessageIcon::Stop},
         QMessageBox::NoButton,
         QMessageBox::Ok,
         QMessageBox::Critical,
         MessageAnswer::Ok},
        {{MessageButtons::OkCancel, MessageIcon::Information},
         QMessageBox::NoButton,
         QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Information,
         MessageAnswer::Cancel},
        {{MessageButtons::YesNoCancel, MessageIcon::Exclamation},
         QMessageBox::No,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Warning,
         MessageAnswer::No},
        {{MessageButtons::YesNo, MessageIcon::Question},
         QMessageBox::Yes,
         QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Question,
         MessageAnswer::Yes},
        {{MessageButtons::YesNo, MessageIcon::Question},
         QMessageBox::NoButton,
         QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Question,
         MessageAnswer::No},
        {{MessageButtons::AbortRetryIgnore, MessageIcon::None},
         QMessageBox::Ignore,
         QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
         QMessageBox::NoIcon,
         MessageAnswer::Ignore},
        {{MessageButtons::RetryCancel, MessageIcon::None},
         QMessageBox::Retry,
         QMessageBox::Retry | QMessageBox::Cancel,
         QMessageBox::NoIcon,
         MessageAnswer::Retry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.Flags());
        // Made anew for each row, so shown starts empty and a size of 1 proves that this call
        // opened exactly one box. The size is asserted before shown[0] is read, which would
        // otherwise be out of range.
        MessageBoxAnswer answer(c.press);
        EXPECT_EQ(
            ShowMessageBox(nullptr, QStringLiteral("text"), QStringLiteral("caption"), c.type),
            c.answer);
        ASSERT_EQ(answer.shown.size(), 1u);
        EXPECT_EQ(answer.shown[0].buttons, c.shown);
        EXPECT_EQ(answer.shown[0].icon, c.icon);
    }
}

TEST(ShowMessageBox, TheDefaultButtonAndAnOwner) {
    QMainWindow frame;
    MessageBoxAnswer answer;
    QMessageBox::StandardButton focused = QMessageBox::NoButton;
    // The default button is read while the box is up, and standardButton turns the button object
    // back into its enum value for the comparison.
    answer.onShow = [&](QMessageBox& box) { focused = box.standardButton(box.defaultButton()); };
    // The last member of the type counts the buttons from zero: Yes is 0, No is 1, Cancel is 2, so
    // 1 makes No the default.
    ShowMessageBox(&frame, QStringLiteral("Save changes to <b>x</b>?"), QStringLiteral("Quorvane"),
                   {MessageButtons::YesNoCancel, MessageIcon::Exclamation, 1});
    EXPECT_EQ(focused, QMessageBox::No);
    ASSERT_EQ(answer.shown.size(), 1u);
    EXPECT_EQ(answer.shown[0].owner, &frame);
    EXPECT_EQ(answer.shown[0].caption, "Quorvane");
    EXPECT_EQ(answer.shown[0].text, "Save changes to <b>x</b>?");
}

TEST(ShowMessageBox, TextIsNeverTakenForMarkup) {
    MessageBoxAnswer answer;
    // Starts as AutoText, under which Qt guesses from the tags whether text is rich, so the test
    // also fails if onShow never runs.
    Qt::TextFormat format = Qt::AutoText;
    answer.onShow = [&](QMessageBox& box) { format = box.textFormat(); };
    ShowMessageBox(nullptr, QStringLiteral("<img src=x>"), QString(), {});
    EXPECT_EQ(format, Qt::PlainText);
}

TEST(ActiveTopFrame, IsTheFrameUnderTheActiveDialog) {
    // Holds only while no frame is active, so earlier tests in the same process must not leave one
    // behind.
    EXPECT_EQ(platform::qt::ActiveTopFrame(), nullptr);
    QMainWindow frame;
    frame.show();
    QApplication::setActiveWindow(&frame);
    // Activation arrives through the event loop, so the test waits for it and stops here if it
    // never comes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    EXPECT_EQ(platform::qt::ActiveTopFrame(), &frame);

    // Declared after its parent, the dialog is destroyed first and has left the frame's children
    // by the time the frame goes.
    QDialog dialog(&frame);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(platform::qt::ActiveWindow(), &dialog);
    EXPECT_EQ(platform::qt::ActiveTopFrame(), &frame);
}

}  // namespace
