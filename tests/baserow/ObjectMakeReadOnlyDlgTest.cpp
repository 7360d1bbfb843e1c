// The assembly question's dialog: its box text by object, the box that leaves only "No", and
// the answers it gives the row's guards.

#include <gtest/gtest.h>

#include <QTest>

#include "baserow/ObjectMakeReadOnlyDlg.h"
#include "baserow/model/EditGuards.h"
#include "tests/support/ModalAnswer.h"

namespace {

using baserow::AssemblyAnswer;
using baserow::CObjectMakeReadOnlyDlg;

// The constructor's first argument picks the word in the box's text, true for "contig" and false
// for "fragment". Checking the box disables Yes, so one answer cannot both allow the edit and make
// the object read-only.
TEST(ObjectMakeReadOnlyDlg, TheBoxNamesTheObjectAndLeavesOnlyNo) {
    CObjectMakeReadOnlyDlg contig(true, "q", nullptr);
    EXPECT_EQ(contig.ReadOnlyBox().text(), "Make contig read-only");
    EXPECT_EQ(contig.windowTitle(), "Warning");
    CObjectMakeReadOnlyDlg fragment(false, "q", nullptr);
    EXPECT_EQ(fragment.ReadOnlyBox().text(), "Make fragment read-only");
    EXPECT_TRUE(fragment.YesButton().isEnabled());
    fragment.ReadOnlyBox().setChecked(true);
    EXPECT_FALSE(fragment.YesButton().isEnabled());
    // Clearing the box has to bring Yes back, or a user who checked it by mistake could only
    // refuse.
    fragment.ReadOnlyBox().setChecked(false);
    EXPECT_TRUE(fragment.YesButton().isEnabled());
}

TEST(ObjectMakeReadOnlyDlg, AnswersCarryTheButtonAndTheBox) {
    // Expected values read {edit, makeReadOnly}. Box checked with Yes is left out because Yes is
    // disabled in that state.
    const struct {
        bool check;
        bool yes;
        AssemblyAnswer expected;
    } cases[] = {
        {false, true, {true, false}},
        {false, false, {false, false}},
        {true, false, {false, true}},
    };
    for (const auto& c : cases) {
        // The answer must be set up before the question is asked, since the call below returns
        // only once the dialog has been answered. The box is set before the click because the
        // click ends the dialog.
        test_support::ModalAnswer answer([&c](QWidget& window) {
            auto& dialog = dynamic_cast<CObjectMakeReadOnlyDlg&>(window);
            dialog.ReadOnlyBox().setChecked(c.check);
            QTest::mouseClick(c.yes ? &dialog.YesButton() : &dialog.NoButton(), Qt::LeftButton);
        });
        const baserow::AssemblyQuestion q = baserow::AssemblyQuestionFor(2);
        const AssemblyAnswer got = baserow::AskAssemblyQuestion(nullptr, q.text, q.objectWord);
        EXPECT_EQ(got.edit, c.expected.edit) << c.check << c.yes;
        EXPECT_EQ(got.makeReadOnly, c.expected.makeReadOnly) << c.check << c.yes;
    }
}

}  // namespace
