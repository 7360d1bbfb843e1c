#pragma once

// When the explorer's assembly commands are enabled and which object each acts on, as pure
// functions over what the explorer knows at that moment: the list's selection (while the list
// is the active pane), the set under the set tree's context menu, the set selected in the tree
// and the set the explorer shows. A command is enabled exactly when it has an object to act on.
// The trimming commands' rule is CanStartTrimming (explorer/model/TrimStrips.h).

#include <cstdint>
#include <optional>
#include <vector>

#include "explorer/model/ObjectRules.h"
#include "records/explorer/ObjInfo.h"

// The commands find their objects in the explorer's one command context, by rules of their own:
// the single selected object needs no focus, and the set selected in the tree counts even while
// the list is the active pane.

namespace explorer {

// "&Assemble Selected Fragments": the list is active and more than one object is
// selected (contigs count).
bool CanAssembleSelection(const ObjectCommandContext& scope);

// "Ca&ll Secondary Peaks For Selected Fragments...": with a current frame, the list is active
// and at least one selected object is not a contig.
bool CanCallPeaks(const ObjectCommandContext& scope);
// What the secondary-peak window is given: the selected objects that are not contigs, in
// selection order.
std::vector<CObjInfo> PeakCallSelection(const ObjectCommandContext& scope);

// "D&ismiss Assembly": from the set tree's context menu the set under it when it is an
// assembly; otherwise, with the set tree active, the shown set when it is an assembly.
std::optional<CObjInfo> DismissTarget(const ObjectCommandContext& scope);

// "Conver&t Contig to Fragment": with a current frame, the single object selected in the
// active list, else the set under the context menu, else the set selected in the tree, else the
// shown set, when that is a contig (type 7 or 8).
std::optional<CObjInfo> ConvertTarget(const ObjectCommandContext& scope);

// "Assembly S&ummary...": the set under the context menu, else the single object
// selected in the active list, else the shown set, when that is an assembly.
std::optional<CObjInfo> SummaryTarget(const ObjectCommandContext& scope);

}  // namespace explorer
