/*
 * Checks the rebar and the toolbar inside real Qt windows. The rebar tests share a fixture with
 * three toolbars as bands and compare the style bits of a band with what the main window then
 * shows. The toolbar test loads a list of command ids, where 0 asks for a separator, and reads the
 * result back from the bar's actions and buttons.
 */
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTest>
#include <QToolButton>
#include <array>

#include "uikit/WyvReBar.h"
#include "uikit/WyvToolBar.h"

using uikit::CWyvReBar;
using uikit::CWyvToolBar;

namespace {

using platform::qt::CommandActions;
using platform::qt::CommandId;
using platform::qt::CommandRouter;
using platform::qt::CommandTarget;

// A frame with three toolbars as bands 0, 1 and 2 (ids 0, 1, 2), the window toolbar's band
// starting a new row, as the main frame lays them out with the flat look.
struct ReBarFixture : ::testing::Test {
    ReBarFixture() {
        rebar = new CWyvReBar(frame);  // owned by the frame
        for (int i = 0; i < 3; ++i) {
            bars[i] = new QToolBar(&frame);  // owned by the frame
        }
        rebar->InsertBand(0, bars[0], 0);
        rebar->InsertBand(1, bars[2], 2);
        // Inserting at position 1 again pushes the band with id 2 on to position 2. The order
        // becomes 0, 1, 2, so position and id agree in the tests.
        rebar->InsertBand(1, bars[1], 1, CWyvReBar::BandBreak);
        frame.show();
    }

    QMainWindow frame;
    CWyvReBar* rebar;
    std::array<QToolBar*, 3> bars{};
};

TEST_F(ReBarFixture, BandsAreFoundByIdInTheirOrder) {
    EXPECT_EQ(rebar->BandCount(), 3);
    for (int id = 0; id < 3; ++id) {
        EXPECT_EQ(rebar->FindBand(id), id);
    }
    EXPECT_EQ(rebar->FindBand(7), -1);
    EXPECT_TRUE(frame.toolBarBreak(bars[1]));
    EXPECT_FALSE(frame.toolBarBreak(bars[2]));
    EXPECT_EQ(rebar->GetBandStyle(1), CWyvReBar::BandBreak);
    // Position 3 is one past the last band and reads as no style bits.
    EXPECT_EQ(rebar->GetBandStyle(3), 0u);
}

TEST_F(ReBarFixture, TogglingTheHiddenStyleHidesAndShowsTheToolbar) {
    ASSERT_TRUE(bars[0]->isVisible());
    // The return value tells whether a band was changed, which the two refusals below rely on.
    EXPECT_TRUE(rebar->ToggleBandStyle(0, CWyvReBar::BandHidden));
    EXPECT_FALSE(bars[0]->isVisible());
    EXPECT_NE(rebar->GetBandStyle(0) & CWyvReBar::BandHidden, 0u);
    EXPECT_TRUE(rebar->ToggleBandStyle(0, CWyvReBar::BandHidden));
    EXPECT_TRUE(bars[0]->isVisible());
    EXPECT_EQ(rebar->GetBandStyle(0), 0u);

    EXPECT_FALSE(rebar->ToggleBandStyle(0, 0)) << "no bits, no change";
    EXPECT_FALSE(rebar->ToggleBandStyle(5, CWyvReBar::BandHidden)) << "no such band";

    // The second argument lists the bits to remove, the third those to add. Both take effect in
    // one call: the toolbar loses its row break and is hidden.
    EXPECT_TRUE(rebar->ModifyBandStyle(1, CWyvReBar::BandBreak, CWyvReBar::BandHidden));
    EXPECT_EQ(rebar->GetBandStyle(1), CWyvReBar::BandHidden);
    EXPECT_FALSE(frame.toolBarBreak(bars[1]));
    EXPECT_FALSE(bars[1]->isVisible());
    EXPECT_FALSE(rebar->ModifyBandStyle(1, 0, CWyvReBar::BandHidden)) << "already so";
}

TEST(CWyvToolBar, LoadsTheFramesCommandsWithOneSeparatorPerRun) {
    QWidget frame;
    CommandTarget target;
    target.OnCommandRange(1, 100, [](CommandId) {});
    auto* actions = new CommandActions(  // owned by the frame
        CommandRouter([&target] { return std::vector<const CommandTarget*>{&target}; }), &frame);
    // The target handles ids 1 to 100, but only these three get an action, so 99 in the list below
    // has nothing to show.
    for (CommandId id : {1u, 2u, 3u}) {
        actions->Add(id, QStringLiteral("Command %1").arg(id));
    }
    CWyvToolBar bar(QStringLiteral("Standard"), &frame);
    // Separators at either end are dropped, and the two zeros after 1 make one. With 99 left out,
    // the zeros around it form a single run: "1,|,2,|,3".
    const std::array<CommandId, 9> ids{0, 1, 0, 0, 2, 99, 0, 3, 0};
    bar.LoadToolBar(ids, *actions, true);
    QStringList shown;
    for (const QAction* action : bar.actions()) {
        shown << (action->isSeparator() ? QStringLiteral("|") : action->text());
    }
    EXPECT_EQ(shown.join(','), QStringLiteral("Command 1,|,Command 2,|,Command 3"));
    EXPECT_EQ(bar.windowTitle(), QStringLiteral("Standard"));

    const auto buttons = bar.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(buttons.isEmpty());
    for (const bool advanced : {false, true}) {
        bar.LoadToolBar(ids, *actions, advanced);
        EXPECT_EQ(bar.IsFlat(), advanced);
        // Searched anew after every load, since loading may replace the buttons.
        for (QToolButton* button : bar.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            // A tool bar has an overflow button of its own, which stands for no command and has no
            // default action.
            if (button->defaultAction() != nullptr) {
                EXPECT_EQ(button->autoRaise(), advanced);
            }
        }
    }
}

}  // namespace
