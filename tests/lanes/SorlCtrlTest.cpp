/*
 * Drives an alignment control the way a user and its host do, with mouse, keys, scroll bars and
 * direct calls, and checks the state, signals and pixels that follow. The fixture's tests start
 * with Build, which fills the control with a ruler and text lanes, shows it and lays it out; the
 * control owns the lanes, the fixture keeps plain pointers. Two helpers give positions with
 * different origins, XOf in a lane and LabelCentre in the control, so a mouse event must go to the
 * matching widget. Signal spies are set up after Build and count only what the test causes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <memory>
#include <string>
#include <vector>

#include "lanes/SorlCtrl.h"
#include "lanes/TextWnd.h"

namespace {

using lanes::CRulerWnd;
using lanes::CScrollWnd;
using lanes::CSorlCtrl;
using lanes::CTextWnd;

// Neighbouring letters differ because the bases repeat in fours: Letters(6) gives ACGTAC. A count
// of 0 gives an empty text.
std::string Letters(int count) {
    static const char kBases[] = "ACGT";
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += kBases[i % 4];
    }
    return text;
}

class SorlCtrlTest : public ::testing::Test {
protected:
    // A ruler on top and `count` text lanes of `length` letters starting at column `start`.
    void Build(int count, int length, int start = 0, int width = 600, int height = 240) {
        ctrl.resize(width, height);
        auto ruler = std::make_unique<CRulerWnd>(lanes::kNoColor, "", 0);
        ruler->SetDisplayMode(lanes::kGroupTop);
        ctrl.AddPane(std::move(ruler));
        for (int i = 0; i < count; ++i) {
            auto lane =
                std::make_unique<CTextWnd>("Lane" + std::to_string(i), start, Letters(length));
            // The pointer is taken before the move, which leaves lane empty. The ruler is not in
            // this vector, so lanes[0] is the control's second lane.
            lanes.push_back(lane.get());
            ctrl.AddPane(std::move(lane));
        }
        ctrl.show();
        // Exposed first, then laid out, so the geometry the tests read belongs to a shown window.
        // A failed ASSERT returns from Build, which must therefore stay void.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctrl));
        ctrl.Relayout(true);
    }
    // The x in the lane of the left edge of a column (plus `inside` pixels).
    int XOf(int column, int inside = 1) const {
        // With a scale of 10 and 2 as the first column, column 5 lies (5 - 2) * 10 = 30 pixels
        // right of the data margin, and inside adds to that. The scale is cut to whole pixels
        // before multiplying.
        return ctrl.View().GetDataMargin() +
               (column - ctrl.GetFirstColumn()) * static_cast<int>(ctrl.View().GetScale()) + inside;
    }
    QPoint LabelCentre(const CScrollWnd* lane) const {
        // In the control's coordinates, since the labels are pressed on the control and not on the
        // lanes.
        return ctrl.Labels().GetLaneLabelRect(lane).center();
    }
    std::string Order() const {
        std::string out;
        for (const CScrollWnd* lane : ctrl.Lanes().All()) {
            // The ruler has no title and shows as R. Each entry ends in a space, so the expected
            // strings do too.
            out += (lane->GetTitle().empty() ? "R" : lane->GetTitle()) + " ";
        }
        return out;
    }

    CSorlCtrl ctrl;
    std::vector<CTextWnd*> lanes;
};

TEST_F(SorlCtrlTest, PaintsRulerSeparatorLettersAndLabels) {
    Build(3, 8, 2);
    // Cells are narrowed by a pixel on each side below, which needs a scale above 2 to leave
    // anything.
    ASSERT_GT(ctrl.View().GetScale(), 3.0);
    ctrl.SelectPane(lanes[1], 0, false);
    ctrl.Selection().SetSelectionRange(3, 5);
    ctrl.Relayout(true);
    const QImage image = ctrl.grab().toImage();
    const QRgb background = ctrl.palette().color(QPalette::Base).rgb();
    const auto dark = [&](QPoint p) { return qGray(image.pixel(p)) < 128; };
    const auto inkIn = [&](QRect r) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                if (image.pixel(x, y) != background) {
                    return true;
                }
            }
        }
        return false;
    };
    const QRect data = ctrl.DataRect();
    const int scale = static_cast<int>(ctrl.View().GetScale());
    const auto cell = [&](const CScrollWnd* lane, int column) {
        // The image shows the whole control, so the data area's left edge is added. The first
        // column is left out of the sum, which holds because nothing has scrolled.
        const int left = data.left() + ctrl.View().GetDataMargin() + column * scale;
        // The lane's first row lies under the separator of the top group.
        return QRect(left, lane->y() + 1, scale, lane->height() - 1);
    };
    // Letters stand in the content columns 2..9 and nowhere before them.
    EXPECT_TRUE(inkIn(cell(lanes[0], 2)));
    EXPECT_TRUE(inkIn(cell(lanes[0], 9)));
    // Column 0 lies before the text and 11 after it. A pixel is left off on both sides so that a
    // neighbour's edge does not count.
    EXPECT_FALSE(inkIn(cell(lanes[0], 0).adjusted(1, 0, -1, 0)));
    EXPECT_FALSE(inkIn(cell(lanes[0], 11).adjusted(1, 0, -1, 0)));
    // The selected lane shows the columns 3 and 4 inverted: dark cells.
    const QRect inverted = cell(lanes[1], 3);
    // The lower left corner of a cell is read because a letter hardly reaches there: it shows the
    // cell's fill. Column 3 of the unselected Lane0 is the counter-check.
    EXPECT_TRUE(dark(QPoint(inverted.left() + 1, inverted.bottom() - 1)));
    EXPECT_FALSE(dark(QPoint(cell(lanes[0], 3).left() + 1, cell(lanes[0], 3).bottom() - 1)));
    // The ruler's base line under the top group, the separator below it, labels and numbers.
    const CScrollWnd* ruler = ctrl.Lanes().At(0);
    EXPECT_TRUE(inkIn(QRect(data.left() + 20, ruler->y() + ruler->height() - 3, 20, 1)));
    EXPECT_TRUE(dark(QPoint(data.left() + 30, ruler->y() + ruler->height())));
    EXPECT_TRUE(inkIn(ctrl.Labels().GetLaneLabelRect(lanes[2])));
    EXPECT_TRUE(inkIn(QRect(ctrl.NumberRect().left(), lanes[2]->y(), ctrl.NumberRect().width() - 2,
                            lanes[2]->height())));
}

TEST_F(SorlCtrlTest, LaneDraggedByItsLabelMovesAndReports) {
    Build(4, 8);
    QSignalSpy moved(&ctrl, &CSorlCtrl::paneMoved);
    EXPECT_EQ(Order(), "R Lane0 Lane1 Lane2 Lane3 ");
    const QPoint from = LabelCentre(lanes[0]);
    // Two pixels above the lower edge of Lane2, so the lane lands behind it.
    const QPoint to(from.x(), lanes[2]->y() + lanes[2]->height() - 2);
    QTest::mousePress(&ctrl, Qt::LeftButton, {}, from);
    QTest::mouseMove(&ctrl, to);
    QTest::mouseRelease(&ctrl, Qt::LeftButton, {}, to);
    EXPECT_EQ(Order(), "R Lane1 Lane2 Lane0 Lane3 ");
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), lanes[0]->LaneId());

    // Dropped on itself: nothing moves, the drop is still reported.
    const QPoint self = LabelCentre(lanes[3]);
    QTest::mousePress(&ctrl, Qt::LeftButton, {}, self);
    QTest::mouseMove(&ctrl, self + QPoint(0, 1));
    QTest::mouseRelease(&ctrl, Qt::LeftButton, {}, self + QPoint(0, 1));
    EXPECT_EQ(Order(), "R Lane1 Lane2 Lane0 Lane3 ");
    EXPECT_EQ(moved.count(), 2);

    // With Ctrl, dragged upwards onto the ruler: pinned to the top group.
    const QPoint start = LabelCentre(lanes[3]);
    const QPoint up(start.x(), ctrl.Lanes().At(0)->y() + 2);
    QTest::mousePress(&ctrl, Qt::LeftButton, Qt::ControlModifier, start);
    QTest::mouseMove(&ctrl, up);
    QTest::mouseRelease(&ctrl, Qt::LeftButton, Qt::ControlModifier, up);
    EXPECT_TRUE(lanes[3]->IsPinnedTop());
    EXPECT_EQ(Order(), "R Lane3 Lane1 Lane2 Lane0 ");
}

TEST_F(SorlCtrlTest, KeysSelectLanesAndScroll) {
    // Thirty lanes and 400 columns are more than the 600 by 240 control can show, so it scrolls
    // both ways.
    Build(30, 400);
    ctrl.ModifyStyle(0, lanes::kStyleMultiSelect);
    QSignalSpy selected(&ctrl, &CSorlCtrl::paneSelected);
    ctrl.SelectPane(lanes[0], 0, true);
    ctrl.OnKey(Qt::Key_Down);
    EXPECT_EQ(ctrl.Selection().GetCurrentPane(), lanes[1]);
    EXPECT_FALSE(lanes[0]->IsSelected());
    // Shift keeps Lane1 and adds Lane2; the plain key before it let go of Lane0.
    ctrl.OnKey(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(ctrl.Selection().GetSelectedPanes(), (std::vector<CScrollWnd*>{lanes[1], lanes[2]}));
    // Up from the first selectable lane reselects it (the ruler cannot be selected).
    ctrl.SelectPane(lanes[0], 0, true);
    const int before = static_cast<int>(selected.count());
    ctrl.OnKey(Qt::Key_Up);
    EXPECT_EQ(ctrl.Selection().GetCurrentPane(), lanes[0]);
    EXPECT_GT(selected.count(), before - 1);

    ctrl.OnKey(Qt::Key_Right);
    ctrl.OnKey(Qt::Key_Right);
    EXPECT_EQ(ctrl.GetFirstColumn(), 2);
    ctrl.OnKey(Qt::Key_Left);
    EXPECT_EQ(ctrl.GetFirstColumn(), 1);
    ctrl.OnKey(Qt::Key_End);
    // End puts the last column at the right edge: with 50 columns visible that would be 400 - 50 =
    // 350.
    EXPECT_EQ(ctrl.GetFirstColumn(), 400 - ctrl.View().GetVisibleColumns());
    ctrl.OnKey(Qt::Key_Home);
    EXPECT_EQ(ctrl.GetFirstColumn(), 0);

    ASSERT_TRUE(ctrl.VerticalBar()->isVisible());
    const int page = ctrl.VerticalBar()->pageStep();
    ctrl.OnKey(Qt::Key_PageDown);
    EXPECT_EQ(ctrl.View().GetFirstLane(), page);
    ctrl.OnKey(Qt::Key_PageUp);
    EXPECT_EQ(ctrl.View().GetFirstLane(), 0);
}

TEST_F(SorlCtrlTest, DeleteKeyReportsByStyle) {
    Build(3, 8);
    QSignalSpy current(&ctrl, &CSorlCtrl::deleteCurrentLane);
    QSignalSpy selectedLanes(&ctrl, &CSorlCtrl::deleteSelectedLanes);
    ctrl.ModifyStyle(0, lanes::kStyleDeleteSelected);
    ctrl.OnKey(Qt::Key_Delete);  // no current lane: nothing, even with both styles
    EXPECT_EQ(current.count() + selectedLanes.count(), 0);
    ctrl.SelectPane(lanes[1], 0, false);
    ctrl.OnKey(Qt::Key_Delete);
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current.at(0).at(0).toInt(), lanes[1]->LaneId());
    // While both styles are set the report about the current lane wins. Taking its style away
    // leaves the one about the selected lanes.
    ctrl.ModifyStyle(lanes::kStyleDeleteCurrent, 0);
    ctrl.OnKey(Qt::Key_Delete);
    ASSERT_EQ(selectedLanes.count(), 1);
    EXPECT_EQ(selectedLanes.at(0).at(0).toInt(), 1);
}

TEST_F(SorlCtrlTest, ColumnDragSelectsAndAutoScrollsPastTheRightEdge) {
    Build(3, 2000);
    QSignalSpy changed(&ctrl, &CSorlCtrl::selectionChanged);
    ctrl.SelectPane(lanes[0], 0, false);
    QTest::mousePress(lanes[0], Qt::LeftButton, {}, QPoint(XOf(2, 1), 3));
    QTest::mouseMove(lanes[0], QPoint(XOf(6, 1), 3));
    // The end is the boundary left of the column under the mouse: from 2 to 6 selects the columns
    // 2 to 5.
    EXPECT_EQ(ctrl.Selection().GetSelection(), (lanes::HalfOpenRange{2, 6}));
    ASSERT_GE(changed.count(), 1);
    // Beyond the data area the control scrolls by itself while the button stays down.
    QTest::mouseMove(lanes[0], QPoint(lanes[0]->width() + 3, 3));
    // QTRY_VERIFY keeps the event loop running while it waits, which the scrolling needs to go on
    // without new mouse moves.
    QTRY_VERIFY(ctrl.GetFirstColumn() >= 3);
    QTest::mouseRelease(lanes[0], Qt::LeftButton, {}, QPoint(lanes[0]->width() + 3, 3));
    const int first = ctrl.GetFirstColumn();
    // Runs the event loop for 50 ms, so a timer left running could still scroll and be noticed.
    QTest::qWait(50);
    EXPECT_EQ(ctrl.GetFirstColumn(), first);  // the release stopped it
    EXPECT_GE(ctrl.Selection().GetSelection().end, ctrl.View().GetVisibleColumns());
}

TEST_F(SorlCtrlTest, GrabbingASelectionEndMovesItAndShiftClickExtends) {
    Build(2, 60);
    QSignalSpy started(&ctrl, &CSorlCtrl::rangeSelectStarted);
    ctrl.SelectPane(lanes[0], 0, false);
    QTest::mousePress(lanes[0], Qt::LeftButton, {}, QPoint(XOf(3, 1), 3));
    QTest::mouseMove(lanes[0], QPoint(XOf(8, 1), 3));
    QTest::mouseRelease(lanes[0], Qt::LeftButton, {}, QPoint(XOf(8, 1), 3));
    ASSERT_EQ(ctrl.Selection().GetSelection(), (lanes::HalfOpenRange{3, 8}));
    // On the start boundary: the far end becomes the anchor and the start follows the mouse.
    QTest::mouseMove(lanes[0], QPoint(XOf(3, 0), 3));
    QTest::mousePress(lanes[0], Qt::LeftButton, {}, QPoint(XOf(3, 0), 3));
    ASSERT_EQ(started.count(), 1);
    // The fixed end is reported first and the moving one second.
    EXPECT_EQ(started.at(0).at(0).toInt(), 8);
    EXPECT_EQ(started.at(0).at(1).toInt(), 3);
    QTest::mouseMove(lanes[0], QPoint(XOf(1, 1), 3));
    QTest::mouseRelease(lanes[0], Qt::LeftButton, {}, QPoint(XOf(1, 1), 3));
    // The range keeps its direction: 8 is the anchor and 1 the end under the mouse, so the end may
    // be the smaller number.
    EXPECT_EQ(ctrl.Selection().GetSelection(), (lanes::HalfOpenRange{8, 1}));
    // Shift-click extends the end to the click.
    QTest::mouseMove(lanes[0], QPoint(XOf(20, 1), 3));
    QTest::mouseClick(lanes[0], Qt::LeftButton, Qt::ShiftModifier, QPoint(XOf(20, 1), 3));
    EXPECT_EQ(ctrl.Selection().GetSelection(), (lanes::HalfOpenRange{8, 20}));
    // A Shift-click without a selection starts a new one at the click.
    ctrl.Selection().ClearSelection(false);
    QTest::mouseClick(lanes[0], Qt::LeftButton, Qt::ShiftModifier, QPoint(XOf(30, 1), 3));
    EXPECT_EQ(ctrl.Selection().GetSelection(), (lanes::HalfOpenRange{30, 30}));
}

TEST_F(SorlCtrlTest, RubberBandGivesEachLaneItsColumns) {
    Build(4, 40);
    ctrl.ModifyStyle(0, lanes::kStyleBlockSelect | lanes::kStyleNoColumnSelect);
    QSignalSpy ended(&ctrl, &CSorlCtrl::dragEnded);
    QTest::mousePress(lanes[0], Qt::LeftButton, {}, QPoint(XOf(5, 2), 3));
    // Lane0 got the press, so the move and the release go to it as well. The point in Lane1 is
    // therefore translated through the control into Lane0's coordinates, where its y lies below
    // Lane0's own height.
    const QPoint inSecond = lanes[0]->mapFrom(&ctrl, lanes[1]->mapTo(&ctrl, QPoint(XOf(9, 2), 3)));
    QTest::mouseMove(lanes[0], inSecond);
    QTest::mouseRelease(lanes[0], Qt::LeftButton, {}, inSecond);
    // A band includes the column under the mouse, unlike a column drag: from 5 to 9 gives the
    // half-open range 5 to 10.
    EXPECT_EQ(lanes[0]->GetLaneSelection(), (lanes::HalfOpenRange{5, 10}));
    EXPECT_EQ(lanes[1]->GetLaneSelection(), (lanes::HalfOpenRange{5, 10}));
    EXPECT_EQ(lanes[2]->GetLaneSelection(), lanes::HalfOpenRange{});
    EXPECT_TRUE(ctrl.Selection().HasMultiBlockSelection());
    EXPECT_FALSE(ended.isEmpty());

    // A Ctrl band keeps the earlier ranges and widens them.
    int a = 2;
    int b = 4;
    lanes[2]->SetLaneSelection(a, b, true);
    QTest::mousePress(lanes[2], Qt::LeftButton, Qt::ControlModifier, QPoint(XOf(8, 2), 3));
    QTest::mouseMove(lanes[2], QPoint(XOf(9, 2), 5));
    QTest::mouseRelease(lanes[2], Qt::LeftButton, Qt::ControlModifier, QPoint(XOf(9, 2), 5));
    // The old range 2 to 4 and the band 8 to 10 merge into one span from 2 to 10, so the columns 4
    // to 7 between them are selected too.
    EXPECT_EQ(lanes[2]->GetLaneSelection(), (lanes::HalfOpenRange{2, 10}));
    EXPECT_EQ(lanes[0]->GetLaneSelection(), (lanes::HalfOpenRange{5, 10}));

    const auto saved = ctrl.Selection().GetBlockSelection();
    ASSERT_EQ(saved.size(), 3U);
    EXPECT_EQ(saved[2], (lanes::BlockSelectionEntry{"Lane2", 2, 10}));
    ctrl.Selection().ClearSelection(false);
    EXPECT_FALSE(ctrl.Selection().HasMultiBlockSelection());
    // Ranges are matched to lanes by title, and a title that no lane has is passed over.
    ctrl.Selection().RestoreBlockSelection({{"Lane1", 3, 6}, {"Nobody", 1, 2}});
    EXPECT_EQ(lanes[1]->GetLaneSelection(), (lanes::HalfOpenRange{3, 6}));
}

TEST_F(SorlCtrlTest, ColumnsBeyondSixteenBitsStayWhole) {
    // Above 32767, the largest signed 16-bit value, a column kept in 16 bits would wrap.
    Build(2, 50000);
    QSignalSpy changed(&ctrl, &CSorlCtrl::selectionChanged);
    ctrl.ScrollToColumn(40000);
    EXPECT_EQ(ctrl.GetFirstColumn(), 40000);
    EXPECT_EQ(ctrl.HorizontalBar()->value(), 40000);
    // 40000 - 65536 = -25536. The control has to find the real position again instead of scrolling
    // to a negative column.
    ctrl.OnHScroll(lanes::kThumbTrack, -25536);  // a thumb position wrapped through 16 bits
    EXPECT_EQ(ctrl.GetFirstColumn(), 40000);
    ctrl.SelectPane(lanes[0], 0, false);
    QTest::mousePress(lanes[0], Qt::LeftButton, {}, QPoint(XOf(40002), 3));
    QTest::mouseMove(lanes[0], QPoint(XOf(40005), 3));
    QTest::mouseRelease(lanes[0], Qt::LeftButton, {}, QPoint(XOf(40005), 3));
    ASSERT_FALSE(changed.isEmpty());
    // The second argument is the end under the mouse, the third the column pressed first.
    EXPECT_EQ(changed.last().at(1).toInt(), 40005);
    EXPECT_EQ(changed.last().at(2).toInt(), 40002);
    // Numbers count from one: the lane starts at column 0, so column 40004 holds letter 40005.
    EXPECT_EQ(lanes[0]->GetResidueNumber(40004), 40005);
}

TEST_F(SorlCtrlTest, ToolTipTextComesFromTheHostCutTo255Characters) {
    Build(2, 40);
    EXPECT_EQ(lanes[0]->GetToolText(QPoint(XOf(3), 2)), "");
    ctrl.Tips().SetProvider([](int id, int column, int, int) {
        return "lane " + std::to_string(id) + " column " + std::to_string(column);
    });
    EXPECT_EQ(lanes[1]->GetToolText(QPoint(XOf(3), 2)),
              "lane " + std::to_string(lanes[1]->LaneId()) + " column 3");
    ctrl.Tips().SetProvider([](int, int, int, int) { return std::string(400, 'x'); });
    EXPECT_EQ(lanes[0]->GetToolText(QPoint(XOf(3), 2)).size(), 255U);
}

// The tip shown for a lane, after asking for it at a point; empty when none is shown.
std::string TipAfterAsking(CScrollWnd* lane, QPoint point) {
    // Sending the event directly skips the time the mouse would have to rest. It carries the point
    // twice, for the lane and for the screen.
    QHelpEvent help(QEvent::ToolTip, point, lane->mapToGlobal(point));
    QApplication::sendEvent(lane, &help);
    // QToolTip holds one text for the whole application, perhaps that of an earlier tip, so it is
    // read only when the lane accepted the event.
    return help.isAccepted() ? QToolTip::text().toStdString() : std::string();
}

TEST_F(SorlCtrlTest, ToolTipsFollowTheMouseInFollowModeAndCanBeDisabled) {
    Build(2, 40);
    ctrl.Tips().SetProvider(
        [](int, int column, int, int) { return "column " + std::to_string(column); });
    struct Case {
        const char* name;
        unsigned tipStyle;
        int moveTo;
        std::string afterMove;
    };
    const std::vector<Case> cases = {
        {"on demand keeps its text", 0x10000, 6, "column 2"},
        {"follow mode takes the new column", lanes::kStyleTipsFollow, 9, "column 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctrl.SetStyle(c.tipStyle);
        ASSERT_EQ(TipAfterAsking(lanes[0], QPoint(XOf(2), 2)), "column 2");
        QTest::mouseMove(lanes[0], QPoint(XOf(c.moveTo), 3));
        EXPECT_EQ(QToolTip::text().toStdString(), c.afterMove);
        QToolTip::hideText();
    }
    ctrl.SetStyle(lanes::kStyleNoTips);
    EXPECT_EQ(TipAfterAsking(lanes[0], QPoint(XOf(2), 2)), "");
    // The style that showed a tip above is back, so the missing tips now come from
    // DisableLaneTips.
    ctrl.SetStyle(0x10000);
    ctrl.DisableLaneTips();
    EXPECT_EQ(TipAfterAsking(lanes[0], QPoint(XOf(2), 2)), "");
    EXPECT_EQ(TipAfterAsking(lanes[1], QPoint(XOf(2), 2)), "");
    // A lane added later has no tip either.
    auto late = std::make_unique<CTextWnd>("Late", 0, Letters(40));
    CTextWnd* lateRaw = late.get();
    ctrl.AddPane(std::move(late));
    ctrl.Relayout(true);
    EXPECT_EQ(TipAfterAsking(lateRaw, QPoint(XOf(2), 2)), "");
    QToolTip::hideText();
}

TEST_F(SorlCtrlTest, CaretAndHostSelectionsScrollTheViewToThem) {
    Build(2, 1000);
    // The lanes have 1000 columns, so 5000 is refused and the caret stays unset at -1.
    ctrl.Selection().SetCaret(5000);
    EXPECT_EQ(ctrl.Selection().GetCaret(), -1);
    ctrl.Selection().SetCaret(600);
    EXPECT_EQ(ctrl.Selection().GetCaret(), 600);
    EXPECT_LE(ctrl.GetFirstColumn(), 600);
    EXPECT_GT(ctrl.GetFirstColumn() + ctrl.View().GetVisibleColumns(), 600);

    QSignalSpy cleared(&ctrl, &CSorlCtrl::selectionCleared);
    ctrl.Selection().SetSelection(100, 120, true);  // the end is centred
    // Half a view is taken off the end: with 50 columns visible, 120 - 25 = 95 comes first.
    EXPECT_EQ(ctrl.GetFirstColumn(), 120 - ctrl.View().GetVisibleColumns() / 2);
    EXPECT_EQ(ctrl.Selection().GetSelection(), (lanes::HalfOpenRange{100, 120}));
    EXPECT_EQ(cleared.count(), 1);
    ctrl.Selection().StartSelectionAt(900);
    EXPECT_EQ(ctrl.GetFirstColumn(), 900 - ctrl.View().GetVisibleColumns() / 2);
    EXPECT_EQ(ctrl.Selection().GetSelection(), (lanes::HalfOpenRange{900, 900}));
}

TEST_F(SorlCtrlTest, MovePaneFilesALaneIntoAGroupByIndex) {
    Build(3, 8);
    // The index counts within the group: 0 is the first scrolling lane, behind the ruler of the
    // top group.
    ctrl.MovePane(lanes[2], 0, lanes::kGroupScrolling);
    EXPECT_EQ(Order(), "R Lane2 Lane0 Lane1 ");
    ctrl.MovePane(lanes[0], 5, lanes::kGroupBottom);
    EXPECT_EQ(Order(), "R Lane2 Lane1 Lane0 ");
    EXPECT_TRUE(lanes[0]->IsPinnedBottom());
    // A negative index moves nothing: in the top group Lane1 would stand before Lane2.
    ctrl.MovePane(lanes[1], -1, lanes::kGroupTop);
    EXPECT_EQ(Order(), "R Lane2 Lane1 Lane0 ");
    // Past the end of its group a lane goes to that group's end, before the bottom group.
    ctrl.MovePane(lanes[2], 5, lanes::kGroupScrolling);
    EXPECT_EQ(Order(), "R Lane1 Lane2 Lane0 ");
}

TEST_F(SorlCtrlTest, AddPaneAfterFilesALaneRightAfterAnotherInItsGroup) {
    Build(3, 8);
    auto below = std::make_unique<CTextWnd>("Below0", 0, Letters(8));
    below->SetLaneStyle(0x40 | 0x80);  // asks for the bottom group, takes Lane0's
    CTextWnd* belowRaw = below.get();
    ctrl.AddPaneAfter(std::move(below), *lanes[0]);
    EXPECT_EQ(Order(), "R Lane0 Below0 Lane1 Lane2 ");
    EXPECT_EQ(lanes::GroupOf(belowRaw->LaneStyle()), lanes::kGroupScrolling);
    EXPECT_EQ(belowRaw->parentWidget(), &ctrl);
    EXPECT_EQ(ctrl.FindPaneById(belowRaw->LaneId()), belowRaw);
    // After a lane that is not in the list: at the end of its own group.
    CTextWnd outside("Outside", 0, Letters(8));
    ctrl.AddPaneAfter(std::make_unique<CTextWnd>("Last", 0, Letters(8)), outside);
    EXPECT_EQ(Order(), "R Lane0 Below0 Lane1 Lane2 Last ");
}

TEST_F(SorlCtrlTest, TheVerticalBarKeepsItsPlaceAndTheLanesTheirWidthAtEveryStep) {
    Build(30, 400);
    QScrollBar* bar = ctrl.VerticalBar();
    ASSERT_TRUE(bar->isVisible());
    const QRect data = ctrl.DataRect();
    const QRect place = bar->geometry();
    for (const auto action :
         {QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepAdd,
          QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderSingleStepSub,
          QAbstractSlider::SliderPageStepSub, QAbstractSlider::SliderToMaximum,
          QAbstractSlider::SliderToMinimum}) {
        bar->triggerAction(action);
        EXPECT_EQ(ctrl.DataRect().width(), data.width()) << action;
        EXPECT_EQ(bar->geometry(), place) << action;
        EXPECT_EQ(ctrl.findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly).size(), 2);
        EXPECT_EQ(lanes[static_cast<std::size_t>(ctrl.View().GetFirstLane())]->width(),
                  data.width());
    }
}

TEST_F(SorlCtrlTest, EveryScrollTellsTheFirstColumnItLeftTheLanesAt) {
    Build(3, 2000);
    QSignalSpy scrolled(&ctrl, &CSorlCtrl::scrolled);
    QScrollBar* bar = ctrl.HorizontalBar();
    ASSERT_TRUE(bar->isVisible());
    // Takes the newest report off the spy, so an old one is not read twice. Its second argument is
    // the first column.
    const auto told = [&] { return scrolled.takeLast().at(1).toInt(); };
    for (const auto action :
         {QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderPageStepAdd,
          QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderSingleStepSub,
          QAbstractSlider::SliderPageStepSub, QAbstractSlider::SliderToMaximum,
          QAbstractSlider::SliderToMinimum}) {
        bar->triggerAction(action);
        EXPECT_EQ(told(), ctrl.GetFirstColumn()) << action;
    }
    // The bar ended at its minimum, so the view is back at column 0 and all four keys change it:
    // to 1, to 2, back to 1, then to the end.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_End}) {
        ctrl.OnKey(key);
        EXPECT_EQ(told(), ctrl.GetFirstColumn()) << key;
    }
}

TEST(SorlCtrlHidden, LanesScrolledOutOfViewAreHiddenWhileTheControlIsNotShown) {
    CSorlCtrl ctrl;
    ctrl.resize(400, 200);
    std::vector<CScrollWnd*> rows;
    for (int i = 0; i < 40; ++i) {
        auto lane = std::make_unique<CTextWnd>("Row" + std::to_string(i), 0, Letters(20));
        rows.push_back(lane.get());
        ctrl.AddPane(std::move(lane));
    }
    ctrl.Relayout(false);
    ASSERT_FALSE(rows[0]->isHidden());
    ctrl.OnVScroll(lanes::kPageHigh, ctrl.View().GetFirstLane());
    ASSERT_GT(ctrl.View().GetFirstLane(), 0);
    // isHidden is asked rather than isVisible, which is false for any lane while the control
    // itself is not shown.
    EXPECT_TRUE(rows[0]->isHidden());
    EXPECT_FALSE(rows[static_cast<std::size_t>(ctrl.View().GetFirstLane())]->isHidden());
    // One page down does not reach the last of the 40 rows, so Row39 is still below the view.
    EXPECT_TRUE(rows[39]->isHidden());
}

// The columns are as wide as the widest average character of the lanes' fonts, wherever the lane
// of the widest font stands among the lanes of another.
TEST(SorlCtrlScale, ColumnsTakeTheWidestCharacterOfTheLanesFonts) {
    constexpr int kLanes = 3;
    // The wide lane stands first, in the middle and last in turn, so a scale taken from just the
    // first or the last lane would fail.
    for (int wide = 0; wide < kLanes; ++wide) {
        CSorlCtrl ctrl;
        ctrl.resize(600, 240);
        std::vector<CTextWnd*> added;
        for (int i = 0; i < kLanes; ++i) {
            auto lane = std::make_unique<CTextWnd>("Lane" + std::to_string(i), 0, Letters(8));
            if (i == wide) {
                platform::LogFont font = lane->GetFont();
                font.height *= 3;
                lane->SetFont(font, true);
            }
            added.push_back(lane.get());
            ctrl.AddPane(std::move(lane));
        }
        ctrl.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctrl));
        ctrl.Relayout(true);
        const int widest = added[static_cast<std::size_t>(wide)]->GetCharWidth();
        // Guards the comparison: (wide + 1) % 3 is a lane of the normal font, for wide = 2 it is
        // Lane0. With equal widths the check of the scale would prove nothing.
        ASSERT_GT(widest, added[static_cast<std::size_t>((wide + 1) % kLanes)]->GetCharWidth());
        EXPECT_EQ(static_cast<int>(ctrl.View().GetScale()), widest) << "the wide lane " << wide;
    }
}

}  // namespace
