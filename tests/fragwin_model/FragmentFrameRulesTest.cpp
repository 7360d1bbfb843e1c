// The fragment window frame's window-free rules: which pane hears a pane's notice, the pane
// order and the maximised layouts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fragwin/model/FragmentFrameRules.h"
#include "records/contigwin/DocumentNotices.h"

namespace {

using fragwin::FragmentCall;
using fragwin::FragmentPane;

TEST(FragmentFrameRulesTest, NoticesReachTheSequencePaneAndTheDocument) {
    using enum FragmentCall;
    struct Case {
        int code;
        std::vector<FragmentCall> calls;
    };
    const Case cases[] = {
        {notices::kBaseSelection, {sequenceSelectRange}},
        {notices::kBasesEdited, {sequenceRefreshFrom, documentMarkChanged, infoFollowChange}},
        {notices::kEditPiece, {sequenceEditPiece}},
        {notices::kEditPermission, {documentSetEditable}},
        // Notices the panes settle among themselves, and the contig window's rows.
        {notices::kTraceScrolled, {}},
        {notices::kZoomIn, {}},
        {notices::kRowFocused, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fragwin::RouteFragmentNotice(c.code), c.calls) << "code " << c.code;
    }
}

TEST(FragmentFrameRulesTest, PaneOrderAndMaximisedLayouts) {
    struct Case {
        FragmentPane active;
        FragmentPane next;
        FragmentPane previous;
        std::string maximized;
    };
    const Case cases[] = {
        {FragmentPane::chromatogram, FragmentPane::info, FragmentPane::sequence, "[2,(0,1)]"},
        {FragmentPane::info, FragmentPane::sequence, FragmentPane::chromatogram, "[0,(1,2)]"},
        {FragmentPane::sequence, FragmentPane::chromatogram, FragmentPane::info, "[1,(0,2)]"},
        // Without an active pane the keys move nowhere and nothing is maximised.
        {FragmentPane::none, FragmentPane::none, FragmentPane::none, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fragwin::NextPane(c.active), c.next);
        EXPECT_EQ(fragwin::PreviousPane(c.active), c.previous);
        EXPECT_EQ(fragwin::MaximizedLayout(c.active), c.maximized);
    }
}

}  // namespace
