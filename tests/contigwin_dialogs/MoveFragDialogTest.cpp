// The Move Fragment dialog driven through its widgets: the range note, and the shifts its OK
// takes or refuses with the dialog kept open.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "contigwin/dialogs/MoveFragDialog.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/NoTopFrames.h"

using contigwin::CMoveFragDialog;

namespace {

using test_support::NoTopFrames;

TEST(MoveFragDialogTest, OkTakesAWholeShiftInsideTheRangeAndRefusesTheRest) {
    struct Case {
        const char* typed;
        const char* message;  // empty: taken
        std::int32_t shift;
    };
    // Both ends of the range belong to it: -12 and 40 are taken, -13 and 41 refused. Surrounding
    // spaces and a leading plus are accepted, while a fraction, a hex form and an empty text count
    // as no integer.
    const Case cases[] = {
        {"abc", "Please enter an integer.", 0},
        {"2.5", "Please enter an integer.", 0},
        {"0x10", "Please enter an integer.", 0},
        {"", "Please enter an integer.", 0},
        {"-13", "Please enter an integer between -12 and 40.", 0},
        {"41", "Please enter an integer between -12 and 40.", 0},
        {" -12 ", "", -12},
        {"40", "", 40},
        {"+7", "", 7},
    };
    NoTopFrames frames;
    for (const Case& c : cases) {
        // Each row gets a fresh dialog, since a taken shift closes it and m_shift must start from
        // 0.
        CMoveFragDialog dialog(-12, 40, frames);
        EXPECT_EQ(dialog.RangeNote()->text().toStdString(),
                  "Enter a negative value to move the fragment to the left\n"
                  "The valid move range is from -12 to 40 bp");
        EXPECT_EQ(dialog.ShiftEdit()->text().toStdString(), "0");
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Has to be in place before the click, because a refusal shows its message box while the
        // click is still being handled.
        test_support::MessageBoxAnswer answer(QMessageBox::Ok);
        dialog.ShiftEdit()->setText(QString::fromLatin1(c.typed));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        const bool taken = std::string(c.message).empty();
        EXPECT_EQ(dialog.isVisible(), !taken) << c.typed;
        if (taken) {
            EXPECT_TRUE(answer.shown.empty()) << c.typed;
            EXPECT_EQ(dialog.m_shift, c.shift) << c.typed;
        } else {
            ASSERT_EQ(answer.shown.size(), 1u) << c.typed;
            EXPECT_EQ(answer.shown[0].text, c.message);
            // Holds for 41 too, which reads as a number: a shift outside the range is not stored.
            EXPECT_EQ(dialog.m_shift, 0);
        }
    }
}

}  // namespace
