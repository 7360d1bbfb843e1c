#pragma once

// The secondary-peak window's commands: the two replacement options (checked while their flag
// is set), Select All and Unselect All Fragments, OK and Cancel; and the preview pane's: its
// status panes (the peak count, and the caret and selection panes that open the Set Caret
// Position and Set Selection dialogs when pressed) and its popup (Print Preview, Camera, Copy
// of the selection, Select All).

#include "platform/qt/Commands.h"

namespace explorer {

class FragCallView;

// Registers the commands on `target`; `view` must outlive it.
void RegisterFragCallCommands(platform::qt::CommandTarget& target, FragCallView& view);
void RegisterFragCallPreviewCommands(platform::qt::CommandTarget& target, FragCallView& view);

}  // namespace explorer
