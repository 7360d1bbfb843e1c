// The pane that hosts the alignment control: the control's notices reach the pane's callbacks
// with the lanes they name, keys reach the control, and Edit Copy follows the selection.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "contigwin/SorlView.h"
#include "lanes/TextWnd.h"

namespace {

// Turns the pane's callbacks into lines of text kept in order of arrival, so a test can compare,
// search and count them as strings.
class RecordingView final : public CSorlView {
public:
    std::vector<std::string> heard;

protected:
    void OnPaneSelected(lanes::CScrollWnd* lane, bool selected) override {
        heard.push_back("selected " + Name(lane) + (selected ? " 1" : " 0"));
    }
    void OnSelectionChanged(lanes::CScrollWnd* lane, int first, int second) override {
        heard.push_back("columns " + Name(lane) + " " + std::to_string(first) + " " +
                        std::to_string(second));
    }
    void OnCaretSet(int column) override { heard.push_back("caret " + std::to_string(column)); }
    void OnDeletePane(lanes::CScrollWnd* lane) override { heard.push_back("delete " + Name(lane)); }

private:
    // A callback may name no lane; the null check gives "none" instead of reading a title through
    // a null pointer.
    static std::string Name(const lanes::CScrollWnd* lane) {
        return lane != nullptr ? lane->GetTitle() : "none";
    }
};

class SorlViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Read1", "Read2"}) {
            auto lane = std::make_unique<lanes::CTextWnd>(name, 0, "ACGTACGTAC");
            // The raw pointer is taken before the move below, which leaves lane null; the tests
            // use it to name lanes the view now holds.
            lanesAdded.push_back(lane.get());
            view.AddPane(std::move(lane));
        }
        view.resize(480, 200);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.GetCtrl()->Relayout(true);
        // Drops whatever was heard while showing and laying out, so that heard.front() is the
        // first notice a test itself causes.
        view.heard.clear();
    }

    RecordingView view;
    std::vector<lanes::CScrollWnd*> lanesAdded;
};

TEST_F(SorlViewTest, TheControlsNoticesReachTheCallbacksWithTheirLanes) {
    view.GetCtrl()->SelectPane(lanesAdded[1], 0, true);
    EXPECT_EQ(view.GetActivePane(), lanesAdded[1]);
    EXPECT_EQ(view.FindPaneByName("Read1"), lanesAdded[0]);

    // A press in a lane's columns sets the caret there.
    const QPoint inLane(lanesAdded[1]->width() / 2, lanesAdded[1]->height() / 2);
    // PositionFromX counts from the first visible column, so that column is added. It is worked
    // out before the press, so a scroll caused by the press could not change the expected value.
    const int column =
        lanesAdded[1]->GetFirstVisiblePos() + lanesAdded[1]->PositionFromX(inLane.x());
    QTest::mousePress(lanesAdded[1], Qt::LeftButton, {}, inLane);
    QTest::mouseRelease(lanesAdded[1], Qt::LeftButton, {}, inLane);

    // Delete asks the pane to delete the current lane, except a lane that keeps itself.
    view.GetCtrl()->ModifyStyle(0, lanes::kStyleDeleteCurrent);
    QTest::keyClick(&view, Qt::Key_Delete);
    // From here the lane keeps itself, so the second Delete must add nothing: the count of "delete
    // Read2" below stays 1, not 2.
    lanesAdded[1]->ModifyLaneStyle(0, lanes::kLaneKeepsOnDelete);
    QTest::keyClick(&view, Qt::Key_Delete);

    // Stops the test before front() could be called on an empty list. Three is the least expected:
    // one selection, one caret and one delete. Further notices in between are allowed, which is
    // why the caret is searched for.
    ASSERT_GE(view.heard.size(), 3u);
    EXPECT_EQ(view.heard.front(), "selected Read2 1");
    EXPECT_NE(std::find(view.heard.begin(), view.heard.end(), "caret " + std::to_string(column)),
              view.heard.end());
    EXPECT_EQ(std::count(view.heard.begin(), view.heard.end(), "delete Read2"), 1);
}

TEST_F(SorlViewTest, EditCopyTakesTheCurrentLanesSelectedLetters) {
    EXPECT_FALSE(view.CanEditCopy());
    EXPECT_FALSE(view.EditCopy());
    view.GetCtrl()->SelectPane(lanesAdded[0], 0, true);
    // The end is exclusive: 2 to 5 in ACGTACGTAC takes the letters at 2, 3 and 4, which are G, T
    // and A.
    view.SetSelection(2, 5, false);
    EXPECT_EQ(view.GetSelection(), (lanes::HalfOpenRange{2, 5}));
    ASSERT_TRUE(view.CanEditCopy());
    ASSERT_TRUE(view.EditCopy());
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), lanesAdded[0]->GetSelectedText());
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "GTA");
    view.ClearSelection(true);
    EXPECT_FALSE(view.CanEditCopy());
}

}  // namespace
