#pragma once

// The trimming window's commands: Calculate!, Settings..., Select All and Unselect All (once a
// calculation found trims), Display Sequence (checked while the sequence shows as text), OK and
// Trim and exit (once a calculation found trims), and Cancel and Esc.

#include "platform/qt/Commands.h"

namespace explorer {

class FragTrimView;

// Registers the commands on `target`; `view` must outlive it.
void RegisterFragTrimCommands(platform::qt::CommandTarget& target, FragTrimView& view);

}  // namespace explorer
