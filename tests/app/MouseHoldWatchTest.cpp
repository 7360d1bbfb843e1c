// The watch of a mouse button held in the program's windows, with events as the window system
// delivers them (through the application's own handling of the display's events): a press in a
// window holds until its release, wherever that comes, and a release that never reaches a widget
// (a modal dialog opened over the window meanwhile, the window of the press gone, hidden or
// minimised) never leaves the press held for ever; a button that the application records down
// without a press in its windows (a drop from another program leaves it so) holds nothing.

#include "app/MouseHoldWatch.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>

namespace {

// A point on no window: the window system reports the pointer there when the user lets go of
// the button off every window of the program.
const QPoint kOffEveryWindow(-3000, -3000);

// A top-level window with a widget in it that counts the mouse buttons it was released over.
class Frame {
public:
    Frame() : window(std::make_unique<QWidget>()), area_(new Area(window.get())) {
        window->resize(400, 300);
        area_->setGeometry(20, 20, 300, 200);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QWindow* Handle() const { return window->windowHandle(); }
    // A point of the area in its window.
    QPoint InArea(int x) const { return area_->mapTo(window.get(), QPoint(x, 100)); }
    int Releases() const { return area_->releases; }

    std::unique_ptr<QWidget> window;

private:
    class Area final : public QWidget {
    public:
        using QWidget::QWidget;
        int releases = 0;

    protected:
        void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
    };
    Area* area_;
};

// The window system, as it delivers the mouse's events through the application's own handling
// of the display's events.
class WindowSystem {
public:
    // One event of the mouse delivered to `window` (none: to the window under the pointer), at a
    // point of it; `buttons`: those down after the event.
    void Deliver(QWindow* window, QPoint at, Qt::MouseButtons buttons, Qt::MouseButton button,
                 QEvent::Type type) {
        // Apart enough that no two presses make a double click.
        constexpr int kApartMs = 5000;
        timestamp_ += kApartMs;
        const QPoint global = window != nullptr ? window->mapToGlobal(at) : at;
        qt_handleMouseEvent(window, at, global, buttons, button, type, Qt::NoModifier, timestamp_);
    }
    // The left button pressed in the frame's area and pulled across it.
    void PressAndPull(const Frame& frame) {
        Deliver(frame.Handle(), frame.InArea(50), Qt::LeftButton, Qt::LeftButton,
                QEvent::MouseButtonPress);
        Deliver(frame.Handle(), frame.InArea(150), Qt::LeftButton, Qt::NoButton, QEvent::MouseMove);
    }
    void Release(QWindow* window, QPoint at, Qt::MouseButtons left = Qt::NoButton,
                 Qt::MouseButton button = Qt::LeftButton) {
        Deliver(window, at, left, button, QEvent::MouseButtonRelease);
    }
    // The application's record of the buttons as it was before the case.
    void ReleaseAll() {
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            Deliver(nullptr, kOffEveryWindow, Qt::NoButton, Qt::LeftButton,
                    QEvent::MouseButtonRelease);
        }
    }

private:
    int timestamp_ = 0;
};

class MouseHoldWatchTest : public ::testing::Test {
protected:
    void TearDown() override { mouse.ReleaseAll(); }

    WindowSystem mouse;
};

// Each way a held press ends, and one that does not end it: whether the press still holds after
// it, and how many releases the area got.
TEST_F(MouseHoldWatchTest, APressHoldsUntilItsReleaseOrItsLoss) {
    struct Case {
        const char* what;
        std::function<void(WindowSystem&, Frame&, QWidget& other)> then;
        bool holds;
        int releases;
    };
    const Case cases[] = {
        {"released over the area",
         [](WindowSystem& display, Frame& frame, QWidget&) {
             display.Release(frame.Handle(), frame.InArea(150));
         },
         false, 1},
        // The window system gives the release to the window of the press, wherever it is.
        {"released off every window",
         [](WindowSystem& display, Frame& frame, QWidget&) {
             display.Release(frame.Handle(), frame.Handle()->mapFromGlobal(kOffEveryWindow));
         },
         false, 1},
        {"the right button pressed and released meanwhile",
         [](WindowSystem& display, Frame& frame, QWidget&) {
             display.Deliver(frame.Handle(), frame.InArea(150), Qt::LeftButton | Qt::RightButton,
                             Qt::RightButton, QEvent::MouseButtonPress);
             display.Release(frame.Handle(), frame.InArea(150), Qt::LeftButton, Qt::RightButton);
         },
         true, 1},
        // The dialog blocks the window: its release goes nowhere.
        {"released while a modal dialog is open over the window",
         [](WindowSystem& display, Frame& frame, QWidget&) {
             QDialog dialog(frame.window.get());
             dialog.setModal(true);
             dialog.show();
             EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
             display.Release(frame.Handle(), frame.InArea(150));
         },
         false, 0},
        // Its grab gone with it, the window system gives the release to the window under the
        // pointer: another of the program's (which hands it on to the widget of the press), or
        // none.
        {"the window hidden, released over another window",
         [](WindowSystem& display, Frame& frame, QWidget& other) {
             frame.window->hide();
             display.Release(other.windowHandle(), QPoint(10, 10));
         },
         false, 1},
        {"the window hidden, released off every window",
         [](WindowSystem&, Frame& frame, QWidget&) { frame.window->hide(); }, false, 0},
        {"the window minimised, released off every window",
         [](WindowSystem&, Frame& frame, QWidget&) {
             frame.window->showMinimized();
             QTest::qWait(0);
         },
         false, 0},
        {"the window closed and deleted",
         [](WindowSystem&, Frame& frame, QWidget&) { frame.window.reset(); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame frame;
        QWidget other;
        other.setGeometry(500, 0, 100, 100);
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        app::MouseHoldWatch watch;
        EXPECT_FALSE(watch.Holds());
        mouse.PressAndPull(frame);
        EXPECT_TRUE(watch.Holds());
        c.then(mouse, frame, other);
        EXPECT_EQ(watch.Holds(), c.holds);
        if (frame.window) {
            EXPECT_EQ(frame.Releases(), c.releases);
        }
        mouse.ReleaseAll();
        EXPECT_FALSE(watch.Holds());
    }
}

// The window system records the left button down without a press in any of the program's
// windows, as a drop from another program leaves it: nothing holds. A press lost with its window
// (minimised, its release gone elsewhere) stays over when the window is shown again, though the
// record still shows the button down; a new press holds again. A button recorded down that no
// window of the program's was pressed in keeps no press held after its release.
TEST_F(MouseHoldWatchTest, AButtonRecordedDownHoldsOnlyAfterAPressOfItsOwn) {
    app::MouseHoldWatch watch;
    mouse.Deliver(nullptr, kOffEveryWindow, Qt::LeftButton, Qt::LeftButton,
                  QEvent::MouseButtonPress);
    ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::LeftButton);
    EXPECT_FALSE(watch.Holds());
    mouse.Release(nullptr, kOffEveryWindow);

    // Nothing asks while the window is away.
    Frame frame;
    mouse.PressAndPull(frame);
    ASSERT_TRUE(watch.Holds());
    frame.window->showMinimized();
    QTest::qWait(0);
    frame.window->showNormal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.window.get()));
    ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::LeftButton);
    EXPECT_FALSE(watch.Holds());

    mouse.Release(frame.Handle(), frame.InArea(150));
    mouse.PressAndPull(frame);
    EXPECT_TRUE(watch.Holds());
    mouse.Release(frame.Handle(), frame.InArea(150));

    // The right button's release was lost off every window: the left one's release reports it
    // still down, and ends the hold all the same.
    mouse.Deliver(nullptr, kOffEveryWindow, Qt::RightButton, Qt::RightButton,
                  QEvent::MouseButtonPress);
    mouse.Deliver(frame.Handle(), frame.InArea(50), Qt::LeftButton | Qt::RightButton,
                  Qt::LeftButton, QEvent::MouseButtonPress);
    EXPECT_TRUE(watch.Holds());
    mouse.Release(frame.Handle(), frame.InArea(150), Qt::RightButton);
    EXPECT_FALSE(watch.Holds());
    mouse.Release(nullptr, kOffEveryWindow, Qt::NoButton, Qt::RightButton);
}

}  // namespace
