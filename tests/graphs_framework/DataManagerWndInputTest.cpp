// The graph manager window driven by the mouse, offscreen: a selection dragged past the data
// area's edge scrolls on its own until the button is released, and the column splitter in the
// band follows a drag and lays the graphs out anew.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <memory>
#include <vector>

#include "graphs/framework/DataClient.h"
#include "graphs/framework/DataManagerWnd.h"

namespace graphs {
namespace {

constexpr int kInputPoints = 1000;

class DataManagerWndInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<CDataManagerWnd>(std::make_unique<CDataManager>());
        window_->resize(600, 400);
        ASSERT_TRUE(window_->Create(kInputPoints));
        auto graph = std::make_unique<CDatagram>("Dragged over");
        // The raw pointer is taken before the move, because AddGraph receives the unique_ptr and
        // the local one is empty afterwards.
        graph_ = graph.get();
        ASSERT_TRUE(manager().AddGraph(std::move(graph)));
        graph_->SetValues(std::vector<double>(kInputPoints, 1.0));
        manager().SetScale(kInputPoints, false);  // a pixel per position: the range is wider
    }

    CDataManager& manager() { return window_->Manager(); }

    // `button` is the button that changed and `buttons` those held after the event: a drag move
    // passes NoButton with LeftButton held, a release passes LeftButton with none held. sendEvent
    // delivers the event before it returns, so a test can check the outcome on the next line.
    static void SendMouse(QWidget& widget, QEvent::Type type, QPoint p, Qt::MouseButton button,
                          Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(p), widget.mapToGlobal(QPointF(p)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }

    // A client point in the middle of the graph's data area, at `x`.
    QPoint DataPoint(int x) const {
        // The y is halfway down the graph's whole rectangle, so only `x` decides whether the point
        // is inside the data area or past its edge.
        const CRect r = graph_->GetRect();
        return {x, (r.top + r.bottom) / 2};
    }

    std::unique_ptr<CDataManagerWnd> window_;
    CDatagram* graph_ = nullptr;
};

TEST_F(DataManagerWndInputTest, DraggingPastTheDataEdgeScrollsUntilRelease) {
    CDataClient& client = window_->Client();
    // At this scale the zoom level serves as the data area's width in pixels, so adding it to the
    // left edge gives the right edge.
    const int dataRight = manager().GetDataLeft() + manager().GetZoomLevel();
    ASSERT_LT(dataRight + 5, client.width()) << "the drag must end inside the client";
    ASSERT_EQ(manager().GetFirstVisible(), 0);
    const QPoint inside = DataPoint(manager().GetDataLeft() + 20);
    const QPoint beyond = DataPoint(dataRight + 5);
    SendMouse(client, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    SendMouse(client, QEvent::MouseMove, beyond, Qt::NoButton, Qt::LeftButton);
    // No further mouse event is sent, so the view can move only through the periodic scrolling.
    // QTRY_VERIFY keeps the event loop running until the condition holds or its timeout ends; a
    // plain check would come before the first period.
    QTRY_VERIFY(manager().GetFirstVisible() > 0);
    int from = 0;
    int to = 0;
    manager().GetSelection(&from, &to);
    EXPECT_GT(to, from) << "the selection follows the scrolling";

    SendMouse(client, QEvent::MouseButtonRelease, beyond, Qt::LeftButton, Qt::NoButton);
    // The position is read right after the release, then compared after four scroll periods, long
    // enough for scrolling that had not stopped to show.
    const int stopped = manager().GetFirstVisible();
    QTest::qWait(4 * CDataManager::kAutoScrollPeriodMs);
    EXPECT_EQ(manager().GetFirstVisible(), stopped);
}

TEST_F(DataManagerWndInputTest, MovingBackInsideStopsTheScrolling) {
    CDataClient& client = window_->Client();
    const int dataRight = manager().GetDataLeft() + manager().GetZoomLevel();
    const QPoint inside = DataPoint(manager().GetDataLeft() + 20);
    SendMouse(client, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    SendMouse(client, QEvent::MouseMove, DataPoint(dataRight + 5), Qt::NoButton, Qt::LeftButton);
    QTRY_VERIFY(manager().GetFirstVisible() > 0);
    // The button stays down here, so it is the pointer's return to the data area, not a release,
    // that has to end the scrolling.
    SendMouse(client, QEvent::MouseMove, inside, Qt::NoButton, Qt::LeftButton);
    const int stopped = manager().GetFirstVisible();
    QTest::qWait(4 * CDataManager::kAutoScrollPeriodMs);
    EXPECT_EQ(manager().GetFirstVisible(), stopped);
    // The drag is finished only after the check, so that the release cannot be what stopped the
    // view.
    SendMouse(client, QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton);
}

TEST_F(DataManagerWndInputTest, TheSplitterFollowsADragAndNarrowsTheData) {
    // The splitter belongs to the manager window, not to the client, so these events go to
    // `*window_` and use its coordinates.
    const CRect splitter = manager().Mouse().GetSplitterRect();
    ASSERT_FALSE(splitter.IsRectEmpty());
    const QPoint grab((splitter.left + splitter.right) / 2, (splitter.top + splitter.bottom) / 2);
    const int dataRight = manager().GetDataLeft() + manager().GetZoomLevel();
    const QPoint drop(grab.x() - 80, grab.y());

    SendMouse(*window_, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(manager().Mouse().IsSplitterDragging());
    SendMouse(*window_, QEvent::MouseMove, drop, Qt::NoButton, Qt::LeftButton);
    // The splitter's left edge is expected at the pointer's x itself, although it was grabbed in
    // its middle.
    EXPECT_EQ(manager().Mouse().GetSplitterRect().left, drop.x());
    SendMouse(*window_, QEvent::MouseButtonRelease, drop, Qt::LeftButton, Qt::NoButton);

    // The release has to end the drag and take away the overlay, while the splitter stays where it
    // was dropped.
    EXPECT_FALSE(manager().Mouse().IsSplitterDragging());
    EXPECT_FALSE(manager().Mouse().HasSplitterOverlay());
    EXPECT_EQ(manager().Mouse().GetSplitterRect().left, drop.x());
    // The description column lies to the right of the data, so dragging left widens it and pulls
    // the data's right edge in. The drag covers 80 pixels, and the check asks for more than 40 of
    // them to leave room for rounding in the layout.
    EXPECT_LT(manager().GetDataLeft() + manager().GetZoomLevel(), dataRight - 40)
        << "the graphs make room for the wider description column";
}

TEST_F(DataManagerWndInputTest, APressBesideTheSplitterStartsNoDrag) {
    const CRect splitter = manager().Mouse().GetSplitterRect();
    const int width = manager().Settings().GetDescriptionWidth();
    // The press lands 30 pixels left of the splitter and the move goes 50 further, a distance that
    // would visibly change the width if a drag had begun. The width is therefore read before the
    // press.
    const QPoint beside(splitter.left - 30, (splitter.top + splitter.bottom) / 2);
    SendMouse(*window_, QEvent::MouseButtonPress, beside, Qt::LeftButton, Qt::LeftButton);
    SendMouse(*window_, QEvent::MouseMove, QPoint(beside.x() - 50, beside.y()), Qt::NoButton,
              Qt::LeftButton);
    SendMouse(*window_, QEvent::MouseButtonRelease, beside, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(manager().Mouse().IsSplitterDragging());
    EXPECT_EQ(manager().Settings().GetDescriptionWidth(), width);
}

}  // namespace
}  // namespace graphs
