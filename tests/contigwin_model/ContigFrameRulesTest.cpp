// The contig window frame's window-free rules: which panes hear a pane's notice, the pane
// order, the maximised layouts, the Set Selection dialog's proposal and answer over a gapped
// consensus, the status texts and the View Options change test.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "contigwin/model/ContigFrameRules.h"
#include "records/contigwin/DocumentNotices.h"
#include "sequencing/contig/KyContig.h"

namespace {

using contigwin::ColumnRange;
using contigwin::ContigPane;
using contigwin::PaneCall;

// Six columns, five bases: the gap stands at column 2.
CKyContig ContigWithConsensusGaps() {
    CKyContig contig{ContigViewSettings{}};
    // Columns count from 0 and include the gap, so bases 1 to 5 stand at columns 0, 1, 3, 4 and 5.
    // From column 3 on, a 1-based column number is one more than the base number: T at column 4 is
    // position 5 but base 4.
    contig.m_consensus = "AC-GTA";
    return contig;
}

TEST(ContigFrameRulesTest, NoticesReachTheOtherPanes) {
    using enum PaneCall;
    struct Case {
        int code;
        ContigPane sender;
        // Compared as a whole vector, so the order of the calls counts as well as their set; an
        // empty vector means that no pane is called.
        std::vector<PaneCall> calls;
    };
    // A notice is not echoed to the pane that sent it. The sender matters as much as the code: a
    // changed alignment reaches the others when the alignment pane reports it, while the same code
    // from the graph calls nothing. Codes with no route, or a sender of none, also give an empty
    // list.
    const Case cases[] = {
        {notices::kPaneItem, ContigPane::graph, {infoSelectLines, alignmentSelectRow}},
        {notices::kPaneItem, ContigPane::info, {graphMarkFragment, alignmentSelectRow}},
        {notices::kPaneItem, ContigPane::alignment, {graphMarkFragment, infoSelectLines}},
        {notices::kColumnRange, ContigPane::graph, {alignmentSelectColumns}},
        {notices::kColumnRange, ContigPane::info, {graphSelectColumns, alignmentSelectColumns}},
        {notices::kColumnRange, ContigPane::alignment, {graphSelectColumns}},
        {notices::kAlignmentChanged, ContigPane::alignment, {graphRefresh, infoFollowChange}},
        {notices::kAlignmentChanged, ContigPane::graph, {}},
        {notices::kFragmentDrag, ContigPane::graph, {alignmentShowDraggedPlace}},
        {notices::kFragmentMove, ContigPane::graph, {alignmentMoveFragment}},
        {notices::kFragmentMove, ContigPane::alignment, {}},
        {notices::kFragmentReverse, ContigPane::graph, {alignmentReverseFragment}},
        {notices::kRefreshExplorer, ContigPane::alignment, {}},
        {notices::kPaneItem, ContigPane::none, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contigwin::RouteObjectChange(c.code, c.sender), c.calls)
            << "code " << c.code << " from pane " << static_cast<int>(c.sender);
    }
}

TEST(ContigFrameRulesTest, PaneOrderAndMaximisedLayouts) {
    struct Case {
        ContigPane active;
        ContigPane next;
        ContigPane previous;
        // The active pane's index stands first and the other two share a nested group in ascending
        // order; info is 0, graph 1 and alignment 2.
        std::string maximized;
    };
    // The order is a ring, info to graph to alignment and back to info. With no active pane both
    // directions land on the graph, and the layout text is empty.
    const Case cases[] = {
        {ContigPane::info, ContigPane::graph, ContigPane::alignment, "[0,(1,2)]"},
        {ContigPane::graph, ContigPane::alignment, ContigPane::info, "[1,(0,2)]"},
        {ContigPane::alignment, ContigPane::info, ContigPane::graph, "[2,(0,1)]"},
        {ContigPane::none, ContigPane::graph, ContigPane::graph, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contigwin::NextPane(c.active), c.next);
        EXPECT_EQ(contigwin::PreviousPane(c.active), c.previous);
        EXPECT_EQ(contigwin::MaximizedLayout(c.active), c.maximized);
    }
}

TEST(ContigFrameRulesTest, SetSelectionProposesAndSelectsInsideTheContig) {
    const CKyContig contig = ContigWithConsensusGaps();
    struct Proposal {
        std::optional<ColumnRange> selection;
        bool dontCountGaps;
        // The pair is 1-based and includes both ends, unlike ColumnRange, which is 0-based and
        // excludes its end.
        contigwin::SelectionProposal shown;
    };
    // Without a selection the whole consensus is proposed: 1 to 6 by columns, 1 to 5 by bases.
    // Range {3, 5} covers G and T, which are columns 4 and 5 but bases 3 and 4.
    const Proposal proposals[] = {
        {std::nullopt, false, {1, 6}},
        {std::nullopt, true, {1, 5}},
        {ColumnRange{3, 5}, false, {4, 5}},
        {ColumnRange{3, 5}, true, {3, 4}},
    };
    for (const Proposal& p : proposals) {
        EXPECT_EQ(contigwin::ProposeContigSelection(contig, p.selection, p.dontCountGaps), p.shown);
    }
    struct Answer {
        const char* name;
        std::int32_t from;
        std::int32_t to;
        bool dontCountGaps;
        ColumnRange selected;
    };
    // The reverse conversion also has to tolerate whatever numbers are entered. Ends given
    // backwards are put in order, and numbers outside the contig are clamped, so 3 to 99 becomes
    // {2, 6}. When both ends lie past the consensus, the result is the empty range {6, 6} at its
    // end.
    const Answer answers[] = {
        {"the whole consensus, gaps counted", 1, 6, false, {0, 6}},
        {"the whole consensus, gaps not counted", 1, 5, true, {0, 6}},
        {"the bases G and T, gaps not counted", 3, 4, true, {3, 5}},
        {"in reverse order", 5, 4, false, {3, 5}},
        {"to past the end", 3, 99, false, {2, 6}},
        {"to past the end, gaps not counted", 2, 99, true, {1, 6}},
        {"both past the end", 99, 50, false, {6, 6}},
        {"both past the end, gaps not counted", 99, 50, true, {6, 6}},
        {"from before the start", -4, 2, false, {0, 2}},
    };
    for (const Answer& a : answers) {
        EXPECT_EQ(contigwin::TakeContigSelection(contig, a.from, a.to, a.dontCountGaps), a.selected)
            << a.name;
    }
}

TEST(ContigFrameRulesTest, StatusTexts) {
    const CKyContig contig = ContigWithConsensusGaps();
    // Each end reads as column/base. Range {1, 5} runs from C, column 2 and base 2, to T, column 5
    // but base 4 because the gap is not counted.
    EXPECT_EQ(contigwin::SelectionStatusText(contig, ColumnRange{1, 5}), "Sel: 2/2 : 5/4");
    // An empty range gives the same blank text as no selection at all.
    EXPECT_EQ(contigwin::SelectionStatusText(contig, ColumnRange{3, 3}), "");
    EXPECT_EQ(contigwin::SelectionStatusText(contig, std::nullopt), "");
    // While a read is dragged in the Graph pane, where it would go.
    EXPECT_EQ(
        contigwin::SelectionStatusText(contig, ColumnRange{1, 5}, contigwin::DragPosition{4, 9, 2}),
        "New position: left: 5, right: 10, shift: 2");
    struct Case {
        ContigPane active;
        std::optional<ColumnRange> selection;
        // No value differs from an empty string: the info pane yields no text at all, while the
        // other panes yield an empty one when nothing is selected.
        std::optional<std::string> text;
    };
    // These texts count columns, gaps included, since the function is not given the contig: {3, 5}
    // becomes 4 to 5. The range {-1, -1} is treated as no selection.
    const Case cases[] = {
        {ContigPane::alignment, ColumnRange{3, 5}, "4 bp to 5 bp"},
        {ContigPane::graph, ColumnRange{0, 6}, "1 bp to 6 bp"},
        {ContigPane::alignment, std::nullopt, ""},
        {ContigPane::alignment, ColumnRange{-1, -1}, ""},
        {ContigPane::info, ColumnRange{3, 5}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contigwin::RangeStatusText(c.active, c.selection), c.text);
    }
}

TEST(ContigFrameRulesTest, ViewOptionsChangeOnlyWhenSomethingDiffers) {
    ContigViewSettings settings;
    settings.m_panes_layout = "{(0,1),2}";
    // The answer starts from the settings' own weights and layout, so each case below differs from
    // them only in what it alters.
    const contigwin::ViewOptionsAnswer same{false, false, settings.m_weights, "{(0,1),2}"};
    EXPECT_FALSE(contigwin::ViewOptionsChange(settings, false, same));
    // Rows that show their chromatograms while the answer shows text change them.
    EXPECT_TRUE(contigwin::ViewOptionsChange(settings, true, same));
    contigwin::ViewOptionsAnswer weights = same;
    // Adding one to the current weight guarantees a difference whatever the default table holds.
    weights.weights.SetWeight('A', 'C', weights.weights.GetWeight('A', 'C') + 1);
    EXPECT_TRUE(contigwin::ViewOptionsChange(settings, false, weights));
    contigwin::ViewOptionsAnswer layout = same;
    // Only the kind of bracket changes, with the pane order kept, and that already counts as
    // another layout.
    layout.panesLayout = "{[0,1],2}";
    EXPECT_TRUE(contigwin::ViewOptionsChange(settings, false, layout));
    contigwin::TakeViewOptions(settings, layout);
    EXPECT_EQ(settings.m_panes_layout, "{[0,1],2}");
    // Once taken, the same answer no longer counts as a change, which shows that the settings now
    // hold it.
    EXPECT_FALSE(contigwin::ViewOptionsChange(settings, false, layout));
}

}  // namespace
