/*
 * Drives the position, fragment name, fragment edit and circular warning dialogs as a user would.
 * A test fills a dialog's members, moves them into the controls with UpdateData(false) or
 * OnInitDialog, then lets PressOk type into the fields and confirm. It checks whether OK was
 * accepted, which message came up and what the members hold afterwards. AskProperties runs its
 * dialog modally, so there a ModalAnswer set up beforehand does the typing and closing.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <optional>
#include <string>
#include <vector>

#include "seqdialogs/FragmentDialogs.h"
#include "seqdialogs/PositionDialogs.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/DialogOk.h"
#include "tests/support/ModalAnswer.h"
#include "uikit/IconTextListBox.h"

using seqdialogs::CCircularWarningDialog;
using seqdialogs::CEditFragDialog;
using seqdialogs::CFragmentSaveAsDialog;
using seqdialogs::CSetCaretPosDialog;
using seqdialogs::CSetSelectionDialog;

namespace {

using test_support::OkOutcome;
using test_support::PressOk;
using NoFrames = test_support::NoTopFrames;

constexpr const char* kPositionRange = "Please enter an integer between 1 and 2147483647.";

TEST(FragmentPositionDialogs, TakeWholePositionsFromOneOn) {
    NoFrames frames;
    CSetCaretPosDialog caret(frames);
    caret.m_position = 12;
    caret.m_dont_count_gaps = 1;
    // With false the values go from the members to the controls, so the members have to be set
    // first.
    caret.UpdateData(false);
    EXPECT_EQ(caret.PositionEdit()->text(), "12");
    EXPECT_TRUE(caret.GapsCheck()->isChecked());
    struct Case {
        const char* text;
        bool accepted;
        const char* message;
        std::int32_t position;
    };
    // Two checks run in turn. Text that is no 32-bit integer gets the plain message, and so does
    // 3000000000, which is above 2147483647. 0 and -4 are integers and fail only the range check.
    // Spaces around a number are ignored.
    const Case cases[] = {
        {"0", false, kPositionRange, 0},
        {"-4", false, kPositionRange, 0},
        {"12x", false, "Please enter an integer.", 0},
        {"", false, "Please enter an integer.", 0},
        {"3000000000", false, "Please enter an integer.", 0},
        {" 99999 ", true, "", 99999},  // past any sequence: the caller bounds it
        {"2147483647", true, "", 2147483647},
    };
    for (const Case& c : cases) {
        // The same dialog serves all the cases, so an accepted or refused OK must leave it usable
        // for the next one.
        const OkOutcome outcome = PressOk(caret, {{caret.PositionEdit(), c.text}});
        EXPECT_EQ(outcome.accepted, c.accepted) << c.text;
        EXPECT_EQ(outcome.message, c.message) << c.text;
        // The position is compared only after an accepted OK; the 0 in the refused cases is a
        // filler.
        if (c.accepted) {
            EXPECT_EQ(caret.m_position, c.position) << c.text;
        }
    }

    CSetSelectionDialog selection(false, frames);
    selection.GapsCheck()->setChecked(true);
    // From greater than To is the caller's to order; each field is checked, From first.
    OkOutcome outcome =
        PressOk(selection, {{selection.FromEdit(), "9"}, {selection.ToEdit(), "2"}});
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(selection.m_from, 9);
    EXPECT_EQ(selection.m_to, 2);
    EXPECT_EQ(selection.m_dont_count_gaps, 1);
    // Both fields are wrong in different ways. The range message belongs to the "0" in From; the
    // "x" in To would have given the message about an integer.
    outcome = PressOk(selection, {{selection.FromEdit(), "0"}, {selection.ToEdit(), "x"}});
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.message, kPositionRange);

    // The contig window's dialog hides its gap box and hands the value back unchanged.
    CSetSelectionDialog hidden(true, frames);
    hidden.m_dont_count_gaps = 1;
    hidden.UpdateData(false);
    EXPECT_TRUE(hidden.GapsCheck()->isHidden());
    EXPECT_TRUE(PressOk(hidden, {{hidden.FromEdit(), "1"}, {hidden.ToEdit(), "4"}}).accepted);
    EXPECT_EQ(hidden.m_dont_count_gaps, 1);
}

// Gives each test a project with two reads. They are listed in the order they were added, so row 0
// is "read one" and row 1 is "read two".
class FragmentNameDialogs : public project_test::ProjectFixture {
protected:
    void SetUp() override {
        AddRead("read one", "ACGTACGT");
        AddRead("read two", "GGCCTTAA");
    }
    NoFrames frames;
};

TEST_F(FragmentNameDialogs, SaveAsTakesOnlyANewNameThatARenameCouldGive) {
    CFragmentSaveAsDialog dialog(project.get(), frames);
    // The proposed name has to be set before OnInitDialog, which fills the box and picks the list
    // row from it.
    dialog.m_new_name = "read two";
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.List()->count(), 2);
    EXPECT_EQ(dialog.List()->currentRow(), 1);  // the proposed name's fragment
    EXPECT_EQ(dialog.NameEdit()->text(), "read two");

    // A click on a fragment puts its name into the box.
    dialog.List()->setCurrentRow(0);
    EXPECT_EQ(dialog.NameEdit()->text(), "read one");

    struct Case {
        const char* name;
        bool accepted;
        const char* message;
    };
    // The accepted name stands last on purpose: m_new_name is checked after the loop and must hold
    // what that OK stored. The duplicate check compares exactly, so "Read One" passes beside "read
    // one".
    const Case cases[] = {
        {"read one", false, "The fragment with such a name already exists"},
        {"", false, "Name cannot be empty"},
        {"a|b", false, "Name cannot contain any of the following characters:\n   | \" \\ $"},
        {"cost $", false, "Name cannot contain any of the following characters:\n   | \" \\ $"},
        {" padded", false, "Name cannot start or end with whitespace characters"},
        {"Read One", true, ""},  // names differ in letter case
    };
    for (const Case& c : cases) {
        const OkOutcome outcome = PressOk(dialog, {{dialog.NameEdit(), c.name}});
        EXPECT_EQ(outcome.accepted, c.accepted) << c.name;
        EXPECT_EQ(outcome.message, c.message) << c.name;
    }
    EXPECT_EQ(dialog.m_new_name, "Read One");

    CFragmentSaveAsDialog fresh(project.get(), frames);
    // A proposed name that no fragment has leaves the list without a selection.
    fresh.m_new_name = "nobody's";
    fresh.OnInitDialog();
    EXPECT_TRUE(fresh.List()->selectedItems().isEmpty());
}

TEST_F(FragmentNameDialogs, EditChecksAChangedNameAsARename) {
    CEditFragDialog dialog(project.get(), objFragment, frames);
    dialog.m_name = "read one";
    dialog.m_description = "forward";
    dialog.m_comment = "line 1\nline 2";
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.windowTitle(), "Edit read one");
    EXPECT_EQ(dialog.CommentEdit()->toPlainText(), "line 1\nline 2");

    struct Case {
        const char* name;
        bool accepted;
        std::string message;
    };
    // The refusals come first, so the dialog's own name is still "read one" when that name is
    // typed again. It passes although the project has a fragment of that name, where the save-as
    // dialog refuses it. The last case then changes the letter case only and becomes the dialog's
    // name.
    const Case cases[] = {
        {"read two", false,
         "Cannot rename read one: a fragment named read two already exists.\nSpecify a different "
         "name."},
        {"", false, "Name cannot be empty"},
        {"x\"y", false, "Name cannot contain any of the following characters:\n   | \" \\ $"},
        {"read one", true, ""},
        {"Read One", true, ""},
    };
    for (const Case& c : cases) {
        const OkOutcome outcome = PressOk(dialog, {{dialog.NameEdit(), c.name}});
        EXPECT_EQ(outcome.accepted, c.accepted) << c.name;
        EXPECT_EQ(outcome.message, c.message) << c.name;
    }
    dialog.DescriptionEdit()->setText("reverse");
    // Nothing is typed into the name box, so it still holds "Read One" from the last case, and
    // only the description changes.
    EXPECT_TRUE(PressOk(dialog, {}).accepted);
    EXPECT_EQ(dialog.m_description, "reverse");
    EXPECT_EQ(dialog.m_name, "Read One");

    // An unchanged name closes even when it would fail the checks.
    CEditFragDialog odd(project.get(), objFragment, frames);
    // This name breaks two rules at once, the leading space and the '|'; typed as a new name,
    // either would be refused.
    odd.m_name = " odd|name";
    odd.OnInitDialog();
    EXPECT_TRUE(PressOk(odd, {}).accepted);
}

// A read's name, description and comment are the program's text (a name taken from a file's name
// among them): the dialog shows their letters and hands them back unchanged, or as typed.
TEST_F(FragmentNameDialogs, EditShowsLettersBeyondAsciiAndKeepsThem) {
    CEditFragDialog dialog(project.get(), objFragment, frames);
    // The program's text has one byte per letter: 0xFC is ü and 0xE9 is é. A hex escape in a
    // literal runs on through every hex digit that follows, so it works here only because 'r' and
    // '.' are none.
    dialog.m_name = "J\xFCrgen \xE9.scf";
    // The byte 0x80 must show as the euro sign, as in Windows-1252; in Latin-1 it would be a
    // control character.
    dialog.m_description = "\x80 5";
    dialog.m_comment = "caf\xE9";
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral(u"J\u00FCrgen \u00E9.scf"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral(u"Edit J\u00FCrgen \u00E9.scf"));
    EXPECT_EQ(dialog.DescriptionEdit()->text(), QStringLiteral(u"\u20AC 5"));
    EXPECT_TRUE(PressOk(dialog, {}).accepted);
    EXPECT_EQ(dialog.m_name, "J\xFCrgen \xE9.scf");
    EXPECT_EQ(dialog.m_description, "\x80 5");
    EXPECT_EQ(dialog.m_comment, "caf\xE9");

    dialog.NameEdit()->setText(QStringLiteral(u"J\u00F6rg"));
    EXPECT_TRUE(PressOk(dialog, {}).accepted);
    // The typed ö comes back as the single byte 0xF6, not as the two bytes it has in UTF-8.
    EXPECT_EQ(dialog.m_name, "J\xF6rg");
}

// The Edit question opens on the properties it is given and hands back what OK accepted,
// nothing on Cancel.
TEST_F(FragmentNameDialogs, AskPropertiesAnswersWithWhatOkAccepted) {
    // The comment has CR LF between its lines, while the edit box gives back a bare LF.
    const seqdialogs::FragmentProperties current{"read one", "forward", "line 1\r\nline 2"};
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        // Filled while the dialog is open and compared after it has closed. If the callback never
        // ran, it stays empty and the comparison fails.
        std::string shownComment;
        // Has to exist before AskProperties is called, because that call does not return until the
        // dialog is closed.
        const test_support::ModalAnswer answer([&](QWidget& modal) {
            auto* dialog = dynamic_cast<CEditFragDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->NameEdit()->text(), "read one");
            shownComment = dialog->CommentEdit()->toPlainText().toStdString();
            dialog->NameEdit()->setText("read three");
            dialog->DescriptionEdit()->setText("reverse");
            ok ? dialog->accept() : dialog->reject();
        });
        const std::optional<seqdialogs::FragmentProperties> asked =
            seqdialogs::AskProperties(project.get(), objFragment, current, frames);
        EXPECT_EQ(shownComment, "line 1\nline 2");
        // The fields were changed before Cancel too, so the empty answer shows that typed text is
        // dropped.
        if (!ok) {
            EXPECT_FALSE(asked.has_value());
            continue;
        }
        ASSERT_TRUE(asked.has_value());
        EXPECT_EQ(asked->name, "read three");
        EXPECT_EQ(asked->description, "reverse");
        // Compared line by line, so the test does not depend on which line ending the answer uses.
        EXPECT_EQ(seqdialogs::SplitCommentText(asked->comment),
                  (std::vector<std::string>{"line 1", "line 2"}));
    }
}

TEST(FragmentCircularWarning, TheBoxIsReadOnlyOnOk) {
    NoFrames frames;
    CCircularWarningDialog dialog(frames);
    dialog.AgainCheck()->setChecked(true);
    // The box is already ticked here, yet Cancel leaves the member at 0; OK on the same dialog
    // then reads it as 1.
    dialog.reject();
    EXPECT_EQ(dialog.m_do_not_show_again, 0);
    dialog.accept();
    EXPECT_EQ(dialog.m_do_not_show_again, 1);
}

}  // namespace
