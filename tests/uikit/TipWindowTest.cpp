/*
 * Checks when a tip window appears, where it is placed, what it shows and when it goes away,
 * without waiting on a real cursor or clock. FakeWorld supplies cursor, busy state and time to a
 * CWyvTipOwner, and the tests move the cursor and then call the owner's timer or mouse entry
 * point. The owner asks the ItemStrip under the cursor for a text, and the tests read the outcome
 * from the tip window and from what the strip recorded. Time passes only through Tick(), so a tip
 * that needs a rest needs two ticks at one place.
 */
#include "uikit/TipWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <memory>
#include <string>

using uikit::CTipWnd;
using uikit::CWyvTipOwner;
using uikit::TipEnvironment;
using uikit::TipTarget;
using uikit::TipWindowSize;
using uikit::WyvTipRequest;

namespace {

// The cursor, keys and clock the tip window reads, set by the test.
struct FakeWorld {
    CPoint cursor{-1, -1};
    bool busy = false;
    std::int64_t now = 0;

    // The callbacks capture this and read the fields at each call, so a test can change the world
    // after the owner is built. The FakeWorld must stay in place for as long as the environment is
    // used.
    TipEnvironment Environment() {
        TipEnvironment environment;
        environment.cursor = [this] { return cursor; };
        environment.userBusy = [this] { return busy; };
        environment.nowMs = [this] { return now; };
        environment.loadString = [](std::uint32_t id) {
            // Just one id has a text here; any other gives an empty string.
            return id == 34238 ? std::string("Drag slider") : std::string();
        };
        return environment;
    }
};

// A control with one item per 50 pixels across; an empty text means it has no tip.
class ItemStrip final : public QWidget, public TipTarget {
public:
    using QWidget::QWidget;

    bool AnswerTipRequest(WyvTipRequest& request) override {
        // Counted before the text is looked at, so refused requests show up in the count too.
        ++asked;
        lastPoint = request.point;
        if (text.empty()) {
            return false;
        }
        // Whole division picks the item: x = 40 gives item 0 and x = 60 gives item 1, with the
        // text "item 1".
        request.item = request.point.x / 50;
        request.text = text + " " + std::to_string(request.item);
        request.stringId = stringId;
        return true;
    }

    std::string text = "item";
    // Zero leaves the text in charge; AStringNumberShowsThatStringTableEntry sets an id and
    // expects the string table's entry instead.
    std::uint32_t stringId = 0;
    int asked = 0;
    CPoint lastPoint;
    QPoint pressedAt{-1, -1};

protected:
    void mousePressEvent(QMouseEvent* event) override { pressedAt = event->position().toPoint(); }
};

// A window filling the screen: the answering strip at the top, with a plain label inside it
// (whose tips the strip gives), and a control that gives no tips below it.
struct TipFixture : ::testing::Test {
    // EXPECT is used here because the ASSERT macros return from the function, which a constructor
    // does not allow.
    TipFixture() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        window.setGeometry(screen);
        strip = new ItemStrip(&window);  // owned by the window
        strip->setGeometry(0, 0, screen.width(), screen.height() / 2);
        inner = new QLabel(QStringLiteral("inner"), strip);
        inner->setGeometry(10, 10, 80, 20);
        silent = new QWidget(&window);
        silent->setGeometry(0, screen.height() / 2, screen.width(), screen.height() / 2);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        owner = std::make_unique<CWyvTipOwner>(world.Environment());
        owner->WyvCreateTipWindow(400, &window);
        tip = owner->TipWindow();
    }

    // Ticks every 500 ms, as the main frame's timer does.
    void Tick() {
        // The clock moves before the owner is called, so the owner sees the new time on this very
        // tick.
        world.now += 500;
        owner->WyvTipOnTimer();
    }
    // Rests the cursor at the point until the tip had its chance to show.
    void RestAt(CPoint at) {
        // The first tick finds the cursor at a new place, the second finds it still there 500 ms
        // later.
        world.cursor = at;
        Tick();
        Tick();
    }
    // Measures the text the tip holds now, so call it only once the tip is up. The size comes from
    // TipWindowSize; the independent part of the check is the position.
    QRect ExpectedGeometry(CPoint topLeft) const {
        const QFontMetrics metrics(QToolTip::font());
        const QSize extent = metrics.size(Qt::TextExpandTabs, tip->Text());
        const CSize size = TipWindowSize(CSize{extent.width(), extent.height()}, metrics.descent(),
                                         metrics.averageCharWidth());
        return QRect(topLeft.x, topLeft.y, size.cx, size.cy);
    }

    // Members are destroyed in reverse order: the owner goes first, while the parent window and
    // the world its callbacks read still exist.
    FakeWorld world;
    QWidget window;
    ItemStrip* strip;
    QLabel* inner;
    QWidget* silent;
    std::unique_ptr<CWyvTipOwner> owner;
    // Borrowed from the owner, and not to be used after WyvDestroyTipWindow().
    CTipWnd* tip;
};

TEST_F(TipFixture, ComesUpBesideTheCursorOnTheSecondTickAtRest) {
    world.cursor = CPoint{30, 20};  // over the inner label: the strip answers for it
    Tick();
    EXPECT_FALSE(tip->isVisible());
    Tick();
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->Text(), QStringLiteral("item 0"));
    // Asked in the strip's own coordinates.
    const QPoint client = strip->mapFromGlobal(QPoint(30, 20));
    EXPECT_EQ(strip->lastPoint, (CPoint{client.x(), client.y()}));
    // The tip starts at the cursor's x and 19 pixels below it: 20 + 19 = 39.
    EXPECT_EQ(tip->geometry(), ExpectedGeometry(CPoint{30, 39}));
    // The control is the strip that answered, not the label directly under the cursor.
    EXPECT_EQ(tip->Control(), strip);
    // It never takes the focus.
    EXPECT_FALSE(tip->isActiveWindow());
    EXPECT_TRUE(tip->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(tip->focusPolicy(), Qt::NoFocus);
}

TEST_F(TipFixture, FollowsItsItemAndHidesOnAnotherItemOrWhenTheUserIsBusy) {
    RestAt(CPoint{10, 20});
    ASSERT_TRUE(tip->isVisible());
    const QPoint shownAt = tip->pos();
    world.cursor = CPoint{40, 25};  // the same item
    Tick();
    EXPECT_TRUE(tip->isVisible());
    // x = 10 and x = 40 both fall in item 0, so the tip stays where it first came up instead of
    // following the cursor.
    EXPECT_EQ(tip->pos(), shownAt);
    world.cursor = CPoint{60, 25};  // the next item
    Tick();
    // x = 60 is item 1. The old tip goes on this tick, and the new one needs a rest of its own.
    EXPECT_FALSE(tip->isVisible());

    RestAt(CPoint{60, 25});
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->Text(), QStringLiteral("item 1"));
    world.busy = true;
    Tick();
    EXPECT_FALSE(tip->isVisible());
    Tick();
    Tick();
    EXPECT_FALSE(tip->isVisible()) << "no new tip while a key or the button is held";
}

TEST_F(TipFixture, AControlWithoutATipIsNotAskedAgainUntilTheCursorMoves) {
    strip->text.clear();
    RestAt(CPoint{100, 20});
    EXPECT_FALSE(tip->isVisible());
    // Two ticks passed but the strip was asked once: a refusal holds for as long as the cursor
    // stays put.
    EXPECT_EQ(strip->asked, 1);
    Tick();
    Tick();
    EXPECT_EQ(strip->asked, 1);
    // A widget that is no tip target gives nothing either.
    RestAt(CPoint{100, silent->y() + 10});
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(TipFixture, AStringNumberShowsThatStringTableEntry) {
    strip->stringId = 34238;
    RestAt(CPoint{10, 20});
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->Text(), QStringLiteral("Drag slider"));
}

TEST_F(TipFixture, StaysOnTheScreenNearItsEdges) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::right() and bottom() name the last pixel inside, so one is added to get the first one
    // outside.
    const int right = screen.right() + 1;
    const int bottom = screen.bottom() + 1;
    struct Case {
        const char* name;
        std::string text;
        CPoint cursor;
    };
    const Case cases[] = {
        {"middle", "item", CPoint{200, 100}},
        {"right edge", "item", CPoint{right - 5, 100}},
        {"bottom edge", "item", CPoint{200, bottom - 5}},
        {"corner", "item", CPoint{right - 5, bottom - 5}},
        {"wider than the screen", std::string(400, 'W'), CPoint{right - 5, 100}},
    };
    // The strip fills the whole screen for this test.
    strip->setGeometry(0, 0, right, bottom);
    strip->raise();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes down the tip of the previous case, so that each case starts hidden.
        owner->WyvHideTip();
        strip->text = c.text;
        RestAt(c.cursor);
        ASSERT_TRUE(tip->isVisible());
        const QSize size = tip->size();
        // Works out the expected corner by itself. A tip that would cross the right edge moves
        // left by its own width: with the cursor at right - 5 and a width of 40 it starts at right
        // - 45.
        int x = c.cursor.x;
        if (x + size.width() > right) {
            x -= size.width();
        }
        // Below the cursor if there is room, otherwise its lower edge sits at the cursor: from
        // bottom - 5, a height of 20 gives a top of bottom - 25.
        int y = c.cursor.y + 19;
        if (y + size.height() > bottom) {
            y -= 19 + size.height();
        }
        // A tip wider than the screen gets a negative x from the move to the left, and is then
        // held at 0.
        EXPECT_EQ(tip->pos(), QPoint(std::max(x, 0), std::max(y, 0)));
        EXPECT_GE(tip->x(), 0);
        EXPECT_GE(tip->y(), 0);
        EXPECT_LE(tip->y() + size.height(), bottom);
        // A tip wider than the screen must stick out on the right, so that edge is checked only
        // where it can fit.
        if (size.width() <= right) {
            EXPECT_LE(tip->x() + size.width(), right);
        }
    }
}

TEST_F(TipFixture, PaintsABlackBorderAroundTheTooltipColours) {
    strip->text = "\tA";  // the tab is expanded when measuring and drawing
    RestAt(CPoint{10, 20});
    ASSERT_TRUE(tip->isVisible());
    const QFontMetrics metrics(QToolTip::font());
    // The tab has to add more than three average characters to the width of "A 0"; a tab measured
    // as nothing would fail here.
    EXPECT_GT(tip->width(),
              metrics.horizontalAdvance(QStringLiteral("A 0")) + 3 * metrics.averageCharWidth());
    const QImage picture = tip->grab().toImage();
    const int w = picture.width();
    const int h = picture.height();
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1),
                                QPoint(w - 1, h - 1), QPoint(w / 2, 0), QPoint(w / 2, h - 1)}) {
        EXPECT_EQ(picture.pixelColor(corner), QColor(Qt::black)) << corner.x() << "," << corner.y();
    }
    // One pixel in from the corner is already background, so the border is one pixel thick there.
    EXPECT_EQ(picture.pixelColor(1, 1), QToolTip::palette().color(QPalette::ToolTipBase));
}

TEST_F(TipFixture, AClickOnTheTipGoesToItsControl) {
    RestAt(CPoint{30, 20});
    ASSERT_TRUE(tip->isVisible());
    QTest::mouseClick(tip, Qt::LeftButton, {}, QPoint(5, 5));
    // Delivers whatever the click left in the event queue before the strip is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(strip->pressedAt, strip->mapFromGlobal(tip->mapToGlobal(QPoint(5, 5))));
}

TEST_F(TipFixture, TheOwnerShowsAtOnceHidesAndKeepsOneWindow) {
    world.cursor = CPoint{70, 20};
    owner->WyvTipOnMouseMessage();  // no resting delay
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->Text(), QStringLiteral("item 1"));
    // After a wheel turn the cursor is over another control: the tip follows it away.
    world.cursor = CPoint{70, silent->y() + 5};
    owner->WyvTipOnMouseMessage();
    EXPECT_FALSE(tip->isVisible());

    // Brings the tip back up first, so that WyvHideTip() has a visible window to hide.
    world.cursor = CPoint{70, 20};
    owner->WyvTipOnMouseMessage();
    EXPECT_EQ(owner->WyvHideTip(), 1);
    EXPECT_FALSE(tip->isVisible());

    owner->WyvCreateTipWindow(100, &window);
    EXPECT_EQ(owner->TipWindow(), tip) << "a second create keeps the first tip window";
    owner->WyvDestroyTipWindow();
    EXPECT_EQ(owner->TipWindow(), nullptr);
    // Hiding gives 1 with no window as well, so callers need not check for one first.
    EXPECT_EQ(owner->WyvHideTip(), 1);
    owner->WyvTipOnTimer();  // nothing to drive
    owner->WyvTipOnMouseMessage();
}

TEST(CWyvTipOwner, LetsGoOfATipWindowDestroyedWithItsParent) {
    FakeWorld world;
    CWyvTipOwner owner(world.Environment());
    {
        // Leaving this block destroys the main window and with it, as its child, the tip window.
        // The owner lives on and must not keep a dangling pointer.
        QWidget mainWindow;
        owner.WyvCreateTipWindow(400, &mainWindow);
        ASSERT_NE(owner.TipWindow(), nullptr);
    }
    EXPECT_EQ(owner.TipWindow(), nullptr);
    // The owner can be used again afterwards, this time without a parent.
    owner.WyvCreateTipWindow(400);
    EXPECT_NE(owner.TipWindow(), nullptr);
}

}  // namespace
