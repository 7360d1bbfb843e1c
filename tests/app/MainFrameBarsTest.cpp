// The main frame's bars: the status bar's panes, the pane toolbar with the font combos of the
// fragment sequence pane, the window toolbar, and the Main Toolbar command in both looks. And
// the About box's first line.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QTest>

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "app/api/FrameToolBars.h"
#include "app/api/PaneToolBar.h"
#include "platform/qt/Commands.h"
#include "platform/qt/SettingsProfile.h"
#include "tests/app/AppTestSupport.h"
#include "uikit/WyvReBar.h"
#include "uikit/WyvStatusBar.h"
#include "uikit/WyvToolBar.h"

using uikit::CWyvReBar;
using uikit::CWyvStatusBar;

namespace {

using app::kComboEditUpdate;
using app::MainFrame;
using app_test::AppFolders;
using app_test::ToolBarItems;

// Runs the real application in one of two looks and checks its bars from outside. Each TEST_P runs
// twice: the bool parameter decides what goes into the suite profile before the application
// starts, and so which look the frame gets. The tests then show, switch and hide bars through the
// frame or its FrameToolBars and read back titles, items and visibility. All bars belong to the
// one frame, so within a test each step builds on the state the one before it left.
class MainFrameBars : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The suite's look: "UseAdvancedUI" from 470 on is the flat look with a rebar.
        platform::qt::SettingsProfile suite(QString::fromStdString(folders.suiteProfilePath()));
        suite.WriteString("Common Setup", "UseAdvancedUI", GetParam() ? "470" : "100");
        // The application object already exists as a member, so the look has to be in the profile
        // before InitInstance starts it. 470 is the threshold itself and 100 lies below it.
        suite.Flush();
        ASSERT_TRUE(application.InitInstance());
        frame = application.Frame();
        frame->show();
    }
    // Runs even when a test stopped at a failed ASSERT, so the application is also ended then.
    void TearDown() override { EXPECT_TRUE(application.ExitInstance()); }

    // Members are built in this order and destroyed in reverse: the application takes its options
    // from the folders, so they must come first and outlive it.
    AppFolders folders;
    app::SequenceApp application{folders.Options()};
    // Borrowed from the application in SetUp, and null until then.
    MainFrame* frame = nullptr;
};

TEST_P(MainFrameBars, StatusBarHasTheMessagePaneAndTwoRaisedButtonPanes) {
    CWyvStatusBar& bar = *frame->StatusBar();
    ASSERT_EQ(bar.PaneCount(), 3);
    EXPECT_EQ(bar.PaneId(0), 0u);
    EXPECT_EQ(bar.PaneId(1), app::cmd::kPanePosition);
    EXPECT_EQ(bar.PaneId(2), app::cmd::kPaneSelection);
    EXPECT_EQ(bar.PaneWidth(1), 100);
    EXPECT_EQ(bar.PaneWidth(2), 250);
    EXPECT_TRUE(bar.PaneStyle(1) & CWyvStatusBar::PanePopout);
    EXPECT_TRUE(bar.PaneStyle(2) & CWyvStatusBar::PanePopout);
    // Without a view to fill them, the panes are emptied and disabled.
    bar.SetPaneText(1, QStringLiteral("Pos: 1/2"));
    // The text set by hand gives the check its meaning: UpdatePanes must clear it, where an
    // untouched pane might have been empty anyway.
    bar.UpdatePanes();
    EXPECT_EQ(bar.PaneText(1), QString());
}

// Follows one pair of combos through show, switch away, switch back and hide. The first show makes
// them; after that they are only hidden and shown, so pointers to them stay usable.
TEST_P(MainFrameBars, FontCombosAreMadeOnceAndShownOnlyForTheSequencePane) {
    EXPECT_FALSE(frame->IsPaneToolBarVisible());
    // What the panes reach: no box before the bar made them, and no Color button to open under.
    app::PaneToolBar* panes = frame->GetPaneToolBar();
    ASSERT_NE(panes, nullptr);
    EXPECT_EQ(panes->FindCombo(app::cmd::kFontNameCombo), nullptr);
    frame->ShowViewToolBar(MainFrame::paneFragmentSequence, true);
    EXPECT_TRUE(frame->IsPaneToolBarVisible());
    EXPECT_EQ(frame->PaneToolBar()->windowTitle(), "Fragment sequence");
    QComboBox* names = frame->PaneToolBar()->FindControl(app::cmd::kFontNameCombo);
    QComboBox* sizes = frame->PaneToolBar()->FindControl(app::cmd::kFontSizeCombo);
    ASSERT_NE(names, nullptr);
    ASSERT_NE(sizes, nullptr);
    EXPECT_TRUE(frame->PaneToolBar()->IsControlShown(app::cmd::kFontNameCombo));
    EXPECT_EQ(sizes->count(), 16);
    EXPECT_EQ(sizes->itemText(0), "8");
    EXPECT_EQ(sizes->itemText(15), "72");
    EXPECT_EQ(panes->FindCombo(app::cmd::kFontNameCombo), names);
    EXPECT_EQ(panes->FindCombo(app::cmd::kFontSizeCombo), sizes);
    // This bar was shown with a pane type alone, without a window's button specs, so there is no
    // Color button and the optional is empty.
    EXPECT_FALSE(panes->ColorButtonRect().has_value());
    // The names are the families as users know them, each once, without a foundry in
    // brackets, and the placed box is wide enough for the widest of them (within its cap).
    QStringList entries;
    int widest = 0;
    for (int i = 0; i < names->count(); ++i) {
        entries.append(names->itemText(i));
        // Qt may write a family that several foundries offer as "Helvetica [Adobe]"; a closing
        // bracket at the end would show that such a suffix was kept.
        EXPECT_FALSE(names->itemText(i).endsWith(QLatin1Char(']')))
            << names->itemText(i).toStdString();
        widest = std::max(widest, names->fontMetrics().horizontalAdvance(names->itemText(i)));
    }
    // removeDuplicates returns how many entries it took out, so 0 means that no name came twice.
    EXPECT_EQ(entries.removeDuplicates(), 0);
    // A lower bound only: with a widest name of 120 pixels the box must have at least 120, with
    // one of 300 it needs just 160.
    EXPECT_GE(names->width(), std::min(widest, 160));

    frame->SwitchViewToolBar(MainFrame::paneFragmentChromatogram);
    EXPECT_EQ(frame->PaneToolBarType(), MainFrame::paneFragmentChromatogram);
    EXPECT_EQ(frame->PaneToolBar()->windowTitle(), "Fragment chromatogram");
    EXPECT_FALSE(frame->PaneToolBar()->IsControlShown(app::cmd::kFontNameCombo));
    EXPECT_FALSE(frame->PaneToolBar()->IsControlShown(app::cmd::kFontSizeCombo));

    frame->SwitchViewToolBar(MainFrame::paneFragmentSequence);
    EXPECT_TRUE(frame->PaneToolBar()->IsControlShown(app::cmd::kFontNameCombo));
    // The same pointer as at the first show, and still just two combos in the bar: switching back
    // did not make a second pair.
    EXPECT_EQ(frame->PaneToolBar()->FindControl(app::cmd::kFontNameCombo), names);
    EXPECT_EQ(frame->PaneToolBar()->findChildren<QComboBox*>().size(), 2);

    frame->ShowViewToolBar(MainFrame::paneFragmentSequence, false);
    EXPECT_FALSE(frame->IsPaneToolBarVisible());
    EXPECT_EQ(frame->PaneToolBarType(), MainFrame::paneNone);
}

TEST_P(MainFrameBars, EnterInTheSizeComboReachesTheViewAsAnEditUpdate) {
    std::vector<std::pair<std::uint32_t, int>> notices;
    frame->SetViewControlNotify(
        [&](std::uint32_t id, int code) { notices.emplace_back(id, code); });
    frame->ShowViewToolBar(MainFrame::paneFragmentSequence, true);
    QComboBox* sizes = frame->PaneToolBar()->FindControl(app::cmd::kFontSizeCombo);
    // Showing the bar may already have sent notices; they are dropped so that what follows comes
    // from the key press. Only the last one is compared, so Enter may send others before it.
    notices.clear();
    QTest::keyClick(sizes, Qt::Key_Return);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), std::make_pair(app::cmd::kFontSizeCombo, kComboEditUpdate));
}

TEST_P(MainFrameBars, WindowToolBarFollowsTheKindOfTheActiveWindow) {
    EXPECT_FALSE(frame->IsWindowToolBarVisible());
    frame->SwitchWindowToolBar(MainFrame::windowContig);  // hidden: nothing changes
    EXPECT_EQ(frame->WindowToolBarKind(), MainFrame::paneNone);
    frame->ShowWindowToolBar(MainFrame::windowFragment, true);
    EXPECT_EQ(frame->WindowToolBar()->windowTitle(), "Fragment window");
    // Once the bar is visible, the same call that did nothing above changes both title and kind.
    frame->SwitchWindowToolBar(MainFrame::windowContig);
    EXPECT_EQ(frame->WindowToolBar()->windowTitle(), "Contig window");
    EXPECT_EQ(frame->WindowToolBarKind(), MainFrame::windowContig);
    frame->ShowWindowToolBar(MainFrame::windowContig, false);
    EXPECT_FALSE(frame->IsWindowToolBarVisible());
}

TEST_P(MainFrameBars, AWindowsButtonsRunItsOwnCommandsAndGoWithItsActions) {
    using platform::qt::ToolButtonSpec;
    using Items = std::vector<std::string>;
    platform::qt::CommandTarget target;
    int zooms = 0;
    target.OnCommand(app::cmd::kZoomIn, [&zooms] { ++zooms; });
    const platform::qt::CommandRouter router(
        [&target] { return std::vector<const platform::qt::CommandTarget*>{&target}; });
    auto window = std::make_unique<QWidget>();
    // The window is the Qt parent and owns the actions, so deleting the window deletes them too.
    auto* actions = new platform::qt::CommandActions(router, window.get());
    const ToolButtonSpec sequence[] = {
        {app::cmd::kSequenceFindPrevAmbiguous, "Previous"}, {}, {app::cmd::kFontColor, "Color"}};
    const ToolButtonSpec chromatogram[] = {{app::cmd::kZoomIn, "Zoom In"}};
    const ToolButtonSpec panes[] = {{app::cmd::kInfoPane, "Text", true}};
    app::FrameToolBars& bars = *frame->ToolBars();

    bars.SwitchWindowToolBar({MainFrame::windowFragment, actions, panes});  // hidden: nothing
    EXPECT_EQ(ToolBarItems(*frame->WindowToolBar()), Items{});
    bars.ShowWindowToolBar({MainFrame::windowFragment, actions, panes}, true);
    EXPECT_EQ(ToolBarItems(*frame->WindowToolBar()), Items{"Text"});

    // Three specs give five items: the empty spec appears as the separator "|", and the bar itself
    // adds the two font combos after the window's buttons.
    const Items sequenceItems{"Previous", "|", "Color", "[combo]", "[combo]"};
    bars.ShowPaneToolBar({MainFrame::paneFragmentSequence, actions, sequence}, true);
    EXPECT_EQ(ToolBarItems(*frame->PaneToolBar()), sequenceItems);
    bars.SwitchPaneToolBar({MainFrame::paneFragmentChromatogram, actions, chromatogram});
    EXPECT_EQ(ToolBarItems(*frame->PaneToolBar()), Items{"Zoom In"});
    // The only button now is Zoom In; triggering it goes through the router to the target's
    // handler, which counts it once.
    frame->PaneToolBar()->actions().front()->trigger();
    EXPECT_EQ(zooms, 1);
    bars.SwitchPaneToolBar({MainFrame::paneFragmentSequence, actions, sequence});
    EXPECT_EQ(ToolBarItems(*frame->PaneToolBar()), sequenceItems);

    // The window goes: so do its buttons and both bars, the font boxes with them, while the
    // user's choice to see the bars stays; the next window brings its own buttons.
    bars.SetWindowToolBarWanted(true);
    bars.SetPaneToolBarWanted(true);
    // Deletes the actions as well, so that pointer must not be used from here on. No hide call is
    // made: the bars have to notice the loss themselves.
    window.reset();
    EXPECT_EQ(ToolBarItems(*frame->PaneToolBar()), (Items{}));
    EXPECT_EQ(ToolBarItems(*frame->WindowToolBar()), Items{});
    EXPECT_FALSE(frame->IsPaneToolBarVisible());
    EXPECT_FALSE(frame->IsWindowToolBarVisible());
    EXPECT_EQ(frame->PaneToolBarType(), MainFrame::paneNone);
    EXPECT_FALSE(frame->PaneToolBar()->IsControlShown(app::cmd::kFontNameCombo));
    EXPECT_TRUE(bars.IsPaneToolBarWanted());
    EXPECT_TRUE(bars.IsWindowToolBarWanted());
    auto next = std::make_unique<QWidget>();
    auto* nextActions = new platform::qt::CommandActions(router, next.get());
    bars.ShowPaneToolBar({MainFrame::paneFragmentSequence, nextActions, sequence}, true);
    EXPECT_EQ(ToolBarItems(*frame->PaneToolBar()), sequenceItems);
    bars.ShowWindowToolBar({MainFrame::windowFragment, nextActions, panes}, true);
    EXPECT_EQ(ToolBarItems(*frame->WindowToolBar()), Items{"Text"});
}

TEST_P(MainFrameBars, MainToolbarCommandHidesAndShowsTheStandardBar) {
    QAction* command = frame->Actions().Find(app::cmd::kViewToolBar);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(frame->StandardToolBar()->windowTitle(), "Standard");
    // Only the advanced look has a rebar, so the pointer is null exactly when the parameter is
    // false.
    EXPECT_EQ(frame->ReBar() != nullptr, GetParam());
    frame->Actions().UpdateAll();
    EXPECT_TRUE(command->isChecked());
    command->trigger();
    // The check mark is read only after UpdateAll has refreshed the command's state.
    frame->Actions().UpdateAll();
    // isVisibleTo asks whether the bar would show if the frame did, so the answer does not depend
    // on the frame being on screen.
    EXPECT_FALSE(frame->StandardToolBar()->isVisibleTo(frame));
    EXPECT_FALSE(command->isChecked());
    if (GetParam()) {
        // With a rebar the standard bar sits in band 0, and the band must be hidden along with it.
        EXPECT_TRUE(frame->ReBar()->GetBandStyle(0) & CWyvReBar::BandHidden);
    }
    command->trigger();
    frame->Actions().UpdateAll();
    EXPECT_TRUE(frame->StandardToolBar()->isVisibleTo(frame));
    EXPECT_TRUE(command->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Looks, MainFrameBars, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& look) {
                             // Becomes the end of each test's name, so a failure shows which look
                             // it happened in.
                             return look.param ? "Advanced" : "Classic";
                         });

// Uses no fixture, so it starts and ends the application itself.
TEST(AboutBox, FirstLineShowsTheVersionAndDate) {
    AppFolders folders;
    app::SequenceApp application(folders.Options());
    ASSERT_TRUE(application.InitInstance());
    struct Case {
        app::ProgramVersion version;
        const char* expected;
    };
    const Case cases[] = {
        {{"3, 0, 0, 0", "June 20, 2000"}, "Tarnwickglade 3.0.0.0 (June 20, 2000)"},
        {{"2.1 beta", "May 2 2001"}, "Tarnwickglade 2.1beta (May 2 2001)"},
        {{"", ""}, "Tarnwickglade 1.0 (January 1 1999)"},
    };
    for (const Case& c : cases) {
        app::CAboutDlg dialog(application, c.version, nullptr);
        EXPECT_EQ(dialog.FirstLine(), c.expected);
        EXPECT_EQ(dialog.windowTitle(), "About Tarnwickglade");
    }
    app::CAboutDlg current(application, app::ProgramVersion::Current(), nullptr);
    // Only the part up to the bracket is compared, leaving the date open. The version number here
    // has to be changed along with the program's.
    EXPECT_TRUE(current.FirstLine().startsWith("Tarnwickglade 0.1.0 ("));
    EXPECT_TRUE(application.ExitInstance());
}

}  // namespace
