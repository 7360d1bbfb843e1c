/*
 * Drives the weight table dialog through its grid, check box, radio buttons and file buttons, and
 * checks the weights and settings it ends up with. The fixture shows the dialog over a default
 * table, and its helpers turn a pair of symbols into a cell, open that cell and send keys to its
 * edit. A cell has to be opened before anything is typed, since the typing helpers use the edit
 * that opening brings up. File dialogs are answered with a path the test sets and message boxes by
 * a scoped answer, so no test waits for a user.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <fstream>

#include "app/api/TopFrames.h"
#include "contigwin/dialogs/WeightTableEdit.h"
#include "platform/DiskFile.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"
#include "uikit/GridCtrl.h"
#include "uikit/model/FileDialog.h"

using uikit::CGridModel;
using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::FileDialogService;

using contigwin::CWeightTableEdit;

namespace {

class NoFrames final : public app::TopFrames {
public:
    QWidget* OtherTopFrame() const override { return nullptr; }
};

// Answers the file dialogs with a fixed path and keeps the requests.
class FakeFiles final : public FileDialogService {
public:
    std::optional<FileDialogChoice> Run(const FileDialogRequest& request) override {
        requests.push_back(request);
        // An empty path plays the user cancelling the dialog; the request has been kept by then
        // all the same.
        if (path.empty())
            return std::nullopt;
        return FileDialogChoice{path, 1};
    }
    std::string path;
    std::vector<FileDialogRequest> requests;
};

// Row and column of a pair in the grid: rows by symbol, columns after the symbol column.
int Row(char symbol) {
    // A symbol outside the alphabet makes find return npos, which is no usable row, so callers
    // must pass symbols of the alphabet.
    return static_cast<int>(GetIupacDisplayAlphabet().find(symbol));
}
int Column(char symbol) {
    return Row(symbol) + 1;
}

class WeightTableEditTest : public ::testing::Test {
protected:
    // The fields are filled before OnInitDialog so that the controls start from them: the first
    // test finds the text radio checked and the graph radio enabled.
    void SetUp() override {
        dialog.m_graph_available = 1;
        dialog.m_show_as_graph = 0;
        dialog.m_panes_layout = "{(0,1),2}";
        dialog.OnInitDialog();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    CGridModel& Grid() { return dialog.Grid()->Model(); }
    // Opens the cell (row symbol r, column symbol c) with its text selected.
    void Open(char r, char c) {
        // A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(Grid().EditCell(Row(r), Column(c), true));
        // EditCell works on the model; after Sync the grid widget has the edit that Type and
        // EditText reach for.
        dialog.Grid()->Sync();
        ASSERT_NE(dialog.Grid()->Edit(), nullptr);
    }
    // Clears the edit, then sends one key event per character, so each character can be refused on
    // its own. Setting the text directly would skip that check.
    void Type(const char* text) {
        dialog.Grid()->Edit()->selectAll();
        QTest::keyClick(dialog.Grid()->Edit(), Qt::Key_Backspace);
        QTest::keyClicks(dialog.Grid()->Edit(), text);
    }
    QString EditText() { return dialog.Grid()->Edit()->text(); }

    NoFrames frames;
    FakeFiles files;
    CWeightTable defaults;
    // Declared last because members are built in order and the dialog's constructor is given the
    // three above; they are also destroyed after it.
    CWeightTableEdit dialog{defaults, frames, files};
};

TEST_F(WeightTableEditTest, TheGridShowsTheFullTableInDisplayOrder) {
    // One column for each of the 18 symbols plus the fixed symbol column in front makes 19.
    ASSERT_EQ(Grid().GetColumnCount(), 19);
    ASSERT_EQ(Grid().GetRecordCount(), 18);
    EXPECT_TRUE(Grid().GetColumn(0)->IsFixed());
    EXPECT_EQ(Grid().GetColumn(1)->GetTitle(), "A");
    EXPECT_EQ(Grid().GetCellText(Row('A'), 0), "A");
    EXPECT_EQ(Grid().GetCellText(Row('A'), Column('R')), "10");
    EXPECT_EQ(Grid().GetCellText(Row('Y'), Column('A')), "-9");
    EXPECT_EQ(Grid().GetCellText(Row('-'), Column('-')), "0");
    EXPECT_TRUE(dialog.TextRadio()->isChecked());
    EXPECT_TRUE(dialog.GraphRadio()->isEnabled());
}

TEST_F(WeightTableEditTest, AnEditedWeightMirrorsAndReachesTheTableOnOk) {
    Open('A', 'C');
    Type("-5");
    EXPECT_EQ(EditText(), "-5");
    EXPECT_EQ(Grid().GetCellText(Row('C'), Column('A')), "-5");  // the mirror cell at once
    QTest::mouseClick(dialog.GapsCheck(), Qt::LeftButton);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Grid().GetCellText(Row('A'), Column('C')), "-5");
    // Only the A/C cell was typed, yet both orders of the pair give -5: the table is symmetric.
    EXPECT_EQ(dialog.Weights().GetWeight('A', 'C'), -5);
    EXPECT_EQ(dialog.Weights().GetWeight('C', 'A'), -5);
    EXPECT_EQ(dialog.m_dont_count_gaps, 1);
    EXPECT_EQ(dialog.m_show_as_graph, 0);
}

TEST_F(WeightTableEditTest, OnlyPlainDecimalWeightsAreTyped) {
    Open('G', 'T');
    struct Case {
        const char* typed;
        const char* shown;  // what the edit holds afterwards
    };
    const Case cases[] = {
        {"+5", "5"},  // the plus is refused at once, the digit then taken
        {"05", "0"},  // a digit after a leading zero is refused
        {"7a", "7"},    {" 3", "3"}, {"-", "-"},  // a lone minus stands while typing
        {"-12", "-12"},
    };
    // Type empties the edit first, so no case builds on the text of the one before.
    for (const Case& c : cases) {
        Type(c.typed);
        EXPECT_EQ(EditText().toStdString(), c.shown) << c.typed;
    }
    // The last case has reached the table although OK was never pressed: weights follow the
    // typing.
    EXPECT_EQ(dialog.Weights().GetWeight('G', 'T'), -12);
}

TEST_F(WeightTableEditTest, AnEmptyCellOrALoneMinusBlocksOk) {
    test_support::MessageBoxAnswer answer(QMessageBox::Ok);
    Open('A', 'A');
    // Both texts are steps on the way to a valid weight, so the edit lets them stand and only OK
    // refuses them.
    for (const char* typed : {"", "-"}) {
        Type(typed);
        EXPECT_EQ(EditText().toStdString(), typed);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << '"' << typed << '"';
        EXPECT_EQ(dialog.Weights().GetWeight('A', 'A'), 10);  // the table kept its weight
    }
    ASSERT_FALSE(answer.shown.empty());
    EXPECT_EQ(answer.shown.back().text, "The value you entered isn't valid for this field.");
    // The same edit is still open after the refusals, so a valid weight can be typed straight away
    // and OK then closes the dialog.
    Type("3");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Weights().GetWeight('A', 'A'), 3);
}

TEST_F(WeightTableEditTest, SaveAndLoadGiveTheSameRecord) {
    test_support::TempFolder folder;
    const std::string path = folder.path() + "/view.csf";
    Open('T', 'K');
    Type("42");
    dialog.GraphRadio()->setChecked(true);
    // The same answer serves the save here and the load in the second dialog below.
    files.path = path;
    QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].mode, FileDialogRequest::save);
    EXPECT_EQ(files.requests[0].filter, CWeightTableEdit::kFilter);

    ContigViewSettings saved;
    {
        // The inner scope ends the reader before the second dialog loads the same file.
        platform::FileReader file(path);
        ReadContigViewSettingsFile(file, saved);
    }
    EXPECT_EQ(saved.m_show_as_graph, 1);
    EXPECT_EQ(saved.m_weights.GetWeight('K', 'T'), 42);
    EXPECT_EQ(saved.m_panes_layout, "{(0,1),2}");

    // Starts from a default table and a different layout, so equal weights below can only have
    // come from the file.
    CWeightTableEdit other(CWeightTable{}, frames, files);
    other.m_panes_layout = "{0,1}";
    other.OnInitDialog();
    QTest::mouseClick(other.LoadButton(), Qt::LeftButton);
    EXPECT_EQ(files.requests.back().mode, FileDialogRequest::open);
    EXPECT_EQ(files.requests.back().initialPath, "default.csf");
    EXPECT_TRUE(other.Weights() == dialog.Weights());
    EXPECT_EQ(other.m_show_as_graph, 1);
    EXPECT_TRUE(other.GraphRadio()->isChecked());
    EXPECT_EQ(other.m_panes_layout, "{0,1}");  // loading leaves the layout alone
    EXPECT_EQ(other.Grid()->Model().GetCellText(Row('K'), Column('T')), "42");
}

TEST_F(WeightTableEditTest, ABrokenOrMissingFileChangesNothing) {
    test_support::TempFolder folder;
    const std::string broken = folder.path() + "/broken.csf";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load reads it.
    std::ofstream(broken) << "(Something (else 1))";
    test_support::MessageBoxAnswer answer(QMessageBox::Ok);
    Open('A', 'C');
    // A weight typed but not confirmed with OK; it would be lost if a failed load replaced the
    // table.
    Type("-5");
    EXPECT_FALSE(dialog.LoadFromFile(broken));
    EXPECT_EQ(answer.shown.size(), 1u);
    EXPECT_FALSE(dialog.LoadFromFile(folder.path() + "/missing.csf"));
    EXPECT_EQ(answer.shown.size(), 1u);  // a missing file passes without a word
    EXPECT_EQ(dialog.Weights().GetWeight('A', 'C'), -5);
    EXPECT_EQ(dialog.m_show_as_graph, 0);
}

}  // namespace
