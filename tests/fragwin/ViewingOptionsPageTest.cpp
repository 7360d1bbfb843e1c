/*
 * Tests the options page that edits FragViewSettings, both through OK and through setup files.
 * UpdateData(false) carries the page's settings into its controls, and a press of OK checks the
 * typed numbers before the record takes them over. Loading replaces the settings and the controls
 * together, or neither when the file is refused. File dialogs and message boxes are answered by
 * test helpers, so the page runs without a user.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>

#include "fragwin/ViewingOptionsPage.h"
#include "tests/support/ChosenFile.h"
#include "tests/support/DialogOk.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"
#include "uikit/model/FileDialog.h"

using uikit::FileDialogRequest;

using fragwin::CViewingOptionsPage;

namespace {

using test_support::MessageBoxAnswer;
using test_support::OkOutcome;
using test_support::PressOk;
using NoFrames = test_support::NoTopFrames;

using test_support::ChosenFile;

// The refused inputs come first and leave the page open, so the same page can then be filled with
// good values and accepted.
TEST(FragmentViewingOptions, ValuesInOkRecordOut) {
    NoFrames frames;
    ChosenFile files;
    CViewingOptionsPage page(frames, files);
    page.m_settings = FragViewSettings::Defaults();
    // Differs from the default layout on purpose. The final comparison then shows that OK keeps a
    // value this test never edits through a control.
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
    // There are two messages. Whole numbers outside the limits, such as 0 and 301, are told the
    // range, while text that is no unsigned number, such as -3 or ten, is told to be a positive
    // integer.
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
    // The controls are set away from the values shown at the start, so a control that failed to
    // reach its field would show up in the comparison.
    page.OneLetterRadio()->setChecked(true);
    page.TwoStrandsCheck()->setChecked(true);
    page.GapsCheck()->setChecked(true);
    page.GapChromatogramCheck()->setChecked(false);
    page.AmbiguousCheck()->setChecked(true);
    ASSERT_TRUE(
        PressOk(page, {{page.BlockLengthEdit(), "3"}, {page.BlocksPerLineEdit(), "16"}}).accepted);
    // Building the expected record from the defaults makes the comparison cover the fields that
    // are not set here as well.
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

    // Writes a setup file and returns its path, ready to be used as an argument. Binary mode keeps
    // the \r\n line ends as they are given.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    };
    // An older file: two strands, layout and gap chromatogram take their defaults.
    files.path = write("old.fsf", "\r\nobj|FragViewSettings|7|12|1|1|0|0\r\nend");
    // The click goes through the file dialog service, which answers with files.path, so the path
    // has to be set first.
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
        // The layout lacks its closing brace. The block length in this file is 3, so a load that
        // stopped halfway would show in the check for 7 below.
        EXPECT_FALSE(page.LoadFromFile(
            write("bad.fsf", "\r\nobj|FragViewSettings|3|3|0|0|0|1|0|{(0,1),2\r\nend")));
        // Stops the test when no message came, since the next line reads the first entry.
        ASSERT_EQ(answer.shown.size(), 1u);
        EXPECT_NE(answer.shown[0].text.find("is not a fragment view setup file"),
                  std::string::npos);
        EXPECT_FALSE(page.LoadFromFile(folder / "missing.fsf"));
        EXPECT_EQ(answer.shown.size(), 1u);  // a missing file is passed over without a word
    }
    EXPECT_EQ(page.BlockLengthEdit()->text(), "7");
    EXPECT_EQ(page.m_settings.m_layout, "{(0,1),2}");

    // Save writes the values shown, checked first.
    page.BlocksPerLineEdit()->setText("20");
    files.path = folder / "saved.fsf";
    // OK was not pressed after the edit, so the 20 can only come from the control.
    page.SaveButton()->click();
    // A second page reads the file back, so its values cannot be left over from the page that
    // saved them. The 7 came from the older file loaded above.
    CViewingOptionsPage reader(frames, files);
    ASSERT_TRUE(reader.LoadFromFile(folder / "saved.fsf"));
    EXPECT_EQ(reader.m_settings.m_blocks_per_line, 20u);
    EXPECT_EQ(reader.m_settings.m_block_length, 7u);
}

}  // namespace
