#pragma once

// The number of a command, as menus, toolbars, keys and status panes give it. The program's
// commands are named in one table of the shell (app/api/CommandIds.h); this layer only routes
// them.

#include <cstdint>

namespace platform::qt {

using CommandId = std::uint32_t;

}  // namespace platform::qt
