/*
 * Plain functions that decide what the contig window's frame does, leaving the panes and dialogs
 * to the caller. Pane notices are looked up in one constant table, the only data kept between
 * calls. The selection functions translate between 0-based column ranges that exclude their end
 * and the 1-based inclusive positions that users read, so only the start shifts by one.
 * ProposeContigSelection fills the dialog and TakeContigSelection turns its answer back into
 * columns. ViewOptionsChange compares an answer with the settings, and TakeViewOptions, the one
 * function here that writes to an argument, stores it.
 */
#include "contigwin/model/ContigFrameRules.h"

#include <algorithm>
#include <utility>

#include "records/contigwin/DocumentNotices.h"
#include "sequencing/contig/KyContig.h"

namespace contigwin {

namespace {

struct Route {
    int code;
    ContigPane sender;
    std::vector<PaneCall> calls;
};

// No row calls back into its own sender, so a pane is not asked to repeat the selection or change
// it has just announced. Keep that when adding a row.
const std::vector<Route>& Routes() {
    using enum PaneCall;
    static const std::vector<Route> routes = {
        {notices::kPaneItem, ContigPane::graph, {infoSelectLines, alignmentSelectRow}},
        {notices::kPaneItem, ContigPane::info, {graphMarkFragment, alignmentSelectRow}},
        {notices::kPaneItem, ContigPane::alignment, {graphMarkFragment, infoSelectLines}},
        {notices::kColumnRange, ContigPane::graph, {alignmentSelectColumns}},
        {notices::kColumnRange, ContigPane::info, {graphSelectColumns, alignmentSelectColumns}},
        {notices::kColumnRange, ContigPane::alignment, {graphSelectColumns}},
        {notices::kAlignmentChanged, ContigPane::alignment, {graphRefresh, infoFollowChange}},
        {notices::kFragmentDrag, ContigPane::graph, {alignmentShowDraggedPlace}},
        {notices::kFragmentMove, ContigPane::graph, {alignmentMoveFragment}},
        {notices::kFragmentReverse, ContigPane::graph, {alignmentReverseFragment}},
    };
    return routes;
}

std::int32_t ConsensusLength(const CKyContig& contig) {
    return static_cast<std::int32_t>(contig.m_consensus.size());
}

}  // namespace

// The first row matching both code and sender wins, and its calls keep the order of the table.
std::vector<PaneCall> RouteObjectChange(int code, ContigPane sender) {
    for (const Route& route : Routes()) {
        if (route.code == code && route.sender == sender) {
            return route.calls;
        }
    }
    return {};
}

ContigPane NextPane(ContigPane active) {
    switch (active) {
        case ContigPane::graph:
            return ContigPane::alignment;
        case ContigPane::alignment:
            return ContigPane::info;
        case ContigPane::info:
        case ContigPane::none:
            break;
    }
    return ContigPane::graph;
}

ContigPane PreviousPane(ContigPane active) {
    switch (active) {
        case ContigPane::graph:
            return ContigPane::info;
        case ContigPane::info:
            return ContigPane::alignment;
        case ContigPane::alignment:
        case ContigPane::none:
            break;
    }
    return ContigPane::graph;
}

// In these strings info is 0, graph 1 and alignment 2, which differs from the ContigPane values
// because none comes first there. The maximised pane stands alone, before the pair of the others.
std::string MaximizedLayout(ContigPane active) {
    switch (active) {
        case ContigPane::info:
            return "[0,(1,2)]";
        case ContigPane::graph:
            return "[1,(0,2)]";
        case ContigPane::alignment:
            return "[2,(0,1)]";
        case ContigPane::none:
            break;
    }
    return {};
}

SelectionProposal ProposeContigSelection(const CKyContig& contig,
                                         std::optional<ColumnRange> selection, bool dontCountGaps) {
    // Columns {4, 9} are proposed as 5 to 9. An empty consensus gives 1 to 0, which
    // TakeContigSelection turns back into the empty range {0, 0}.
    const ColumnRange range = selection.value_or(ColumnRange{0, ConsensusLength(contig)});
    if (dontCountGaps) {
        return {contig.GappedToUngapped(range.first + 1), contig.GappedToUngapped(range.end)};
    }
    return {range.first + 1, range.end};
}

ColumnRange TakeContigSelection(const CKyContig& contig, std::int32_t from, std::int32_t to,
                                bool dontCountGaps) {
    // Swap before subtracting, so that the smaller position becomes the start: 8 and 3 give {2,
    // 8}.
    if (from > to) {
        std::swap(from, to);
    }
    from -= 1;
    if (dontCountGaps) {
        // A typed 0 has become -1 by now, so negatives are raised to 0 before the conversion.
        from = contig.UngappedToGapped(std::max(from, 0));
        to = contig.UngappedToGapped(std::max(to, 0));
    }
    const std::int32_t length = ConsensusLength(contig);
    from = std::clamp(from, 0, length);
    // The lower bound is the clamped start, so the range never runs backwards: 120 to 150 on 100
    // columns gives the empty {100, 100}.
    to = std::clamp(to, from, length);
    return {from, to};
}

std::string SelectionStatusText(const CKyContig& contig, std::optional<ColumnRange> selection,
                                std::optional<DragPosition> drag) {
    // A drag takes precedence over the selection.
    if (drag) {
        return TrackingTipText(drag, std::nullopt);
    }
    if (!selection || selection->first >= selection->end) {
        return {};
    }
    const std::int32_t first = selection->first;
    const std::int32_t second = selection->end;
    return "Sel: " + std::to_string(first + 1) + "/" +
           std::to_string(contig.GappedToUngapped(first) + 1) + " : " + std::to_string(second) +
           "/" + std::to_string(contig.GappedToUngapped(second));
}

std::optional<std::string> RangeStatusText(ContigPane active,
                                           std::optional<ColumnRange> selection) {
    if (active == ContigPane::info) {
        return std::nullopt;
    }
    // An empty string blanks the pane, unlike the nullopt above, which leaves its text alone.
    if (active == ContigPane::none || !selection || selection->first < 0 || selection->end < 0) {
        return std::string();
    }
    return std::to_string(selection->first + 1) + " bp to " + std::to_string(selection->end) +
           " bp";
}

bool ViewOptionsChange(const ContigViewSettings& settings, bool chromatogramsShown,
                       const ViewOptionsAnswer& answer) {
    // The flags are compared as booleans, so any nonzero value counts as set. Chromatograms are
    // checked separately because they can differ from the answer even when the stored flag agrees.
    return (settings.m_dont_count_gaps != 0) != answer.dontCountGaps ||
           (settings.m_show_as_graph != 0) != answer.showAsGraph ||
           chromatogramsShown != answer.showAsGraph || !(settings.m_weights == answer.weights) ||
           settings.m_panes_layout != answer.panesLayout;
}

void TakeViewOptions(ContigViewSettings& settings, const ViewOptionsAnswer& answer) {
    settings.m_dont_count_gaps = answer.dontCountGaps ? 1 : 0;
    settings.m_show_as_graph = answer.showAsGraph ? 1 : 0;
    settings.m_weights = answer.weights;
    settings.m_panes_layout = answer.panesLayout;
}

}  // namespace contigwin
