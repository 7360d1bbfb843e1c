#include <gtest/gtest.h>

#include <map>

#include "uikit/model/TipTracker.h"

using uikit::CTipTracker;
using uikit::PlaceTip;
using uikit::TipHost;
using uikit::TipTarget;
using uikit::TipWindowSize;
using uikit::WyvTipRequest;

namespace {

// A control that answers with a text per item; items are columns of 10 pixels.
class ItemTarget : public TipTarget {
public:
    bool AnswerTipRequest(WyvTipRequest& request) override {
        ++asked;
        if (!answers)
            return false;
        request.item = request.point.x / 10;
        request.text = texts.count(request.item) ? texts[request.item] : "";
        request.stringId = stringId;
        request.follow = follow;
        return true;
    }

    std::map<int, std::string> texts;
    bool answers = true;
    std::uint32_t stringId = 0;
    int follow = 1;
    int asked = 0;
};

class ScreenHost : public TipHost {
public:
    CPoint CursorPosition() const override { return cursor; }
    bool IsUserBusy() const override { return busy; }
    TipTarget* TargetAt(CPoint screen, CPoint& client) const override {
        client = CPoint{screen.x - 100, screen.y - 100};
        return target;
    }
    std::string LoadString(std::uint32_t id) const override {
        return "string " + std::to_string(id);
    }
    CSize ScreenSize() const override { return CSize{1024, 768}; }
    CSize TipSize(const std::string& text) const override {
        return TipWindowSize(CSize{static_cast<int>(text.size()) * 6, 13}, 3, 6);
    }
    void ShowTip(const std::string& text, CPoint topLeft) override {
        shownText = text;
        shownAt = topLeft;
        visible = true;
    }
    void HideTip() override { visible = false; }

    CPoint cursor{150, 150};
    bool busy = false;
    TipTarget* target = nullptr;
    std::string shownText;
    CPoint shownAt;
    bool visible = false;
};

class TipTrackerTest : public ::testing::Test {
protected:
    TipTrackerTest() { host.target = &target; }

    // Ticks of the main frame's timer, every 500 ms.
    void Tick() { tracker.OnTick(now += 500); }

    ItemTarget target;
    ScreenHost host;
    CTipTracker tracker{host, 400};
    std::int64_t now = 0;
};

}  // namespace

TEST_F(TipTrackerTest, ComesUpOnTheSecondTickAtRestAndFollowsTheItem) {
    target.texts = {{5, "base 5"}, {6, "base 6"}};
    Tick();  // the cursor came to rest here
    EXPECT_FALSE(host.visible);
    Tick();
    ASSERT_TRUE(host.visible);
    EXPECT_EQ(host.shownText, "base 5");
    EXPECT_EQ(host.shownAt, (CPoint{150, 169}));
    // A move within the same item keeps the tip; onto another item hides it.
    host.cursor = CPoint{152, 151};
    Tick();
    EXPECT_TRUE(host.visible);
    host.cursor = CPoint{161, 151};
    Tick();
    EXPECT_FALSE(host.visible);
    EXPECT_FALSE(tracker.IsShown());
    Tick();
    Tick();
    EXPECT_EQ(host.shownText, "base 6");
}

// The wheel scrolls another item, or none, under the cursor at rest: the tip leaves, and the
// new item's tip comes up once the cursor has rested on it.
TEST_F(TipTrackerTest, ATipLeavesWhenItsItemScrollsFromUnderTheCursorAtRest) {
    struct Case {
        const char* name;
        std::map<int, std::string> after;  // the texts once scrolled
        bool stays;
        const char* then;  // the tip a tick later: nothing when none
    };
    const Case cases[] = {
        {"nothing scrolled", {{5, "base 5"}}, true, "base 5"},
        {"an empty part of the row", {}, false, nullptr},
        {"another base", {{5, "base 12"}}, false, "base 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.texts = {{5, "base 5"}};
        tracker.ShowNow();
        ASSERT_TRUE(host.visible);
        target.texts = c.after;
        Tick();
        EXPECT_EQ(host.visible, c.stays);
        Tick();
        EXPECT_EQ(host.visible, c.then != nullptr);
        if (c.then != nullptr) {
            EXPECT_EQ(host.shownText, c.then);
        }
        tracker.Hide();
    }
}

TEST_F(TipTrackerTest, NoFollowHidesOnAnyMove) {
    target.texts = {{5, "base 5"}};
    target.follow = 0;
    Tick();
    Tick();
    ASSERT_TRUE(host.visible);
    host.cursor = CPoint{151, 150};
    Tick();
    EXPECT_FALSE(host.visible);
}

TEST_F(TipTrackerTest, AControlWithoutTipIsNotAskedAgainUntilTheCursorMoves) {
    target.answers = false;
    Tick();
    Tick();
    Tick();
    Tick();
    EXPECT_EQ(target.asked, 1);
    EXPECT_FALSE(host.visible);
    target.answers = true;  // an empty text is no tip either
    host.cursor = CPoint{151, 150};
    Tick();
    Tick();
    EXPECT_EQ(target.asked, 2);
    EXPECT_FALSE(host.visible);
}

TEST_F(TipTrackerTest, BusyUserHidesAndSuppresses) {
    target.texts = {{5, "base 5"}};
    Tick();
    Tick();
    ASSERT_TRUE(host.visible);
    host.busy = true;
    Tick();
    EXPECT_FALSE(host.visible);
    Tick();
    Tick();
    EXPECT_FALSE(host.visible);
    host.busy = false;
    Tick();
    EXPECT_FALSE(host.visible);  // not again at the same place
}

TEST_F(TipTrackerTest, StringIdsAndShowingAtOnce) {
    target.texts = {{5, "ignored"}};
    target.stringId = 61440;
    tracker.ShowNow();
    EXPECT_TRUE(host.visible);
    EXPECT_EQ(host.shownText, "string 61440");
    tracker.Hide();
    EXPECT_FALSE(host.visible);
}

TEST(TipPlacement, FlipsAtTheScreenEdgesAndStaysOnScreen) {
    const CSize screen{1024, 768};
    const CSize size{100, 20};
    struct Case {
        CPoint cursor;
        CPoint offset;
        CPoint expected;
    };
    const Case cases[] = {
        {{10, 10}, {0, 19}, {10, 29}},       // beside the cursor
        {{1000, 10}, {0, 19}, {900, 29}},    // right edge: to the left
        {{10, 740}, {0, 19}, {10, 720}},     // bottom: above
        {{1000, 760}, {0, 19}, {900, 740}},  // both
        {{50, 5}, {-80, -30}, {0, 0}},       // never negative
        {{924, 729}, {0, 19}, {924, 748}},   // exactly fits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceTip(c.cursor, c.offset, size, screen), c.expected)
            << c.cursor.x << "," << c.cursor.y;
    }
    EXPECT_EQ(TipWindowSize(CSize{60, 13}, 3, 6), (CSize{78, 20}));
}
