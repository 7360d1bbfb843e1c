#pragma once

// Renews the program's freedesktop registration for the user at start: the files are written
// only when their content changed (a start that finds them current writes nothing), and the
// desktop's caches are then rebuilt by their own tools, started without a shell.

#include <string>
#include <vector>

#include "platform/Result.h"

namespace app {

// Writes what changed below the user's data folder for the program at `programPath` and starts
// update-mime-database or update-desktop-database for what they cache, when they are installed.
// The files written, or the reason nothing could be.
platform::Result<std::vector<std::string>> RenewShellRegistration(const std::string& programPath);

}  // namespace app
