/*
 * Turns one pane's notice into calls on the other panes. Route first looks for the records the
 * calls may need, then lets RouteObjectChange name the calls for the code and sender, and makes
 * them in the order given. A call whose pane is missing, or which lacks a record it cannot do
 * without, is skipped. Nothing is remembered between notices.
 */
#include "contigwin/frame/ContigSwitchboard.h"

#include <optional>

#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigPanes.h"
#include "records/contigwin/DocumentNotices.h"

namespace contigwin {

using contigwin::PaneCall;

void ContigSwitchboard::Route(contigwin::ContigPane sender, int code,
                              const std::any& record) const {
    const auto* item = notices::RecordOf<notices::PaneItemNotice>(record);
    const auto* range = notices::RecordOf<notices::ColumnRangeNotice>(record);
    std::optional<contigwin::ColumnRange> columns;
    // Only a range that starts at 0 or later and holds at least one column counts: 5 and 9 give
    // first 5 and end 9, while 7 and 7 give nothing. The column calls below are then skipped, so
    // the panes keep the selection they had.
    if (range != nullptr && range->firstColumn >= 0 && range->secondColumn > range->firstColumn) {
        columns = contigwin::ColumnRange{range->firstColumn, range->secondColumn};
    }
    for (const PaneCall call : contigwin::RouteObjectChange(code, sender)) {
        // There is no default case, so a compiler that checks enum switches can point out a new
        // PaneCall without a branch.
        switch (call) {
            case PaneCall::infoSelectLines:
                if (info_ && item != nullptr) {
                    info_->SelectLinesWithItemId(item->itemId);
                }
                break;
            case PaneCall::graphMarkFragment:
                if (graph_ && item != nullptr) {
                    graph_->MarkFragment(item->itemId);
                }
                break;
            case PaneCall::alignmentSelectRow:
                if (item != nullptr) {
                    alignment_.SelectRowById(item->itemId);
                }
                break;
            case PaneCall::alignmentSelectColumns:
                if (columns) {
                    alignment_.SelectColumns(columns->first, columns->end);
                }
                break;
            case PaneCall::graphSelectColumns:
                if (graph_ && columns) {
                    graph_->SelectColumns(*columns);
                }
                break;
            case PaneCall::graphRefresh:
                if (!graph_) {
                    break;
                }
                // With an alignment notice the graph is told what changed; a refresh with another
                // record carries no such detail, so the weights are recomputed instead.
                if (const auto* change =
                        notices::RecordOf<notices::AlignmentChangeNotice>(record)) {
                    graph_->AlignmentChanged(*change);
                } else {
                    graph_->RecomputeWeights();
                }
                break;
            case PaneCall::infoFollowChange:
                if (info_) {
                    info_->FollowChange();
                }
                break;
            case PaneCall::alignmentShowDraggedPlace:
                // A drag with shift 0 leaves the selection alone. The notice names the last column
                // itself, while SelectColumns takes the end past it, hence the + 1: a read dragged
                // to columns 12 to 20 is selected as 12 and 21.
                if (const auto* drag = notices::RecordOf<notices::FragmentDragNotice>(record);
                    drag != nullptr && drag->shift != 0) {
                    alignment_.SelectColumns(drag->newFirstColumn, drag->newLastColumn + 1);
                }
                break;
            case PaneCall::alignmentMoveFragment:
                // The alignment pane makes the move, and its result goes to ShowRefusal whatever
                // the outcome, so the sender of the request gets no answer from here.
                if (const auto* move = notices::RecordOf<notices::FragmentMoveRequest>(record)) {
                    alignment_.ShowRefusal(alignment_.MoveFragment(move->key, move->offset));
                }
                break;
            case PaneCall::alignmentReverseFragment:
                if (const auto* turn = notices::RecordOf<notices::FragmentReverseRequest>(record)) {
                    alignment_.ShowRefusal(alignment_.ReverseFragment(turn->key));
                }
                break;
        }
    }
}

}  // namespace contigwin
