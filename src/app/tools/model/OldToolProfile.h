#pragma once

// The suite's old single-file tool profile ("ToolProf.ini" in the tools folder, an S-expression
// document of the tools setup under the class name "CToolsSetupDlg"): read only, and converted
// into tool-unit files the first time the program finds no tools menu folder.

#include <string>
#include <utility>
#include <vector>

#include "app/tools/model/ToolData.h"
#include "platform/Result.h"

namespace app {

// The tools of the profile by menu path ("|" between the levels), in the profile's order, with
// the names made safe for files; the reason when the profile cannot be read.
platform::Result<std::vector<std::pair<std::string, CToolData>>> ReadOldToolProfile(
    const std::string& path);

// Makes the menu folder and writes one tool unit per tool of the profile: a plain name goes into
// the folder "Tools", names below "Align" and "Analyze" stay there; names beginning with "~" are
// not tools. Levels "." and ".." are refused, so that no unit lands outside the menu folder. The
// reason when the profile cannot be read or a unit cannot be written (the folder is made all
// the same).
platform::Status MigrateOldToolProfile(const std::string& profilePath,
                                       const std::string& menuFolder);

}  // namespace app
