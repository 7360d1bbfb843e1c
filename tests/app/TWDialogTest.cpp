/*
 * Checks that a message box or dialog disables the other top frame while it shows and afterwards
 * leaves that frame as enabled or disabled as it was before. The fixture's Frames object says
 * which frame that is, and a test may change its pointer at any time. MessageBoxAnswer and
 * ModalAnswer answer the modal window from inside its run, so their callbacks are the place where
 * the tests see the frame's state; the expectations after the call see what was restored.
 */
#include "app/api/TWDialog.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <memory>
#include <optional>

#include "app/api/TopFrames.h"
#include "platform/qt/WindowDisable.h"
#include "tests/support/ModalAnswer.h"

using app::CTWDialog;
using app::TwMessageBox;

using uikit::CWyvDialog;

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::qt::ScopedWindowDisable;

// Only the main frame being active selects the explorer; a null or unrelated active window falls
// to the main frame. With the main frame active and no explorer the answer is null, so callers
// must cope with having no frame to disable.
TEST(ChooseOtherTopFrame, TheExplorerWhileTheMainFrameIsActiveElseTheMainFrame) {
    QWidget mainFrame;
    QWidget explorer;
    QWidget unrelated;
    struct Case {
        const char* name;
        const QWidget* active;
        QWidget* explorerFrame;
        QWidget* other;
    };
    const Case cases[] = {
        {"main frame active", &mainFrame, &explorer, &explorer},
        {"explorer active", &explorer, &explorer, &mainFrame},
        {"no window active", nullptr, &explorer, &mainFrame},
        {"a window of its own active", &unrelated, &explorer, &mainFrame},
        {"main frame active, no explorer yet", &mainFrame, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::ChooseOtherTopFrame(c.active, &mainFrame, c.explorerFrame), c.other);
    }
}

// The two frames of the program; the explorer is the other frame of every dialog here.
class Frames final : public app::TopFrames {
public:
    QWidget* OtherTopFrame() const override { return other; }
    QWidget* other = nullptr;
};

class ProductDialogTest : public ::testing::Test {
protected:
    ProductDialogTest() { frames.other = &explorer; }

    QMainWindow explorer;
    QMainWindow mainFrame;
    Frames frames;
};

TEST_F(ProductDialogTest, AMessageBoxDisablesTheOtherFrameWhileItShows) {
    struct Case {
        const char* name;
        bool toolWindowOpen;  // a tool window keeps the explorer disabled meanwhile
    };
    for (const Case c : {Case{"explorer enabled", false}, Case{"tool window open", true}}) {
        SCOPED_TRACE(c.name);
        std::optional<ScopedWindowDisable> toolWindow;
        if (c.toolWindowOpen) {
            // This outer hold outlasts the message box. When the box gives up its own, the
            // explorer must stay disabled until the reset below drops the last one.
            toolWindow.emplace(&explorer);
        }
        test_support::MessageBoxAnswer answer(QMessageBox::No);
        // Starts as true so that the check fails if the callback never ran.
        bool enabledWhileShown = true;
        answer.onShow = [&](QMessageBox&) { enabledWhileShown = explorer.isEnabled(); };
        EXPECT_EQ(TwMessageBox(frames, "Save changes?", {MessageButtons::YesNo}),
                  MessageAnswer::No);
        ASSERT_EQ(answer.shown.size(), 1u);
        EXPECT_FALSE(enabledWhileShown);
        EXPECT_EQ(explorer.isEnabled(), !c.toolWindowOpen);
        toolWindow.reset();
        EXPECT_TRUE(explorer.isEnabled());
    }
}

TEST_F(ProductDialogTest, ADialogLeavesADisabledFrameDisabledAndAnEnabledOneEnabled) {
    for (const bool enabledBefore : {true, false}) {
        SCOPED_TRACE(enabledBefore);
        // In the second round the frame is disabled by plain setEnabled, without a hold, and the
        // dialog must not enable it on leaving.
        explorer.setEnabled(enabledBefore);
        CTWDialog dialog(30404, frames, &mainFrame);
        bool enabledWhileShown = true;
        test_support::ModalAnswer answer([&](QWidget& modal) {
            enabledWhileShown = explorer.isEnabled();
            if (&modal == &dialog) {
                dialog.accept();
            }
        });
        EXPECT_EQ(dialog.DoModal(), CWyvDialog::IdOk);
        EXPECT_FALSE(enabledWhileShown);
        EXPECT_EQ(explorer.isEnabled(), enabledBefore);
        // The dialog's own frame is not the one disabled.
        EXPECT_TRUE(mainFrame.isEnabled());
    }
}

TEST_F(ProductDialogTest, WithoutAnOtherFrameNothingIsDisabled) {
    frames.other = nullptr;
    test_support::MessageBoxAnswer answer(QMessageBox::Ok);
    EXPECT_EQ(TwMessageBox(frames, "No contigs were assembled."), MessageAnswer::Ok);
    EXPECT_TRUE(explorer.isEnabled());
    EXPECT_TRUE(mainFrame.isEnabled());
}

TEST_F(ProductDialogTest, TheOtherFrameIsLookedUpOnceBeforeTheModalRun) {
    // The active frame changes while the dialog runs: the frame disabled at the start is the
    // one enabled at the end.
    CTWDialog dialog(1, frames, nullptr);
    // A second lookup after the run would release mainFrame, which was never held, and leave the
    // explorer disabled.
    test_support::ModalAnswer answer([&](QWidget&) {
        frames.other = &mainFrame;
        dialog.reject();
    });
    EXPECT_EQ(dialog.DoModal(), CWyvDialog::IdCancel);
    EXPECT_TRUE(explorer.isEnabled());
    EXPECT_TRUE(mainFrame.isEnabled());
    EXPECT_EQ(ScopedWindowDisable::HoldCount(&explorer), 0);
}

}  // namespace
