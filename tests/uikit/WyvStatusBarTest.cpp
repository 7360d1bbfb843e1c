/*
 * Checks the status bar's panes as labels and as buttons. The fixture builds the main frame's bar
 * with a message pane and two button panes, and a command target that records the ids it receives.
 * Mouse events are sent straight to the bar, and the tests compare the recorded ids, the style
 * bits of the panes and the look of their labels. The tests without the fixture set up bars of
 * their own for a stretching pane, for panes without commands and for clearing panes.
 */
#include "uikit/WyvStatusBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTest>
#include <array>
#include <string>
#include <vector>

using uikit::CWyvStatusBar;

namespace {

using platform::qt::CommandId;
using platform::qt::CommandRouter;
using platform::qt::CommandState;
using platform::qt::CommandTarget;

constexpr CommandId PosPane = 32948;
constexpr CommandId SelPane = 32947;

// The second gesture releases outside the pane and must send nothing; the third leaves the pane
// and returns before the release, which counts as a click.
enum class Gesture { Click, PressOutRelease, PressOutInRelease };

// The main frame's status bar: the message pane, then "Pos:" (100 pixels) and "Sel:" (250
// pixels), both buttons that send their own id.
struct StatusBarFixture : ::testing::Test {
    StatusBarFixture() {
        frame.resize(700, 300);
        bar = new CWyvStatusBar(&frame);  // owned by the frame
        frame.setStatusBar(bar);
        const std::array<CommandId, 3> ids{0, PosPane, SelPane};
        // The first list names the panes, the second the command that a click on each one sends.
        // Passing the same list twice makes a pane send its own id, and 0 marks the message pane.
        EXPECT_TRUE(bar->SetIndicatorsEx(ids, ids));
        bar->SetPaneInfo(1, PosPane, CWyvStatusBar::PanePopout, 100);
        bar->SetPaneInfo(2, SelPane, CWyvStatusBar::PanePopout, 250);
        bar->SetPaneText(1, QStringLiteral("Pos: 12/480"));
        bar->SetPaneText(2, QStringLiteral("Sel: 3 : 9"));
        // Accepts every id from 1 up, so a command sent by the wrong pane is recorded too instead
        // of getting lost.
        target.OnCommandRange(1, 0xFFFF, [this](CommandId id) { sent.push_back(id); });
        bar->SetCommandRouter(
            CommandRouter([this] { return std::vector<const CommandTarget*>{&target}; }));
        frame.show();
        // The pane rectangles used for the mouse positions come from the layout, so the frame has
        // to be on screen first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        // Sent directly to the bar, so that positions outside it arrive as well, as they do for a
        // widget that holds the mouse while a button is down.
        QApplication::sendEvent(bar, &event);
    }
    void Perform(Gesture gesture, int pane) {
        const QPoint inside = bar->ItemRect(pane).center();
        // Above the bar's top edge, at the same horizontal position.
        const QPoint outside(inside.x(), -30);
        Send(QEvent::MouseButtonPress, inside, Qt::LeftButton);
        if (gesture != Gesture::Click) {
            Send(QEvent::MouseMove, outside, Qt::LeftButton);
            // The raised bit is cleared while the pane is held down and set again once the mouse
            // leaves it, although the button is still down.
            EXPECT_NE(bar->PaneStyle(pane) & CWyvStatusBar::PanePopout, 0u)
                << "outside the pane it looks raised again";
        }
        if (gesture == Gesture::PressOutInRelease) {
            Send(QEvent::MouseMove, inside, Qt::LeftButton);
            EXPECT_EQ(bar->PaneStyle(pane) & CWyvStatusBar::PanePopout, 0u);
        }
        // On a release Qt no longer counts the released button among those held.
        Send(QEvent::MouseButtonRelease, gesture == Gesture::PressOutRelease ? outside : inside,
             Qt::NoButton);
    }
    QLabel* Label(CommandId id) const {
        // The labels are found by object name, for instance "pane32948" for the Pos pane. An id
        // without a label gives null.
        return bar->findChild<QLabel*>(QStringLiteral("pane%1").arg(id));
    }

    QMainWindow frame;
    CWyvStatusBar* bar;
    CommandTarget target;
    std::vector<CommandId> sent;
};

TEST_F(StatusBarFixture, ButtonPanesShowTheirTextsRaisedAtTheirWidths) {
    struct Case {
        int index;
        CommandId id;
        const char* text;
        int width;
    };
    const Case cases[] = {{1, PosPane, "Pos: 12/480", 100}, {2, SelPane, "Sel: 3 : 9", 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(bar->CommandToIndex(c.id), c.index);
        QLabel* label = Label(c.id);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(bar->PaneWidth(c.index), c.width);
        EXPECT_EQ(label->frameShadow(), QFrame::Raised);
    }
    EXPECT_EQ(bar->PaneCount(), 3);
    EXPECT_EQ(bar->CommandToIndex(0), 0);
    // An id that no pane has gives -1, since 0 is a valid index.
    EXPECT_EQ(bar->CommandToIndex(1234), -1);
    EXPECT_GE(bar->height(), CWyvStatusBar::MinimumHeight);
    // The message pane shows the frame's messages and is no button.
    bar->SetPaneText(0, QStringLiteral("Ready"));
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Ready"));
    EXPECT_EQ(bar->PaneStyle(0) & CWyvStatusBar::PanePopout, 0u);
}

// A pane too narrow for its text grows to show all of it, and keeps that width when the text
// gets shorter again, so that the panes beside it stay in place.
TEST_F(StatusBarFixture, APaneGrowsToShowItsWholeTextAndKeepsThatWidth) {
    QLabel* label = Label(PosPane);
    ASSERT_NE(label, nullptr);
    const QString wide = QStringLiteral("Pos: 1234567/1234567 of a long read");
    const int textWidth = label->fontMetrics().horizontalAdvance(wide);
    // Makes sure that the text really exceeds the 100 pixels set for the pane; otherwise there
    // would be no growth to test.
    ASSERT_GT(textWidth, 100);
    bar->SetPaneText(1, wide);
    const int grown = bar->PaneWidth(1);
    // The frame takes its width on both sides of the text.
    EXPECT_GE(grown, textWidth + 2 * label->frameWidth());
    EXPECT_EQ(label->text(), wide);
    bar->SetPaneText(1, QStringLiteral("Pos: 1/1"));
    EXPECT_EQ(bar->PaneWidth(1), grown);
    // The neighbour keeps its own width: growing one pane does not take room from the other.
    EXPECT_EQ(bar->PaneWidth(2), 250);
}

TEST_F(StatusBarFixture, AClickSendsThePanesCommandOnlyWhenReleasedOverIt) {
    struct Case {
        const char* name;
        Gesture gesture;
        int pane;
        std::vector<CommandId> sent;
    };
    const Case cases[] = {
        {"click on Pos", Gesture::Click, 1, {PosPane}},
        {"click on Sel", Gesture::Click, 2, {SelPane}},
        {"released outside", Gesture::PressOutRelease, 1, {}},
        {"moved out and back in", Gesture::PressOutInRelease, 2, {SelPane}},
        {"the message pane", Gesture::Click, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one bar and one record, so the commands of the previous case must go
        // first.
        sent.clear();
        Perform(c.gesture, c.pane);
        EXPECT_EQ(sent, c.sent);
        // Whatever happened, every button pane is raised afterwards.
        EXPECT_NE(bar->PaneStyle(1) & CWyvStatusBar::PanePopout, 0u);
        EXPECT_NE(bar->PaneStyle(2) & CWyvStatusBar::PanePopout, 0u);
    }
}

TEST_F(StatusBarFixture, APressedPaneLooksSunkenWhileTheButtonIsHeld) {
    const QPoint inside = bar->ItemRect(2).center();
    Send(QEvent::MouseButtonPress, inside, Qt::LeftButton);
    // The label's shadow is what the user sees; the gestures above test the style bit behind it.
    EXPECT_EQ(Label(SelPane)->frameShadow(), QFrame::Sunken);
    Send(QEvent::MouseButtonRelease, inside, Qt::NoButton);
    EXPECT_EQ(Label(SelPane)->frameShadow(), QFrame::Raised);
}

TEST_F(StatusBarFixture, ADisabledPaneNeitherPressesNorSends) {
    // SetPaneStyle replaces the whole style, so the raised bit is passed again along with the
    // disabled one.
    bar->SetPaneStyle(1, CWyvStatusBar::PanePopout | CWyvStatusBar::PaneDisabled);
    Perform(Gesture::Click, 1);
    EXPECT_TRUE(sent.empty());
    // Disabled or not, the pane keeps its raised bit after the click.
    EXPECT_NE(bar->PaneStyle(1) & CWyvStatusBar::PanePopout, 0u);
    EXPECT_TRUE(Label(PosPane)->text().isEmpty()) << "a disabled pane shows no text";
}

TEST_F(StatusBarFixture, UpdateHandlersFillAndDisableThePanes) {
    // As the main frame does: the panes are empty and disabled unless the view fills them.
    target.OnUpdate(PosPane, [](CommandState& state) { state.text = QStringLiteral("Pos: 1/2"); });
    target.OnUpdate(SelPane, [](CommandState& state) {
        state.enabled = false;
        state.text = QString();
    });
    // Asks the target for the state of the panes and applies the text and the enabled flag that
    // the handlers set.
    bar->UpdatePanes();
    EXPECT_EQ(Label(PosPane)->text(), QStringLiteral("Pos: 1/2"));
    EXPECT_NE(bar->PaneStyle(2) & CWyvStatusBar::PaneDisabled, 0u);
    // The disabled pane is clicked first and must add nothing, so the record holds the Pos command
    // alone.
    Perform(Gesture::Click, 2);
    Perform(Gesture::Click, 1);
    EXPECT_EQ(sent, std::vector<CommandId>{PosPane});
}

// A stretching pane that is no message pane (a tool window's own status text) is at least its
// width and takes the room the fixed panes leave.
TEST(CWyvStatusBar, AStretchingPaneTakesTheRoomLeft) {
    QMainWindow frame;
    frame.resize(700, 300);
    auto* bar = new CWyvStatusBar(&frame);  // owned by the frame
    frame.setStatusBar(bar);
    const std::array<CommandId, 3> ids{61403, PosPane, SelPane};
    ASSERT_TRUE(bar->SetIndicators(ids));
    // The width of a stretching pane is a minimum, here 10 pixels.
    bar->SetPaneInfo(0, 61403, CWyvStatusBar::PaneStretch, 10);
    bar->SetPaneInfo(1, PosPane, CWyvStatusBar::PanePopout, 75);
    bar->SetPaneInfo(2, SelPane, CWyvStatusBar::PanePopout, 125);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The fixed panes take 75 + 125 = 200 of the frame's 700 pixels. About 500 remain, and the
    // bound of 400 allows for borders and spacing.
    EXPECT_GT(bar->PaneWidth(0), 400);
    EXPECT_EQ(bar->PaneWidth(1), 75);
    EXPECT_EQ(bar->PaneWidth(2), 125);
    // Strictly less, as the panes must not share a pixel column.
    EXPECT_LT(bar->ItemRect(0).right(), bar->ItemRect(1).left());
    EXPECT_LT(bar->ItemRect(1).right(), bar->ItemRect(2).left());
}

TEST(CWyvStatusBar, WithoutACommandTableClicksDoNothing) {
    QMainWindow frame;
    auto* bar = new CWyvStatusBar(&frame);  // owned by the frame
    frame.setStatusBar(bar);
    const std::array<CommandId, 2> ids{0, PosPane};
    // SetIndicators names the panes but gives them no commands. The pane is raised and the target
    // would handle its id, yet a click has nothing to send.
    ASSERT_TRUE(bar->SetIndicators(ids));
    bar->SetPaneInfo(1, PosPane, CWyvStatusBar::PanePopout, 100);
    CommandTarget target;
    int sent = 0;
    target.OnCommand(PosPane, [&sent] { ++sent; });
    bar->SetCommandRouter(
        CommandRouter([&target] { return std::vector<const CommandTarget*>{&target}; }));
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ItemRect(1).center());
    EXPECT_EQ(sent, 0);
    // An empty list is refused.
    EXPECT_FALSE(bar->SetIndicators({}));
    const std::array<CommandId, 1> shortList{0};
    EXPECT_FALSE(bar->SetIndicatorsEx(ids, shortList)) << "one command per pane";
}

TEST(CWyvStatusBar, ClearPanesEmptiesTheListedPanesAndStopsAtAnUnknownId) {
    CWyvStatusBar bar;
    const std::array<CommandId, 3> ids{0, PosPane, SelPane};
    ASSERT_TRUE(bar.SetIndicators(ids));
    bar.SetPaneText(1, QStringLiteral("a"));
    bar.SetPaneText(2, QStringLiteral("b"));
    const std::array<CommandId, 1> pos{PosPane};
    // Only the pane in the list is emptied; the other keeps its text.
    EXPECT_TRUE(bar.ClearPanes(pos));
    EXPECT_TRUE(bar.PaneText(1).isEmpty());
    EXPECT_EQ(bar.PaneText(2), QStringLiteral("b"));
    // The unknown id comes first, so clearing stops before it reaches the Sel pane, whose text
    // stays.
    const std::array<CommandId, 2> unknownFirst{777, SelPane};
    EXPECT_FALSE(bar.ClearPanes(unknownFirst));
    EXPECT_EQ(bar.PaneText(2), QStringLiteral("b"));
}

}  // namespace
