/*
 * Drives the name dialog through its flags, which choose the input control, the checks made on OK
 * and the members that receive the answer. Each test builds a dialog, sets its value or choices
 * before show(), enters or picks something and presses OK. An accepted entry closes the dialog and
 * fills the members; a refused one leaves it open. Where a warning may appear, a MessageBoxAnswer
 * answers it and records its text, so the test does not wait for a user.
 */
#include "uikit/EditNameDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "tests/support/ModalAnswer.h"

using uikit::CEditNameDlg;

namespace {

using test_support::MessageBoxAnswer;

void ClickOk(CEditNameDlg& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// Types `entry` into the dialog's edit box as the user would.
void Type(CEditNameDlg& dialog, const QString& entry) {
    // Works for an edit box or an editable drop-down. The second cast is used without a check, so
    // this must not be called for a dialog that shows a list.
    QWidget* input = dialog.InputControl();
    auto* edit = qobject_cast<QLineEdit*>(input);
    if (edit == nullptr) {
        edit = qobject_cast<QComboBox*>(input)->lineEdit();
    }
    // The old text is deleted first, so the entry replaces it, and an empty entry leaves the box
    // empty.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // QTest types ASCII keys only; other characters arrive as pasted.
    bool ascii = true;
    for (const QChar c : entry) {
        // One character at or above 0x80 is enough to send the whole entry by insert: in "a\xE9"
        // the second character is 0xE9.
        ascii = ascii && c.unicode() < 0x80;
    }
    if (ascii) {
        QTest::keyClicks(edit, entry);
    } else {
        edit->insert(entry);
    }
}

TEST(CEditNameDlg, TheChecksOfOk) {
    struct Case {
        unsigned flags;
        const char* entry;
        const char* message;  // null: none
        bool accepted;
    };
    // The flags combine. With 0x001 a blank entry is refused without a message, and this check
    // runs first: "   " under 0x401 is refused silently, but under 0x400 it brings the warning.
    // 0x400 also refuses outer blanks and the listed characters, while 0x200 refuses only those
    // characters and lets outer blanks through.
    const Case cases[] = {
        {0x401, " abc", "Identifier cannot start or end with whitespace characters", false},
        {0x401, "abc ", "Identifier cannot start or end with whitespace characters", false},
        {0x401, "a|b", "Identifier cannot contain any of the following characters:\n   $|\\{}\"",
         false},
        {0x401, "abc", nullptr, true},
        {0x400, "   ", "Identifier cannot be empty or consist only of whitespace characters.",
         false},
        {0x400, "", "Identifier cannot be empty or consist only of whitespace characters.", false},
        {0x401, "   ", nullptr, false},  // the blank check comes first, silently
        {0x001, "   ", nullptr, false},
        {0x001, " x ", nullptr, true},
        {0x200, "50{%}",
         "String value cannot contain any of the following characters:\n   $|\\{}\"", false},
        {0x200, "C:\\Data",
         "String value cannot contain any of the following characters:\n   $|\\{}\"", false},
        {0x200, "say \"hi\"",
         "String value cannot contain any of the following characters:\n   $|\\{}\"", false},
        {0x200, " spaces are fine ", nullptr, true},
        {0x000, " a|b$ ", nullptr, true},  // no check asked
        {0x0C1, "a\xE9", nullptr, true},   // drop-down, wide flag ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flags) + " [" + c.entry + "]");
        // Has to exist before OK is pressed, because the warning is modal and would otherwise hold
        // up the test.
        MessageBoxAnswer answer(QMessageBox::Ok);
        CEditNameDlg dialog(std::nullopt, std::nullopt, c.flags, nullptr);
        dialog.show();
        Type(dialog, QString::fromLatin1(c.entry));
        ClickOk(dialog);
        // Visibility is what tells a refusal here: an open dialog already has the result Rejected,
        // as that is QDialog's starting value.
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        EXPECT_EQ(dialog.result(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
        if (c.message != nullptr) {
            ASSERT_EQ(answer.shown.size(), 1u);
            EXPECT_EQ(answer.shown[0].text, c.message);
            EXPECT_EQ(answer.shown[0].icon, QMessageBox::Warning);
        } else {
            EXPECT_TRUE(answer.shown.empty());
        }
        if (c.accepted) {
            // The value comes back as the bytes typed, blanks included; the accented character is
            // the single byte 0xE9.
            EXPECT_EQ(dialog.m_value, c.entry);
        } else {
            EXPECT_TRUE(dialog.m_value.empty());
            // The entry stays for the user to mend, selected in an edit box.
            auto* edit = qobject_cast<QLineEdit*>(dialog.InputControl());
            // The cast gives null for a drop-down, and an empty box has nothing to select, so both
            // skip this check.
            if (edit != nullptr && !edit->text().isEmpty()) {
                EXPECT_EQ(edit->selectedText(), edit->text());
            }
        }
    }
}

TEST(CEditNameDlg, NumbersAreReadWhenTheFlagsAskForThem) {
    struct Case {
        unsigned flags;
        const char* entry;
        const char* message;  // null: accepted
        double asDouble;
        std::int32_t asLong;
        std::uint32_t asDword;
        const char* asText;
    };
    // The limits are tried on both sides: 2147483648 is one more than a signed 32-bit integer
    // holds, 4294967295 is the largest unsigned one and 4294967296 is one too many, while 1e400
    // overflows a double. Flags add up: 0x00C reads "64" as both 64.0 and 64. With 0x018 the
    // signed check speaks first, so "x" brings the message about an integer, not a positive one.
    // Entries read with 0x010 leave the text member empty even when accepted.
    const Case cases[] = {
        {0x004, "2.5e3", nullptr, 2500.0, 0, 0, "2.5e3"},
        {0x004, " -0.125 ", nullptr, -0.125, 0, 0, " -0.125 "},
        {0x004, "1,5", "Please enter a number.", 0, 0, 0, ""},
        {0x004, "1e400", "Please enter a number.", 0, 0, 0, ""},
        {0x004, "nan", "Please enter a number.", 0, 0, 0, ""},
        {0x008, " -42 ", nullptr, 0, -42, 0, " -42 "},
        {0x008, "+7", nullptr, 0, 7, 0, "+7"},
        {0x008, "2147483648", "Please enter an integer.", 0, 0, 0, ""},
        {0x008, "12abc", "Please enter an integer.", 0, 0, 0, ""},
        {0x00C, "64", nullptr, 64.0, 64, 0, "64"},
        {0x010, "4294967295", nullptr, 0, 0, 4294967295u, ""},
        {0x010, "-1", "Please enter a positive integer.", 0, 0, 0, ""},
        {0x010, "4294967296", "Please enter a positive integer.", 0, 0, 0, ""},
        {0x018, "5", nullptr, 0, 5, 5, ""},
        {0x018, "x", "Please enter an integer.", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flags) + " [" + c.entry + "]");
        MessageBoxAnswer answer(QMessageBox::Ok);
        CEditNameDlg dialog(std::nullopt, std::nullopt, c.flags, nullptr);
        dialog.show();
        Type(dialog, QString::fromLatin1(c.entry));
        ClickOk(dialog);
        if (c.message != nullptr) {
            EXPECT_TRUE(dialog.isVisible());
            ASSERT_EQ(answer.shown.size(), 1u);
            EXPECT_EQ(answer.shown[0].text, c.message);
        } else {
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_TRUE(answer.shown.empty());
        }
        // All four members are compared in each case, so a number must land only where the flags
        // ask for it, and a refused entry must leave them at zero or empty. The doubles used, such
        // as -0.125, are exact in binary and can be compared directly.
        EXPECT_EQ(dialog.m_valueDouble, c.asDouble);
        EXPECT_EQ(dialog.m_valueLong, c.asLong);
        EXPECT_EQ(dialog.m_valueDword, c.asDword);
        EXPECT_EQ(dialog.m_value, c.asText);
    }
}

TEST(CEditNameDlg, TheFlagsChooseTheLayoutAndTheControl) {
    struct Case {
        unsigned flags;
        int templateId;
        const char* control;
        const char* title;
        const char* prompt;
    };
    // 0x040 alone changes only the layout, adding 0x080 gives the drop-down, and adding 0x100
    // gives the list, which wins although the drop-down's bit is still set. Without a title and
    // prompt from the caller, the defaults appear, and the list has its own pair.
    const Case cases[] = {
        {0x000, 30218, "QLineEdit", "<Edit what?>", "<which name?>:"},
        {0x040, 30217, "QLineEdit", "<Edit what?>", "<which name?>:"},
        {0x0C0, 30216, "QComboBox", "<Edit what?>", "<which name?>:"},
        {0x1C0, 30215, "QListWidget", "Select", "<what>:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        CEditNameDlg dialog(std::nullopt, std::nullopt, c.flags, nullptr);
        dialog.show();
        EXPECT_EQ(dialog.TemplateId(), c.templateId);
        EXPECT_TRUE(dialog.InputControl()->inherits(c.control));
        EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QString::fromLatin1(c.prompt));
    }
    CEditNameDlg named("Rename Contig", "New name:", 0x002, nullptr);
    named.show();
    EXPECT_EQ(named.windowTitle(), QStringLiteral("Rename Contig"));
    EXPECT_EQ(named.findChild<QLabel*>()->text(), QStringLiteral("New name:"));
    // The flag 0x002 hides what is typed, as for a password.
    EXPECT_EQ(qobject_cast<QLineEdit*>(named.InputControl())->echoMode(), QLineEdit::Password);
}

TEST(CEditNameDlg, TheValueFillsTheControlWhenAsked) {
    CEditNameDlg filled(std::nullopt, std::nullopt, 0x020, nullptr);
    // Set after construction and before show(), so the control cannot have been filled by the
    // constructor.
    filled.m_value = "Contig 1";
    filled.show();
    auto* edit = qobject_cast<QLineEdit*>(filled.InputControl());
    EXPECT_EQ(edit->text(), QStringLiteral("Contig 1"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("Contig 1"));

    CEditNameDlg empty(std::nullopt, std::nullopt, 0x000, nullptr);
    // Without 0x020 the same value is ignored and the box opens empty.
    empty.m_value = "Contig 1";
    empty.show();
    EXPECT_TRUE(qobject_cast<QLineEdit*>(empty.InputControl())->text().isEmpty());

    CEditNameDlg dword(std::nullopt, std::nullopt, 0x030, nullptr);
    // With 0x030 the box is filled from the unsigned member instead of the text. The number is
    // above 2147483647, so reading it as signed would show a negative one.
    dword.m_valueDword = 4000000000u;
    dword.show();
    EXPECT_EQ(qobject_cast<QLineEdit*>(dword.InputControl())->text(), QStringLiteral("4000000000"));
}

TEST(CEditNameDlg, TheListSelectsTheValueExactlyAndConsumesTheChoices) {
    CEditNameDlg dialog(std::nullopt, std::nullopt, 0x120, nullptr);
    dialog.m_value = "Beta";
    dialog.m_choices = {"beta", "Beta", "Gamma"};
    dialog.show();
    // Showing the dialog empties the caller's choices, so from here on they can only be read from
    // the list itself.
    EXPECT_TRUE(dialog.m_choices.empty());
    auto* list = qobject_cast<QListWidget*>(dialog.InputControl());
    ASSERT_EQ(list->count(), 3);
    // The match respects case: "beta" in row 0 is passed over for "Beta" in row 1.
    EXPECT_EQ(list->currentRow(), 1);
    // A double click on an item acts as OK.
    const QRect gamma = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, gamma.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, gamma.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, gamma.center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_value, "Gamma");
}

TEST(CEditNameDlg, AListWithoutSelectionRefusesOkWhenChecksAreAsked) {
    // Without 0x020 no row is chosen at the start, so the first OK has nothing to return. The
    // refusal has to be silent, as no MessageBoxAnswer is in place to close a warning.
    CEditNameDlg dialog(std::nullopt, std::nullopt, 0x101, nullptr);
    dialog.m_choices = {"one", "two"};
    dialog.show();
    ClickOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    auto* list = qobject_cast<QListWidget*>(dialog.InputControl());
    list->setCurrentRow(1);
    ClickOk(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.m_value, "two");
}

TEST(CEditNameDlg, TheDropDownOffersTheChoicesAndStartsWithTheValue) {
    CEditNameDlg dialog(std::nullopt, std::nullopt, 0x0A0, nullptr);
    dialog.m_value = "custom";
    dialog.m_choices = {"first", "second"};
    dialog.show();
    auto* combo = qobject_cast<QComboBox*>(dialog.InputControl());
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("second"));
    // The starting value need not be one of the choices: "custom" stands in the edit field while
    // the list keeps its two items.
    EXPECT_EQ(combo->currentText(), QStringLiteral("custom"));
    EXPECT_TRUE(dialog.m_choices.empty());
    combo->setCurrentIndex(1);
    ClickOk(dialog);
    EXPECT_EQ(dialog.m_value, "second");
}

}  // namespace
