// The document windows' shared frame rules without a window: the pane table's lookups, the order
// of a command's route, the layout a window opens with, and whether a close keeps the layout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/PaneFrameRules.h"

namespace {

using app::CloseStep;
using app::PaneTable;

// Stands in for a command target: only its address counts.
struct Target {};

PaneTable ThreePanes() {
    return PaneTable({{1, 4, "[0,(1,2)]"}, {2, 5, "[1,(0,2)]"}, {3, 6, "[2,(0,1)]"}});
}

TEST(PaneFrameRulesTest, TheTableAnswersEachPaneAndNothingForOthers) {
    const PaneTable table = ThreePanes();
    struct Case {
        int pane;
        int toolBarType;
        std::string maximized;
    };
    const Case cases[] = {
        {1, 4, "[0,(1,2)]"},
        {2, 5, "[1,(0,2)]"},
        {3, 6, "[2,(0,1)]"},
        // No active pane, and a pane the window does not have.
        {0, 0, ""},
        {7, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.ToolBarTypeOf(c.pane), c.toolBarType) << "pane " << c.pane;
        EXPECT_EQ(table.MaximizedLayoutOf(c.pane), c.maximized) << "pane " << c.pane;
        EXPECT_EQ(table.Find(c.pane) != nullptr, c.toolBarType != 0) << "pane " << c.pane;
    }
    // A row numbered 0 is never found: 0 is no pane.
    EXPECT_EQ(PaneTable({{0, 3, "[0,1]"}}).Find(0), nullptr);
}

TEST(PaneFrameRulesTest, ACommandTriesTheActivePaneThenTheFrameThenTheApplication) {
    const Target graph, history, frame, application;
    using Route = std::vector<const Target*>;
    struct Case {
        const char* what;
        Route pane;
        const Target* frame;
        const Target* application;
        Route route;
    };
    const Case cases[] = {
        {"a pane with two targets",
         {&graph, &history},
         &frame,
         &application,
         {&graph, &history, &frame, &application}},
        {"no active pane", {}, &frame, &application, {&frame, &application}},
        {"a pane without commands", {nullptr}, &frame, &application, {&frame, &application}},
        {"no application", {&graph}, &frame, nullptr, {&graph, &frame}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::CommandRoute(c.pane, c.frame, c.application), c.route) << c.what;
    }
}

TEST(PaneFrameRulesTest, AWindowOpensWithItsDocumentsLayoutWhenUsable) {
    const auto parses = [](const std::string& layout) { return layout.front() == '{'; };
    EXPECT_EQ(app::OpeningLayout("{[0,1],2}", "{(0,1),2}"), "{[0,1],2}");
    EXPECT_EQ(app::OpeningLayout("", "{(0,1),2}"), "{(0,1),2}");
    EXPECT_EQ(app::OpeningLayout("{[0,1],2}", "{(0,1),2}", parses), "{[0,1],2}");
    EXPECT_EQ(app::OpeningLayout("0,1,2", "{(0,1),2}", parses), "{(0,1),2}");
}

TEST(PaneFrameRulesTest, OnlyACloseThatGoesAheadKeepsTheLayout) {
    int asked = 0;
    const auto answer = [&asked](bool letsGo) {
        return [&asked, letsGo] {
            ++asked;
            return letsGo;
        };
    };
    EXPECT_EQ(app::ClosingStep(false, answer(true)), CloseStep::keepLayoutAndClose);
    EXPECT_EQ(app::ClosingStep(false, answer(false)), CloseStep::refuse);
    EXPECT_EQ(asked, 2);
    // A close confirmed already asks the document nothing.
    EXPECT_EQ(app::ClosingStep(true, answer(false)), CloseStep::keepLayoutAndClose);
    EXPECT_EQ(asked, 2);
}

}  // namespace
