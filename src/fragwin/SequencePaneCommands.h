#pragma once

// The Sequence pane's own commands: blocks per line, the formatting mode with the font boxes of
// the main frame's pane toolbar, the styles, Format Selection and the colour menu under the
// Color button; cut and paste handed to the frame; the picture copy (text and RTF) and printing;
// and the pane's context menu and colour table as data. The pane's display commands that the
// frame carries (strands, grouping, translations) are in FragmentCommands.

#include <span>

#include "platform/draw/DrawTypes.h"
#include "platform/qt/CommandMenus.h"

namespace platform::qt {
class CommandTarget;
}

namespace fragwin {

class CFragmentSequenceView;

void RegisterSequencePaneOwnCommands(platform::qt::CommandTarget& target,
                                     CFragmentSequenceView& pane);

// The pane's context menu.
const platform::qt::MenuItemSpec& SequencePaneContextMenu();

// One colour of the colour menu: its command, its colour and its text.
struct SequencePaneColour {
    platform::qt::CommandId id;
    COLORREF colour;
    const char* text;
};

// The colour menu's entries in menu order.
std::span<const SequencePaneColour> SequencePaneColours();

// Applies the colour of the command to the selection; false for an id with no colour.
bool ApplySequencePaneColour(CFragmentSequenceView& pane, platform::qt::CommandId id);

}  // namespace fragwin
