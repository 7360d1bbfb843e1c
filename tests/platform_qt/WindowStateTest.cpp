// The wait cursor and disabled windows: states that nest.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMainWindow>
#include <memory>
#include <optional>

#include "platform/qt/WaitCursor.h"
#include "platform/qt/WindowDisable.h"

namespace {

using platform::qt::ScopedWindowDisable;
using platform::qt::WaitCursor;

// Qt keeps override cursors on a stack; this sees the top one, and null means that the stack is
// empty.
bool WaitCursorShows() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

TEST(WaitCursor, ShowsFromTheFirstBeginToTheLastEnd) {
    WaitCursor cursor;
    EXPECT_FALSE(WaitCursorShows());
    cursor.Begin();
    {
        // Opened inside a Begin, so its end takes the open steps from 2 to 1 and the cursor must
        // stay.
        WaitCursor::Scope inner(cursor);
        EXPECT_TRUE(WaitCursorShows());
    }
    EXPECT_TRUE(WaitCursorShows());
    cursor.End();
    EXPECT_FALSE(WaitCursorShows());
    // One end too many takes away no cursor that someone else set.
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    cursor.End();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // Takes off the test's own cursor. The null that follows shows that nothing else was left on
    // the stack.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(WaitCursor, GoesWithItsOwnerWhenStepsAreStillOpen) {
    {
        WaitCursor cursor;
        cursor.Begin();
        // Two steps are open and no End follows, so the destructor has to take the cursor away.
        cursor.Begin();
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ScopedWindowDisable, AWindowIsEnabledAgainWhenTheLastHolderGoesAndOnlyIfItWasBefore) {
    struct Case {
        const char* name;
        bool enabledBefore;
    };
    for (const Case c : {Case{"enabled before", true}, Case{"disabled before", false}}) {
        SCOPED_TRACE(c.name);
        QMainWindow explorer;
        explorer.setEnabled(c.enabledBefore);
        // A tool window disables the explorer for its life; a message box comes and goes.
        auto toolWindow = std::make_optional<ScopedWindowDisable>(&explorer);
        EXPECT_FALSE(explorer.isEnabled());
        {
            // This holder finds the window already disabled, yet its end must not enable it,
            // because the tool window's hold remains.
            const ScopedWindowDisable messageBox(&explorer);
            EXPECT_EQ(ScopedWindowDisable::HoldCount(&explorer), 2);
        }
        EXPECT_FALSE(explorer.isEnabled());
        EXPECT_EQ(ScopedWindowDisable::HoldCount(&explorer), 1);
        toolWindow.reset();
        // The window returns to its state from before the first hold, so one that was disabled to
        // begin with stays disabled.
        EXPECT_EQ(explorer.isEnabled(), c.enabledBefore);
        EXPECT_EQ(ScopedWindowDisable::HoldCount(&explorer), 0);
    }
}

TEST(ScopedWindowDisable, HoldersMayEndInAnyOrderAndOutliveTheWindow) {
    auto frame = std::make_unique<QMainWindow>();
    auto first = std::make_unique<ScopedWindowDisable>(frame.get());
    auto second = std::make_unique<ScopedWindowDisable>(frame.get());
    // The older holder goes first, so releasing cannot rely on the reverse order of creation; the
    // window waits for whichever is last.
    first.reset();
    EXPECT_FALSE(frame->isEnabled());
    second.reset();
    EXPECT_TRUE(frame->isEnabled());

    auto late = std::make_unique<ScopedWindowDisable>(frame.get());
    // Destroys the window under a live holder, whose own destructor runs afterwards.
    frame.reset();
    late.reset();  // the window is gone: nothing to do
    // A null window is accepted and is not counted: the count is 0 although this holder is alive.
    const ScopedWindowDisable none(nullptr);
    EXPECT_EQ(ScopedWindowDisable::HoldCount(nullptr), 0);
}

}  // namespace
