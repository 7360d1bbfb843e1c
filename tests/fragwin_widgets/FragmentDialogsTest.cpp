#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <fstream>

#include "app/api/TopFrames.h"
#include "fragwin/ViewingOptionsPage.h"
#include "seqdialogs/FragmentDialogs.h"
#include "seqdialogs/PositionDialogs.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"
#include "uikit/IconTextListBox.h"
#include "uikit/model/FileDialog.h"

namespace {

using test_support::MessageBoxAnswer;

// Reports that there is no other top frame, so the dialogs under test have no further window to
// deal with.
class NoFrames final : public app::TopFrames {
public:
    QWidget* OtherTopFrame() const override { return nullptr; }
};

// Answers the file dialogs with a fixed path and keeps the requests.
class ChosenFile final : public FileDialogService {
public:
    // An empty path plays a cancelled dialog. The request is kept in that case too, so a test can
    // check what was asked for.
    std::optional<FileDialogChoice> Run(const FileDialogRequest& request) override {
        requests.push_back(request);
        if (path.empty()) {
            return std::nullopt;
        }
        return FileDialogChoice{path, 1};
    }
    std::string path;
    std::vector<FileDialogRequest> requests;
};

// Types the texts into the edits and presses OK: whether the dialog closed, and the one message
// that refused it (empty when none).
struct OkOutcome {
    bool accepted = false;
    std::string message;
};
OkOutcome PressOk(QDialog& dialog, const std::vector<std::pair<QLineEdit*, const char*>>& texts) {
    for (const auto& [edit, text] : texts) {
        edit->setText(QString::fromUtf8(text));
    }
    // One dialog serves many cases, so the result of an earlier OK is cleared; otherwise a refused
    // press would still read as accepted.
    dialog.setResult(QDialog::Rejected);
    // Has to exist before accept, which does not return until a refusal's message box has been
    // answered.
    MessageBoxAnswer answer(QMessageBox::Ok);
    dialog.accept();
    OkOutcome outcome;
    outcome.accepted = dialog.result() == QDialog::Accepted;
    if (!answer.shown.empty()) {
        outcome.message = answer.shown.back().text;
    }
    return outcome;
}

constexpr const char* kPositionRange = "Please enter an integer between 1 and 2147483647.";

TEST(FragmentPositionDialogs, TakeWholePositionsFromOneOn) {
    NoFrames frames;
    CSetCaretPosDialog caret(frames);
    caret.m_position = 12;
    caret.m_dont_count_gaps = 1;
    // False carries the members into the controls; without this call the edit and the box would
    // not show the two values set above.
    caret.UpdateData(false);
    EXPECT_EQ(caret.PositionEdit()->text(), "12");
    EXPECT_TRUE(caret.GapsCheck()->isChecked());
    struct Case {
        const char* text;
        bool accepted;
        const char* message;
        std::int32_t position;
    };
    // 0 and -4 are integers outside the range, while 3000000000 does not fit 32 bits and is
    // reported as no integer at all. Blanks around a number are ignored. The largest accepted
    // value, 2147483647, is the top of the signed 32-bit range.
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
        const OkOutcome outcome = PressOk(caret, {{caret.PositionEdit(), c.text}});
        EXPECT_EQ(outcome.accepted, c.accepted) << c.text;
        EXPECT_EQ(outcome.message, c.message) << c.text;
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
    // Both fields are wrong, each with a different message: the range message belongs to the 0 in
    // From, which shows that From is checked first.
    outcome = PressOk(selection, {{selection.FromEdit(), "0"}, {selection.ToEdit(), "x"}});
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.message, kPositionRange);

    // The contig window's dialog hides its gap box and hands the value back unchanged.
    CSetSelectionDialog hidden(true, frames);
    hidden.m_dont_count_gaps = 1;
    hidden.UpdateData(false);
    EXPECT_TRUE(hidden.GapsCheck()->isHidden());
    // The box is out of the user's reach here, so a 1 that came back as 0 would silently change
    // the way positions are counted.
    EXPECT_TRUE(PressOk(hidden, {{hidden.FromEdit(), "1"}, {hidden.ToEdit(), "4"}}).accepted);
    EXPECT_EQ(hidden.m_dont_count_gaps, 1);
}

// Gives both name dialogs the same two reads, so that each test has one name to start from and
// another one to collide with.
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
    // The proposed name must be set before OnInitDialog, which fills the list, selects the
    // matching row and puts the name into the edit.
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
    // Unlike the Edit dialog, this one refuses "read one" as well: a copy needs a name that no
    // fragment has. The accepted case comes last, since the check after the loop reads the name it
    // leaves behind.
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
    // A name that no fragment bears must leave the list without a selection; a row picked by
    // default would point at the wrong fragment.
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
    // The clash message names the fragment being renamed and the one in the way. "read one" passes
    // although the project holds it, because it is this fragment's own name.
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
    // With no texts to type, PressOk leaves the controls as they are, so the name of the last
    // accepted case stays and the description alone is new.
    EXPECT_TRUE(PressOk(dialog, {}).accepted);
    EXPECT_EQ(dialog.m_description, "reverse");
    EXPECT_EQ(dialog.m_name, "Read One");

    // An unchanged name closes even when it would fail the checks.
    CEditFragDialog odd(project.get(), objFragment, frames);
    // The leading blank and the bar would each be refused in a newly typed name. A fragment that
    // already has such a name can thus still have its other properties edited.
    odd.m_name = " odd|name";
    odd.OnInitDialog();
    EXPECT_TRUE(PressOk(odd, {}).accepted);
}

TEST(FragmentViewingOptions, ValuesInOkRecordOut) {
    NoFrames frames;
    ChosenFile files;
    CViewingOptionsPage page(frames, files);
    page.m_settings = FragViewSettings::Defaults();
    // Differs from the default and has no control touched in this test, so its return after OK
    // shows that the page keeps settings it does not edit.
    page.m_settings.m_layout = "{[0,1],2}";
    page.UpdateData(false);
    EXPECT_EQ(page.BlockLengthEdit()->text(), "5");
    EXPECT_TRUE(page.ThreeLetterRadio()->isChecked());
    EXPECT_TRUE(page.GapChromatogramCheck()->isChecked());

    struct Case {
        const char* blockLength;
        const char* blocksPerLine;
        const char* message;
    };
    // Each case has one wrong field. 0 and 301 are read as numbers and fail the range from 1 to
    // 300, while -3 and "ten" already fail as positive integers and get the other message.
    const Case refused[] = {
        {"0", "10", "Please enter an integer between 1 and 300."},
        {"5", "301", "Please enter an integer between 1 and 300."},
        {"-3", "10", "Please enter a positive integer."},
        {"5", "ten", "Please enter a positive integer."},
    };
    for (const Case& c : refused) {
        const OkOutcome outcome = PressOk(page, {{page.BlockLengthEdit(), c.blockLength},
                                                 {page.BlocksPerLineEdit(), c.blocksPerLine}});
        EXPECT_FALSE(outcome.accepted) << c.blockLength << " " << c.blocksPerLine;
        EXPECT_EQ(outcome.message, c.message) << c.blockLength << " " << c.blocksPerLine;
    }
    page.OneLetterRadio()->setChecked(true);
    page.TwoStrandsCheck()->setChecked(true);
    page.GapsCheck()->setChecked(true);
    page.GapChromatogramCheck()->setChecked(false);
    page.AmbiguousCheck()->setChecked(true);
    ASSERT_TRUE(
        PressOk(page, {{page.BlockLengthEdit(), "3"}, {page.BlocksPerLineEdit(), "16"}}).accepted);
    // Starts from the defaults and is compared as a whole, so a setting that the page changed by
    // mistake would fail the test too.
    FragViewSettings expected = FragViewSettings::Defaults();
    expected.m_block_length = 3;
    expected.m_blocks_per_line = 16;
    expected.m_three_letter_code = 0;
    expected.m_two_strands = 1;
    expected.m_dont_count_gaps = 1;
    expected.m_gap_chromatogram = 0;
    expected.m_ambiguous_search = 1;
    expected.m_layout = "{[0,1],2}";  // carried through
    EXPECT_EQ(page.m_settings, expected);
}

TEST(FragmentViewingOptions, SetupFilesLoadOnlyWithAUsableLayoutAndSaveWhatIsShown) {
    NoFrames frames;
    ChosenFile files;
    test_support::TempFolder folder;
    CViewingOptionsPage page(frames, files);
    page.m_settings = FragViewSettings::Defaults();
    page.UpdateData(false);

    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is returned. Binary mode keeps the CRLF pairs as written.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    };
    // An older file: two strands, layout and gap chromatogram take their defaults.
    files.path = write("old.fsf", "\r\nobj|FragViewSettings|7|12|1|1|0|0\r\nend");
    page.LoadButton()->click();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].initialPath, "default.fsf");
    EXPECT_TRUE(files.requests[0].fileMustExist);
    EXPECT_EQ(page.BlockLengthEdit()->text(), "7");
    EXPECT_TRUE(page.OneLetterRadio()->isChecked());
    EXPECT_EQ(page.m_settings.m_layout, "{(0,1),2}");
    EXPECT_EQ(page.m_settings.m_gap_chromatogram, 1);

    // A layout the window could not open with is refused; the page keeps its values.
    {
        MessageBoxAnswer answer(QMessageBox::Ok);
        // The layout in this file lacks its closing brace. The numbers before it differ from the
        // page's, so a partial load would show in the checks after this block.
        EXPECT_FALSE(page.LoadFromFile(
            write("bad.fsf", "\r\nobj|FragViewSettings|3|3|0|0|0|1|0|{(0,1),2\r\nend")));
        ASSERT_EQ(answer.shown.size(), 1u);
        EXPECT_NE(answer.shown[0].text.find("is not a fragment view setup file"),
                  std::string::npos);
        EXPECT_FALSE(page.LoadFromFile(folder / "missing.fsf"));
        EXPECT_EQ(answer.shown.size(), 1u);  // a missing file is passed over without a word
    }
    // The 7 comes from the older file, not from the defaults, which have 5: the last good load is
    // still in place.
    EXPECT_EQ(page.BlockLengthEdit()->text(), "7");
    EXPECT_EQ(page.m_settings.m_layout, "{(0,1),2}");

    // Save writes the values shown, checked first.
    page.BlocksPerLineEdit()->setText("20");
    files.path = folder / "saved.fsf";
    // The 20 has been typed but not confirmed with OK, so Save itself has to take the values from
    // the controls.
    page.SaveButton()->click();
    // A second page reads the file back, so the values checked come from the disk and not from the
    // page that saved them.
    CViewingOptionsPage reader(frames, files);
    ASSERT_TRUE(reader.LoadFromFile(folder / "saved.fsf"));
    EXPECT_EQ(reader.m_settings.m_blocks_per_line, 20u);
    EXPECT_EQ(reader.m_settings.m_block_length, 7u);
}

// One dialog is closed twice with the box ticked throughout: Cancel leaves the member at 0, and
// the OK that follows takes the tick over as 1.
TEST(FragmentCircularWarning, TheBoxIsReadOnlyOnOk) {
    NoFrames frames;
    CCircularWarningDialog dialog(frames);
    dialog.AgainCheck()->setChecked(true);
    dialog.reject();
    EXPECT_EQ(dialog.m_do_not_show_again, 0);
    dialog.accept();
    EXPECT_EQ(dialog.m_do_not_show_again, 1);
}

}  // namespace
