#pragma once

// The secondary-peak window's commands: the two replacement options (checked while their flag
// is set), Select All and Unselect All Fragments, OK and Cancel.

#include "platform/qt/Commands.h"

namespace explorer {

class FragCallView;

// Registers the commands on `target`; `view` must outlive it.
void RegisterFragCallCommands(platform::qt::CommandTarget& target, FragCallView& view);

}  // namespace explorer
