#pragma once

// The contig window frame's rules without a window: which panes hear a pane's notice, the order
// of Next Pane and Previous Pane, the layout that maximises a pane, what the Set Selection
// dialog proposes and what it selects, the texts of the status panes, and whether the View
// Options dialog changed anything.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "contigwin/model/ContigGraphMath.h"
#include "records/contigwin/ContigViewSettings.h"

class CKyContig;

namespace contigwin {

enum class ContigPane { none, info, graph, alignment };

// What the frame asks of a pane on behalf of another.
enum class PaneCall {
    infoSelectLines,            // the Info pane selects the lines of the fragment
    graphMarkFragment,          // the Graph pane marks the fragment as the chosen one
    alignmentSelectRow,         // the Alignment pane selects the fragment's (or consensus) row
    alignmentSelectColumns,     // the Alignment pane selects the column range
    graphSelectColumns,         // the Graph pane selects the column range, with the strip's echo
    graphRefresh,               // the Graph pane redraws the graph and the weight strip
    infoFollowChange,           // the Info pane shows the changed contig
    alignmentShowDraggedPlace,  // the Alignment pane selects the columns of the new place
    alignmentMoveFragment,      // the Alignment pane moves the fragment (undoable)
    alignmentReverseFragment,   // the Alignment pane reverse-complements it (undoable)
};

// The calls for an object-change notice of `code` sent by `sender`; none for a code or sender
// the frame does not route.
std::vector<PaneCall> RouteObjectChange(int code, ContigPane sender);

// Next Pane: Graph, Alignment, Info, Graph; Previous Pane the other way. From no active pane
// both start at the Graph pane.
ContigPane NextPane(ContigPane active);
ContigPane PreviousPane(ContigPane active);

// The layout that maximises the pane; empty for none.
std::string MaximizedLayout(ContigPane active);

// Columns of the consensus, `first` included and `end` excluded.
struct ColumnRange {
    std::int32_t first = 0;
    std::int32_t end = 0;
    bool operator==(const ColumnRange&) const = default;
};

// What the Set Selection dialog shows: 1-based positions, ungapped when gaps are not counted.
struct SelectionProposal {
    std::int32_t from = 0;
    std::int32_t to = 0;
    bool operator==(const SelectionProposal&) const = default;
};

// The proposal from the selected columns, or the whole consensus without a selection.
SelectionProposal ProposeContigSelection(const CKyContig& contig,
                                         std::optional<ColumnRange> selection, bool dontCountGaps);
// The columns the dialog's answer selects, in either order: ungapped positions are converted
// first, then the range is kept inside the consensus.
ColumnRange TakeContigSelection(const CKyContig& contig, std::int32_t from, std::int32_t to,
                                bool dontCountGaps);

// The "Sel:" status pane: where the read dragged in the Graph pane would go, else the selected
// columns with their ungapped positions; empty without either.
std::string SelectionStatusText(const CKyContig& contig, std::optional<ColumnRange> selection,
                                std::optional<DragPosition> drag = std::nullopt);
// The range status pane for the active pane's selection; none when the pane keeps its text
// (the Info pane is active).
std::optional<std::string> RangeStatusText(ContigPane active, std::optional<ColumnRange> selection);

// The View Options dialog's answer.
struct ViewOptionsAnswer {
    bool dontCountGaps = false;
    bool showAsGraph = false;
    CWeightTable weights;
    std::string panesLayout;
};

// Whether the answer changes the contig's settings or the rows' chromatograms (shown exactly
// when the answer shows rows as graphs).
bool ViewOptionsChange(const ContigViewSettings& settings, bool chromatogramsShown,
                       const ViewOptionsAnswer& answer);
// The settings with the answer taken in.
void TakeViewOptions(ContigViewSettings& settings, const ViewOptionsAnswer& answer);

}  // namespace contigwin
