#pragma once

// The Graph pane's menus as data: the popup over the graph and the weight strip, the popup over
// a read's arrow, and the pane's own commands with their texts, which the frame adds to its
// actions before either popup is built (the popups name them by id).

#include <span>

#include "platform/qt/CommandMenus.h"

namespace contigwin {

// Open Fragment, Zoom In, Zoom Out and Fit to Screen with their texts.
std::span<const platform::qt::MenuItemSpec> ContigGraphCommands();
// The popup over the graph or the weight strip.
const platform::qt::MenuItemSpec& ContigGraphPopup();
// The popup over a read's arrow, after the read was chosen.
const platform::qt::MenuItemSpec& ContigGraphReadPopup();

}  // namespace contigwin
