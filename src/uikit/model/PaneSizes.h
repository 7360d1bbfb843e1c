#pragma once

// The pane sizes of a layout tree: the size strings the view manager stores for each group
// ("212|180|" for a group side by side or stacked, "1" for the selected tab of a tab set), the
// order in which the groups of a tree are visited, and the arithmetic between pixels and the
// reference units that keep sizes proportional to the frame's client area.

#include <string>
#include <string_view>
#include <vector>

#include "uikit/model/LayoutString.h"

namespace uikit {

// The groups of a tree in the order the writer visits them: a group before the groups of its
// members, members in order. A tree that is a single view has none.
std::vector<CLayoutItem*> LayoutGroupsInOrder(CLayoutItem& root);
std::vector<const CLayoutItem*> LayoutGroupsInOrder(const CLayoutItem& root);

// The size string of a group from its live values: one "%d|" per member for a group side by
// side or stacked (the pixels of each pane), the selected tab index "%d" for a tab set.
std::string FormatPaneSizes(const std::vector<int>& pixels);
std::string FormatSelectedTab(int tab);

// Reads one size string into a group: a tab set takes its selected tab; a group side by side or
// stacked takes the i-th number for its i-th member, each number followed by "|". An empty or
// malformed string leaves the group as it was; false then.
bool ReadPaneSizes(std::string_view text, CLayoutItem& group);
// Reads the size strings into the groups of the tree in writer order; groups without a string
// keep their sizes.
void ReadTreePaneSizes(const std::vector<std::string>& sizeStrings, CLayoutItem& root);

// Pixels of a pane at the client size `client` as reference units, where the frame's client
// area is `reference` units wide or high. Without a client size the pixels are kept.
int PixelsToReference(int pixels, int reference, int client);
// The pixel sizes to give the panes of a group side by side (widths) or stacked (heights) in a
// client area of `client` pixels: client × stored / reference for each member, half the client
// size for every member when the group has no stored sizes (or no reference), never less than
// 4 pixels and never more than the client size.
std::vector<int> PaneTargets(const CLayoutItem& group, int client, int reference);
// Stores the live pixel sizes of a group's panes in reference units.
void RecordPaneSizes(CLayoutItem& group, const std::vector<int>& pixels, int reference, int client);

}  // namespace uikit
